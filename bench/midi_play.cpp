// A MIDI file played a few times in a row through the window's MP3 player on the real
// output, as a lesson plays it screen after screen: for each play the time from the play
// to its end, the process's CPU time and its peak resident memory so far. With "novo" each
// play opens on a player of its own (a new sound source each time).
//   midi_play <file.mid> [times] [novo]
#include "platform/media/Reprodutor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

long picoKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

double cpuSegundos()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: midi_play <file.mid> [times]\n");
        return 2;
    }
    const QString arquivo = QString::fromLocal8Bit(argv[1]);
    const int vezes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const bool novo = argc > 3 && QByteArray(argv[3]) == "novo";
    std::printf("start: peak RSS %ld kB, CPU %.2f s\n", picoKb(), cpuSegundos());
    auto player = std::make_unique<media::Mp3Player>(QStringLiteral("Mp3Play1"), media::novaSaidaQt);
    for (int i = 1; i <= vezes; ++i) {
        if (novo && i > 1)
            player = std::make_unique<media::Mp3Player>(QStringLiteral("Mp3Play1"), media::novaSaidaQt);
        QSignalSpy fim(player.get(), &media::Mp3Player::PlayEnd);
        if (player->Open(arquivo, QString()) != 0) {
            std::fprintf(stderr, "cannot open %s\n", argv[1]);
            return 1;
        }
        const double cpu = cpuSegundos();
        QElapsedTimer relogio;
        relogio.start();
        player->Play();
        if (!fim.wait(60000)) {
            std::fprintf(stderr, "play %d: no end within a minute\n", i);
            return 1;
        }
        std::printf("play %d: %lld ms to its end, CPU %.2f s, peak RSS %ld kB\n", i,
                    static_cast<long long>(relogio.elapsed()), cpuSegundos() - cpu, picoKb());
    }
    return 0;
}
