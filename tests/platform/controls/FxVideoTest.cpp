// The effect film control and the media-player box on the recording engine: command codes
// and MCI strings as player actions, frames from the frame rate, the frame signals and
// the end of play; and one real film played through GStreamer to its end.
#include "GeradorDemo.h"
#include "platform/controls/FxVideo.h"
#include "platform/controls/MediaPlayer.h"
#include "support/SaidaAudio.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <gtest/gtest.h>

using controls::FxVideo;
using controls::MediaPlayer;

namespace {

// Holds a control wired to a recording engine factory, so play advances only when a test moves the
// engine's clock and no real film is decoded. Members initialise in declaration order: the folder
// comes before the file path built from it, and the factory outlives the control that uses it.
struct Filme : ::testing::Test {
    QTemporaryDir pasta;
    media::FabricaGravada fabrica;
    FxVideo c;
    QString arquivo = pasta.filePath("f.avi");
    // The film is an empty file: its presence on disk is enough for the recording engine, which
    // takes its length from duracaoMs.
    Filme()
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        fabrica.duracaoMs = 30100; // 301 frames at 10 a second
        c.setFabrica(fabrica.fabrica());
        c.alias = "filme_tela(1)";
        c.nomeMotor = c.alias;
    }
    // Finds the engine by the text given to nomeMotor, so the two must stay equal. The tests call
    // it after the film is opened.
    media::MotorFilmeGravado& motor() { return *fabrica.motor("filme_tela(1)"); }
    QStringList registro() const { return *fabrica.registro; }
};

TEST_F(Filme, CommandCodesBecomePlayerActions)
{
    c.setFileName(arquivo);
    EXPECT_TRUE(registro().isEmpty()) << "without AutoPlay the name is only kept";
    EXPECT_EQ(c.ModeText(), "");
    c.setCommand(4);
    EXPECT_EQ(c.ModeText(), "paused");
    EXPECT_EQ(c.Length(), 301);
    c.setCommand(7);
    EXPECT_EQ(c.ModeText(), "playing");
    // At 10 frames a second a frame lasts 100 ms, so 1500 ms lands on frame 15.
    motor().avanca(1500);
    EXPECT_EQ(c.CurrentFrame(), 15);
    c.setCommand(11);
    EXPECT_EQ(c.ModeText(), "paused");
    EXPECT_EQ(c.CurrentFrame(), 15);
    // The target is in frames and the engine works in milliseconds: 200 × 100 gives the "posiciona
    // 20000" expected in the log below.
    c.TargetFrame = 200;
    c.setCommand(14);
    EXPECT_EQ(c.CurrentFrame(), 200);
    c.setCommand(13);
    EXPECT_EQ(c.CurrentFrame(), 0);
    c.setCommand(8);
    EXPECT_EQ(c.ModeText(), "playing");
    // Closing drops the length as well as the mode, so both go back to what they were before the
    // film was opened.
    c.setCommand(1);
    EXPECT_EQ(c.ModeText(), "");
    EXPECT_EQ(c.Length(), 0);
    const QString f = "filme_tela(1) ";
    // The whole log is compared, so an extra, missing or reordered engine call fails even when the
    // control's visible state is right.
    EXPECT_EQ(registro(), (QStringList{f + "abre " + arquivo, f + "pausa", f + "posiciona 0", f + "toca", f + "pausa",
                                       f + "posiciona 20000", f + "pausa", f + "posiciona 0", f + "posiciona 0",
                                       f + "toca", f + "fecha"}));
}

TEST_F(Filme, MciStringsAnswerUnderTheAliasOnly)
{
    c.setFileName(arquivo);
    // Naming a file does not open it: a status query before command 4 gets an empty reply and the
    // closed error.
    c.setMCIString("STATUS filme_tela(1) LENGTH WAIT");
    EXPECT_EQ(c.MCIReply(), "");
    EXPECT_EQ(c.MCIError(), FxVideo::kErroFechado);
    c.setCommand(4);
    c.setMCIString("STATUS filme_tela(1) LENGTH WAIT");
    EXPECT_EQ(c.MCIReply(), "301");
    // Positions in these strings are frames, not milliseconds, in both the request and the reply.
    c.setMCIString("play filme_tela(1) from 150");
    EXPECT_EQ(c.ModeText(), "playing");
    EXPECT_EQ(c.CurrentFrame(), 150);
    c.setMCIString("pause filme_tela(1) WAIT");
    c.setMCIString("STATUS filme_tela(1) POSITION WAIT");
    EXPECT_EQ(c.MCIReply(), "150");
    c.setMCIString("STEP filme_tela(1) BY 1 REVERSE");
    EXPECT_EQ(c.CurrentFrame(), 149);
    // Another alias gets its own error and an empty reply, so an answer to an earlier query cannot
    // be mistaken for this one.
    c.setMCIString("STATUS filme_tela(2) POSITION WAIT");
    EXPECT_EQ(c.MCIError(), FxVideo::kErroAlias);
    EXPECT_EQ(c.MCIReply(), "");
    c.setMCIString("CLOSE filme_tela(1) ");
    EXPECT_EQ(c.ModeText(), "");
}

TEST_F(Filme, SignalsComeAtTheirFrameAndEveryNFramesWhilePlaying)
{
    c.setFileName(arquivo);
    c.setCommand(4);
    // The spy starts before play and the list below after it; both end with four signals, so none
    // is sent while command 7 itself runs.
    QSignalSpy sinais(&c, &FxVideo::SignalEvent);
    c.SignalAt = 5;
    c.SignalEvery = 10;
    c.setSignal(true);
    c.setCommand(7);
    QList<int> quadros;
    QObject::connect(&c, &FxVideo::SignalEvent, [&] { quadros << c.CurrentFrame(); });
    for (int i = 0; i < 30; ++i)
        motor().avanca(100);
    // Thirty steps of 100 ms reach frame 30. After the one at frame 1, signals come at 5, then 5 +
    // 10 = 15 and 25.
    EXPECT_EQ(quadros, (QList<int>{1, 5, 15, 25}));
    c.setSignal(false);
    // These 500 ms lead to frame 35, where the next signal would fall, so the unchanged count
    // shows that the switch works.
    motor().avanca(500);
    EXPECT_EQ(sinais.count(), 4);
}

TEST_F(Filme, AtItsEndAFilmStandsOnItsLastFrameAndNotifiesOrRepeats)
{
    c.setFileName(arquivo);
    c.setCommand(4);
    c.setCommand(7);
    QSignalSpy fim(&c, &FxVideo::NotifyEvent);
    motor().terminaAgora();
    EXPECT_EQ(fim.count(), 0) << "Notify off";
    EXPECT_EQ(c.CurrentFrame(), c.Length());
    c.setCommand(7); // plays again from the start
    EXPECT_EQ(c.CurrentFrame(), 0);
    c.Notify = true;
    motor().terminaAgora();
    EXPECT_EQ(fim.count(), 1);
    c.Repeat = true;
    // With Repeat on, the end restarts play instead of notifying: the count stays at 1 although
    // Notify is still on.
    c.setCommand(8);
    motor().terminaAgora();
    EXPECT_EQ(fim.count(), 1);
    EXPECT_EQ(c.ModeText(), "playing");
}

TEST_F(Filme, AutoPlayOpensAndPlaysWhenTheNameIsWritten)
{
    c.AutoPlay = true;
    c.setFileName(arquivo);
    EXPECT_EQ(c.ModeText(), "playing");
    c.setSilent(true);
    EXPECT_TRUE(motor().mudo());
    // A name with no file behind it also ends the film that was playing, leaving nothing open.
    c.setFileName(pasta.filePath("nada.avi"));
    EXPECT_EQ(c.ModeText(), "");
}

TEST_F(Filme, TheMediaPlayerIsReadyAfterTheEventsRunAndStartsByItselfOnlyThen)
{
    MediaPlayer w;
    w.setFabrica(fabrica.fabrica());
    w.nomeMotor = "filme_wmp(1)";
    QSignalSpy pronto(&w, &MediaPlayer::ReadyStateChange);
    QSignalSpy estados(&w, &MediaPlayer::StateChange);
    QSignalSpy fim(&w, &MediaPlayer::PlayEnd);
    // Writing the name only begins loading; the box becomes ready once the event loop runs, hence
    // the wait before any state is checked.
    w.setFileName(arquivo);
    EXPECT_EQ(w.ReadyState(), MediaPlayer::Carregando);
    EXPECT_EQ(w.PlayState(), MediaPlayer::Parado);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ReadyState() == MediaPlayer::Pronto; }, 5000));
    EXPECT_EQ(w.PlayState(), MediaPlayer::Tocando) << "AutoStart is on in a new box";
    w.Pause();
    EXPECT_EQ(w.PlayState(), MediaPlayer::Pausado);
    w.Play();
    w.AutoRewind = true;
    // AutoRewind must be set before the end arrives, since the engine is expected back at 0 ms
    // right after it.
    fabrica.motor("filme_wmp(1)")->terminaAgora();
    EXPECT_EQ(fim.count(), 1);
    EXPECT_EQ(w.PlayState(), MediaPlayer::Parado);
    EXPECT_EQ(estados.last().at(1).toInt(), 0);
    EXPECT_EQ(fabrica.motor("filme_wmp(1)")->posicaoMs(), 0);

    MediaPlayer parado;
    parado.setFabrica(fabrica.fabrica());
    parado.AutoStart = false;
    parado.setFileName(arquivo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return parado.ReadyState() == MediaPlayer::Pronto; }, 5000));
    EXPECT_EQ(parado.PlayState(), MediaPlayer::Parado);
}

TEST(FilmeReal, TheDemoFilmPlaysThroughGStreamerItsFramesReachTheSinkAndItEnds)
{
    EXIGE_SAIDA_AUDIO(QMediaDevices::audioOutputs().isEmpty());
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("cores.avi");
    // A missing film fails the run on the CI machine but only skips the test elsewhere, so the
    // lack of ffmpeg cannot pass unnoticed there.
    if (!GeraFilme(arquivo, 2)) {
        if (emCi())
            FAIL() << "ffmpeg could not write the film";
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    FxVideo c;
    c.alias = "filme_tela(1)";
    c.resize(320, 240);
    c.setFileName(arquivo);
    // Opening paused gives the engine its sink before play starts, so the counter can be connected
    // before the first playing frame.
    c.setCommand(4);
    QVideoSink* sink = qobject_cast<QVideoSink*>(media::sinkDoMotor(c.motor()));
    ASSERT_NE(sink, nullptr);
    int quadrosNoSink = 0;
    // The sink hands its pictures over on a thread of its own: they are counted on this one.
    QObject::connect(sink, &QVideoSink::videoFrameChanged, &c, [&](const QVideoFrame& f) {
        if (f.isValid())
            ++quadrosNoSink;
    });
    QSignalSpy fim(&c, &FxVideo::NotifyEvent);
    QSignalSpy sinais(&c, &FxVideo::SignalEvent);
    // The end is known only through NotifyEvent, so without Notify the wait below would run to its
    // full minute.
    c.Notify = true;
    c.SignalEvery = 5;
    c.setSignal(true);
    c.setCommand(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim.count() > 0; }, 60000)) << "no end of play";
    // 2 s at 15 frames a second: 30 frames.
    EXPECT_EQ(c.Length(), 30);
    EXPECT_EQ(c.CurrentFrame(), c.Length());
    // Ten of the thirty frames are enough, which leaves room for frames dropped on a slow machine;
    // the signal bound is loose in the same way.
    EXPECT_GE(quadrosNoSink, 10);
    EXPECT_GE(sinais.count(), 2);
    // The picture is painted by the control itself, so a grab shows the film.
    const QImage foto = c.grab().toImage();
    // The point is the centre of the 320 × 240 control, which would stay black if no picture were
    // painted.
    EXPECT_NE(foto.pixelColor(160, 120), QColor(Qt::black));
}

} // namespace
