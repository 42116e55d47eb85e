// The sound menu and the films of the demo played in this process: after "Som" is
// switched off and on again, the film of a later screen plays, its pictures reaching the
// engine's video sink; leaving a playing film's screen never holds the window up.
#include "support/DemoIniciada.h"
#include "support/LatenciaLaco.h"

#include "platform/controls/FxVideo.h"
#include "platform/forms/Menus.h"
#include "platform/media/MotorFilme.h"
#include "platform/paths/PathMapper.h"

#include <QAction>
#include <QAudioDevice>
#include <QFile>
#include "model/Filmes.h"
#include "presentation/Sons.h"
#include "support/SaidaAudio.h"
#include <QFileInfo>
#include <QMediaDevices>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <gtest/gtest.h>

namespace {

// Advances screen by screen, as the menu item does, until the screen `codigo` shows: each
// advance once the navigation guard's time is over, the screen excused from its checks.
bool avancaAte(EstadoPlayer& p, controle& janela, const QString& codigo)
{
    for (int i = 0; i < telasDemo().size() && p.modelo.objTelaAtual->codigo != codigo; ++i) {
        if (!QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000))
            return false;
        p.modelo.lDispensaAvaliacao = 1;
        janela.servicos().mnuavancar_Click(janela);
    }
    return p.modelo.objTelaAtual->codigo == codigo;
}

// The demo started, with its film, on a machine with a sound output.
class SomEFilmes : public ::testing::Test {
protected:
    void SetUp() override
    {
        EXIGE_SAIDA_AUDIO(QMediaDevices::audioOutputs().isEmpty());
        ASSERT_EQ(demo.inicia(), ResultadoInicio::JanelaMostrada);
        if (!QFileInfo(demo.p.mapa.toLocal(kFilmeDemo)).isFile()) {
            if (emCi())
                FAIL() << "ffmpeg could not write the demo's film";
            GTEST_SKIP() << "ffmpeg is not installed";
        }
    }

    // The screen of effects shown, its MP3 made long enough to play on into the film's
    // screen (the test skipped without an MP3 encoder).
    void efeitosComMp3Longo()
    {
        EstadoPlayer& p = demo.p;
        ASSERT_TRUE(QTest::qWaitFor([&p] { return !p.inicio.lFundoVisivel; }, 20000));
        const QString mp3 = p.mapa.toLocal(kMp3Demo);
        const QString wav = mp3 + ".wav";
        {
            QFile tom(wav);
            ASSERT_TRUE(tom.open(QIODevice::WriteOnly));
            tom.write(SintetizaTom(440.0, 440.0, 60000));
        }
        if (!CodificaMp3(wav, mp3)) {
            if (emCi())
                FAIL() << "no MP3 encoder";
            GTEST_SKIP() << "no MP3 encoder is installed";
        }
        ASSERT_TRUE(avancaAte(p, *p.objJanelaBase, "efeitos"));
    }

    DemoIniciada demo;
};

} // namespace

TEST_F(SomEFilmes, AfterTheSoundMenuIsSwitchedOffAndOnTheFilmOfALaterScreenPlays)
{
    ASSERT_NO_FATAL_FAILURE(efeitosComMp3Longo());
    if (IsSkipped())
        return;
    EstadoPlayer& p = demo.p;
    controle& janela = *p.objJanelaBase;

    // The screen's sound plays; the menu switches it off and on again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.mnusom->caption() == "Silêncio"; }, 30000));
    janela.mnusom->action()->trigger();
    ASSERT_EQ(janela.mnusom->caption(), "S&om");
    janela.mnusom->action()->trigger();
    ASSERT_EQ(janela.mnusom->caption(), "Silêncio");

    ASSERT_TRUE(avancaAte(p, janela, "filme"));
    ASSERT_TRUE(janela.filme_tela.IsLoaded(1));
    // The film found the screen's MP3 still playing: it silenced it and is opened again
    // before it plays.
    EXPECT_EQ(p.modelo.atual.colFilmesTela->Item(1)->paroump3, 1);
    EXPECT_FALSE(p.sons.at(&janela)->mp3Ocupado());
    controls::FxVideo& filme = *janela.filme_tela[1];
    QVideoSink* sink = qobject_cast<QVideoSink*>(media::sinkDoMotor(filme.motor()));
    ASSERT_NE(sink, nullptr);
    // The pictures are counted on this thread, and only while this test runs: the sink goes on
    // with its film on the pictures' thread until the player is let go, after the test.
    int quadros = 0;
    QObject contagem;
    QObject::connect(sink, &QVideoSink::videoFrameChanged, &contagem, [&](const QVideoFrame& f) {
        if (f.isValid())
            ++quadros;
    });
    // Pictures keep coming and the film moves on: it does not stand on one picture.
    const bool tocou = QTest::qWaitFor([&] { return quadros >= 10 && filme.CurrentFrame() >= 10; }, 60000);
    EXPECT_TRUE(tocou) << "pictures " << quadros << ", frame " << filme.CurrentFrame() << " of " << filme.Length()
                       << ", mode " << filme.ModeText().toStdString();
    EXPECT_EQ(filme.ModeText(), "playing");
}

// The film's screen entered while the screen of effects' MP3 plays: the film waits 300 ms
// before it silences the sound, and the sound's stop waits 200 ms more. The window's thread
// runs its events through those pauses, while Page Up pressed during them steps back only
// once the film's screen has been shown whole, as on a window whose thread slept.
TEST_F(SomEFilmes, PageUpPressedWhileTheFilmWaitsForTheSoundStepsBackOnceTheFilmsScreenIsShown)
{
    ASSERT_NO_FATAL_FAILURE(efeitosComMp3Longo());
    if (IsSkipped())
        return;
    EstadoPlayer& p = demo.p;
    controle& janela = *p.objJanelaBase;
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.sons.count(&janela) && p.sons.at(&janela)->mp3Ocupado(); }, 30000));
    const QStringList telas = telasDemo();
    const QString anterior = telas.at(telas.indexOf("filme") - 1);
    ASSERT_TRUE(avancaAte(p, janela, anterior));
    ASSERT_TRUE(p.sons.at(&janela)->mp3Ocupado());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.Timer2->enabled(); }, 30000));

    int batidas = 0;
    QTimer sonda;
    QObject::connect(&sonda, &QTimer::timeout, [&batidas] { ++batidas; });
    sonda.start(10);
    // Due within the change, which turns no event loop before its pauses but the one of its
    // own preparation: the key comes there or in the pauses.
    QTimer::singleShot(100, [&janela] { QTest::keyClick(janela.windowHandle(), Qt::Key_PageUp); });
    p.modelo.lDispensaAvaliacao = 1;
    janela.servicos().mnuavancar_Click(janela);
    sonda.stop();

    // The change went through whole before the key acted: the film silenced the sound.
    ASSERT_EQ(p.modelo.objTelaAtual->codigo, "filme");
    ASSERT_TRUE(janela.filme_tela.IsLoaded(1));
    EXPECT_EQ(p.modelo.atual.colFilmesTela->Item(1)->paroump3, 1);
    EXPECT_FALSE(p.sons.at(&janela)->mp3Ocupado());
    // Half a second of pauses: a 10 ms timer ticked through them (a sleeping thread ticks
    // none), with room for a machine whose every core is busy.
    EXPECT_GE(batidas, 10);
    // Then the key: the step back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.modelo.objTelaAtual->codigo == anterior; }, 20000))
        << p.modelo.objTelaAtual->codigo.toStdString();
}

// Leaving the screen of a playing film never holds the window up: its player is halted,
// silenced and let go without the window waiting for its pipeline, at the leave or later.
// The event loop's largest stall, from the leave until the film's player has long been let
// go, stays within 300 ms beyond what the machine's load alone costs it: the next screen's
// own loading is part of it, and a machine with every core busy lets the window wait for a
// core some tens of milliseconds at a time. A window that waited for the pipeline stands
// still from a third of a second to seconds (the benchmark's bare player); the figure
// itself is bench/flash_film_probe's (film_leave_max_block_ms).
TEST_F(SomEFilmes, LeavingTheScreenOfAPlayingFilmKeepsTheWindowAnswering)
{
    EstadoPlayer& p = demo.p;
    controle& janela = *p.objJanelaBase;
    const QStringList telas = telasDemo();
    const QString seguinte = telas.at(telas.indexOf("filme") + 1);
    const auto mostra = [&](const QString& codigo) {
        p.modelo.sProximaTela = codigo;
        janela.servicos().apagar_Tela();
        janela.servicos().carregar_tela(codigo, true);
    };
    // A closed film's player is emptied and deleted on its own thread, within a second or two
    // as a rule; the watch goes on past that.
    constexpr int kObservaMs = 3000;
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        mostra("filme");
        ASSERT_TRUE(janela.filme_tela.IsLoaded(1));
        controls::FxVideo& filme = *janela.filme_tela[1];
        ASSERT_TRUE(QTest::qWaitFor([&] { return filme.tocando() && filme.CurrentFrame() >= 5; }, 60000))
            << "the film does not play";
        // What the machine's own load costs the event loop while the film plays: on a busy
        // machine the scheduler alone can hold a timer back some tens of milliseconds.
        LatenciaLaco carga;
        carga.inicia();
        QTest::qWait(kObservaMs);
        const double cargaMs = carga.para();
        LatenciaLaco latencia;
        latencia.inicia();
        QTimer::singleShot(0, [&] { mostra(seguinte); });
        QTest::qWait(kObservaMs);
        const double piorMs = latencia.para();
        ASSERT_EQ(p.modelo.objTelaAtual->codigo, seguinte);
        EXPECT_LT(piorMs, 300.0 + cargaMs)
            << "the window stood still for " << piorMs << " ms (" << cargaMs << " ms while the film played)";
    }
}
