// Films on the screen, media-player films, film buttons and film windows on the real
// window, their controls on the recording engine.
#include "ApresentacaoFixture.h"
#include "presentation/BotaoFilme.h"
#include "presentation/JanelaFilme.h"
#include "presentation/MostraFilmeWmp.h"
#include "presentation/MostraFilmes.h"

#include "model/Filmes.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "support/LayoutJanela.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the film routines against a real window whose video controls play on a recording engine, so
// no film is ever decoded. A test adds a film record, calls the show routine to load the control
// with the same index, then drives it by clicks, timer handlers or control commands while the
// engine is told to advance, end or fail. Results are read from the control, the film's record,
// the engine's log and the list of calls in chamadas. The record must exist before the show
// routine runs, and video(n) and motor(n) can be used only after it. Records, window and
// navigation state last for a whole test, so tests that run several cases clear them in between.
struct Filmes : Apresentacao, ::testing::Test {
    QTemporaryDir pasta;
    // Built from the folder's path, so it must stay declared after pasta: members are initialised
    // in declaration order.
    paths::PathMapper mapa{pasta.path()};
    media::FabricaGravada fabrica;
    std::shared_ptr<ContextoFilmes> f;
    // Both flags are read through the lambdas given to ServicosFilmes, so a test can change them
    // after registration and the next query sees the new value.
    bool tegoOcupado = false;
    bool mp3Ocupado = false;
    QList<QDialog*> janelasFilme;

    Filmes()
    {
        ctx.mapa = &mapa;
        // The engine counts 100 ms per frame, so advancing it by 1000 ms from the start reaches
        // frame 10.
        fabrica.duracaoMs = 30100; // 301 frames
        janela->fabricaFilme = fabrica.fabrica();
        ServicosFilmes s;
        s.tegoOcupado = [this] { return tegoOcupado; };
        s.mp3Ocupado = [this] { return mp3Ocupado; };
        s.Interrompe_Animas = [this] { chamadas << "Interrompe_Animas"; };
        // Records the window and returns at once; a real modal loop would block the test. Tests
        // that need to look at the window replace this hook through f->servicos.
        s.exibeModal = [this](QDialog& d) {
            janelasFilme << &d;
            chamadas << "modal " + d.windowTitle();
        };
        f = registraMostraFilmes(ctx, std::move(s));
        tela().codigo = QStringLiteral("T1");
        // The two files exist but are empty. That is enough for the checks on the path, and a name
        // not created here, such as nada.avi, stands for a missing film.
        arquivo("f.avi");
        arquivo("g.avi");
    }
    // A film button's record for the film `nome` of the folder, its window at 100,100 and
    // 400x300 pixels.
    void botaoComJanela(const QString& nome)
    {
        ColFilmes::Campos c;
        c.nIndice = 1;
        c.arquivo = pasta.filePath(nome);
        // Stored in twips, 15 to a pixel: 1500 becomes 100, 6000 becomes 400 and 4500 becomes 300.
        c.esquerdaf = 1500; c.topof = 1500; c.larguraf = 6000; c.alturaf = 4500;
        modelo.atual.colFilmes->AddNew(c);
    }
    // Creates an empty file; the QFile closes itself on leaving the function.
    void arquivo(const QString& nome)
    {
        QFile a(pasta.filePath(nome));
        a.open(QIODevice::WriteOnly);
    }
    // Appends a record under the next free index and returns the stored record itself, so changes
    // made through the reference before the show routine take effect. The order of the calls
    // therefore decides which film is 1, 2 or 3.
    LTfilme_tela& filme(const QString& nome, uint8_t tipo = 0, uint8_t autoexecutar = 0, uint8_t anterior = 0)
    {
        ColFilmesTela::Campos c;
        c.nIndice = modelo.atual.colFilmesTela->Count() + 1;
        // Film 1 stands at 100 pixels from the left, film 2 at 200, and so on; at 200 pixels wide,
        // neighbours overlap by half.
        c.nX = 1500 * c.nIndice;
        c.nY = 1500;
        c.largura = 3000;
        c.altura = 2250;
        c.filme_tela = nome;
        c.tipo = tipo;
        c.autoexecutar = autoexecutar;
        c.filme_anterior = anterior;
        // New objects for each record, so that no two films share state through these pointers.
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        c.efeitoFx = std::make_shared<PropriedadesFx>();
        modelo.atual.colFilmesTela->AddNew(c);
        return *modelo.atual.colFilmesTela->Item(c.nIndice);
    }
    // The films of the window and of the level gone, as before a new screen.
    void apagaJanela()
    {
        // Unloading destroys the controls and cls empties the records, so references from video(),
        // motor() or filme() must be taken again afterwards. With the collections empty, indexes
        // start from 1 again.
        janela->filme_tela.UnloadAll();
        janela->timer_filme.UnloadAll();
        janela->filme_wmp.UnloadAll();
        janela->timer_filme_wmp.UnloadAll();
        modelo.atual.colFilmesTela->cls();
        modelo.atual.colFilmesWmp->cls();
        // A case that needs the way back must set this flag after calling this function, not
        // before.
        modelo.lRetornando = false;
    }
    controls::FxVideo& video(int n) { return *janela->filme_tela[n]; }
    // The factory files each engine under its control's name and index, as in filme_tela(1). The
    // result is dereferenced unchecked, so the control must have been given its engine first.
    media::MotorFilmeGravado& motor(int n) { return *fabrica.motor(QString("filme_tela(%1)").arg(n)); }
    QStringList acoes() const { return *fabrica.registro; }
};

TEST_F(Filmes, StartModeByAutoStartHidingLoopingAndTheWayBack)
{
    // The first five fields are what goes into the record and the level; the others are what must
    // hold after the show routine.
    struct Caso {
        uint8_t autoexecutar, Invisivel, repetir;
        bool retornando;
        uint8_t silencio;
        bool silentDepois;      // the control held silent
        uint8_t silencioDepois; // the descriptor's own setting afterwards
        // 2 for a film that starts by itself, 1 for one that waits for a click.
        int wand;
        bool visivel;
    };
    const Caso casos[] = {
        {1, 0, 0, false, 0, false, 0, 2, false}, // auto-started: hidden until it runs
        {1, 0, 0, true, 0, true, 0, 2, false},   // on the way back, neither looping nor hiding: silent
        {1, 1, 0, true, 0, false, 0, 2, false},  // hides at its end: its own sound
        {1, 0, 1, true, 0, false, 0, 2, false},  // loops: its own sound
        {0, 0, 0, false, 0, true, 0, 1, true},   // waits for a click: shown, silent
        {0, 0, 0, false, 1, true, 1, 1, true},   // a silent film keeps its setting
        {0, 0, 0, false, 7, true, 0, 1, true},   // any other stored value becomes 0
    };
    for (const Caso& c : casos) {
        // The casts to int matter: a uint8_t would be streamed as a character and leave the trace
        // unreadable.
        SCOPED_TRACE(testing::Message() << int(c.autoexecutar) << int(c.Invisivel) << int(c.repetir) << c.retornando
                                        << int(c.silencio));
        apagaJanela();
        LTfilme_tela& d = filme("f.avi", 0, c.autoexecutar);
        d.Invisivel = c.Invisivel;
        d.repetir = c.repetir;
        d.silencio = c.silencio;
        modelo.lRetornando = c.retornando;
        mostraFilmeTela(ctx, *f, 1);
        EXPECT_EQ(video(1).Silent(), c.silentDepois);
        EXPECT_EQ(d.silencio, c.silencioDepois);
        EXPECT_EQ(video(1).WandWidth, c.wand);
        // isVisibleTo asks whether the control would show if picCorpo did, so the answer does not
        // depend on the window being on the display.
        EXPECT_EQ(video(1).isVisibleTo(janela->picCorpo), c.visivel);
        EXPECT_EQ(forms::tag(&video(1)), "filme_tela");
        EXPECT_EQ(video(1).FileName(), pasta.filePath("f.avi"));
        // From the record's twips at 15 to a pixel: 1500 gives 100, 3000 gives 200 and 2250 gives
        // 150.
        EXPECT_EQ(video(1).geometry(), QRect(100, 100, 200, 150));
    }
}

TEST_F(Filmes, AnAutoStartedFilmWithSoundSilencesBusySoundsAfter300Ms)
{
    mp3Ocupado = true;
    tegoOcupado = true;
    janela->lSomAvanca = true;
    LTfilme_tela& d = filme("f.avi", 0, 1);
    mostraFilmeTela(ctx, *f, 1);
    EXPECT_FALSE(janela->lSomAvanca);
    EXPECT_EQ(d.paroump3, 1);
    // The order counts: the wait comes before any sound is stopped, and both ParaTego calls come
    // before the ParaMp3 ones.
    EXPECT_EQ(chamadas, (QStringList{"espera 300", "ParaTego", "ParaTegoObj", "ParaMp3", "ParaMp3Obj"}));
    EXPECT_TRUE(video(1).Signal());
    EXPECT_EQ(video(1).ModeText(), "paused") << "opened at its first picture";

    // Its start timer readies it again (3, 2, 13) and plays it; its first signal shows it.
    fabrica.registro->clear();
    // The handler is called directly instead of waiting for the timer, and it switches its own
    // timer off, so it runs once per start.
    timer_filme_Timer(ctx, *f, *janela, 1);
    EXPECT_FALSE(janela->timer_filme[1]->enabled());
    EXPECT_EQ(video(1).ModeText(), "playing");
    // The log was cleared just before, so an open as its first entry proves that the film was
    // opened again and not merely resumed.
    EXPECT_EQ(acoes().first(), "filme_tela(1) abre " + pasta.filePath("f.avi"));
    EXPECT_TRUE(video(1).isHidden());
    // 100 ms is exactly one frame, enough for the first signal. That signal shows the control and
    // also turns signalling off.
    motor(1).avanca(100);
    EXPECT_FALSE(video(1).isHidden());
    EXPECT_FALSE(video(1).Signal());

    // A silent auto-started film leaves the sounds alone.
    apagaJanela();
    chamadas.clear();
    // Both busy flags are still true from above, so the empty call list is owed to silencio alone.
    filme("f.avi", 0, 1).silencio = 1;
    mostraFilmeTela(ctx, *f, 1);
    EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(Filmes, AClickPlaysHaltsPlaysOnAndRestartsAtTheEnd)
{
    // Both types must answer clicks in the same way, though type 2 takes the MPEG route.
    for (uint8_t tipo : {uint8_t(0), uint8_t(2)}) {
        SCOPED_TRACE(int(tipo));
        apagaJanela();
        LTfilme_tela& d = filme("f.avi", tipo);
        mostraFilmeTela(ctx, *f, 1);
        controls::FxVideo& c = video(1);
        c.setCommand(4);
        ProcessaFilme(ctx, *f, 1, false, false);
        EXPECT_EQ(c.ModeText(), "playing");
        EXPECT_EQ(d.jatocou, 1);
        // Ten frames at 100 ms each, hence frame 10 at the halt below and again when play goes on.
        motor(1).avanca(1000);
        ProcessaFilme(ctx, *f, 1, false, false);
        EXPECT_EQ(c.ModeText(), "paused");
        EXPECT_EQ(c.CurrentFrame(), 10);
        ProcessaFilme(ctx, *f, 1, false, false);
        EXPECT_EQ(c.ModeText(), "playing");
        EXPECT_EQ(c.CurrentFrame(), 10) << "plays on from where it stood";
        // At the end a click no longer toggles between halt and play: it reopens the file and
        // starts from frame 0.
        motor(1).terminaAgora();
        ProcessaFilme(ctx, *f, 1, false, false);
        EXPECT_EQ(c.ModeText(), "playing");
        EXPECT_EQ(c.CurrentFrame(), 0) << "played again from the start";
        EXPECT_EQ(c.FileName(), pasta.filePath("f.avi")) << "reopened from the resolved file";
    }
}

TEST_F(Filmes, AFirstClickAfterAnMp3WaitsAndReadiesTheFilmOnce)
{
    LTfilme_tela& d = filme("f.avi");
    mostraFilmeTela(ctx, *f, 1);
    video(1).setCommand(4);
    chamadas.clear();
    ProcessaFilme(ctx, *f, 1, true, true);
    // The wait belongs to the first click only, which sets jatocou to 1. The two clicks that
    // follow pass the same arguments but add no second wait.
    EXPECT_EQ(chamadas, QStringList{"espera 200"});
    EXPECT_EQ(d.jatocou, 1);
    ProcessaFilme(ctx, *f, 1, true, true);
    ProcessaFilme(ctx, *f, 1, true, true);
    EXPECT_EQ(chamadas, QStringList{"espera 200"});
}

TEST_F(Filmes, AnMpegFilmWhoseDeviceDoesNotAnswerIsLeftAsItWas)
{
    filme("f.avi", 2);
    mostraFilmeTela(ctx, *f, 1);
    video(1).setCommand(1);
    // The error reaches the caller, and the mode stays empty because no play was started.
    EXPECT_THROW(ProcessaFilme(ctx, *f, 1, false, false), vb::VbError);
    EXPECT_EQ(video(1).ModeText(), "");
}

TEST_F(Filmes, TheSliderMovesTheFilmToItsRoundedFrame)
{
    // The slider's value works as a percentage of the frames: 50 of 301 is 150.5 and gives 150,
    // while 51 is 153.51 and gives 154. The result is thus neither cut off nor rounded up at the
    // half.
    EXPECT_EQ(quadroDoSlider(50, 301), 150);
    EXPECT_EQ(quadroDoSlider(51, 301), 154);
    filme("f.avi");
    mostraFilmeTela(ctx, *f, 1);
    // The window has to be shown here, because isVisible on the slider is true only when its
    // parents are visible too.
    janela->show();
    video(1).setCommand(4);
    filme_tela_MouseDown(ctx, *janela, 1, 2);
    EXPECT_TRUE(janela->lBotaoPressionado);
    ASSERT_TRUE(janela->scrFilme->isVisible());
    // The tag carries the index of the film the slider belongs to; deslocaFilme and
    // scrFilme_MouseDown are given no index of their own.
    EXPECT_EQ(forms::tag(janela->scrFilme), "1");
    // QRect::bottom is the last row inside the film, so one more is the first row below it.
    EXPECT_EQ(janela->scrFilme->y(), video(1).geometry().bottom() + 1);
    janela->scrFilme->setValue(51);
    deslocaFilme(ctx, *janela);
    EXPECT_EQ(video(1).CurrentFrame(), 154);
    EXPECT_EQ(video(1).ModeText(), "playing");
    scrFilme_MouseDown(ctx, *janela);
    EXPECT_EQ(video(1).ModeText(), "paused");
    // A hidden slider moves nothing.
    janela->scrFilme->hide();
    // On a visible slider 10 would mean frame 30; the film must stay at 154.
    janela->scrFilme->setValue(10);
    deslocaFilme(ctx, *janela);
    EXPECT_EQ(video(1).CurrentFrame(), 154);
}

TEST_F(Filmes, AnEndEventBeforeTheEndChangesNothing)
{
    LTfilme_tela& d = filme("f.avi");
    mostraFilmeTela(ctx, *f, 1);
    video(1).setCommand(8);
    motor(1).avanca(1000);
    video(1).Notify = true;
    // Called by hand at frame 10 of 301. The handler must see that the film has not ended and
    // leave Notify and status as they are, so that the real end is still handled.
    filme_tela_Notify(ctx, *f, *janela, 1);
    EXPECT_TRUE(video(1).Notify);
    EXPECT_EQ(d.status, 0);
    motor(1).terminaAgora();
    EXPECT_FALSE(video(1).Notify);
    EXPECT_EQ(d.status, 3);
}

TEST_F(Filmes, TheEndStartsTheChainedFilmByItsOwnTypeHidesAndRunsTheEndFunction)
{
    LTfilme_tela& d1 = filme("f.avi", 0);
    // The last argument, 1, names film 1 as the one to wait for, and type 2 makes this film start
    // by the MPEG route although film 1 is of type 0.
    filme("g.avi", 2, 0, 1);
    d1.Invisivel = 1;
    d1.funcao->avancar = 1;
    // In mode 1 the end function runs and advances; the next test uses mode 2, where it must not.
    modelo.nModoNavegacao = 1;
    janela->servicos().mnuavancar_Click = [this](controle&) { chamadas << "avança"; };
    mostraFilmeTela(ctx, *f, 1);
    mostraFilmeTela(ctx, *f, 2);
    EXPECT_TRUE(temAcaoFinal(ctx, 1));
    video(1).setCommand(8);
    video(1).Notify = true;
    // Empties the log, so that an open of film 2 found below can only come from the end of film 1
    // and not from the show routine.
    fabrica.registro->clear();
    motor(1).terminaAgora();
    // The MPEG film is closed and reopened with AutoPlay from its resolved file.
    EXPECT_EQ(video(2).ModeText(), "playing");
    EXPECT_TRUE(video(2).AutoPlay);
    EXPECT_TRUE(acoes().contains("filme_tela(2) abre " + pasta.filePath("g.avi")));
    EXPECT_TRUE(video(1).isHidden());
    // An empty mode means the film was closed, not just hidden.
    EXPECT_EQ(video(1).ModeText(), "");
    EXPECT_TRUE(chamadas.contains("avança"));
}

TEST_F(Filmes, OnAJumpAnAdvancingFilmLetsTheScreenTimeRunInstead)
{
    LTfilme_tela& d = filme("f.avi");
    d.funcao->avancar = 1;
    modelo.nModoNavegacao = 2;
    janela->servicos().mnuavancar_Click = [this](controle&) { chamadas << "avança"; };
    // Switched off first, so that finding it enabled afterwards can only be the work of what
    // follows.
    janela->Timer3->setEnabled(false);
    mostraFilmeTela(ctx, *f, 1);
    video(1).setCommand(8);
    video(1).Notify = true;
    motor(1).terminaAgora();
    EXPECT_TRUE(janela->Timer3->enabled());
    EXPECT_FALSE(chamadas.contains("avança"));
}

TEST_F(Filmes, InASequenceAFilmHandsTheSequenceOnOnce)
{
    tela().sequencia_objetos = 1;
    lSequenciaObjetos = true;
    // The three entries give the order of the sequence, and posi_sequencia_objetos counts them
    // from 1.
    entrada("filme_tela", 1);
    entrada("filme_tela", 2);
    entrada("filme_tela", 3);
    filme("f.avi", 0, 1);
    // This file was never created, so film 2 can raise no events and must pass the sequence on
    // from its show routine.
    filme("nada.avi");
    filme("g.avi");
    tela().posi_sequencia_objetos = 1;
    mostraFilmeTela(ctx, *f, 1);
    EXPECT_FALSE(janela->filme_tela.IsLoaded(2));
    timer_filme_Timer(ctx, *f, *janela, 1);
    // With the slider shown the film signals every frame; the sequence moves on once.
    filme_tela_MouseDown(ctx, *janela, 1, 2);
    // Five steps of one frame each give several signals, but only the first may move the sequence.
    // Position 1 goes to 2, and the missing film takes it on to 3 in the same pass.
    for (int i = 0; i < 5; ++i)
        motor(1).avanca(100);
    EXPECT_TRUE(janela->filme_tela.IsLoaded(2));
    // Film 2 has no file: it hands on at once, and film 3 waits for its start timer.
    EXPECT_TRUE(janela->filme_tela.IsLoaded(3));
    EXPECT_EQ(tela().posi_sequencia_objetos, 3);
    // The end of film 1 would be another chance to hand on; the position must stay at 3.
    motor(1).terminaAgora();
    EXPECT_EQ(tela().posi_sequencia_objetos, 3);
}

TEST_F(Filmes, InASequenceAFilmTheEngineCannotPlayHandsTheSequenceOnOnce)
{
    // The file is there, so the show routine waits for the film's events; the engine then
    // finds it cannot play it (an undecodable file) and closes it.
    tela().sequencia_objetos = 1;
    lSequenciaObjetos = true;
    entrada("filme_tela", 1);
    entrada("filme_tela", 2);
    filme("f.avi", 0, 1);
    filme("g.avi");
    tela().posi_sequencia_objetos = 1;
    mostraFilmeTela(ctx, *f, 1);
    // A precondition: if the film had not opened, the sequence would already have moved on and the
    // failure below would prove nothing.
    ASSERT_TRUE(video(1).aberto());
    EXPECT_FALSE(janela->filme_tela.IsLoaded(2));
    motor(1).falhaAgora();
    EXPECT_FALSE(video(1).aberto());
    EXPECT_EQ(video(1).ModeText(), "");
    EXPECT_TRUE(janela->filme_tela.IsLoaded(2));
    EXPECT_EQ(tela().posi_sequencia_objetos, 2);
    // A second report of the same film does not move the sequence again.
    motor(1).falhaAgora();
    EXPECT_EQ(tela().posi_sequencia_objetos, 2);
}

TEST_F(Filmes, AMediaPlayerFilmTheEngineCannotPlayIsEmptiedAndHandsTheSequenceOn)
{
    tela().sequencia_objetos = 1;
    lSequenciaObjetos = true;
    entrada("filme_wmp", 1);
    // Indexes count per kind, so the second entry is also number 1, but in the filme_tela
    // collection.
    entrada("filme_tela", 1);
    ColFilmesTela::Campos c;
    c.nIndice = 1;
    c.autoexecutar = 1;
    c.filme_tela = QStringLiteral("f.avi");
    c.largura = 3000;
    c.altura = 2250;
    c.fAtiva = std::make_shared<ObjAtiva>();
    c.objRot = std::make_shared<ObjRotuloMovel>();
    c.efeitoFx = std::make_shared<PropriedadesFx>();
    modelo.atual.colFilmesWmp->AddNew(c);
    filme("g.avi");
    tela().posi_sequencia_objetos = 1;
    mostraFilmeWmp(ctx, *f, 1);
    controls::MediaPlayer& wmp = *janela->filme_wmp[1];
    // The failure has to arrive while the player is still loading, before it has anything to play.
    ASSERT_EQ(wmp.ReadyState(), controls::MediaPlayer::Carregando);
    EXPECT_FALSE(janela->filme_tela.IsLoaded(1));
    fabrica.motor(QStringLiteral("filme_wmp(1)"))->falhaAgora();
    EXPECT_EQ(wmp.ReadyState(), controls::MediaPlayer::Vazio);
    EXPECT_EQ(wmp.PlayState(), controls::MediaPlayer::Parado);
    EXPECT_TRUE(janela->filme_tela.IsLoaded(1));
    EXPECT_EQ(tela().posi_sequencia_objetos, 2);
}

TEST_F(Filmes, HaltingEveryFilmBeforeACapture)
{
    filme("f.avi", 0);
    filme("g.avi", 2);
    mostraFilmeTela(ctx, *f, 1);
    mostraFilmeTela(ctx, *f, 2);
    video(1).setCommand(8);
    video(2).setCommand(4);
    video(2).setCommand(7);
    // One call must halt both film types, and it must stop the animations through the service hook
    // as well.
    interrompeFilmes(ctx, *f);
    EXPECT_EQ(video(1).ModeText(), "paused");
    EXPECT_EQ(video(2).ModeText(), "paused");
    EXPECT_TRUE(chamadas.contains("Interrompe_Animas"));
}

TEST_F(Filmes, TheMediaPlayerPathRule)
{
    const QString dentro = pasta.filePath("f.avi");
    EXPECT_EQ(caminhoFilmeWmp(&mapa, "f.avi"), dentro);
    EXPECT_EQ(caminhoFilmeWmp(&mapa, "www.escola.br/f.wmv"), "www.escola.br/f.wmv");
    EXPECT_EQ(caminhoFilmeWmp(&mapa, "http://escola.br/f.wmv"), "http://escola.br/f.wmv");
    EXPECT_EQ(caminhoFilmeWmp(&mapa, "mms://escola.br/f.wmv"), "mms://escola.br/f.wmv");
}

TEST_F(Filmes, AMediaPlayerFilmStartsByItsTimerUnlessItWaitsOrReturnsWithoutAutoStart)
{
    // Adds a media-player record under the next index of its own collection, apart from that of
    // the screen films.
    auto wmp = [this](uint8_t autoexecutar, uint8_t invisivel) {
        ColFilmesTela::Campos c;
        c.nIndice = modelo.atual.colFilmesWmp->Count() + 1;
        c.nX = 150; c.nY = 150; c.largura = 1500; c.altura = 1500;
        c.filme_tela = "f.avi";
        c.autoexecutar = autoexecutar;
        c.inicia_invisivel = invisivel;
        c.fAtiva = std::make_shared<ObjAtiva>();
        c.objRot = std::make_shared<ObjRotuloMovel>();
        c.efeitoFx = std::make_shared<PropriedadesFx>();
        modelo.atual.colFilmesWmp->AddNew(c);
    };
    // Film 1 starts by itself, film 2 waits for a click, and film 3 would start by itself but
    // begins hidden.
    wmp(1, 0);
    wmp(0, 0);
    wmp(1, 1);
    for (int16_t i = 1; i <= 3; ++i)
        mostraFilmeWmp(ctx, *f, i);
    EXPECT_TRUE(janela->timer_filme_wmp[1]->enabled());
    EXPECT_FALSE(janela->timer_filme_wmp[2]->enabled());
    EXPECT_FALSE(janela->filme_wmp[2]->AutoStart);
    EXPECT_TRUE(janela->filme_wmp[3]->FileName().isEmpty()) << "a hidden film is not opened";
    EXPECT_EQ(janela->filme_wmp[1]->FileName(), pasta.filePath("f.avi"));
    EXPECT_EQ(forms::tag(janela->timer_filme_wmp[1]), "timer_filme");
    // Loading finishes through the event loop, so the test lets events run, for 5 seconds at most,
    // before it clicks the player.
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela->filme_wmp[2]->ReadyState() == 4; }, 5000));
    timer_filme_wmp_Timer(*janela, 1);
    EXPECT_EQ(janela->filme_wmp[1]->PlayState(), 2);
    EXPECT_EQ(janela->filme_wmp[2]->PlayState(), 0);
    // Clicks toggle: the first takes the player from state 0 to 2, the second from 2 to 1.
    filme_wmp_Click(ctx, *janela, 2);
    EXPECT_EQ(janela->filme_wmp[2]->PlayState(), 2);
    filme_wmp_Click(ctx, *janela, 2);
    EXPECT_EQ(janela->filme_wmp[2]->PlayState(), 1);

    // On the way back a player that does not start by itself stays.
    apagaJanela();
    wmp(1, 0);
    modelo.lRetornando = true;
    // Set on element 0 because player 1 was unloaded above and is loaded again only by the show
    // routine. The record still has autoexecutar at 1, so it is this setting that keeps the timer
    // off.
    janela->filme_wmp[0]->AutoStart = false;
    mostraFilmeWmp(ctx, *f, 1);
    EXPECT_FALSE(janela->timer_filme_wmp[1]->enabled());
}

TEST_F(Filmes, AFilmButtonOpensItsWindowAndTheScreenTimeStandsStillMeanwhile)
{
    ColFilmes::Campos c;
    c.nIndice = 1;
    c.nX = 300; c.nY = 300; c.largura = 1500; c.altura = 750;
    c.arquivo = "f.avi";
    c.titulo = "Ver";
    c.fonte = "DejaVu Sans";
    c.tamanho = 10;
    // The window's place is kept apart from the button's own nX, nY, largura and altura.
    c.esquerdaf = 1500; c.topof = 1500; c.larguraf = 6000; c.alturaf = 4500;
    modelo.atual.colFilmes->AddNew(c);
    mostraBotaoFilme(ctx, *f, 1);
    controls::BotaoGrafico& b = *janela->Filme[1];
    EXPECT_EQ(b.text(), "Ver");
    EXPECT_EQ(forms::tag(&b), "filme");
    EXPECT_FALSE(b.isHidden());
    // With no screen time the timer must stay off after the film; with 30 it must run again.
    for (int32_t tempo : {0, 30}) {
        SCOPED_TRACE(tempo);
        tela().tempo_tela = tempo;
        janela->Timer3->setInterval(30000);
        janela->Timer3->setEnabled(true);
        janela->servicos().mnuavancar_Click = {};
        bool paradoDuranteFilme = true;
        // The hook holds references to variables of this pass, so it is replaced on every pass and
        // may run only inside Filme_Click.
        f->servicos.exibeModal = [&](QDialog& d) {
            paradoDuranteFilme = !janela->Timer3->enabled();
            EXPECT_EQ(d.geometry(), QRect(100, 100, 400, 300));
        };
        Filme_Click(ctx, *f, *janela, 1);
        EXPECT_TRUE(paradoDuranteFilme);
        EXPECT_EQ(f->nFilmeAtual, 1);
        EXPECT_EQ(janela->Timer3->enabled(), tempo > 0);
    }
}

// The film window's place is on the lesson's screen, which the body shows: with the body
// away from the display's corner (a display larger than the lesson), the window keeps its
// place over the body's content, and it shows all it holds.
TEST_F(Filmes, TheFilmWindowStandsOnTheLessonsScreenAndShowsAllItHolds)
{
    botaoComJanela("f.avi");
    janela->setGeometry(40, 30, 700, 500);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // Moves the body inside the window, so that a place reckoned from the window's corner instead
    // of the body's would show up as wrong.
    janela->picCorpo->move(60, 50);
    // Taken once the window is exposed and the body moved, since either can change where the body
    // lies on the display.
    const QPoint corpo = janela->picCorpo->mapToGlobal(QPoint(0, 0));
    QRect lugar;
    QStringList problemas;
    // Shows the window without a modal loop, measures it while it is on the display, and then
    // returns so that abreFormFilme can finish.
    f->servicos.exibeModal = [&](QDialog& d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        lugar = d.geometry();
        problemas = problemasLayout(d);
    };
    // Filme_Click normally sets this; abreFormFilme is called directly here and needs to know
    // which button's film to open.
    f->nFilmeAtual = 1;
    abreFormFilme(ctx, *f);
    EXPECT_EQ(lugar, QRect(corpo + QPoint(100, 100), QSize(400, 300)));
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join("\n").toStdString();
}

TEST_F(Filmes, TheFilmWindowsSoundsAndPlaceByTheirTwin)
{
    botaoComJanela("g.avi");
    // formfilme silences only a screen whose sound menu reads "Silêncio".
    f->nFilmeAtual = 1;
    janela->mnusom->setCaption("S&om");
    abreFormFilme(ctx, *f);
    EXPECT_FALSE(chamadas.contains("ParaTego"));
    janela->mnusom->setCaption("Silêncio");
    abreFormFilme(ctx, *f);
    // Counts from the first ParaTego, because the list also holds the modal entries. Unlike an
    // auto-started screen film, this window stops the mp3 before ParaTegoObj.
    EXPECT_EQ(chamadas.mid(chamadas.indexOf("ParaTego"), 4),
              (QStringList{"ParaTego", "ParaMp3", "ParaTegoObj", "ParaMp3Obj"}));
    EXPECT_EQ(janela->mnusom->caption(), "S&om");
    // filmep: at the button's place when a button plays the same file after the path rule.
    tela().filme_autoexec = "g.avi";
    // The button holds the full path and the screen only the bare name, so they match only once
    // the path rule has been applied.
    EXPECT_EQ(lugarFilmep(ctx), QRect(100, 100, 400, 300));
    tela().filme_autoexec = "G.avi2";
    EXPECT_FALSE(lugarFilmep(ctx).has_value());
}

TEST_F(Filmes, TheFilmWindowsToolbarAndBar)
{
    OpcoesJanelaFilme o;
    o.arquivo = pasta.filePath("f.avi");
    o.lugarProjeto = QRect(10, 10, 240, 234);
    o.fabrica = fabrica.fabrica();
    JanelaFilme w(o);
    w.show();
    // The window's control has no index, so its engine is filed under the plain name.
    auto& m = *fabrica.motor("FXVid1");
    EXPECT_EQ(w.hsbPosition->maximum(), 301);
    EXPECT_EQ(w.hsbPosition->singleStep(), 3);
    EXPECT_EQ(w.FXVid1->ModeText(), "paused");
    w.Timer1_Timer();
    EXPECT_FALSE(w.Timer1->enabled());
    EXPECT_EQ(w.FXVid1->ModeText(), "playing");
    m.avanca(1000);
    EXPECT_EQ(w.hsbPosition->value(), 10) << "the bar follows each frame";
    w.Toolbar1_ButtonClick("fim");
    // The bar stands at 301 while the film reports frame 300. One step forward takes the film to
    // 301, and a further one leaves it there.
    EXPECT_EQ(w.FXVid1->CurrentFrame(), 300);
    EXPECT_EQ(w.hsbPosition->value(), 301);
    w.Toolbar1_ButtonClick("avancar");
    EXPECT_EQ(w.FXVid1->CurrentFrame(), 301);
    w.Toolbar1_ButtonClick("avancar");
    EXPECT_EQ(w.FXVid1->CurrentFrame(), 301) << "nothing past the end";
    w.Toolbar1_ButtonClick("inicio");
    EXPECT_EQ(w.hsbPosition->value(), 0);
    w.Toolbar1_ButtonClick("recuar");
    EXPECT_EQ(w.FXVid1->CurrentFrame(), 0) << "nothing before the start";
    // Triggers the action itself, found by its object name, so the link from the toolbar to its
    // handler is tested too, not only the handler.
    w.findChild<QAction*>("parar")->trigger();
    EXPECT_EQ(w.FXVid1->ModeText(), "paused");
    w.findChild<QAction*>("tocar")->trigger();
    EXPECT_EQ(w.FXVid1->ModeText(), "playing");
    w.mnuloop->trigger();
    EXPECT_TRUE(w.FXVid1->Repeat);
    w.mnuloop->trigger();
    EXPECT_FALSE(w.FXVid1->Repeat);
    // From the top: the film, the bar at its design width, the toolbar.
    EXPECT_EQ(w.hsbPosition->width(), 234);
    EXPECT_EQ(w.hsbPosition->y(), w.FXVid1->geometry().bottom() + 1);
    EXPECT_EQ(w.Toolbar1->geometry().bottom(), w.height() - 1);
}

} // namespace

TEST_F(Filmes, AnObjectFunctionHidesAMediaPlayerFilmAboveTheTopAndShowsItAgainWithItsFilm)
{
    ColFilmesTela::Campos c;
    c.nIndice = 1;
    c.nX = 1500; c.nY = 750; c.largura = 3000; c.altura = 2250;
    c.filme_tela = "f.avi";
    c.fAtiva = std::make_shared<ObjAtiva>();
    c.objRot = std::make_shared<ObjRotuloMovel>();
    c.efeitoFx = std::make_shared<PropriedadesFx>();
    c.efeitoFx->espessura_borda = 3;
    c.efeitoFx->transparente = 1;
    modelo.atual.colFilmesWmp->AddNew(c);
    mostraFilmeWmp(ctx, *f, 1);
    controls::MediaPlayer& wmp = *janela->filme_wmp[1];
    // Worked out by the window's own conversion before anything moves: 100,50 and 200x150 pixels.
    const QRect lugar = janela->twips().toPixels(1500, 750, 3000, 2250);

    escondeFilmeWmpPorFuncao(*janela, 1);
    EXPECT_TRUE(wmp.FileName().isEmpty());
    // Exactly its own height above the top edge, so that no row of it remains in view.
    EXPECT_EQ(wmp.y(), -wmp.height());
    EXPECT_FALSE(wmp.isVisible());

    // Hiding emptied the file name and moved the control, so the file, place, border and
    // transparency all have to be set again from the record.
    mostraFilmeWmpPorFuncao(*janela, &mapa, 1, *modelo.atual.colFilmesWmp->Item(1));
    EXPECT_EQ(wmp.FileName(), pasta.filePath("f.avi"));
    EXPECT_EQ(wmp.geometry(), lugar);
    EXPECT_EQ(wmp.VideoBorderWidth(), 3);
    EXPECT_TRUE(wmp.TransparentAtStart);
    EXPECT_FALSE(wmp.isHidden());

    // Neither acts on a film the screen does not have.
    escondeFilmeWmpPorFuncao(*janela, 2);
    // Asking for a film that does not exist must not load a control for it as a side effect.
    EXPECT_FALSE(janela->filme_wmp.IsLoaded(2));
}
