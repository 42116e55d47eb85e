// The window's thread on entering each screen of the demo: the demo played in this process
// (offscreen, or on the X server QT_QPA_PLATFORM names) and walked forward screen by screen
// as a learner walks it (the advance of the menu once the navigation guard is over, the
// screen's sound left playing into the next, the exercises excused; the first screen reached
// by a jump back to it), and the longest stall of the event loop (the largest lateness of a
// 10 ms timer) from the screen change until the window has been quiet (no tick more than
// 5 ms late) for QUIET ms (default 3000), or MAX ms at most (default 20000): a stall that
// comes a second or more after the change (a film's media thread loading its plug-ins, the
// freed memory given back) is seen. Beside each, the floor: a bare Qt window whose screen of
// labels is made anew, watched the same way. One line a screen, the first entry and the
// worst of all the rounds (never a median, which would outvote a stall of the first entry
// only, such as the web engine's start):
//
//   <screen> <first entry ms> <worst entry ms> <floor's worst ms>
//
//   screen_stalls [ROUNDS] [QUIET] [MAX]   (default 3 rounds)
//
// Sound plays through the machine's default output (start a null sink without a sound
// card: scripts/audio-sink.sh).
#include "DemoNoBench.h"
#include "GeradorDemo.h"
#include "platform/media/MotorMidia.h"
#include "support/LatenciaLaco.h"
#include "support/PasseioDemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace {

struct Vigia {
    int quietoMs = 3000;
    int maximoMs = 20000;

    // Waits until `laco` has been quiet for quietoMs, or maximoMs since it started, in an
    // event loop that never sleeps: QTest::qWait sleeps the thread 10 ms at a time between
    // its rounds of events, and the watched timer's ticks came that much late (more on a
    // busy machine, where a sleep ends late), as if the window had stood still.
    void espera(const LatenciaLaco& laco) const
    {
        QElapsedTimer desde;
        desde.start();
        QEventLoop loop;
        QTimer confere;
        QObject::connect(&confere, &QTimer::timeout, &loop, [&] {
            if (laco.quietoHaMs() >= quietoMs || desde.elapsed() >= maximoMs)
                loop.quit();
        });
        confere.start(50);
        loop.exec();
    }
};

// The floor: a window whose 20 labels are let go and made anew, as a screen change does.
double paradaChao(QWidget& janela, const Vigia& vigia)
{
    LatenciaLaco laco;
    laco.inicia();
    for (QLabel* r : janela.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        delete r;
    for (int i = 0; i < 20; ++i) {
        auto* r = new QLabel(QStringLiteral("Rótulo %1").arg(i), &janela);
        r->setGeometry(20 + (i % 4) * 180, 20 + (i / 4) * 100, 170, 40);
        r->show();
    }
    vigia.espera(laco);
    return laco.para();
}

} // namespace

static int mede(int argc, char** argv)
{
    const int rodadas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    Vigia vigia;
    if (argc > 2)
        vigia.quietoMs = std::max(100, std::atoi(argv[2]));
    if (argc > 3)
        vigia.maximoMs = std::max(vigia.quietoMs, std::atoi(argv[3]));
    DemoNoBench bench(argc, argv);
    if (!bench.inicia())
        return 1;
    EstadoPlayer& p = bench.demo.p;
    QWidget chao;
    chao.resize(800, 600);
    chao.show();

    const QStringList telas = telasDemo();
    std::map<QString, std::vector<double>> player;
    std::map<QString, double> floor;
    controle& janela = *p.objJanelaBase;
    for (int r = 0; r < rodadas; ++r) {
        for (const QString& codigo : telas) {
            const bool primeira = codigo == telas.first();
            if (!primeira && !QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000)) {
                std::fprintf(stderr, "the navigation guard never ended before %s\n", qPrintable(codigo));
                return 1;
            }
            floor[codigo] = std::max(floor[codigo], paradaChao(chao, vigia));
            LatenciaLaco laco;
            laco.inicia();
            if (primeira) {
                // A jump in the sequence: the lesson's position goes with it.
                p.modelo.nTelaAtual = 1;
                mostraNaVolta(p, codigo, 0);
            } else {
                p.modelo.lDispensaAvaliacao = 1;
                janela.servicos().mnuavancar_Click(janela);
            }
            vigia.espera(laco);
            player[codigo].push_back(laco.para());
            if (!p.modelo.objTelaAtual || p.modelo.objTelaAtual->codigo != codigo) {
                std::fprintf(stderr, "screen %s did not show\n", qPrintable(codigo));
                return 1;
            }
        }
    }
    for (const QString& codigo : telas) {
        const std::vector<double>& v = player[codigo];
        std::printf("%s %.1f %.1f %.1f\n", qPrintable(codigo), v.front(), *std::max_element(v.begin(), v.end()),
                    floor[codigo]);
    }
    return 0;
}

int main(int argc, char** argv) { media::terminaProcesso(mede(argc, argv)); }
