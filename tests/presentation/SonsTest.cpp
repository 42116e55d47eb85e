// The window's sound players through the recording output: routing by group, alternation
// within a pair, the stops, the "silencio" tag and the end handlers.
#include "ApresentacaoFixture.h"
#include "presentation/Sons.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds SonsJanela on outputs that only record, so no sound device is needed. The factory notes
// each output under its player's name, and a test ends a sound by calling that output. The lambdas
// capture the fixture itself, so it must stay where it was built. sons is declared last and so is
// destroyed first, while the map and counters its callbacks use still exist.
struct SonsFixture : Apresentacao {
    QTemporaryDir pasta;
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    std::map<QString, media::SaidaGravada*> saidas;
    int esperas = 0;
    int avancos = 0;
    std::unique_ptr<SonsJanela> sons;
    SonsFixture()
    {
        ServicosSons s;
        s.fabrica = [this](const QString& nome) {
            auto saida = std::make_unique<media::SaidaGravada>(nome, log);
            // The map keeps a plain pointer, taken before ownership leaves with the return. It is
            // good only while the player keeps that output.
            saidas[nome] = saida.get();
            return saida;
        };
        s.espera = [this](int) { ++esperas; };
        s.avanca = [this] { ++avancos; };
        sons = std::make_unique<SonsJanela>(*janela, modelo, s);
        // Empty files are enough, since nothing is decoded here. The odd letter case of d.MiD
        // checks that the extension is matched without regard to case.
        for (const char* f : {"a.mp3", "b.mp3", "c.wav", "d.MiD"}) {
            QFile arquivo(pasta.filePath(f));
            arquivo.open(QIODevice::WriteOnly);
        }
    }
    QString f(const char* nome) { return pasta.filePath(nome); }
};

} // namespace

TEST(Sons, NoPlayerIsMadeUntilASoundPlays)
{
    SonsFixture t;
    // Silencing must not create players as a side effect: with nothing played yet, there is
    // nothing to stop.
    t.sons->SetSilencio();
    EXPECT_FALSE(t.sons->algumCriado());
    EXPECT_TRUE(t.log->isEmpty());
}

TEST(Sons, ScreenMp3SoundsAlternateAndAnEndAfterAHaltIsIgnored)
{
    SonsFixture t;
    t.sons->TocaMp3(t.f("a.mp3"));
    // The pair starts with player 2, so the three sounds of this test go to players 2, 1 and 2
    // again.
    EXPECT_EQ(t.sons->Mp3Play(2).GetStatus(), 2);
    t.sons->TocaMp3(t.f("b.mp3"));
    EXPECT_EQ(t.sons->Mp3Play(2).Tag, QStringLiteral("silencio"));
    EXPECT_EQ(t.sons->Mp3Play(2).GetStatus(), 0);
    EXPECT_EQ(t.sons->Mp3Play(1).GetStatus(), 2);
    EXPECT_EQ(t.esperas, 1);
    // The halted player's late end changes nothing.
    t.janela->lSomFundo = true;
    // The signal is emitted by hand to act as an end that arrives after the halt. Player 2 still
    // carries the "silencio" tag, so the flag set just before must survive.
    emit t.saidas["Mp3Play2"]->terminou();
    EXPECT_TRUE(t.janela->lSomFundo);
    t.sons->TocaMp3(t.f("a.mp3"));
    EXPECT_EQ(t.sons->Mp3Play(2).GetStatus(), 2);
    // A looping screen sound restarts at its end; without looping lSomFundo is cleared.
    t.tela().som_looping = 1;
    t.tela().som = t.f("a.mp3");
    // Player 2 is in use again, so its end counts once more. The restart stays on the same player
    // instead of moving to the other of the pair.
    t.saidas["Mp3Play2"]->terminaAgora();
    EXPECT_EQ(t.log->last(), QStringLiteral("Mp3Play2 toca"));
    t.tela().som_looping = 0;
    t.saidas["Mp3Play2"]->terminaAgora();
    EXPECT_FALSE(t.janela->lSomFundo);
}

TEST(Sons, ObjectSoundsSilenceTheScreenGroupUnlessTheProjectPlaysBoth)
{
    SonsFixture t;
    t.sons->TocaTego(t.f("c.wav"));
    EXPECT_EQ(t.sons->Tegomm(2).DeviceType, QStringLiteral("waveaudio"));
    EXPECT_GT(t.sons->Tegomm(2).Mode(), 0);
    // An object sound goes to the object players, here number 4, and halts the screen group across
    // player types: an MP3 stops a wave sound.
    t.sons->TocaMp3Obj(t.f("b.mp3"));
    EXPECT_EQ(t.sons->Tegomm(2).Mode(), 0);
    EXPECT_EQ(t.sons->Tegomm(2).Tag, QStringLiteral("silencio"));
    EXPECT_EQ(t.sons->Mp3Play(4).GetStatus(), 2);

    // With somduplo set, the groups no longer silence each other: the screen sound started below
    // leaves both object players running.
    t.modelo.objProjetoAtual->somduplo = 1;
    t.sons->TocaTegoObj(t.f("d.MiD"));
    EXPECT_EQ(t.sons->Tegomm(4).DeviceType, QStringLiteral("sequencer"));
    t.sons->TocaTego(t.f("c.wav"));
    EXPECT_GT(t.sons->Tegomm(4).Mode(), 0);
    EXPECT_EQ(t.sons->Mp3Play(4).GetStatus(), 2);
    // A halted MCI player's end is ignored too; an end of play of a current one clears
    // lSomFundo and puts the menu back.
    t.janela->lSomFundo = true;
    t.sons->ParaTego();
    emit t.saidas["Tegomm2"]->terminou();
    EXPECT_TRUE(t.janela->lSomFundo);
    t.sons->TocaTego(t.f("c.wav"));
    // The screen sounds of this test alternate too, so the third one is back on Tegomm 2 and this
    // end belongs to a current sound.
    t.saidas["Tegomm2"]->terminaAgora();
    EXPECT_FALSE(t.janela->lSomFundo);
    EXPECT_EQ(t.janela->mnusom->caption(), QStringLiteral("S&om"));
}

TEST(Sons, TheAdvancingSoundAdvancesInSequenceAndIgnoresAnotherScreen)
{
    SonsFixture t;
    t.tela().som_fim = 1;
    t.tela().codigo = QStringLiteral("T1");
    t.modelo.nModoNavegacao = 1;
    t.janela->lSomAvanca = true;
    t.sons->TocaTego(t.f("c.wav"));
    // The tag holds the code of the screen that started the sound, which the end handler can
    // compare with the current screen.
    EXPECT_EQ(t.sons->TegoAvanca().Tag, QStringLiteral("T1"));
    t.saidas["TegoAvanca"]->terminaAgora();
    EXPECT_EQ(t.janela->TimerAvanca->interval(), 200);
    EXPECT_TRUE(t.janela->TimerAvanca->enabled());
    // Switched off by hand, so that the last check can only fail if the second end starts the
    // timer again.
    t.janela->TimerAvanca->setEnabled(false);
    t.tela().codigo = QStringLiteral("T2");
    // The tag still says T1 while the screen is now T2, so this end must not advance a screen that
    // did not start the sound.
    t.saidas["TegoAvanca"]->terminaAgora();
    EXPECT_FALSE(t.janela->TimerAvanca->enabled());
}

TEST(Sons, MciCommandStringsAreTakenApart)
{
    // The action is lowered to "play", while WAIT and notify become flags in any letter case and
    // leave the argument list. The other words keep their order.
    const media::ComandoMci c = media::interpretaComandoMci(QStringLiteral("  Play filme_tela(1) from 0 WAIT notify"));
    EXPECT_EQ(c.acao, QStringLiteral("play"));
    EXPECT_EQ(c.argumentos, (QStringList{"filme_tela(1)", "from", "0"}));
    EXPECT_TRUE(c.wait);
    EXPECT_TRUE(c.notify);
    auto log = std::make_shared<QStringList>();
    media::MciPlayer p("X", [log](const QString& n) { return std::make_unique<media::SaidaGravada>(n, log); });
    // A device type that cannot be opened here must leave an error number and a closed player,
    // with mode 0.
    p.DeviceType = QStringLiteral("cdaudio");
    p.setCommand(QStringLiteral("open"));
    EXPECT_EQ(p.Error(), 263);
    EXPECT_EQ(p.Mode(), 0);
}
