// trovo_demo: writes the demo project into the folder named on the command line.
#include "GeradorDemo.h"

#include "platform/vb/VbError.h"

#include <QGuiApplication>
#include <QTextStream>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    // The generator draws pictures in memory, some with text (the memory game's cards), and
    // text needs the fonts of a GUI application. No window opens, so without a display the
    // offscreen platform serves.
    const auto definida = [](const char* nome) {
        const char* valor = std::getenv(nome);
        return valor != nullptr && *valor != '\0';
    };
    if (!definida("DISPLAY") && !definida("WAYLAND_DISPLAY") && !definida("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QTextStream erro(stderr);
    QStringList argumentos = QGuiApplication::arguments();
    const bool identificacao = argumentos.removeAll(QStringLiteral("--identificacao")) > 0;
    const char* const uso = "usage: trovo_demo [--identificacao] <folder>\n"
                            "Writes the demo project (trovo.mdb with its pictures and sounds) into the folder.\n"
                            "--identificacao: the project asks who the learner is and keeps his progress.\n";
    if (argumentos.contains(QStringLiteral("--help")) || argumentos.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << uso;
        return 0;
    }
    // Any other option is a mistake, never the name of a folder to write into.
    const bool opcaoDesconhecida = argumentos.size() == 2 && argumentos.at(1).startsWith(QLatin1Char('-'));
    if (argumentos.size() != 2 || opcaoDesconhecida) {
        if (opcaoDesconhecida)
            erro << "trovo_demo: unknown option " << argumentos.at(1) << "\n";
        erro << uso;
        return 2;
    }
    try {
        GeraProjetoDemo(argumentos.at(1), identificacao);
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
