// The function codes of clicked objects and the command words on a real presentation
// window: which action each code and word takes, the ballot step before the code, the
// conditions of the navigation codes, the slideshow's seconds, the return along the link
// chain and the end of the lesson with its review. Services of the other subsystems
// record what they are asked.
#include "activation/CodigosFuncao.h"

#include "model/Animacoes.h"
#include "model/Buscas.h"
#include "model/Filmes.h"
#include "model/Modelo.h"
#include "model/Rotulos.h"
#include "platform/forms/Tag.h"
#include "window/controle.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QStringList& lista, std::ostream* os)
{
    *os << '[' << lista.join(" | ").toStdString() << ']';
}

namespace {

struct Cena {
    EstadoModelo modelo;
    EstadoExecucao execucao;
    QString sTelaRever;
    int32_t nLinkRever = 0;
    ContextoCodigos ctx{modelo, sTelaRever, nLinkRever, {}, {}};
    std::unique_ptr<controle> janela;
    QStringList log;
    std::optional<QString> resposta;
    double teste = 0;
    QString pendente;
    bool rever = true;
    // The lesson is closed (as the session's end closes it) while the review question waits.
    bool fechaNaPergunta = false;
    bool fala = true;
    // Runs once while the next window, question, print, search or jump is open.
    std::function<void()> enquantoAberto;
    int aberturas = 0;

    Cena()
    {
        criaModelo(modelo, TamanhoDisplay{});
        ControleServicos s;
        s.apagar_Tela = [this] { log << "apagar_Tela"; };
        s.carregar_tela = [this](const QString& codigo, bool) { log << "carregar_tela " + codigo; };
        // The window's timerCommand carries its word out here, as in the player.
        s.executaComando = [this](controle& j, const QString& p) { executaPalavra(ctx, j, p); };
        janela = std::make_unique<controle>(modelo, execucao, s, OpcoesControle{});
        log.clear(); // the window's own load
        modelo.objJanelaBase = janela.get();
        modelo.objJanelaAtual = janela.get();
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objTelaAtual = std::make_shared<LTtela>();
        modelo.objTelaAtual->codigo = "t2";
        modelo.nModoNavegacao = 1;
        modelo.vetCodTelas = {"", "t1", "t2", "t3"};
        modelo.nTotalTelas = 3;
        modelo.nTelaAtual = 2;

        ServicosCodigos& c = ctx.servicos;
        c.exibeMensagem = [this](const QString& t) { abre("mensagem " + t); };
        c.InputBox = [this](const QString&) {
            aberto();
            return resposta;
        };
        c.menu = [this](controle&, const QString& m) { abre(m); };
        c.AtualizaTelaVoto = [this](controle&, int32_t n) { log << QString("AtualizaTelaVoto %1").arg(n); };
        c.CancelaVoto = [this](controle&) { log << "CancelaVoto"; };
        c.RelatorioVotos = [this](controle&) { abre("RelatorioVotos"); };
        c.testaExerciciosTela = [this](controle&) {
            log << "testa";
            return teste;
        };
        c.primeiraTelaPendente = [this] { return pendente; };
        c.perguntaRever = [this](controle& j) {
            log << "rever?";
            if (fechaNaPergunta)
                j.fechaPelaSessao();
            return rever;
        };
        c.LinkTela = [this](controle&, const QString& t) { log << "LinkTela " + t; };
        c.mostraSituacao = [this](controle&, int m) { abre(QString("situacao %1").arg(m)); };
        c.ParaTego = [this] { log << "ParaTego"; };
        c.ParaMp3 = [this] { log << "ParaMp3"; };
        c.ParaTegoObj = [this] { log << "ParaTegoObj"; };
        c.ParaMp3Obj = [this] { log << "ParaMp3Obj"; };
        c.imprimeTela = [this](controle&) { abre("imprimeTela"); };
        c.imprimeJanela = [this](controle&) { abre("imprimeJanela"); };
        c.salvaFiguraTela = [this](controle&) { log << "salvaFigura"; };
        c.frmDesenho = [this](controle&) { log << "desenho"; };
        c.frmCfgTx = [this](controle&) { log << "editor"; };
        c.BuscaPalavraDig = [this](controle&, int16_t n) { abre(QString("busca %1").arg(n)); };
        c.comandoFilme1 = [this](controle&, int16_t f) { log << QString("filme1 %1").arg(f); };
        c.falaDisponivel = [this] { return fala; };
        c.fala = [this](const QString& t) { log << "fala " + t; };
        c.textoPreenchimento = [](controle&, int32_t) { return QString("lacuna"); };
        c.leituraAcompanhada = [this](controle&, int16_t f, int32_t i) { log << QString("leitura %1 %2").arg(f).arg(i); };
        c.CarregaTelaComando = [this](controle&, const QString& t) { abre("CarregaTelaComando " + t); };
        c.contaErros = [this](bool v) { log << QString("contaErros %1").arg(v); };
    }

    // A window, question, print, search or jump being open.
    void aberto()
    {
        ++aberturas;
        if (const std::function<void()> f = std::exchange(enquantoAberto, nullptr))
            f();
    }
    void abre(const QString& entrada)
    {
        log << entrada;
        aberto();
    }

    QStringList codigo(int16_t f, uint8_t voto = 0, const QString& link = {}, bool def = false, int est = 0,
                       int32_t fala = 0)
    {
        log.clear();
        avaliaFuncao(ctx, *janela, f, voto, link, def, est, fala);
        return log;
    }
    QStringList palavra(const QString& p)
    {
        log.clear();
        executaPalavra(ctx, *janela, p);
        return log;
    }
};

// Each code in the lesson sequence on a screen that has what the code needs.
TEST(CodigosFuncao, EachCodeTakesItsAction)
{
    struct Caso {
        int16_t codigo;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {1, {"mnuavançar"}},
        {-1, {"mnuvoltar"}},
        {100, {"mnuabandonar"}},
        {200, {"apagar_Tela", "carregar_tela t1"}},
        {300, {"mnulista"}},
        {301, {"ParaTego", "ParaMp3", "ParaTegoObj", "ParaMp3Obj"}},
        {302, {}}, // an empty answer switches the slideshow off
        {303, {"mnunota"}},
        {304, {"imprimeTela"}},
        {305, {"mnudefi"}},
        {306, {"mnurascunho"}},
        {307, {"mnureload"}},
        {308, {}},
        {309, {"testa", "situacao 2", "mnuabandonar"}},
        {310, {"testa", "situacao 2", "mnuorigem"}},
        {311, {"filme1 311"}},
        {316, {"filme1 316"}},
        {317, {}}, // no link given
        {318, {"salvaFigura"}},
        {319, {"desenho"}},
        {320, {"editor"}},
        {400, {"busca 1"}},
        {500, {"fala Rótulo"}},
        {502, {"fala lacuna"}},
        {503, {"leitura 503 1"}},
        {504, {"leitura 504 1"}},
        {505, {"leitura 505 1"}},
        {999, {}},
    };
    Cena c;
    auto r = std::make_shared<LTrotulo>();
    c.modelo.atual.colRotulos->AddObj(r);
    c.janela->rotulo.Load(1)->setCaption("Rótulo");
    c.modelo.atual.colTextos->AddObj(std::make_shared<ColTextos::Item_t>());
    c.modelo.atual.colPreenchimentos->AddObj(std::make_shared<ColPreenchimentos::Item_t>());
    c.modelo.atual.colFilmesTela->AddObj(std::make_shared<LTfilme_tela>());
    c.modelo.atual.colBuscas->AddObj(std::make_shared<ColBuscas::Item_t>());
    for (const Caso& caso : casos)
        EXPECT_EQ(c.codigo(caso.codigo, 0, {}, false, 0, 1), caso.esperado) << caso.codigo;
    // Without what they need the codes do nothing: no film, no search box, no speech, an
    // index outside the labels, a child screen for the list.
    Cena v;
    v.fala = false;
    v.modelo.objTelaAtual->tela_filha = 1;
    for (const int16_t f : {300, 311, 400, 500, 501, 502, 503, 504, 505})
        EXPECT_TRUE(v.codigo(f, 0, {}, false, 0, 1).isEmpty()) << f;
    EXPECT_TRUE(c.codigo(500, 0, {}, false, 0, 2).isEmpty());
    EXPECT_TRUE(c.codigo(500, 0, {}, false, 0, 0).isEmpty());
    c.janela->rotulo[1]->setCaption("  ");
    EXPECT_TRUE(c.codigo(500, 0, {}, false, 0, 1).isEmpty());
}

TEST(CodigosFuncao, TheBallotStepComesFirstAndTheAdvanceWaitsForAVote)
{
    Cena c;
    c.modelo.objProjetoAtual->voto_entrada = 1;
    c.janela->nVotoSel = 2;
    EXPECT_EQ(c.codigo(0, 1), QStringList({"AtualizaTelaVoto 2"}));
    EXPECT_TRUE(c.janela->lConfirmouVoto);
    EXPECT_TRUE(c.codigo(0, 1).isEmpty()); // already recorded
    EXPECT_EQ(c.codigo(0, 2), QStringList({"CancelaVoto"}));
    c.janela->nVotoSel = 0;
    c.modelo.lContadorAtivo = true;
    EXPECT_EQ(c.codigo(1), QStringList({"mensagem " + kMsgVotoPendente}));
    EXPECT_EQ(c.palavra("cmd_avançar"), QStringList({"mensagem " + kMsgVotoPendente}));
}

TEST(CodigosFuncao, TheAdvanceAndBackFollowTheNavigationMode)
{
    Cena c;
    // A label's deactivation state switches the counting of answers before the advance.
    EXPECT_EQ(c.codigo(1, 0, {}, true, 2), QStringList({"contaErros 0", "mnuavançar"}));
    EXPECT_EQ(c.codigo(1, 0, {}, true, 3), QStringList({"contaErros 1", "mnuavançar"}));
    EXPECT_EQ(c.codigo(1, 0, {}, false, 2), QStringList({"mnuavançar"}));
    c.modelo.nModoNavegacao = 2;
    EXPECT_TRUE(c.codigo(1).isEmpty());
    EXPECT_EQ(c.codigo(-1), QStringList({"mnuretornar"}));
    EXPECT_EQ(c.codigo(200), QStringList({"mnuorigem"}));
    // The review target may advance in hyperlink mode; the command word may not.
    c.sTelaRever = "t2";
    c.nLinkRever = 0;
    EXPECT_EQ(c.codigo(1), QStringList({"mnuavançar"}));
    EXPECT_TRUE(c.palavra("cmd_avançar").isEmpty());
    // A window captioned "Hiperlink" returns along the links even in the sequence.
    c.modelo.nModoNavegacao = 1;
    c.janela->setCaption("Hiperlink");
    EXPECT_EQ(c.codigo(-1), QStringList({"mnuretornar"}));
    EXPECT_EQ(c.palavra("cmd_recuar"), QStringList({"mnuvoltar"}));
}

TEST(CodigosFuncao, TheCommandWordsDifferFromTheirCodeTwins)
{
    struct Caso {
        QString palavra;
        uint8_t modo;
        uint8_t filha;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"cmd_avançar", 1, 0, {"mnuavançar"}},
        {"cmd_recuar", 2, 0, {"mnuretornar"}},
        {"cmd_recuar", 1, 0, {"mnuvoltar"}},
        {"cmd_abandonar", 1, 0, {"mnuabandonar"}},
        {"cmd_origem", 1, 0, {}}, // no restart in the sequence
        {"cmd_origem", 2, 0, {"mnuorigem"}},
        {"cmd_lista", 1, 1, {"mnulista"}}, // also on a child screen
        {"cmd_recarregar", 1, 0, {"mnureload"}},
        {"cmd_silencio", 1, 0, {"ParaTego", "ParaMp3", "ParaTegoObj", "ParaMp3Obj"}},
        {"cmd_busca", 1, 0, {}}, // no search box
        {"cmd_situacao", 1, 0, {"mnunota"}},
        {"cmd_imprimir", 1, 0, {"imprimeJanela"}},
        {"cmd_finalizar", 1, 0, {"testa", "situacao 2", "mnuabandonar"}},
        {"cmd_finalizarorigem", 1, 0, {"testa", "situacao 2", "mnuorigem"}},
        {"lnk_t3", 1, 0, {"CarregaTelaComando t3"}},
        {"CMD_LISTA", 1, 0, {}},
        {"cmd_avancar", 1, 0, {}},
    };
    for (const Caso& caso : casos) {
        Cena c;
        c.modelo.nModoNavegacao = caso.modo;
        c.modelo.objTelaAtual->tela_filha = caso.filha;
        EXPECT_EQ(c.palavra(caso.palavra), caso.esperado) << caso.palavra.toStdString();
    }
    // In exam mode the final word has no review question.
    Cena c;
    c.modelo.objProjetoAtual->teste_vest = 1;
    c.pendente = "t3";
    c.modelo.nTotalAcertos = 4;
    EXPECT_EQ(c.palavra("cmd_finalizarorigem"), QStringList({"testa", "situacao 2", "mnuorigem"}));
    EXPECT_EQ(c.modelo.nTotalAcertos, 0);
    c.teste = -1;
    EXPECT_EQ(c.palavra("cmd_finalizar"), QStringList({"testa"}));
}

TEST(CodigosFuncao, TheSlideshowReadsItsSecondsOnceWithACommaOrAPoint)
{
    struct Caso {
        std::optional<QString> resposta;
        QStringList codigo;   // what code 302 shows
        QStringList palavra;  // what cmd_demo shows
        bool ligado;
        int intervalo;
    };
    const std::vector<Caso> casos = {
        {std::nullopt, {}, {}, false, 1234},
        {QString(""), {}, {}, false, 1234},
        {QString("1"), {"mensagem " + kMsgTempoCurto}, {"mensagem " + kMsgTempoCurto}, true, 1234},
        {QString("0"), {"mensagem " + kMsgTempoCurto}, {"mensagem " + kMsgTempoCurto}, true, 1234},
        {QString("5"), {}, {}, true, 5000},
        {QString("2,5"), {}, {}, true, 2500},
        {QString("2.5"), {}, {}, true, 2500},
        {QString("abc"), {"mensagem  13:Tipos incompatíveis"}, {"mensagem " + kMsgTempoCurto}, true, 1234},
        // Refused by the timer: it keeps its interval; the code says so, the word passes over.
        {QString("100"), {"mensagem  380:Valor de propriedade inválido"}, {}, true, 1234},
    };
    for (const Caso& caso : casos) {
        for (const bool porPalavra : {false, true}) {
            Cena c;
            c.resposta = caso.resposta;
            c.janela->Timer1->setInterval(1234);
            c.janela->Timer1->setEnabled(true);
            const QStringList visto = porPalavra ? c.palavra("cmd_demo") : c.codigo(302);
            EXPECT_EQ(visto, porPalavra ? caso.palavra : caso.codigo) << caso.resposta.value_or("-").toStdString();
            EXPECT_EQ(c.janela->Timer1->enabled(), caso.ligado) << caso.resposta.value_or("-").toStdString();
            EXPECT_EQ(c.janela->Timer1->interval(), caso.intervalo) << caso.resposta.value_or("-").toStdString();
        }
    }
}

TEST(CodigosFuncao, TheReturnToALinkCutsTheStackAtItsUpperOccurrence)
{
    Cena c;
    c.modelo.nModoNavegacao = 2;
    c.modelo.vetPilhaLinks = {"", "A", "B", "A", "C"};
    c.modelo.nPilhaLinks = 4;
    EXPECT_TRUE(c.codigo(317, 0, "  ").isEmpty());
    EXPECT_TRUE(c.codigo(317, 0, "Z").isEmpty());
    EXPECT_EQ(c.codigo(317, 0, "A"), QStringList({"apagar_Tela", "carregar_tela A"}));
    EXPECT_EQ(c.modelo.nPilhaLinks, 3);
    EXPECT_EQ(c.modelo.vetPilhaLinks.size(), 4u);
    // A screen that evaluates hyperlinks checks first; -1 keeps the user there.
    c.modelo.objTelaAtual->avalia_hiperlink = 1;
    c.teste = -1;
    EXPECT_EQ(c.codigo(317, 0, "B"), QStringList({"testa"}));
    EXPECT_EQ(c.modelo.nPilhaLinks, 3);
}

TEST(CodigosFuncao, TheEndOfTheLessonOffersTheReviewOfPendingExercisesInExamMode)
{
    struct Caso {
        QString pendente;
        bool rever;
        QStringList esperado;
        QString telaRever;
        bool fechaNaPergunta = false;
    };
    const std::vector<Caso> casos = {
        {"", true, {"testa", "situacao 2", "mnuabandonar"}, ""},
        {"t3", false, {"testa", "rever?", "situacao 2", "mnuabandonar"}, ""},
        {"t3", true, {"testa", "rever?", "apagar_Tela", "carregar_tela t3"}, ""},
        {"t2", true, {"testa", "rever?"}, ""},
        {"x9", true, {"testa", "rever?", "LinkTela x9"}, "x9"},
        // The question put away by a close: neither the review nor the end; the close follows.
        {"t3", true, {"testa", "rever?"}, "", true},
        {"t3", false, {"testa", "rever?"}, "", true},
        {"x9", true, {"testa", "rever?"}, "", true},
    };
    for (const Caso& caso : casos) {
        Cena c;
        c.modelo.objProjetoAtual->teste_vest = 1;
        c.pendente = caso.pendente;
        c.rever = caso.rever;
        c.fechaNaPergunta = caso.fechaNaPergunta;
        EXPECT_EQ(c.codigo(309), caso.esperado) << caso.pendente.toStdString();
        EXPECT_EQ(c.sTelaRever, caso.telaRever);
    }
    // Restart in exam mode: the check runs and does not stop it.
    Cena c;
    c.modelo.objProjetoAtual->teste_vest = 1;
    c.teste = -1;
    EXPECT_EQ(c.codigo(200), QStringList({"testa", "apagar_Tela", "carregar_tela t1"}));
    EXPECT_EQ(c.modelo.nTelaAtual, 1);
}

TEST(CodigosFuncao, TheSituationShowsTheVotesReportWhenAnAnimationCountsVotes)
{
    Cena c;
    auto a = std::make_shared<LTanimacao>();
    c.modelo.atual.colAnimas->AddObj(a);
    EXPECT_EQ(c.codigo(303), QStringList({"mnunota"}));
    a->ativa_contador = 1;
    EXPECT_EQ(c.codigo(303), QStringList({"RelatorioVotos"}));
    EXPECT_EQ(c.palavra("cmd_situacao"), QStringList({"RelatorioVotos"}));
}

// A movie sends its word on every frame, and the window, question, print, search or jump
// that the word opened runs its own event loop, in which the window's timer carries out
// the words that arrive meanwhile: the same word (any jump for a jump) is ignored until the
// first is done, and works again afterwards.
TEST(CodigosFuncao, AWordArrivingWhileItsWindowIsOpenIsIgnored)
{
    struct Caso {
        QString palavra;
        QString outra; // sent again while the first is open
        QStringList esperado;
        int aberturas; // windows, questions, prints, searches or jumps it opens
        std::function<void(Cena&)> prepara;
    };
    const auto comBusca = [](Cena& c) { c.modelo.atual.colBuscas->AddObj(std::make_shared<ColBuscas::Item_t>()); };
    const auto votoPendente = [](Cena& c) {
        c.modelo.objProjetoAtual->voto_entrada = 1;
        c.modelo.lContadorAtivo = true;
    };
    const auto contaVotos = [](Cena& c) {
        auto a = std::make_shared<LTanimacao>();
        a->ativa_contador = 1;
        c.modelo.atual.colAnimas->AddObj(a);
    };
    const std::vector<Caso> casos = {
        {"cmd_lista", "cmd_lista", {"mnulista"}, 1, {}},
        {"cmd_busca", "cmd_busca", {"busca 1"}, 1, comBusca},
        {"cmd_demo", "cmd_demo", {}, 1, {}},
        {"cmd_situacao", "cmd_situacao", {"mnunota"}, 1, {}},
        {"cmd_situacao", "cmd_situacao", {"RelatorioVotos"}, 1, contaVotos},
        {"cmd_imprimir", "cmd_imprimir", {"imprimeJanela"}, 1, {}},
        {"cmd_finalizar", "cmd_finalizar", {"testa", "situacao 2", "mnuabandonar"}, 2, {}},
        {"cmd_finalizarorigem", "cmd_finalizarorigem", {"testa", "situacao 2", "mnuorigem"}, 2, {}},
        {"cmd_avançar", "cmd_avançar", {"mensagem " + kMsgVotoPendente}, 1, votoPendente},
        {"cmd_abandonar", "cmd_abandonar", {"mnuabandonar"}, 1, {}},
        {"lnk_t3", "lnk_t1", {"CarregaTelaComando t3"}, 1, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.palavra.toStdString() + " then " + caso.outra.toStdString());
        Cena c;
        if (caso.prepara)
            caso.prepara(c);
        bool chegou = false;
        c.enquantoAberto = [&] {
            c.janela->Flash_Command(1, caso.outra.left(4) == "lnk_" ? "cmd_link" : caso.outra,
                                    caso.outra.left(4) == "lnk_" ? caso.outra.mid(4) : QString());
            ASSERT_TRUE(c.janela->timerCommand->enabled());
            chegou = QTest::qWaitFor([&] { return !c.janela->timerCommand->enabled(); }, 5000);
        };
        EXPECT_EQ(c.palavra(caso.palavra), caso.esperado);
        EXPECT_TRUE(chegou);
        EXPECT_EQ(c.aberturas, caso.aberturas);
        // The first one over, the word is carried out again.
        EXPECT_EQ(c.palavra(caso.palavra), caso.esperado);
        EXPECT_EQ(c.aberturas, 2 * caso.aberturas);
    }
}

} // namespace
