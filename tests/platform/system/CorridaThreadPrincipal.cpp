// A start that loses the race for Qt's main thread on purpose: work beside the start
// touches Qt's per-thread data (a QObject) before this thread has, and is still running
// when this thread makes the application. Qt takes as its main thread the first thread
// that touches that data; the program ends with status 2 and Qt's warning if that was the
// side thread, 0 otherwise.
#include "platform/system/TarefaAoLado.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

void todoAvisoEhFatal(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo == QtDebugMsg || tipo == QtInfoMsg)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(texto));
    std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(todoAvisoEhFatal);
    std::promise<void> tocou;
    std::promise<void> liberada;
    std::shared_future<void> liberacao = liberada.get_future().share();
    TarefaAoLado tarefa([&] {
        QObject tocaOQt;
        tocou.set_value();
        // Alive until the application exists, as the start's side work may be.
        liberacao.wait();
    });
    tocou.get_future().wait();
    QCoreApplication app(argc, argv);
    liberada.set_value();
    tarefa.espera();
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
