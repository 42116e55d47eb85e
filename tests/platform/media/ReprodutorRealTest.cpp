// The window's sound players on the real output: a short wave, MP3 and MIDI file each
// play to their end on the machine's audio output (in the suite, a PulseAudio null sink)
// and report it.
#include "GeradorDemo.h"
#include "platform/media/Reprodutor.h"
#include "support/SaidaAudio.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace media;

namespace {

// A loaded machine may take long to start GStreamer's pipelines.
constexpr int kLimiteMs = 30000;

void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

// The tests need the machine's audio output (in the suite, a PulseAudio null sink).
class ReprodutoresReais : public ::testing::Test {
protected:
    void SetUp() override
    {
        EXIGE_SAIDA_AUDIO(QMediaDevices::audioOutputs().isEmpty());
    }
};

} // namespace

TEST_F(ReprodutoresReais, WaveMp3AndMidiPlayToTheirEnd)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath("tom.wav");
    const QString mid = dir.filePath("notas.mid");
    const QString mp3 = dir.filePath("tom.mp3");
    grava(wav, SintetizaTom(440.0, 660.0, 800));
    grava(mid, EscreveMidi({60, 64, 67}, 300));   // 0.9 s
    const bool comMp3 = CodificaMp3(wav, mp3);
    if (!comMp3 && emCi())
        FAIL() << "no MP3 encoder (ffmpeg or lame) to write the MP3 file";

    // MCI players: the wave on a "waveaudio" device, the MIDI file on a "sequencer".
    struct CasoMci {
        QString arquivo;
        const char* dispositivo;
        int duracaoMs;
    };
    for (const CasoMci& c : {CasoMci{wav, "waveaudio", 800}, CasoMci{mid, "sequencer", 900}}) {
        SCOPED_TRACE(c.arquivo.toStdString());
        MciPlayer x(QStringLiteral("Tegomm1"), novaSaidaQt);
        QSignalSpy fim(&x, &MciPlayer::Done);
        x.DeviceType = QString::fromLatin1(c.dispositivo);
        x.FileName = c.arquivo;
        x.setCommand(QStringLiteral("open"));
        ASSERT_EQ(x.Error(), 0);
        QElapsedTimer relogio;
        relogio.start();
        x.setCommand(QStringLiteral("Play"));
        EXPECT_EQ(x.Mode(), MciPlayer::kModoTocando);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fim.count() > 0; }, kLimiteMs)) << "no end reported";
        // It played: the end came no sooner than most of the sound's length.
        EXPECT_GE(relogio.elapsed(), c.duracaoMs * 3 / 4);
        EXPECT_EQ(fim.count(), 1);
        EXPECT_EQ(x.Mode(), MciPlayer::kModoParado);
        EXPECT_GE(x.Length(), c.duracaoMs * 3 / 4);
        x.setCommand(QStringLiteral("close"));
        EXPECT_EQ(x.Mode(), 0);
    }

    if (!comMp3)
        GTEST_SKIP() << "no MP3 encoder (ffmpeg or lame): the MP3 file was not played";
    Mp3Player m(QStringLiteral("Mp3Play1"), novaSaidaQt);
    QSignalSpy fim(&m, &Mp3Player::PlayEnd);
    ASSERT_EQ(m.Open(mp3, QString()), 0);
    QElapsedTimer relogio;
    relogio.start();
    m.Play();
    EXPECT_EQ(m.GetStatus(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim.count() > 0; }, kLimiteMs)) << "no end reported";
    EXPECT_GE(relogio.elapsed(), 600);
    EXPECT_EQ(fim.count(), 1);
    EXPECT_EQ(m.GetStatus(), 0);
}

// The real output starts its player at the next turn of the event loop (after the screen
// that asked for the sound has been painted): a sound halted before that turn never
// plays, and the sound played next plays to its end once.
TEST_F(ReprodutoresReais, ASoundHaltedBeforeItStartedNeverPlays)
{
    QTemporaryDir dir;
    const QString curto = dir.filePath("curto.wav");
    const QString longo = dir.filePath("longo.wav");
    grava(curto, SintetizaTom(440.0, 660.0, 300));
    grava(longo, SintetizaTom(330.0, 440.0, 700));
    Mp3Player m(QStringLiteral("Mp3Play1"), novaSaidaQt);
    QSignalSpy fim(&m, &Mp3Player::PlayEnd);
    ASSERT_EQ(m.Open(curto, QString()), 0);
    m.Play();
    EXPECT_EQ(m.GetStatus(), 2);   // playing by its own account before the player exists
    m.Stop();
    EXPECT_EQ(m.GetStatus(), 0);

    ASSERT_EQ(m.Open(longo, QString()), 0);
    QElapsedTimer relogio;
    relogio.start();
    m.Play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim.count() > 0; }, kLimiteMs)) << "no end reported";
    EXPECT_GE(relogio.elapsed(), 700 * 3 / 4);   // the long sound, not the halted short one
    EXPECT_EQ(fim.count(), 1);
    EXPECT_EQ(m.GetStatus(), 0);
}

// Leaving a screen halts and closes its sounds while they play: neither the halt nor the
// close holds the caller up, and the player plays again afterwards. A call that waited for
// the player would be slow every time; a busy machine may preempt any one call, so the
// fastest of three is held to the bound and each to a gross one.
TEST_F(ReprodutoresReais, HaltingAndClosingAPlayingSoundReturnAtOnce)
{
    constexpr qint64 kLimiteChamadaMs = 100;
    constexpr qint64 kLimiteGrosseiroMs = 2000;
    QTemporaryDir dir;
    const QString longo = dir.filePath("longo.wav");
    grava(longo, SintetizaTom(330.0, 440.0, 3000));
    MciPlayer x(QStringLiteral("Tegomm1"), novaSaidaQt);
    x.DeviceType = QStringLiteral("waveaudio");
    x.FileName = longo;
    for (const char* acao : {"stop", "close"}) {
        SCOPED_TRACE(acao);
        qint64 maisRapida = std::numeric_limits<qint64>::max();
        for (int vez = 0; vez < 3; ++vez) {
            SCOPED_TRACE(vez);
            x.setCommand(QStringLiteral("open"));
            ASSERT_EQ(x.Error(), 0);
            x.setCommand(QStringLiteral("play"));
            // Playing for real: the position moves.
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.Position() > 200; }, kLimiteMs)) << "the sound does not play";
            QElapsedTimer relogio;
            relogio.start();
            x.setCommand(QString::fromLatin1(acao));
            const qint64 gasto = relogio.elapsed();
            maisRapida = std::min(maisRapida, gasto);
            EXPECT_LT(gasto, kLimiteGrosseiroMs) << "halting the sound held the caller up";
            EXPECT_NE(x.Mode(), MciPlayer::kModoTocando);
        }
        EXPECT_LT(maisRapida, kLimiteChamadaMs) << "halting the sound held the caller up every time";
    }
}
