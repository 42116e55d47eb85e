// The activation of clicked objects on a real presentation window: the steps each family
// runs and their order, the level guard, the click sound, the program step, the link and
// its exercise check, the module activation with its return, the deferred timers of
// animated pictures and the failure message. The services of the other subsystems record
// what they are asked; programs are a boundary and are recorded too.
#include "activation/CadeiaAtivacao.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Gifs.h"
#include "model/Imagens.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "model/TextosMensagensFormas.h"
#include "model/TiposObjeto.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/VbError.h"
#include "window/controle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so this has to stand in the global
// namespace, where Qt's types live, and not in the unnamed one below. When two logs differ, the
// failure prints each as [a | b].
inline void PrintTo(const QStringList& lista, std::ostream* os)
{
    *os << '[' << lista.join(" | ").toStdString() << ']';
}

namespace {

// The stage for a click: model, player's folder, window and services that append a line to log in
// the order they are called. Tests compare whole logs, so a missing, extra or misplaced step fails
// them. The lambdas capture this, so a Cena must stay where it was built. The table tests build a
// new one for each row, which keeps a row's timers and totals out of the next.
struct Cena {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    QTemporaryDir pasta;
    // The initialiser reads pasta's path, so pasta must be declared first. The folder is removed
    // together with the Cena.
    paths::PathMapper mapa{pasta.path()};
    bool lContaErros = true;
    float nPorcentagem = 50.0f;
    int16_t nRespostas = 4;
    // Built on the three members above, which must therefore come before it. Tests read nRespostas
    // and nPorcentagem back after a click to see whether the chain reset them.
    PlacarAtivacao placar{lContaErros, nPorcentagem, nRespostas};
    ContextoAtivacao ctx{modelo, &mapa, &placar, {}};
    std::unique_ptr<controle> janela;
    QStringList log;
    // The answer of the exercise check: 0 lets the chain go on, -1 keeps the user on the screen.
    double resultadoTeste = 0.0;
    // The answer of iniciaPrograma; false plays a program that could not be started.
    bool programaInicia = true;
    QStringList telasCarregadas;

    Cena()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ControleServicos s;
        s.apagar_Tela = [this] { log << "apagar_Tela"; };
        s.carregar_tela = [this](const QString& codigo, bool) {
            log << "carregar_tela " + codigo;
            telasCarregadas << codigo;
        };
        janela = std::make_unique<controle>(modelo, execucao, s, OpcoesControle{});
        log.clear(); // the window's own load
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objTelaAtual = std::make_shared<LTtela>();
        modelo.objTelaAtual->codigo = "t1";
        modelo.nModoNavegacao = 1;
        // An executable file called prog in the folder that mapa is built on, for the objects
        // whose program step names it. It is never run, since iniciaPrograma and executaEspera
        // only log the command they receive.
        QFile programa(pasta.filePath("prog"));
        programa.open(QIODevice::WriteOnly);
        programa.write("#!/bin/sh\n");
        programa.close();
        programa.setPermissions(programa.permissions() | QFile::ExeOwner);

        // A reference into ctx, so the recorders set here are the ones that ativaObjeto gets with
        // the context.
        ServicosAtivacao& a = ctx.servicos;
        a.exibeMensagem = [this](const QString& t) { log << "mensagem " + t; };
        a.TocaMp3Obj = [this](const QString& s) { log << "mp3 " + s; };
        a.TocaTegoObj = [this](const QString& s) { log << "tego " + s; };
        a.ParaTego = [this] { log << "ParaTego"; };
        a.ParaMp3 = [this] { log << "ParaMp3"; };
        a.ParaTegoObj = [this] { log << "ParaTegoObj"; };
        a.ParaMp3Obj = [this] { log << "ParaMp3Obj"; };
        a.paraFilmes = [this](controle&) { log << "paraFilmes"; };
        a.iniciaPrograma = [this](const sys::Command& c) {
            // Only the file name is logged, because the temporary folder differs from run to run.
            // Arguments are joined by commas after a space: "prog a b" gives "inicia prog a,b",
            // and a program without arguments leaves the line ending in a space, as in "inicia
            // prog ".
            log << "inicia " + QFileInfo(c.program).fileName() + " " + c.arguments.join(',');
            return programaInicia;
        };
        a.executaEspera = [this](const sys::Command& c) { log << "espera " + QFileInfo(c.program).fileName(); };
        a.JanelaSempreVisivel = [this](controle&, bool v) { log << QString("topo %1").arg(v); };
        a.frmExecMemoria = [this](controle&, int32_t i) { log << QString("memoria %1").arg(i); };
        a.executaFuncaoObj = [this](controle&, uint8_t t, int32_t i) { log << QString("funcao %1 %2").arg(t).arg(i); };
        a.avaliaFuncaoRegistraObj = [this](controle&, uint8_t t, int32_t i, bool muda) {
            // A bool goes into the line as 0 or 1, so "registro 3 1 1" is kind 3, index 1 and muda
            // true.
            log << QString("registro %1 %2 %3").arg(t).arg(i).arg(muda);
        };
        a.escondeRotulo = [this](controle&) { log << "escondeRotulo"; };
        a.testaExerciciosTela = [this](controle&) {
            log << "testa";
            return resultadoTeste;
        };
        a.registraDissertativas = [this](controle&) { log << "dissertativas"; };
        a.CarregaTelaLinkObj = [this](controle&, const QString& l, bool def, int est) {
            log << QString("link %1 %2 %3").arg(l).arg(def).arg(est);
        };
        a.calculaAproveitamento = [this](controle&) { log << "aproveitamento"; };
        a.marcaEntrouLink = [this] { log << "marcaEntrouLink"; };
        a.gravaSaidaTela = [this](const ObjAtiva& o, int32_t i, uint8_t t) {
            log << QString("gravaSaida %1 %2 %3").arg(o.telaativa).arg(i).arg(t);
        };
        a.iniciaAnima = [this](controle&, int16_t i) { log << QString("iniciaAnima %1").arg(i); };
        a.roboAnima = [this](controle&, const LTanimacao&, int32_t i) { log << QString("robo %1").arg(i); };
        a.alternaFilme = [this](controle&, uint8_t t, int32_t i) { log << QString("alterna %1 %2").arg(t).arg(i); };
        a.avaliaFuncao = [this](controle&, int16_t f, uint8_t v, const QString& l, bool def, int est, int32_t fala) {
            // The link stands in brackets so that an empty one still shows. "codigo 5 2 [] 0 0 7"
            // reads as code 5, vote 2, no link, def false, est 0 and speech index 7.
            log << QString("codigo %1 %2 [%3] %4 %5 %6").arg(f).arg(v).arg(l).arg(def).arg(est).arg(fala);
        };
    }

    // Fills the fields that make every step of a family act.
    template <typename D>
    void preenche(D& d)
    {
        d.som = "x.wav";
        // 7 is the speech index and 5 the function code; they come back as the last and the first
        // number of "codigo 5 2 [] 0 0 7".
        d.funcao = std::make_shared<FuncaoObj>(FuncaoObj{7, 5, 1});
        d.funcaoativa = std::make_shared<ObjAtiva>();
        d.funcaoativa->ativa = 1;
        d.funcaoativa->telaativa = "t9";
        // Below the 50 in nPorcentagem, so the module activation passes and reaches gravaSaida.
        d.funcaoativa->nota = 10.0f;
        // Checked at compile time, so that a kind without voto_funcao can use the same template
        // and just gets no vote.
        if constexpr (requires { d.voto_funcao; })
            d.voto_funcao = 2;
    }
    template <typename D>
    void comPrograma(D& d)
    {
        // Kept apart from preenche because the family test fills the animated picture without a
        // program.
        d.programa = std::make_shared<ObjPrograma>();
        d.programa->arquivo = "prog";
    }

    // Objects are counted from 1, so the default index is the first one added to its collection.
    void clica(uint8_t tipo, int32_t i = 1) { ativaObjeto(ctx, *janela, tipo, i); }

    // The object function and the click record left out of the log, for tests of other steps.
    void focaliza()
    {
        // The chain passes over a service that is not set and goes on, so the steps after these
        // two still run and are logged.
        ctx.servicos.executaFuncaoObj = nullptr;
        ctx.servicos.avaliaFuncaoRegistraObj = nullptr;
    }
};

// Every family with every step's fields set: the steps that act, in their order.
TEST(CadeiaAtivacao, EachFamilyRunsItsStepsInItsOrder)
{
    struct Caso {
        uint8_t tipo;
        QStringList esperado;
    };
    // Puts the three lines of a passed module activation between the steps before and after it.
    // For the picture, kind 1, these are "testa", "aproveitamento" and "gravaSaida t9 1 1". antes
    // is taken by value, so it can be extended without touching the caller's list.
    const auto comModulo = [](QStringList antes, uint8_t tipo, QStringList depois) {
        antes << "testa" << "aproveitamento" << QString("gravaSaida t9 1 %1").arg(tipo);
        return antes + depois;
    };
    // The rows show where the families part. The effect picture adds its memory step, the
    // animation starts before its sound and runs its robot after the activation, and the animated
    // picture calls its object function after the activation where the others that log both call
    // it before. The screen film gets no sound or program here, and the message only shows its
    // text.
    const std::vector<Caso> casos = {
        {TipoObj::imagem, comModulo({"ParaMp3Obj", "tego x.wav", "inicia prog ", "funcao 1 1", "registro 1 1 0"},
                                    TipoObj::imagem, {"codigo 5 2 [] 0 0 7"})},
        {TipoObj::imagem_efeito,
         comModulo({"ParaMp3Obj", "tego x.wav", "inicia prog ", "memoria 1", "funcao 2 1", "registro 2 1 1"},
                   TipoObj::imagem_efeito, {"codigo 5 2 [] 0 0 7"})},
        {TipoObj::animacao, comModulo({"iniciaAnima 1", "ParaMp3Obj", "tego x.wav", "inicia prog ", "funcao 14 1",
                                       "registro 14 1 1"},
                                      TipoObj::animacao, {"robo 1", "codigo 5 2 [] 1 0 7"})},
        {TipoObj::anigif, comModulo({"ParaMp3Obj", "tego x.wav"}, TipoObj::anigif, {"funcao 19 1"})},
        {TipoObj::rotulo, comModulo({"ParaMp3Obj", "tego x.wav", "inicia prog ", "funcao 3 1", "registro 3 1 1"},
                                    TipoObj::rotulo, {"codigo 5 2 [] 1 0 7"})},
        {TipoObj::filme_tela, comModulo({"alterna 6 1", "funcao 6 1", "registro 6 1 0"}, TipoObj::filme_tela,
                                        {"codigo 5 2 [] 0 0 7"})},
        // The media-player film leaves its module activation, function and code to its follow-up.
        {TipoObj::filme_wmp, {"alterna 31 1", "registro 31 1 0"}},
        {TipoObj::mensagem, {"mensagem Olá"}},
    };
    for (const Caso& caso : casos) {
        // Each row gets one object of every kind, all at index 1, so only the kind passed to clica
        // decides which of them acts.
        Cena c;
        auto& n = c.modelo.atual;
        {
            auto d = std::make_shared<LTimagem>();
            c.preenche(*d);
            c.comPrograma(*d);
            n.colImagens->AddObj(d);
            auto e = std::make_shared<LTimagem_efeito>();
            c.preenche(*e);
            c.comPrograma(*e);
            // Turns on the memory step, seen as "memoria 1". The effect pictures of the later
            // tests leave it unset and log no such line.
            e->jogomemoria = 1;
            n.colImagensEfeitos->AddObj(e);
            auto a = std::make_shared<LTanimacao>();
            c.preenche(*a);
            c.comPrograma(*a);
            n.colAnimas->AddObj(a);
            auto g = std::make_shared<LTgif>();
            c.preenche(*g);
            n.colGifs->AddObj(g);
            auto r = std::make_shared<LTrotulo>();
            c.preenche(*r);
            c.comPrograma(*r);
            n.colRotulos->AddObj(r);
            auto f = std::make_shared<LTfilme_tela>();
            f->funcao = std::make_shared<FuncaoObj>(FuncaoObj{7, 5, 1});
            f->funcaoativa = d->funcaoativa;
            f->voto_funcao = 2;
            n.colFilmesTela->AddObj(f);
            // The copy is an object of its own but shares funcao and funcaoativa with f. That does
            // no harm, as a row clicks only one of them.
            auto w = std::make_shared<LTfilme_tela>(*f);
            n.colFilmesWmp->AddObj(w);
            auto m = std::make_shared<LTmensagem>();
            m->Mensagem = "Olá";
            n.colMensagens->AddObj(m);
        }
        c.clica(caso.tipo);
        EXPECT_EQ(c.log, caso.esperado) << int(caso.tipo) << ": " << c.log.join(" | ").toStdString();
        // The click only arms the timer; its tag holds the work to do and the index, here
        // "funcao:1". The handler is called directly instead of waiting out the 10 ms, and the log
        // is cleared first, so that what follows is the follow-up's work alone. Afterwards the
        // timer must be off, or the film would be followed up again.
        if (caso.tipo == TipoObj::filme_wmp) {
            EXPECT_TRUE(c.janela->timerCommandWmp->enabled());
            EXPECT_EQ(c.janela->timerCommandWmp->interval(), 10);
            EXPECT_EQ(forms::tag(c.janela->timerCommandWmp), "funcao:1");
            c.log.clear();
            timerCommandWmp_Timer(c.ctx, *c.janela);
            EXPECT_EQ(c.log, comModulo({}, TipoObj::filme_wmp, {"funcao 31 1", "codigo 5 2 [] 0 0 7"}));
            EXPECT_FALSE(c.janela->timerCommandWmp->enabled());
        }
        if (caso.tipo == TipoObj::anigif) {
            // The click record and the function code wait 200 ms on timers that carry the index.
            EXPECT_TRUE(c.janela->TimerAvaliaAcertoGif->enabled());
            EXPECT_EQ(c.janela->TimerAvaliaAcertoGif->interval(), 200);
            EXPECT_EQ(forms::tag(c.janela->TimerAvaliaAcertoGif), "1");
            EXPECT_TRUE(c.janela->timerAvaliaGif->enabled());
            // Both handlers are called directly instead of waiting. The code line carries vote 0
            // here, where the other families pass 2. Each timer has to act once, so the code timer
            // must end switched off with an empty tag.
            c.log.clear();
            TimerAvaliaAcertoGif_Timer(c.ctx, *c.janela);
            timerAvaliaGif_Timer(c.ctx, *c.janela);
            EXPECT_EQ(c.log, QStringList({"registro 19 1 0", "codigo 5 0 [] 0 0 7"}));
            EXPECT_FALSE(c.janela->timerAvaliaGif->enabled());
            EXPECT_EQ(forms::tag(c.janela->timerAvaliaGif), "");
        }
    }
}

TEST(CadeiaAtivacao, AClickOnAWindowOfAnotherLevelDoesNothingAndTheClearingDisarmsTheDeferredTimers)
{
    Cena c;
    auto g = std::make_shared<LTgif>();
    c.preenche(*g);
    c.modelo.atual.colGifs->AddObj(g);
    // At level 1 the click must leave no trace, neither a log line nor an armed timer. The same
    // object is clicked again at level 0, which shows that the level alone held it back.
    c.janela->nNivelJanela = 1;
    c.clica(TipoObj::anigif);
    EXPECT_TRUE(c.log.isEmpty());
    EXPECT_FALSE(c.janela->timerAvaliaGif->enabled());

    c.janela->nNivelJanela = 0;
    c.clica(TipoObj::anigif);
    EXPECT_TRUE(c.janela->timerAvaliaGif->enabled());
    // Clearing the screen has to switch both timers off. A tick still due would otherwise act on
    // index 1 of whatever screen comes next.
    static_cast<JanelaTela&>(*c.janela).zeraEstadoTela();
    EXPECT_FALSE(c.janela->timerAvaliaGif->enabled());
    EXPECT_FALSE(c.janela->TimerAvaliaAcertoGif->enabled());
    EXPECT_EQ(forms::tag(c.janela->timerAvaliaGif), "");
}

TEST(CadeiaAtivacao, TheClickSoundGoesByTheLastThreeLettersAndNeedsFourOfThem)
{
    struct Caso {
        QString som;
        uint8_t sensivel;
        QStringList esperado;
    };
    // Case plays no part in the comparison, but a trailing space does: "x.mp3 " ends in "p3 " and
    // goes to the other player. "a.wv" has just enough characters, while "a.w" with three plays
    // nothing. Before one player starts, the object sound of the other is stopped. A label with
    // sensivel 1 stays silent whatever its file.
    const std::vector<Caso> casos = {
        {"x.mp3", 0, {"ParaTegoObj", "mp3 x.mp3"}},
        {"X.MP3", 0, {"ParaTegoObj", "mp3 X.MP3"}},
        {"x.mp3 ", 0, {"ParaMp3Obj", "tego x.mp3 "}},
        {"a.wv", 0, {"ParaMp3Obj", "tego a.wv"}},
        {"a.w", 0, {}},
        {"x.mp3", 1, {}},
    };
    for (const Caso& caso : casos) {
        Cena c;
        auto r = std::make_shared<LTrotulo>();
        r->som = caso.som;
        r->sensivel = caso.sensivel;
        c.modelo.atual.colRotulos->AddObj(r);
        // Set beforehand so that a change shows: the caption turns into "Silêncio" only when a
        // sound was started.
        c.janela->mnusom->setCaption("Som");
        c.clica(TipoObj::rotulo);
        // The label's other steps log too, so only the lines of the sound step are kept. The match
        // is case-sensitive and tied to the start of the line.
        const QStringList sons = c.log.filter(QRegularExpression("^(Para|mp3|tego)"));
        EXPECT_EQ(sons, caso.esperado) << caso.som.toStdString();
        EXPECT_EQ(c.janela->mnusom->caption(), caso.esperado.isEmpty() ? "Som" : "Silêncio");
    }
}

TEST(CadeiaAtivacao, TheProgramStepStopsSoundsWhenAskedAndLeavesTheTopmostStateOnlyForAWaitedRun)
{
    struct Caso {
        uint8_t modal;
        uint8_t cortar;
        uint8_t posicao;
        QStringList esperado;
    };
    // With modal 0 the program is started and left to run; with modal 1 the click waits for it.
    // Around a wait the topmost state is dropped and put back when posicao is 5, but not at 4. The
    // first two rows have posicao 5 as well and no "topo" line, because nothing is waited for.
    // cortar 1 stops sounds and films before the program starts.
    const std::vector<Caso> casos = {
        {0, 0, 5, {"inicia prog a,b"}},
        {0, 1, 5, {"ParaTego", "ParaMp3", "ParaTegoObj", "ParaMp3Obj", "paraFilmes", "inicia prog a,b"}},
        {1, 0, 4, {"espera prog"}},
        {1, 0, 5, {"topo 0", "espera prog", "topo 1"}},
    };
    for (const Caso& caso : casos) {
        Cena c;
        c.focaliza();
        auto d = std::make_shared<LTimagem>();
        c.comPrograma(*d);
        // The outer spaces must neither become part of the program's name nor add empty arguments:
        // the result is prog with a and b.
        d->programa->arquivo = "  prog a b ";
        d->programa->modal = caso.modal;
        d->programa->cortar_som_programas = caso.cortar;
        c.modelo.objTelaAtual->posicao = caso.posicao;
        c.modelo.atual.colImagens->AddObj(d);
        // Switched on before the click, so that the last check shows the click turned it off.
        c.janela->Timer3->setEnabled(true);
        c.clica(TipoObj::imagem);
        // A function code line made of zeros is no part of the program step, so it is taken out
        // before the comparison.
        c.log.removeAll("codigo 0 0 [] 0 0 0");
        EXPECT_EQ(c.log, caso.esperado) << c.log.join(" | ").toStdString();
        EXPECT_FALSE(c.janela->Timer3->enabled());
    }
}

TEST(CadeiaAtivacao, AProgramThatCannotStartOrLeavesThePlayersFolderEndsTheChainWithItsMessage)
{
    for (const QString& arquivo : {QString("prog"), QString("..\\fora"), QString("C:\\prog")}) {
        Cena c;
        // Only "prog" is refused at the start. The other two would start if asked, so their
        // failure has to come from the path: one climbs out of the player's folder, the other
        // names a drive.
        c.programaInicia = arquivo != "prog";
        auto d = std::make_shared<LTimagem>();
        c.comPrograma(*d);
        d->programa->arquivo = arquivo;
        // Function code 5 would log a "codigo" line if the chain went on; the last check relies on
        // its absence.
        d->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 5, 0});
        c.modelo.atual.colImagens->AddObj(d);
        c.clica(TipoObj::imagem);
        ASSERT_FALSE(c.log.isEmpty());
        // The failure text is the number, a colon and the description. A positive number keeps a
        // leading space in the place of its sign, hence the two spaces after "mensagem".
        EXPECT_EQ(c.log.back(), "mensagem  53:Arquivo não encontrado") << arquivo.toStdString() << c.log.join("|").toStdString();
        EXPECT_FALSE(c.log.join("|").contains("codigo"));
    }
}

TEST(CadeiaAtivacao, TheProgramsWorkingFolderIsItsOwnWithoutArgumentsAndThePlayersWithThem)
{
    Cena c;
    QDir(c.pasta.path()).mkdir("sub");
    QFile::copy(c.pasta.filePath("prog"), c.pasta.filePath("sub/prog"));
    const auto sem = comandoPrograma("sub\\prog", c.mapa);
    ASSERT_TRUE(sem);
    EXPECT_EQ(sem->workingDirectory, QFileInfo(c.pasta.filePath("sub")).absoluteFilePath());
    // Quotes keep "a b" together as one argument, and "c:\d" is handed on unchanged, since only
    // the program's own path is mapped.
    const auto com = comandoPrograma("sub\\prog -x \"a b\" c:\\d", c.mapa);
    ASSERT_TRUE(com);
    EXPECT_EQ(com->arguments, QStringList({"-x", "a b", "c:\\d"}));
    EXPECT_EQ(com->workingDirectory, c.mapa.playerFolder());
    // An absolute path and a quote that is never closed both give an empty result instead of a
    // command.
    EXPECT_FALSE(comandoPrograma("/bin/sh", c.mapa));
    EXPECT_FALSE(comandoPrograma("\"sub\\prog", c.mapa));
}

TEST(CadeiaAtivacao, TheLinkFollowsAfterTheExerciseCheckOrRecordsTheEssaysWhenThereIsNoCheck)
{
    struct Caso {
        uint8_t modo;
        uint8_t avaliaHiper;
        double teste;
        int16_t avancar;
        QStringList esperado;
    };
    const QString link = "link t5 1 0";
    // In mode 1 the exercises are checked before the link is followed, and an answer of -1 ends
    // the click there. In mode 2 the check takes place only with avaliaHiper 1; otherwise the
    // essays are recorded and the link is followed without it.
    const std::vector<Caso> casos = {
        {1, 0, 0, 0, {"escondeRotulo", "testa", link}},
        {1, 0, -1, 0, {"escondeRotulo", "testa"}},
        {2, 1, 0, 0, {"escondeRotulo", "testa", link}},
        {2, 0, 0, 0, {"escondeRotulo", "dissertativas", link}},
        // 317: the link goes to the function code instead.
        {1, 0, 0, 317, {"codigo 317 0 [t5] 1 0 0"}},
    };
    for (const Caso& caso : casos) {
        Cena c;
        c.focaliza();
        c.modelo.nModoNavegacao = caso.modo;
        c.modelo.objTelaAtual->avalia_hiperlink = caso.avaliaHiper;
        c.modelo.objProjetoAtual->grava_teste_detalhe = 1;
        c.resultadoTeste = caso.teste;
        auto r = std::make_shared<LTrotulo>();
        r->link = std::make_shared<ObjLink>(ObjLink{0, "t5"});
        r->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, caso.avancar, 0});
        c.modelo.atual.colRotulos->AddObj(r);
        c.clica(TipoObj::rotulo);
        EXPECT_EQ(c.log, caso.esperado) << c.log.join(" | ").toStdString();
    }
}

TEST(CadeiaAtivacao, TheModuleActivationChecksTheGradeAndReturnsToTheActivatedScreen)
{
    struct Caso {
        float nota;
        uint8_t retorna;
        int16_t pilha;         // links in the stack, 0 = in the lesson
        QString telaativa;
        QStringList esperado;
    };
    // Without retorna the function code runs last, after a passed and after a failed grade alike.
    // With retorna 1 no row ends in a "codigo" line, not even the one whose screen is not found.
    const std::vector<Caso> casos = {
        // A grade equal to the percentage passes; a higher one fails and resets the totals.
        {50, 0, 0, "t2", {"testa", "aproveitamento", "gravaSaida t2 1 2", "codigo 1 0 [] 0 0 0"}},
        {51, 0, 0, "t2", {"testa", "aproveitamento", "mensagem " + kMsgNotaMinima, "codigo 1 0 [] 0 0 0"}},
        // In the lesson: the screen is found in the sequence and loaded; not found: nothing.
        {0, 1, 0, "t2", {"testa", "aproveitamento", "gravaSaida t2 1 2", "apagar_Tela", "carregar_tela t2"}},
        {0, 1, 0, "zz", {"testa", "aproveitamento", "gravaSaida zz 1 2"}},
        // In a chain of links: the stack is cut at the screen; the origin takes the lesson back.
        {0, 1, 2, "L1", {"testa", "aproveitamento", "gravaSaida L1 1 2", "apagar_Tela", "carregar_tela L1"}},
        {0, 1, 2, "orig", {"testa", "aproveitamento", "gravaSaida orig 1 2", "apagar_Tela", "carregar_tela t3"}},
    };
    for (const Caso& caso : casos) {
        Cena c;
        c.focaliza();
        c.modelo.objProjetoAtual->grava_teste_detalhe = 0;
        // Counted from 1 with an unused entry at 0, so t2 is screen 2 and the total of 3 leaves
        // that entry out.
        c.modelo.vetCodTelas = {"", "t1", "t2", "t3"};
        c.modelo.nTotalTelas = 3;
        c.modelo.nTelaAtual = 3;
        // Counted from 1 as well, with nPilhaLinks telling how many entries are in use. With 2 in
        // use, a return to L1 finds it at 1 and cuts the stack to 1, which drops L2.
        c.modelo.vetPilhaLinks = {"", "L1", "L2"};
        c.modelo.nPilhaLinks = caso.pilha;
        // The tag names the screen the chain of links came from. "orig" is in neither list, so
        // that row can match only through the tag. It then empties the stack, goes back to mode 1
        // and loads screen nTelaAtual, which is 3, hence "carregar_tela t3".
        c.janela->setTag("orig");
        c.modelo.nTotalAcertos = 3;
        auto d = std::make_shared<LTimagem_efeito>();
        d->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 1, 0});
        d->funcaoativa = std::make_shared<ObjAtiva>();
        d->funcaoativa->ativa = 1;
        d->funcaoativa->nota = caso.nota;
        d->funcaoativa->retornalink = caso.retorna;
        d->funcaoativa->telaativa = caso.telaativa;
        c.modelo.atual.colImagensEfeitos->AddObj(d);
        c.clica(TipoObj::imagem_efeito);
        EXPECT_EQ(c.log, caso.esperado) << c.log.join(" | ").toStdString();
        if (caso.nota > 50) {
            // A lesson that keeps counts only has nothing but its totals to hold what was
            // answered: a missed minimum grade keeps them for the lesson's grade.
            EXPECT_EQ(c.modelo.nTotalAcertos, 3);
            EXPECT_EQ(c.nRespostas, 4);
        }
        if (caso.telaativa == "L1") {
            EXPECT_EQ(c.modelo.nPilhaLinks, 1);
        }
        if (caso.telaativa == "orig") {
            EXPECT_EQ(c.modelo.nPilhaLinks, 0);
            EXPECT_EQ(c.modelo.nModoNavegacao, 1);
        }
    }
    // With answer rows, which keep every answer for the grade, the missed minimum marks the
    // screens recorded and the totals start afresh.
    {
        Cena c;
        c.focaliza();
        c.modelo.objProjetoAtual->grava_teste_detalhe = 1;
        c.modelo.nTotalAcertos = 3;
        auto d = std::make_shared<LTimagem_efeito>();
        d->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 1, 0});
        d->funcaoativa = std::make_shared<ObjAtiva>();
        d->funcaoativa->ativa = 1;
        d->funcaoativa->nota = 51;
        c.modelo.atual.colImagensEfeitos->AddObj(d);
        c.clica(TipoObj::imagem_efeito);
        EXPECT_EQ(c.log, QStringList({"testa", "aproveitamento", "mensagem " + kMsgNotaMinima, "marcaEntrouLink",
                                      "codigo 1 0 [] 0 0 0"}));
        // These started at 3, 4 and 50, so each zero is a reset made by the click.
        EXPECT_EQ(c.modelo.nTotalAcertos, 0);
        EXPECT_EQ(c.nRespostas, 0);
        EXPECT_EQ(c.nPorcentagem, 0.0f);
    }
    // A check that keeps the user on the screen passes the activation over; the code runs.
    Cena c;
    c.focaliza();
    // The answer -1 stops the activation before the grade is worked out or anything is saved.
    // Unlike the link, it does not end the click.
    c.resultadoTeste = -1;
    auto d = std::make_shared<LTimagem>();
    d->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 1, 0});
    d->funcaoativa = std::make_shared<ObjAtiva>();
    d->funcaoativa->ativa = 1;
    c.modelo.atual.colImagens->AddObj(d);
    c.clica(TipoObj::imagem);
    EXPECT_EQ(c.log, QStringList({"testa", "codigo 1 0 [] 0 0 0"}));
}

// A label's module return ends the click with the default pointer, whether it finds the
// activated screen or not; when it does not, no screen is loaded and no code runs.
TEST(CadeiaAtivacao, ALabelsModuleReturnEndsWithTheDefaultPointer)
{
    struct Caso {
        QString telaativa;
        QStringList esperado;
    };
    // The last number of "gravaSaida" is 3, the label's kind. "zz" is not in vetCodTelas, so the
    // row logs nothing after the saving.
    const std::vector<Caso> casos = {
        {"t2", {"testa", "aproveitamento", "gravaSaida t2 1 3", "apagar_Tela", "carregar_tela t2"}},
        {"zz", {"testa", "aproveitamento", "gravaSaida zz 1 3"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.telaativa.toStdString());
        Cena c;
        c.focaliza();
        c.modelo.objProjetoAtual->grava_teste_detalhe = 0;
        c.modelo.vetCodTelas = {"", "t1", "t2"};
        c.modelo.nTotalTelas = 2;
        c.modelo.nTelaAtual = 1;
        auto r = std::make_shared<LTrotulo>();
        r->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 1, 0});
        r->funcaoativa = std::make_shared<ObjAtiva>();
        r->funcaoativa->ativa = 1;
        r->funcaoativa->retornalink = 1;
        r->funcaoativa->telaativa = caso.telaativa;
        c.modelo.atual.colRotulos->AddObj(r);
        c.clica(TipoObj::rotulo);
        EXPECT_EQ(c.log, caso.esperado) << c.log.join(" | ").toStdString();
        // The pointer is read without naming a window or a Cena, so one left changed would also be
        // seen by the next row.
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    }
}

TEST(CadeiaAtivacao, TheMediaPlayerFilmChecksItsLinkInTheClickAndFollowsItInItsFollowUp)
{
    for (const double teste : {0.0, -1.0}) {
        Cena c;
        c.focaliza();
        c.resultadoTeste = teste;
        auto w = std::make_shared<LTfilme_tela>();
        w->link = std::make_shared<ObjLink>(ObjLink{0, "t7"});
        c.modelo.atual.colFilmesWmp->AddObj(w);
        // A second film, so that index 2 can be told from 1. The copy shares the link, so both
        // lead to t7.
        c.modelo.atual.colFilmesWmp->AddObj(std::make_shared<LTfilme_tela>(*w));
        c.clica(TipoObj::filme_wmp, 2);
        if (teste == -1.0) {
            // Kept on the screen: no follow-up.
            EXPECT_EQ(c.log, QStringList({"alterna 31 2", "escondeRotulo", "testa"}));
            EXPECT_FALSE(c.janela->timerCommandWmp->enabled());
            continue;
        }
        // The tag carries the work and the index together, which makes the follow-up independent
        // of what the model points at by then.
        EXPECT_EQ(forms::tag(c.janela->timerCommandWmp), "link:2");
        // The index of the object under the mouse changes before the tick; the follow-up
        // keeps its own film.
        c.modelo.nIndiceObjAtual = 1;
        c.log.clear();
        timerCommandWmp_Timer(c.ctx, *c.janela);
        // Only the link is logged: the check was made in the click and is not repeated at the
        // tick.
        EXPECT_EQ(c.log, QStringList({"link t7 0 0"}));
    }
}

TEST(CadeiaAtivacao, ADisabledLabelShowsItsMessageOnlyAndAStateTwoLabelSkipsTheActivation)
{
    Cena c;
    auto r = std::make_shared<LTrotulo>();
    // The last value is the disabled state, changed to 2 further down. At 1 the click shows the
    // text and stops, although a function and an activation are set.
    r->ativa = std::make_shared<PropriedadeAtiva>(PropriedadeAtiva{"Ainda não", 0, 1});
    r->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 1, 0});
    r->funcaoativa = std::make_shared<ObjAtiva>();
    r->funcaoativa->ativa = 1;
    c.modelo.atual.colRotulos->AddObj(r);
    c.clica(TipoObj::rotulo);
    EXPECT_EQ(c.log, QStringList({"mensagem Ainda não"}));
    c.log.clear();
    // r is shared with the model, so the change holds for the next click. State 2 lets the click
    // through and reaches the function code as est, the 2 in "codigo 1 0 [] 1 2 0". No "testa",
    // "aproveitamento" or "gravaSaida" appears, although funcaoativa is still set.
    r->ativa->desativado = 2;
    c.clica(TipoObj::rotulo);
    EXPECT_EQ(c.log, QStringList({"funcao 3 1", "registro 3 1 1", "codigo 1 0 [] 1 2 0"}));
}

TEST(CadeiaAtivacao, ALabelPassesAFailingStepOverWhileAPictureEndsWithTheFailuresMessage)
{
    for (const uint8_t tipo : {TipoObj::rotulo, TipoObj::imagem}) {
        Cena c;
        // Replaces the recorder with one that throws, so the object function logs no line of its
        // own. For the label the record and the code still follow; for the picture the chain ends
        // and the error's number and text are shown.
        c.ctx.servicos.executaFuncaoObj = [](controle&, uint8_t, int32_t) {
            throw vb::VbError(91, "Object variable not set");
        };
        auto r = std::make_shared<LTrotulo>();
        auto i = std::make_shared<LTimagem>();
        r->funcao = i->funcao = std::make_shared<FuncaoObj>(FuncaoObj{0, 1, 0});
        c.modelo.atual.colRotulos->AddObj(r);
        c.modelo.atual.colImagens->AddObj(i);
        c.clica(tipo);
        if (tipo == TipoObj::rotulo)
            EXPECT_EQ(c.log, QStringList({"registro 3 1 1", "codigo 1 0 [] 1 0 0"}));
        else
            EXPECT_EQ(c.log, QStringList({"mensagem  91:Object variable not set"}));
    }
    // A negative number has its sign in front and no leading space, unlike " 91:" above.
    EXPECT_EQ(textoFalha(-5, "x"), "-5:x");
}

TEST(CadeiaAtivacao, TheFamilyTableNumbersItsStepsAndKnowsEachKind)
{
    // Pins the numbers of two steps, so that a change in the numbering is noticed here.
    EXPECT_EQ(numeroPasso(Passo::AdiadoFuncao), 17);
    EXPECT_EQ(numeroPasso(Passo::CodigoFuncao), 16);
    for (const uint8_t tipo : {TipoObj::imagem, TipoObj::imagem_efeito, TipoObj::animacao, TipoObj::anigif,
                               TipoObj::rotulo, TipoObj::filme_tela, TipoObj::filme_wmp, TipoObj::mensagem}) {
        const auto f = familiaDoTipo(tipo);
        ASSERT_TRUE(f);
        // Goes from the kind to its family and back through the family's rules, so a rule entered
        // under the wrong family fails.
        EXPECT_EQ(regrasFamilia(*f).tipoobj, tipo);
    }
    // A kind outside the table gives an empty result, not some default family.
    EXPECT_FALSE(familiaDoTipo(TipoObj::texto));
}

} // namespace

TEST(CadeiaAtivacao, AFilmOrAnAnimationWhollyInsideALabelHandsItsClickToTheLabel)
{
    struct Caso {
        uint8_t tipo;
        QRect lugar;
        bool doRotulo;
    };
    const QRect rotulo(100, 100, 200, 150);
    // The label covers x 100 to 299 and y 100 to 249. A place of 80 x 60 at (120, 120) ends at
    // (199, 179) and lies inside. The same size at (250, 120) runs on to x 329, and at (50, 50) it
    // begins left of and above the label, so both objects keep their click.
    const Caso casos[] = {
        {TipoObj::filme_tela, QRect(120, 120, 80, 60), true},
        {TipoObj::filme_tela, rotulo, true}, // edges may coincide
        {TipoObj::filme_tela, QRect(250, 120, 80, 60), false}, // only partly inside
        {TipoObj::animacao, QRect(120, 120, 80, 60), true},
        {TipoObj::animacao, QRect(50, 50, 80, 60), false},
    };
    for (const Caso& caso : casos) {
        Cena c;
        c.focaliza();
        auto& n = c.modelo.atual;
        auto r = std::make_shared<LTrotulo>();
        // Gives the label a line of its own in the log, since the film and the animation have no
        // function set.
        r->funcao = std::make_shared<FuncaoObj>(FuncaoObj{7, 0, 0});
        n.colRotulos->AddObj(r);
        // The places compared are those of the loaded controls, not of the model's objects, so
        // both controls must be loaded and placed before the click.
        c.janela->rotulo.Load(1)->setGeometry(rotulo);
        c.janela->rotulo[1]->hide(); // its visibility plays no part
        if (caso.tipo == TipoObj::filme_tela) {
            auto f = std::make_shared<LTfilme_tela>();
            n.colFilmesTela->AddObj(f);
            c.janela->filme_tela.Load(1)->setGeometry(caso.lugar);
        } else {
            n.colAnimas->AddObj(std::make_shared<LTanimacao>());
            c.janela->anima.Load(1)->setGeometry(caso.lugar);
        }
        c.clica(caso.tipo);
        // The label's function code step, with its speech index 7.
        const bool rotuloAgiu = c.log.contains("codigo 0 0 [] 1 0 7");
        // Each kind leaves its own first step when it keeps the click: "alterna 6 1" for the film,
        // "iniciaAnima 1" for the animation. The two checks below together demand that exactly one
        // of label and object acts.
        const bool objetoAgiu = c.log.contains(QString("alterna %1 1").arg(caso.tipo)) ||
                                c.log.contains("iniciaAnima 1");
        EXPECT_EQ(rotuloAgiu, caso.doRotulo) << c.log.join(" | ").toStdString();
        EXPECT_EQ(objetoAgiu, !caso.doRotulo) << c.log.join(" | ").toStdString();
    }
}
