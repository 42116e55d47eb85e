#include "platform/forms/EsperaAoLado.h"

#include "platform/forms/EntradaDoUsuario.h"
#include "platform/forms/MousePointer.h"
#include "platform/fios/FioTrabalho.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include <exception>

namespace forms {

namespace {

// Drops the user's input to every object of the application while it lives.
class SemEntrada : public QObject {
public:
    SemEntrada() { QCoreApplication::instance()->installEventFilter(this); }
    ~SemEntrada() override { QCoreApplication::instance()->removeEventFilter(this); }
    SemEntrada(const SemEntrada&) = delete;
    SemEntrada& operator=(const SemEntrada&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* evento) override { return entradaDoUsuario(evento->type(), false); }
};

} // namespace

void esperaAoLado(const std::function<void()>& tarefa)
{
    const MousePointer antes = mousePointer();
    setMousePointer(MousePointer::Hourglass);
    std::exception_ptr falha;
    {
        SemEntrada semEntrada;
        QEventLoop laco;
        std::future<void> fim = fios::FioTrabalho::instancia().executa([&] {
            try {
                tarefa();
            } catch (...) {
                falha = std::current_exception();
            }
            // Queued: it ends the loop even when it comes before the loop runs.
            QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
        });
        laco.exec();
        fim.wait();
    }
    setMousePointer(antes);
    if (falha)
        std::rethrow_exception(falha);
}

} // namespace forms
