// trovo_demo: writes the demo project into the folder named on the command line.
#include "GeradorDemo.h"

#include "platform/vb/VbError.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

int main(int argc, char** argv)
{
    // The generator draws into pictures in memory, without text: it needs no display.
    QCoreApplication app(argc, argv);
    QTextStream erro(stderr);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 2) {
        erro << "usage: trovo_demo <folder>\n"
                "Writes the demo project (trovo.mdb with its pictures and sounds) into the folder.\n";
        return 2;
    }
    try {
        GeraProjetoDemo(argumentos.at(1));
    } catch (const vb::VbError& e) {
        erro << "trovo_demo: " << e.number << ": " << e.description << "\n";
        return 1;
    } catch (const std::exception& e) {
        erro << "trovo_demo: " << e.what() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Demo project written to " << argumentos.at(1) << "\n";
    return 0;
}
