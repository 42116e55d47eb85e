// Voice navigation and read-along of the presentation window, with a recogniser that says
// what the test tells it to (the real one is tested on real speech in the speech tests):
// the command words, the highlight searches, the read-along's marks and its end; and
// read-along and the command words with the real recogniser hearing speech.
#include "navigation/FalaJanela.h"

#include "model/Animacoes.h"
#include "model/Filmes.h"
#include "model/Imagens.h"
#include "model/Projeto.h"
#include "model/Rotulos.h"
#include "model/TextosMensagensFormas.h"
#include "model/TiposObjeto.h"
#include "navigation/ComandosFala.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/VbTimer.h"
#include "platform/speech/MotorSphinx.h"
#include "support/FalaSintetizada.h"
#include "window/controle.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

// The recogniser's side: records what the window asks of it and says what the test says.
struct Ouvido {
    QStringList pedidos;
    class Fake;
    Fake* contexto = nullptr;
};

class Ouvido::Fake : public speech::Reconhecedor {
public:
    explicit Fake(Ouvido& o) : m_o(o) { m_o.contexto = this; }
    ~Fake() override { m_o.contexto = nullptr; }
    bool carregaComandos(const QString&, const speech::AcoesComandos&) override
    {
        m_o.pedidos << "comandos";
        return true;
    }
    bool carregaDitado(const QStringList& palavras) override
    {
        m_o.pedidos << "ditado " + palavras.join(' ');
        return true;
    }
    void desativa() override { m_o.pedidos << "desativa"; }
    void diz(const speech::Reconhecimento& r) { emit reconhecido(r); }

private:
    Ouvido& m_o;
};

struct VozGravada : speech::Voz {
    QStringList* falas;
    explicit VozGravada(QStringList* f) : falas(f) {}
    void fala(const QString& t) override { *falas << t; }
};

struct Fala : ::testing::Test {
    EstadoModelo m;
    EstadoExecucao estado;
    ControleServicos servicos;
    QStringList chamadas;
    QStringList falas;
    Ouvido ouvido;
    QTemporaryDir pasta;
    std::unique_ptr<controle> janela;
    std::unique_ptr<FalaJanela> fala;
    int64_t agora = 1000; // the window's monotonic clock, ms

    void SetUp() override
    {
        criaModelo(m, TamanhoDisplay{});
        m.objProjetoAtual->navega_speech = 1;
        m.nModoNavegacao = 1;
        const auto anota = [this](const QString& s) { chamadas << s; };
        servicos.objeto_MouseMove = [anota](controle&, uint8_t t, int16_t i, int b, float, float) {
            anota(QString("destaca %1 %2 %3").arg(t).arg(i).arg(b));
        };
        servicos.objeto_Click = [anota](controle&, uint8_t t, int32_t i) { anota(QString("ativa %1 %2").arg(t).arg(i)); };
        servicos.anima_Click = [anota](controle&, int16_t i) { anota(QString("ativa 14 %1").arg(i)); };
        servicos.picCorpo_MouseMove = [anota](controle&, float, float) { anota("desfaz"); };
        servicos.mnuavancar_Click = [anota](controle&) { anota("avancar"); };
        servicos.mnuabandonar_Click = [anota](controle&) { anota("abandonar"); };
        servicos.menus[QStringLiteral("mnuvoltar")] = [anota](controle&) { anota("voltar"); };
        servicos.menus[QStringLiteral("mnuretornar")] = [anota](controle&) { anota("retornar"); };
        janela = std::make_unique<controle>(m, estado, servicos, OpcoesControle{false, vb::Twips{}});
        const QString gramatica = pasta.filePath("comandos.xml");
        QFile f(gramatica);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<GRAMMAR/>");
        f.close();
        fala = std::make_unique<FalaJanela>(*janela, m, fabrica(gramatica));
        fala->geraSpeech(true);
        ASSERT_NE(fala->RecoContext(), nullptr);
        ouvido.pedidos.clear();
        chamadas.clear();
    }

    virtual std::unique_ptr<speech::Reconhecedor> novoReconhecedor()
    {
        return std::make_unique<Ouvido::Fake>(ouvido);
    }

    FabricaFala fabrica(const QString& gramatica)
    {
        FabricaFala f;
        f.criaVoz = [this] { return std::make_unique<VozGravada>(&falas); };
        f.criaReconhecedor = [this] { return novoReconhecedor(); };
        f.arquivoGramatica = gramatica;
        f.relogio = [this] { return agora; };
        return f;
    }

    // Objects of one kind, each with a link or without one.
    template <typename Col>
    static void adiciona(Col& col, std::initializer_list<bool> links)
    {
        for (bool l : links) {
            typename Col::Campos c;
            c.nIndice = col.Count() + 1;
            c.link = l ? QStringLiteral("T9") : QString();
            col.AddNew(c);
        }
    }
    void rotulos(std::initializer_list<bool> links) { adiciona(*m.atual.colRotulos, links); }
    void animacoes(std::initializer_list<bool> links) { adiciona(*m.atual.colAnimas, links); }
    void imagensEfeito(std::initializer_list<bool> links) { adiciona(*m.atual.colImagensEfeitos, links); }
    void filmes(std::initializer_list<bool> links) { adiciona(*m.atual.colFilmesTela, links); }

    void diz(const QString& palavra, bool comPropriedade = true)
    {
        speech::Reconhecimento r;
        r.texto = palavra.toLower();
        if (comPropriedade)
            r.valor = palavra;
        ouvido.contexto->diz(r);
    }
    void le(const QString& frase, const QStringList& alternativas = {})
    {
        speech::Reconhecimento r;
        r.texto = frase;
        r.alternativas = alternativas;
        ouvido.contexto->diz(r);
    }
    // What is heard in turn: a command (with the recogniser's lead, or none), or words with
    // no property; the clock moving on before each, or the request's timer running out.
    struct Passo {
        const char* palavra; // null: the request's timer runs out
        int64_t depois = 0;  // ms the clock moves on before it is heard
        std::optional<int> margem = std::nullopt;
        bool propriedade = true;
    };
    void ouveEmOrdem(const std::vector<Passo>& passos)
    {
        for (const Passo& p : passos) {
            agora += p.depois;
            if (!p.palavra) {
                ASSERT_NE(fala->timerPedidoSaida(), nullptr);
                EXPECT_TRUE(fala->timerPedidoSaida()->isRunning());
                emit fala->timerPedidoSaida()->tick();
                continue;
            }
            speech::Reconhecimento r;
            r.texto = QString::fromLatin1(p.palavra).toLower();
            if (p.propriedade)
                r.valor = QString::fromLatin1(p.palavra);
            r.margem = p.margem;
            ouvido.contexto->diz(r);
        }
    }
    // A case of the request to end the lesson: what is heard in turn, then what the window
    // did and whether the request is still shown.
    struct CasoSaida {
        const char* nome;
        std::vector<Passo> passos;
        QStringList chamadas;
        bool pedidoVisivel;
    };
    // The window's speech made again with a command grammar of these phrases (rule 1, one
    // property).
    void usaGramatica(const QByteArray& frases)
    {
        const QString gramatica = pasta.filePath("frases.xml");
        QFile f(gramatica);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<GRAMMAR><RULE ID=\"1\"><L PROPNAME=\"comando\">" + frases + "</L></RULE></GRAMMAR>");
        f.close();
        fala = std::make_unique<FalaJanela>(*janela, m, fabrica(gramatica));
        fala->geraSpeech(true);
    }
    std::pair<int, int> destaque() const { return {m.nTipoLinkFala, m.nIndiceLinkFala}; }
    void retiraDestaque()
    {
        m.nIndiceLinkFala = 0;
        m.nTipoLinkFala = 3;
    }

    controls::TextoRico& texto(const QString& conteudo)
    {
        controls::TextoRico* caixa = janela->Texto.Load(1);
        caixa->setPlainText(conteudo);
        ColTextos::Campos c;
        m.atual.colTextos->AddNew(c);
        return *caixa;
    }
    // How many characters from the start are marked navy on light grey.
    static int marcados(controls::TextoRico& caixa)
    {
        int n = 0;
        QTextCursor cursor(caixa.document());
        const int total = int(caixa.toPlainText().size());
        for (int i = 1; i <= total; ++i) {
            cursor.setPosition(i);
            const QTextCharFormat f = cursor.charFormat();
            if (f.background().color() != QColor(0, 0, 0x80) || f.foreground().color() != QColor(0xE0, 0xE0, 0xE0))
                break;
            n = i;
        }
        return n;
    }
};

} // namespace

TEST(FimPalavra, TheWordEndsAreExactlyTheTwentyFourCharacters)
{
    const QString fins = QStringLiteral(",.?!`~';:\\/[]{}()^<> \"\n\f");
    ASSERT_EQ(fins.size(), 24);
    for (QChar c : fins)
        EXPECT_TRUE(fimPalavra(QString(c))) << int(c.unicode());
    EXPECT_TRUE(fimPalavra(QString())) << "an empty argument";
    for (const char16_t c : {u'\r', u'\t', u'-', u'7', u'a', u'é', u'ç', u'_'})
        EXPECT_FALSE(fimPalavra(QString(QChar(c)))) << int(c);
    EXPECT_FALSE(fimPalavra(QStringLiteral(". "))) << "more than one character";
}

TEST(GetTxProx, WalksTheWordsAndLeavesThePositionPastTheirWordEnd)
{
    struct Caso {
        const char* texto;
        int32_t inicio;
        std::vector<std::pair<const char*, int32_t>> passos; // word, position after
    };
    const Caso casos[] = {
        {"O gato, comeu.", 1, {{"O", 3}, {"gato", 8}, {"comeu", 0}, {"", 0}}},
        {"  (Sol)  e lua!", 1, {{"Sol", 8}, {"e", 12}, {"lua", 0}}},
        // a word said before two characters is the last one returned
        {"Eu vi o gato e", 1, {{"Eu", 4}, {"vi", 7}, {"o", 9}, {"gato", 0}}},
        {"palavra", 1, {{"palavra", 0}}},
        {"linha\r\nnova", 1, {{"linha\r", 8}, {"nova", 0}}},
        {"abc", 0, {{"", 0}}},
        {"abc", 3, {{"", 0}}},
        {"", 1, {{"", 0}}},
    };
    for (const Caso& c : casos) {
        int32_t pos = c.inicio;
        for (const auto& [palavra, depois] : c.passos) {
            EXPECT_EQ(getTxProx(QString::fromUtf8(c.texto), pos).toStdString(), palavra) << c.texto;
            EXPECT_EQ(pos, depois) << c.texto << " after " << palavra;
        }
    }
}

TEST_F(Fala, CommandWordsWithNothingHighlighted)
{
    rotulos({false, true});
    struct Caso {
        const char* palavra;
        int modo;
        int32_t pilha;
        QStringList chamadas;
        std::pair<int, int> destaque;
    };
    const Caso casos[] = {
        {"OK", 1, 0, {}, {3, 0}},
        {"run", 1, 0, {}, {3, 0}},
        {"next", 1, 0, {"avancar"}, {3, 0}},
        {"Avancar", 1, 0, {"avancar"}, {3, 0}},
        {"PROXIMO", 1, 0, {"avancar"}, {3, 0}},
        // on a screen reached by a jump the first link is followed instead
        {"NEXT", 2, 0, {"ativa 3 2"}, {3, 2}},
        {"RECUAR", 1, 0, {"voltar"}, {3, 0}},
        {"BACK", 2, 2, {"retornar"}, {3, 0}},
        // those that end the lesson once heard again (the first hearing only asks)
        {"QUIT", 1, 0, {"abandonar"}, {3, 0}},
        {"fim", 1, 0, {"abandonar"}, {3, 0}},
        {"LINK", 1, 0, {"destaca 3 2 0"}, {3, 2}},
        {"ESC", 1, 0, {}, {3, 0}},
        {"SALTAR", 1, 0, {}, {3, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        m.nIndiceLinkFala = 0;
        m.nTipoLinkFala = 3;
        m.nModoNavegacao = uint8_t(c.modo);
        m.nPilhaLinks = c.pilha;
        chamadas.clear();
        if (acoesComandosFala().encerra(QString::fromLatin1(c.palavra)))
            diz(QString::fromLatin1(c.palavra));
        diz(QString::fromLatin1(c.palavra));
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(destaque(), c.destaque);
    }
}

TEST_F(Fala, CommandWordsWithAnObjectHighlighted)
{
    rotulos({true, false, true});
    struct Caso {
        const char* palavra;
        QStringList chamadas;
        std::pair<int, int> destaque;
    };
    const Caso casos[] = {
        {"OK", {"ativa 3 3"}, {3, 3}},
        {"RUN", {"ativa 3 3"}, {3, 3}},
        {"NEXT", {"destaca 3 1 0"}, {3, 1}},   // wraps within the labels
        {"RECUAR", {"destaca 3 1 0"}, {3, 1}},
        {"QUIT", {"abandonar"}, {3, 3}},
        {"LINK", {}, {3, 3}},
        {"ESC", {"desfaz"}, {3, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.palavra);
        m.nTipoLinkFala = 3;
        m.nIndiceLinkFala = 3;
        chamadas.clear();
        if (acoesComandosFala().encerra(QString::fromLatin1(c.palavra)))
            diz(QString::fromLatin1(c.palavra));
        diz(QString::fromLatin1(c.palavra));
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(destaque(), c.destaque);
    }
}

TEST_F(Fala, NothingIsObeyedWithoutVoiceNavigationOrWithoutAProperty)
{
    rotulos({true});
    m.objProjetoAtual->navega_speech = 0;
    for (const char* w : {"NEXT", "LINK", "QUIT", "BACK"})
        diz(QString::fromLatin1(w));
    m.objProjetoAtual->navega_speech = 1;
    diz(QStringLiteral("NEXT"), false);
    EXPECT_TRUE(chamadas.isEmpty()) << chamadas.join(", ").toStdString();
    EXPECT_EQ(destaque(), std::make_pair(3, 0));
}

TEST_F(Fala, ACommandIsObeyedOnlyClearOfTheOtherReadingsAndOneThatEndsTheLessonFurtherClear)
{
    // The recogniser's lead of the command over the best reading that says something else:
    // below the lead every command needs nothing is done; a command that ends the lesson
    // needs a wider one (each case of those comes after a first hearing that asked for it
    // again). A recogniser that does not weigh its readings is obeyed.
    struct Caso {
        const char* palavra;
        std::optional<int> margem;
        QStringList chamadas;
    };
    const int c = speech::kMargemComando;
    const int s = speech::kMargemSair;
    ASSERT_GT(c, 0);
    ASSERT_GT(s, c);
    const Caso casos[] = {
        {"NEXT", std::nullopt, {"avancar"}},
        {"NEXT", 0, {}},
        {"AVANCAR", c - 1, {}},
        {"PROXIMO", c, {"avancar"}},
        {"RECUAR", c - 1, {}},
        {"BACK", c, {"voltar"}},
        {"QUIT", std::nullopt, {"abandonar"}},
        {"QUIT", c, {}},
        {"QUIT", s - 1, {}},
        {"QUIT", s, {"abandonar"}},
        {"fim", s - 1, {}},
        {"FIM", s, {"abandonar"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.palavra << " " << k.margem.value_or(-1));
        if (acoesComandosFala().encerra(QString::fromLatin1(k.palavra)))
            diz(QStringLiteral("QUIT"));
        chamadas.clear();
        speech::Reconhecimento r;
        r.texto = QString::fromLatin1(k.palavra).toLower();
        r.valor = QString::fromLatin1(k.palavra);
        r.margem = k.margem;
        ouvido.contexto->diz(r);
        EXPECT_EQ(chamadas, k.chamadas);
    }
}

TEST_F(Fala, ACommandThatEndsTheLessonEndsItOnlyWhenHeardAgainInTime)
{
    // The fixture's grammar has no phrase of the confirming command: the command that ends
    // the lesson heard again confirms it.
    // Each case from a quiet window: what is heard in turn (a command, a command heard not
    // clear of the other readings, words outside the grammar with no property), the clock
    // moving on or the request's timer running out in between; then what the window did and
    // whether the request to say it again is still shown.
    rotulos({false, true});
    const int64_t t = ConfirmacaoSaida::kTempoConfirmaSaida;
    const CasoSaida casos[] = {
        {"once: only asked", {{"QUIT"}}, {}, true},
        {"twice: ends", {{"QUIT"}, {"QUIT", 1200}}, {"abandonar"}, false},
        {"the other command of the same action confirms", {{"fim"}, {"QUIT", 800}}, {"abandonar"}, false},
        {"at the end of the time still", {{"FIM"}, {"FIM", t}}, {"abandonar"}, false},
        {"too late: asked again", {{"QUIT"}, {"QUIT", t + 1}}, {}, true},
        {"timer ran out: asked again", {{"QUIT"}, {nullptr}, {"QUIT", 100}}, {}, true},
        {"timer ran out: withdrawn", {{"QUIT"}, {nullptr}}, {}, false},
        {"another command between: obeyed, and asked again",
         {{"QUIT"}, {"NEXT", 100}, {"QUIT", 100}}, {"avancar"}, true},
        {"another command withdraws", {{"QUIT"}, {"LINK", 100}}, {"destaca 3 2 0"}, false},
        {"an outside word between: asked again", {{"QUIT"}, {"abandonaram", 100, 5000, false}, {"QUIT", 100}}, {}, true},
        {"a command not heard clear between: asked again",
         {{"QUIT"}, {"NEXT", 100, 0}, {"QUIT", 100}}, {}, true},
        {"the second not heard clear: nothing", {{"QUIT"}, {"QUIT", 100, speech::kMargemSair - 1}}, {}, false},
    };
    for (const CasoSaida& c : casos) {
        SCOPED_TRACE(c.nome);
        retiraDestaque();
        diz(QStringLiteral("ESC")); // a quiet window: no request pending
        chamadas.clear();
        ouveEmOrdem(c.passos);
        EXPECT_EQ(chamadas, c.chamadas);
        const QLabel* pedido = fala->pedidoSaida();
        ASSERT_NE(pedido, nullptr);
        EXPECT_EQ(!pedido->isHidden(), c.pedidoVisivel);
        if (c.pedidoVisivel) {
            EXPECT_TRUE(pedido->text().contains(QStringLiteral("encerrar a lição"))) << pedido->text().toStdString();
            EXPECT_TRUE(pedido->text().contains(QStringLiteral("quit"))) << pedido->text().toStdString();
            EXPECT_TRUE(fala->timerPedidoSaida()->isRunning());
        }
    }
}

TEST_F(Fala, WithAConfirmingCommandInTheGrammarOnlyItEndsTheLessonAfterARequest)
{
    // The grammar has a phrase of the confirming command: a command that ends the lesson
    // asks for it, and only it, heard in time, ends the lesson (without also activating the
    // object highlighted). Each case from a window with object 2 highlighted and no request
    // waiting; then what the window did and whether the request is still shown.
    usaGramatica("<P VALSTR=\"QUIT\">abandonar</P><P VALSTR=\"OK\">confirmar</P><P VALSTR=\"RUN\">executar</P>");
    ASSERT_NE(ouvido.contexto, nullptr);
    rotulos({false, true});
    const int64_t t = ConfirmacaoSaida::kTempoConfirmaSaida;
    const CasoSaida casos[] = {
        {"the command again: asked again, not ended", {{"QUIT"}, {"QUIT", 1200}}, {}, true},
        {"the other command that ends the lesson: asked again", {{"QUIT"}, {"FIM", 800}}, {}, true},
        {"confirmed: ends, and activates nothing", {{"QUIT"}, {"OK", 1200}}, {"abandonar"}, false},
        {"confirmed in another letter case", {{"fim"}, {"ok", 300}}, {"abandonar"}, false},
        {"asked again, then confirmed", {{"QUIT"}, {"FIM", 800}, {"OK", 800}}, {"abandonar"}, false},
        {"confirmed at the end of the time", {{"QUIT"}, {"OK", t}}, {"abandonar"}, false},
        {"confirmed too late: it does its own thing", {{"QUIT"}, {"OK", t + 1}}, {"ativa 3 2"}, false},
        {"timer ran out: it does its own thing", {{"QUIT"}, {nullptr}, {"OK", 100}}, {"ativa 3 2"}, false},
        {"a command of the same action does not confirm", {{"QUIT"}, {"RUN", 100}}, {"ativa 3 2"}, false},
        {"the confirmation not heard clear: withdrawn",
         {{"QUIT"}, {"OK", 100, speech::kMargemComando - 1}}, {}, false},
        {"an outside word between: withdrawn",
         {{"QUIT"}, {"confirmaram", 100, 5000, false}, {"OK", 100}}, {"ativa 3 2"}, false},
        {"the confirming command alone does its own thing", {{"OK"}}, {"ativa 3 2"}, false},
    };
    for (const CasoSaida& c : casos) {
        SCOPED_TRACE(c.nome);
        diz(QStringLiteral("ESC")); // no request waiting
        m.nTipoLinkFala = 3;
        m.nIndiceLinkFala = 2;
        chamadas.clear();
        ouveEmOrdem(c.passos);
        EXPECT_EQ(chamadas, c.chamadas);
        const QLabel* pedido = fala->pedidoSaida();
        EXPECT_EQ(pedido && !pedido->isHidden(), c.pedidoVisivel);
        if (c.pedidoVisivel) {
            EXPECT_EQ(pedido->text(), QStringLiteral("Para encerrar a lição, diga \u201Cconfirmar\u201D."));
            EXPECT_TRUE(fala->timerPedidoSaida()->isRunning());
        }
    }
}

TEST_F(Fala, TheRequestAsksForTheGrammarsConfirmingPhraseOrElseForTheCommandAgain)
{
    // The confirming command's phrase as the grammar writes it (its value in any letter
    // case); a grammar without one keeps the command said again as the confirmation.
    struct Caso {
        const char* frases;
        const char* pedido;
        bool encerraComAMesma; // the command heard again ends the lesson
    };
    const Caso casos[] = {
        {"<P VALSTR=\"QUIT\">abandonar</P><P VALSTR=\"OK\">confirmar</P>", "diga \u201Cconfirmar\u201D.", false},
        {"<P VALSTR=\"QUIT\">abandonar</P><P VALSTR=\"ok\">sim confirmo</P><P VALSTR=\"OK\">pode</P>",
         "diga \u201Csim confirmo\u201D.", false},
        {"<P VALSTR=\"QUIT\">abandonar</P><P VALSTR=\"RUN\">executar</P>", "diga \u201Cquit\u201D outra vez.", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.frases);
        usaGramatica(c.frases);
        ASSERT_NE(ouvido.contexto, nullptr);
        retiraDestaque();
        chamadas.clear();
        diz(QStringLiteral("QUIT"));
        ASSERT_NE(fala->pedidoSaida(), nullptr);
        EXPECT_EQ(fala->pedidoSaida()->text(), QStringLiteral("Para encerrar a lição, ") + QString::fromUtf8(c.pedido));
        agora += 1000;
        diz(QStringLiteral("QUIT"));
        EXPECT_EQ(chamadas, c.encerraComAMesma ? QStringList{"abandonar"} : QStringList{});
    }
}

TEST_F(Fala, SearchesCycleThroughTheKindsOnlyFromTheOnlyLinkedObjectOfAKind)
{
    rotulos({true, false, true});
    animacoes({false, true});
    imagensEfeito({true});
    filmes({false, false});
    struct Caso {
        const char* nome;
        std::pair<int, int> de;
        bool frente;
        std::pair<int, int> para;
    };
    const Caso casos[] = {
        {"forward from label 3: the own kind wraps first", {3, 3}, true, {3, 1}},
        {"from the only linked animation to the picture with effects", {14, 2}, true, {2, 1}},
        {"films have no link: on to labels", {2, 1}, true, {3, 1}},
        {"backward from label 1 wraps to label 3", {3, 1}, false, {3, 3}},
        {"backward from the picture to the animation", {2, 1}, false, {14, 2}},
        {"a LINK after a screen change starts at the first label", {3, 0}, true, {3, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.nTipoLinkFala = uint8_t(c.de.first);
        m.nIndiceLinkFala = int16_t(c.de.second);
        if (c.frente)
            procuraProxLink(m);
        else
            procuraAntLink(m);
        EXPECT_EQ(destaque(), c.para);
    }
}

TEST_F(Fala, TheOnlyLinkedObjectHighlightedFindsNothingAndTheNextNextAdvances)
{
    animacoes({true});
    m.nTipoLinkFala = 14;
    m.nIndiceLinkFala = 1;
    diz(QStringLiteral("NEXT"));
    EXPECT_EQ(destaque(), std::make_pair(14, 0));
    EXPECT_TRUE(chamadas.isEmpty()) << "the object keeps its highlighted look";
    diz(QStringLiteral("NEXT"));
    EXPECT_EQ(chamadas, QStringList{"avancar"});
    // On a screen reached by a jump the animation is activated through its own click.
    chamadas.clear();
    m.nModoNavegacao = 2;
    diz(QStringLiteral("NEXT"));
    EXPECT_EQ(chamadas, QStringList{"ativa 14 1"});
    // Empty collections: nothing found, nothing called.
    m.atual.colAnimas->cls();
    chamadas.clear();
    m.nTipoLinkFala = 3;
    m.nIndiceLinkFala = 0;
    diz(QStringLiteral("NEXT"));
    diz(QStringLiteral("LINK"));
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_EQ(destaque(), std::make_pair(3, 0));
}

TEST_F(Fala, ReadAlongMarksTheWordsSaidAndTriesAlternatesInOrder)
{
    controls::TextoRico& caixa = texto(QStringLiteral("O gato, comeu o rato."));
    fala->leituraAcompanhada(503, 1);
    EXPECT_EQ(ouvido.pedidos, (QStringList{"desativa", "ditado O gato comeu o rato"}));
    EXPECT_EQ(destaque(), std::make_pair(0, 1));
    EXPECT_EQ(fala->sPalavraEsperada, "O");
    EXPECT_EQ(marcados(caixa), 0);
    EXPECT_EQ(chamadas, QStringList{"desfaz"});

    le(QStringLiteral("o"));
    EXPECT_EQ(marcados(caixa), 2);
    le(QStringLiteral("GATO"));
    EXPECT_EQ(marcados(caixa), 7) << "through the comma, not the space after it";
    // A first word that does not match marks nothing; an alternate whose words match does,
    // and the ones after it are not tried.
    le(QStringLiteral("rato comeu"), {QStringLiteral("o mato"), QStringLiteral("comeu o"), QStringLiteral("comeu")});
    EXPECT_EQ(marcados(caixa), 16);
    EXPECT_EQ(fala->sPalavraEsperada, "rato");
    // The words of the command grammar and the screen's objects are left alone.
    EXPECT_EQ(chamadas, QStringList{"desfaz"});
}

TEST_F(Fala, TheRecogniserListensForTheWordExpectedAndTheFewAfterIt)
{
    texto(QStringLiteral("Um dois, três quatro cinco seis sete oito."));
    fala->leituraAcompanhada(503, 1);
    EXPECT_EQ(ouvido.pedidos, (QStringList{"desativa", "ditado Um dois três quatro cinco seis"}));
    ouvido.pedidos.clear();
    le(QStringLiteral("um dois"));
    EXPECT_EQ(ouvido.pedidos, QStringList{"ditado três quatro cinco seis sete oito"});
    // A phrase that matches nothing leaves the grammar as it is.
    le(QStringLiteral("cinco"));
    EXPECT_EQ(ouvido.pedidos.size(), 1);
    // A word skipped by the object function moves it too.
    fala->leituraAcompanhada(505, 1);
    EXPECT_EQ(ouvido.pedidos.last(), "ditado quatro cinco seis sete oito");
    le(QStringLiteral("quatro cinco seis sete"));
    EXPECT_EQ(ouvido.pedidos.last(), "ditado oito");
}

TEST_F(Fala, ReadAlongEndsAtTheLastWordAndSwitchesBackToVoiceNavigation)
{
    controls::TextoRico& caixa = texto(QStringLiteral("O gato, comeu."));
    fala->leituraAcompanhada(503, 1);
    le(QStringLiteral("O"));
    // The last word, said alone after the one before it, still counts.
    le(QStringLiteral("gato"));
    EXPECT_EQ(fala->nPosLeitura, 0);
    EXPECT_EQ(destaque(), std::make_pair(0, 1)) << "read-along waits for the last word";
    ouvido.pedidos.clear();
    chamadas.clear();
    le(QStringLiteral("comeu"));
    EXPECT_EQ(marcados(caixa), 14);
    EXPECT_EQ(destaque(), std::make_pair(3, 0));
    EXPECT_EQ(chamadas, QStringList{"desfaz"});
    EXPECT_EQ(ouvido.pedidos, (QStringList{"desativa", "comandos"}));
    EXPECT_TRUE(fala->objGramatica());
    // The command words are obeyed again.
    chamadas.clear();
    diz(QStringLiteral("NEXT"));
    EXPECT_EQ(chamadas, QStringList{"avancar"});
}

TEST_F(Fala, ReadAlongOfAOneWordTextAndTheLastTwoWordsInOnePhrase)
{
    m.objProjetoAtual->navega_speech = 0;
    controls::TextoRico& caixa = texto(QStringLiteral("Bom"));
    fala->leituraAcompanhada(503, 1);
    EXPECT_EQ(fala->nPosLeitura, 0);
    ouvido.pedidos.clear();
    le(QStringLiteral("bom"));
    EXPECT_EQ(marcados(caixa), 3);
    // Without voice navigation the recogniser falls silent and the marks stay.
    EXPECT_EQ(ouvido.pedidos, QStringList{"desativa"});
    EXPECT_EQ(destaque(), std::make_pair(0, 1));

    caixa.setPlainText(QStringLiteral("O gato, comeu."));
    fala->leituraAcompanhada(503, 1);
    le(QStringLiteral("o gato comeu"));
    EXPECT_EQ(marcados(caixa), 14);
    EXPECT_TRUE(fala->sPalavraEsperada.isEmpty());
}

TEST_F(Fala, SkippingAWordAndGoingBackToVoiceNavigationByFunction)
{
    controls::TextoRico& caixa = texto(QStringLiteral("O gato, comeu o rato."));
    fala->leituraAcompanhada(503, 1);
    fala->leituraAcompanhada(505, 1);
    EXPECT_EQ(marcados(caixa), 2);
    EXPECT_EQ(fala->sPalavraEsperada, "gato");
    ouvido.pedidos.clear();
    chamadas.clear();
    fala->leituraAcompanhada(504, 0);
    EXPECT_EQ(destaque(), std::make_pair(3, 0));
    EXPECT_EQ(chamadas, QStringList{"desfaz"});
    EXPECT_EQ(ouvido.pedidos, (QStringList{"desativa", "comandos"}));
    // After a screen change read-along's results, without a property, are ignored.
    m.nTipoLinkFala = 3;
    chamadas.clear();
    le(QStringLiteral("comeu"));
    EXPECT_TRUE(chamadas.isEmpty());
    // 505 outside read-along does nothing.
    fala->leituraAcompanhada(505, 1);
    EXPECT_EQ(marcados(caixa), 2);
}

TEST_F(Fala, WithoutTheGrammarFileTheVoiceStillSpeaks)
{
    Ouvido outro;
    FabricaFala f = fabrica(pasta.filePath("nenhum.xml"));
    bool pediuReconhecedor = false;
    f.criaReconhecedor = [&] {
        pediuReconhecedor = true;
        return std::make_unique<Ouvido::Fake>(outro);
    };
    FalaJanela semGramatica(*janela, m, std::move(f));
    semGramatica.geraSpeech(true);
    EXPECT_FALSE(pediuReconhecedor);
    EXPECT_EQ(semGramatica.RecoContext(), nullptr);
    semGramatica.fala(QStringLiteral("Olá"));
    EXPECT_EQ(falas, QStringList{"Olá"});
    // And without a recogniser the window keeps its voice and hears nothing.
    FabricaFala g = fabrica(pasta.filePath("comandos.xml"));
    g.criaReconhecedor = [] { return std::unique_ptr<speech::Reconhecedor>(); };
    FalaJanela surda(*janela, m, std::move(g));
    surda.geraSpeech(true);
    EXPECT_FALSE(surda.objGramatica());
    ASSERT_NE(surda.objVoz(), nullptr);
}

TEST_F(Fala, OnlyTheWindowOfTheCurrentLevelActsOnAWord)
{
    // Every window's context hears the word; a window under a child screen's leaves the
    // shared highlight to the current one, so that one word moves it once.
    rotulos({true, true});
    m.nNivelAtual = 1;
    diz(QStringLiteral("LINK"));
    EXPECT_EQ(destaque(), std::make_pair(3, 0));
    m.nNivelAtual = 0;
    diz(QStringLiteral("LINK"));
    EXPECT_EQ(destaque(), std::make_pair(3, 1));
}


namespace {

// Read-along with the real recogniser: the text is said by the voice of the speech tests
// and its audio goes through the engine, as the microphone's would.
struct LeituraOuvida : Fala {
    std::unique_ptr<speech::MotorSphinx> motor;
    FalaSintetizada falado;

    void SetUp() override
    {
        criaMotorDeTeste(motor);
        if (!IsSkipped() && !HasFatalFailure())
            Fala::SetUp();
    }
    std::unique_ptr<speech::Reconhecedor> novoReconhecedor() override { return motor->novoContexto(); }

    // Each phrase said once the words before it have been heard, as a reader goes on
    // after the text marks what was read; the word expected after each one ("|" between).
    std::string leEmVozAlta(const QStringList& frases)
    {
        QStringList esperadas;
        for (const QString& frase : frases) {
            const QString antes = fala->sPalavraEsperada;
            const int32_t posicao = fala->nPosLeitura;
            alimentaComoCaptura(*motor, falado(frase));
            // A phrase not heard leaves the position where it was: the wait ends without it.
            const bool ouvida = QTest::qWaitFor(
                [&] { return fala->sPalavraEsperada != antes || fala->nPosLeitura != posicao; }, 20000);
            esperadas << (ouvida ? fala->sPalavraEsperada : QStringLiteral("<%1 not heard>").arg(frase));
        }
        return esperadas.join(QLatin1Char('|')).toStdString();
    }
};

} // namespace

TEST_F(LeituraOuvida, TheTextSpokenIsFollowedToItsEndInPhrasesOrWordByWord)
{
    const QString conteudo = QStringLiteral("O gato comeu o rato. A casa de pedra é bonita, e o rato e a casa.");
    controls::TextoRico& caixa = texto(conteudo);
    fala->leituraAcompanhada(503, 1);
    // A phrase in one breath, then the next one word by word, then the last in one breath:
    // after each, the word that follows it is expected.
    EXPECT_EQ(leEmVozAlta({QStringLiteral("O gato comeu o rato."), QStringLiteral("A"), QStringLiteral("casa"),
                           QStringLiteral("de"), QStringLiteral("pedra"), QStringLiteral("é"),
                           QStringLiteral("bonita,"), QStringLiteral("e o rato e a casa.")}),
              "A|casa|de|pedra|é|bonita|e|");
    EXPECT_EQ(marcados(caixa), conteudo.size());
    EXPECT_EQ(fala->nPosLeitura, 0);
    EXPECT_EQ(destaque(), std::make_pair(3, 0)) << "read-along ended and voice navigation is back";
}

TEST_F(LeituraOuvida, ALinkIsFollowedByVoiceThoughTheLearnerPausesBeforeEachWord)
{
    // The player's grammar; the second label has a link. "link" highlights it and
    // "executar" activates it, each word said after seconds of quiet with the microphone
    // open, as learners speak to the player one after the other. A word not heard clearly is
    // not obeyed (the learner says it again); none does anything else.
    rotulos({false, true});
    fala = std::make_unique<FalaJanela>(*janela, m, fabrica(QStringLiteral(TROVO_SOURCE_DIR "/src/app/comandos.xml")));
    fala->geraSpeech(true);
    const auto diz = [&](const char* palavra, const Locutor& l) {
        QSignalSpy decodificado(motor.get(), &speech::MotorSphinx::audioDecodificado);
        alimentaComoCaptura(*motor, falado(QString::fromUtf8(palavra), l));
        EXPECT_TRUE(decodificado.wait(60000));
        QCoreApplication::processEvents();
    };
    const Locutor locutores[] = {
        {QStringLiteral("pt-br+f4"), 130, 50, 0, 2.0}, {QStringLiteral("pt-br+f4"), 130, 50, 0, 6.0},
        {QStringLiteral("pt-br+m1"), 130, 50, 0, 3.0}, {QStringLiteral("pt-br+f1"), 175, 50, 0, 3.0},
        {QStringLiteral("pt-br+m4"), 175, 50, 0, 3.0}, {QStringLiteral("pt-br+f3"), 150, 50, 0, 3.0},
        {QStringLiteral("pt-br+m7"), 150, 50, 0, 3.0}, {QStringLiteral("pt-br+f5"), 175, 50, 0, 3.0},
        {QStringLiteral("pt-br+m2"), 175, 50, 0, 3.0},
    };
    int seguidos = 0;
    for (const Locutor& l : locutores) {
        retiraDestaque();
        chamadas.clear();
        diz("link", l);
        const bool destacou = chamadas == QStringList{"destaca 3 2 0"};
        EXPECT_TRUE(destacou || chamadas.isEmpty()) << descricao(l) << ": " << chamadas.join(", ").toStdString();
        if (!destacou)
            continue;
        diz("executar", l);
        const bool ativou = chamadas == QStringList{"destaca 3 2 0", "ativa 3 2"};
        EXPECT_TRUE(ativou || chamadas.size() == 1) << descricao(l) << ": " << chamadas.join(", ").toStdString();
        seguidos += ativou;
        if (!ativou)
            std::printf("  %s: the link was highlighted, not followed\n", descricao(l).c_str());
    }
    std::printf("links followed by voice: %d of %zu speakers\n", seguidos, std::size(locutores));
    EXPECT_GE(seguidos * 3, int(std::size(locutores)));
}

namespace {

// What the window obeys of one text said to the command grammar, with the real recogniser:
// the commands of its recognitions that pass the window's test of a clear reading.
QStringList obedecidos(speech::MotorSphinx& motor, speech::Reconhecedor& contexto, const QByteArray& audio)
{
    QStringList comandos;
    const auto c = QObject::connect(&contexto, &speech::Reconhecedor::reconhecido, [&](const speech::Reconhecimento& r) {
        if (const std::optional<QString> palavra = comandoOuvido(r))
            comandos << *palavra;
    });
    QSignalSpy decodificado(&motor, &speech::MotorSphinx::audioDecodificado);
    alimentaComoCaptura(motor, audio);
    EXPECT_TRUE(decodificado.wait(60000));
    QObject::disconnect(c);
    return comandos;
}

} // namespace

TEST(ComandosOuvidos, ACommandIsNeverTakenForAnotherAndAWordOutsideTheGrammarNeverEndsTheLesson)
{
    std::unique_ptr<speech::MotorSphinx> motor;
    criaMotorDeTeste(motor);
    if (testing::Test::IsSkipped() || testing::Test::HasFatalFailure())
        return;
    FalaSintetizada falado;
    auto contexto = motor->novoContexto();
    ASSERT_TRUE(contexto->carregaComandos(QStringLiteral(TROVO_SOURCE_DIR "/src/app/comandos.xml"), acoesComandosFala()));
    // "avançar" said fast by a deep voice, which the recogniser finds nearer "abandonar":
    // it must not end the lesson.
    const QStringList rapido = obedecidos(*motor, *contexto, falado(QStringLiteral("avançar"), {QStringLiteral("pt-br+m2"), 210, 50, 0}));
    EXPECT_FALSE(rapido.contains(QStringLiteral("QUIT")));
    // The voices in which everyday words once moved the lesson, and voices, speeds and
    // pitches the recogniser was not tuned on; each word said once.
    const Locutor locutores[] = {
        {QStringLiteral("pt-br+m4"), 130, 50, 0}, {QStringLiteral("pt-br+m1"), 130, 50, 0},
        {QStringLiteral("pt-br+f4"), 210, 50, 0}, {QStringLiteral("pt-br+m6"), 175, 75, 0},
        {QStringLiteral("pt-br+klatt"), 175, 50, 20}, {QStringLiteral("pt-br+m8"), 175, 25, 0},
    };
    const std::pair<const char*, const char*> comandos[] = {
        {"confirmar", "OK"}, {"executar", "RUN"}, {"adiante", "NEXT"}, {"avançar", "AVANCAR"},
        {"próximo", "PROXIMO"}, {"recuar", "RECUAR"}, {"voltar", "BACK"}, {"abandonar", "QUIT"},
        {"encerrar", "FIM"}, {"link", "LINK"}, {"cancelar", "ESC"},
    };
    // Everyday words, none of them among the recogniser's own.
    const char* const fora[] = {"borracha", "cansado", "doente", "jornal", "janela", "amarelo", "girafa", "bicicleta", "tambor"};
    int ditos = 0, certos = 0, foraDitos = 0, foraObedecidos = 0;
    for (const Locutor& l : locutores) {
        for (const auto& [dito, valor] : comandos) {
            const QStringList ouvidos = obedecidos(*motor, *contexto, falado(QString::fromUtf8(dito), l));
            ++ditos;
            certos += ouvidos == QStringList{QString::fromLatin1(valor)};
            for (const QString& o : ouvidos)
                EXPECT_EQ(o, valor) << descricao(l) << ": " << dito << " was obeyed as " << o.toStdString();
        }
        for (const char* w : fora) {
            const QStringList ouvidos = obedecidos(*motor, *contexto, falado(QString::fromUtf8(w), l));
            ++foraDitos;
            foraObedecidos += !ouvidos.isEmpty();
            if (!ouvidos.isEmpty())
                std::printf("  %s: %s was obeyed as %s\n", descricao(l).c_str(), w, qPrintable(ouvidos.join(' ')));
            EXPECT_FALSE(ouvidos.contains(QStringLiteral("QUIT")) || ouvidos.contains(QStringLiteral("FIM")))
                << descricao(l) << ": " << w << " ended the lesson";
        }
    }
    std::printf("obeyed %d of %d command words, each as itself; %d of %d words outside the grammar acted\n", certos,
                ditos, foraObedecidos, foraDitos);
    // Rejecting what it is not sure of (every command weighed against its verb's forms, and
    // required to cover its speech), the recogniser still obeys a third of the commands at
    // the first try; a word outside the grammar never acts.
    EXPECT_GE(certos * 3, ditos);
    EXPECT_EQ(foraObedecidos, 0);
}

namespace {

// Read-along of whole texts by speakers the recogniser was not tuned on: each text read in
// phrases, then word by word. Before each phrase the text's marks are brought up to its
// first word (a phrase not heard is skipped with the object function, as a teacher would),
// so that each phrase is heard on its own; a phrase counts as heard when the marks reach its
// last word.
struct LeituraRetida : LeituraOuvida {
    int frasesDitas = 0, frasesOuvidas = 0, palavrasDitas = 0, palavrasOuvidas = 0;

    // The characters up to the end of each word of a text of words and single spaces.
    static std::vector<int> finsDasPalavras(const QString& texto)
    {
        std::vector<int> fins;
        for (int i = 0; i < texto.size(); ++i)
            if (i + 1 == texto.size() || texto.at(i + 1) == QLatin1Char(' '))
                fins.push_back(i + 1);
        return fins;
    }

    void le(const QString& texto, const QList<QStringList>& frases, const Locutor& l, bool umaAUma)
    {
        controls::TextoRico& caixa = *janela->Texto[1];
        caixa.setPlainText(texto);
        fala->leituraAcompanhada(503, 1);
        const std::vector<int> fins = finsDasPalavras(texto);
        size_t inicio = 0;
        for (const QStringList& frase : frases) {
            for (size_t k = 0; k < fins.size() && inicio > 0 && marcados(caixa) < fins[inicio - 1]; ++k)
                fala->leituraAcompanhada(505, 1);
            const size_t fim = inicio + size_t(frase.size());
            QSignalSpy decodificado(motor.get(), &speech::MotorSphinx::audioDecodificado);
            alimentaComoCaptura(*motor, falado(frase.join(QLatin1Char(' ')), l));
            EXPECT_TRUE(decodificado.wait(60000));
            QCoreApplication::processEvents();
            const bool ouvida = marcados(caixa) >= fins[fim - 1];
            (umaAUma ? palavrasDitas : frasesDitas) += 1;
            (umaAUma ? palavrasOuvidas : frasesOuvidas) += ouvida;
            if (!ouvida)
                std::printf("  %s: \"%s\" not heard\n", descricao(l).c_str(), qPrintable(frase.join(' ')));
            inicio = fim;
        }
    }
};

} // namespace

TEST_F(LeituraRetida, TextsReadInPhrasesOrWordByWordAreFollowedToTheirEnd)
{
    texto(QString());
    struct Texto {
        const char* frases[4];
    };
    const Texto textos[] = {
        {{"Ontem minha irmã", "levou o cachorro velho", "para passear", "na praça"}},
        {{"A professora contou", "uma história", "sobre a escola nova", "da cidade pequena"}},
    };
    const Locutor locutores[] = {
        {QStringLiteral("pt-br+f4"), 130, 50, 0}, {QStringLiteral("pt-br+m6"), 175, 75, 0},
        {QStringLiteral("pt-br+klatt"), 175, 50, 20}, {QStringLiteral("pt-br+m1"), 210, 50, 0},
        {QStringLiteral("pt-br+f1"), 175, 25, 0},
    };
    for (const Locutor& l : locutores) {
        for (const Texto& t : textos) {
            QList<QStringList> frases, palavras;
            for (const char* f : t.frases) {
                frases << QString::fromUtf8(f).split(QLatin1Char(' '));
                for (const QString& w : frases.last())
                    palavras << QStringList{w};
            }
            QStringList todas;
            for (const QStringList& f : frases)
                todas += f;
            const QString texto = todas.join(QLatin1Char(' '));
            le(texto, frases, l, false);
            le(texto, palavras, l, true);
        }
    }
    std::printf("heard %d of %d phrases and %d of %d words read one at a time\n", frasesOuvidas, frasesDitas,
                palavrasOuvidas, palavrasDitas);
    EXPECT_GE(frasesOuvidas * 100, frasesDitas * 80);
    EXPECT_GE(palavrasOuvidas * 100, palavrasDitas * 80);
}
