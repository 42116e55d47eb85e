// A long lesson: the demo played in this process (offscreen), walked screen by screen to
// its end and back again, lap after lap, printing after each lap the player's anonymous
// resident memory (this process; the web engine's helper processes are not counted).
// Growth from the second lap on is memory that a screen change keeps. Each lap ends with a
// rest of 1.5 s on the last screen before the memory is read. Next to the resident memory
// stands the heap the C library counts as in use (all its arenas, and the blocks it maps on
// their own): what the resident memory holds beyond it is freed heap not yet given back,
// thread stacks and the libraries' own mappings.
//
//   demo_walk [LAPS]   (default 10)
//
// Sound plays through the machine's default output (start a null sink without a sound
// card: scripts/audio-sink.sh).
#include "DemoNoBench.h"
#include "GeradorDemo.h"
#include "platform/media/MotorMidia.h"
#include "support/PasseioDemo.h"
#include "support/Medida.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The heap in use in megabytes, over every arena; 0 where the C library does not tell.
double heapEmUsoMb()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

} // namespace

static int caminha(int argc, char** argv)
{
    const int voltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    DemoNoBench bench(argc, argv);
    if (!bench.inicia())
        return 1;
    EstadoPlayer& p = bench.demo.p;
    QStringList ida = telasDemo();
    QStringList volta = ida;
    std::reverse(volta.begin(), volta.end());
    const auto linha = [&p](int volta) {
        std::printf("%3d  %12.1f  %11.1f  %14.1f  %7lld  %7lld\n", volta, campoStatusKb("RssAnon:") / 1024.0,
                    campoStatusKb("VmRSS:") / 1024.0, heapEmUsoMb(),
                    static_cast<long long>(QApplication::allWidgets().size()),
                    static_cast<long long>(p.objJanelaBase->findChildren<QObject*>().size()));
        std::fflush(stdout);
    };
    std::printf("lap  anonymous MB  resident MB  heap in use MB  widgets  objects of the window\n");
    linha(0);
    for (int v = 1; v <= voltas; ++v) {
        for (const QStringList* sentido : {&ida, &volta}) {
            for (const QString& codigo : *sentido) {
                if (!mostraNaVolta(p, codigo)) {
                    std::fprintf(stderr, "screen %s did not show\n", qPrintable(codigo));
                    return 1;
                }
            }
        }
        // A learner rests on a screen now and then: the player gives back what it freed
        // once the lesson has rested a second.
        QTest::qWait(1500);
        linha(v);
    }
    return 0;
}

int main(int argc, char** argv) { media::terminaProcesso(caminha(argc, argv)); }
