// The start of the player to its first painted screen, against the floor of a bare Qt
// window with one label: each program prints the wall-clock time (ns since the epoch) at
// which its first screen (the floor: its label) had been painted, then, 5 s after its
// start, its peak resident memory, and ends. bench/startup.sh runs both under Xvfb and
// compares them with the time each was started.
//
//   startup_player   (the project of TROVO_PASTA, as trovoview plays it)
//   startup_floor
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>

#ifdef TROVO_SONDA_PLAYER
#include "app/Executa.h"
#include "window/controle.h"
#endif

namespace {

long long agoraNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

long long picoKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Prints the time once the widget that `alvo` names has been painted (an event filter of
// the whole application, so that no paint is missed however early it comes).
class PrimeiraPintura : public QObject {
public:
    explicit PrimeiraPintura(std::function<bool(QObject*)> alvo) : m_alvo(std::move(alvo))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && !m_feito && m_alvo(objeto)) {
            m_feito = true;
            // Stamped when the paint has been flushed to the display: at the next turn.
            QTimer::singleShot(0, [] {
                std::printf("painted %lld\n", agoraNs());
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    std::function<bool(QObject*)> m_alvo;
    bool m_feito = false;
};

void memoriaAos5s()
{
    QTimer::singleShot(5000, [] {
        std::printf("peak_kb %lld\n", picoKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

} // namespace

#ifdef TROVO_SONDA_PLAYER
int main(int argc, char** argv)
{
    std::unique_ptr<PrimeiraPintura> sonda;
    return executaPlayer(argc, argv, [&sonda](EstadoPlayer& estado) {
        // The first screen's body painted once the screen is loaded (the start-up
        // backdrop and an empty window do not count).
        sonda = std::make_unique<PrimeiraPintura>([&estado](QObject* objeto) {
            return estado.objJanelaBase && objeto == estado.objJanelaBase->picCorpo && estado.modelo.objTelaAtual;
        });
        memoriaAos5s();
    });
}
#else
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget janela;
    janela.resize(800, 600);
    auto* rotulo = new QLabel(QStringLiteral("Lumitrovo"), &janela);
    rotulo->setGeometry(100, 100, 300, 40);
    PrimeiraPintura sonda([rotulo](QObject* objeto) { return objeto == rotulo; });
    janela.show();
    memoriaAos5s();
    return app.exec();
}
#endif
