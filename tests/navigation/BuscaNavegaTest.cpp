// The keyword search from the demo's search box (on its last screen, "fim") and the
// results window: the jumps, next, previous, origin and OK, and the link stack after each.
#include "DemoNavegacao.h"

#include "model/Buscas.h"
#include "model/Tela.h"
#include "navigation/Navega.h"
#include "navigation/Navegacao.h"
#include "support/LayoutJanela.h"
#include "navigation/basBuscas.h"
#include "platform/controls/TextoRico.h"
#include "platform/forms/MousePointer.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using Pilha = std::vector<QString>;

// Types the word in box 1 of the window and presses Enter in it, as the user does.
void procura(Demo& d, const QString& palavra)
{
    QLineEdit* caixa = d.janela().busca[1];
    caixa->setFocus();
    caixa->setText(palavra);
    QTest::keyClick(caixa, Qt::Key_Return);
}

// The first hits of a word with the options of box 1 over the project's reachable screens,
// as the search finds them.
std::vector<QString> achados(Demo& d, const QString& palavra, int quantos)
{
    BuscaTelas b(*d.p.objBdProjeto, d.p.mapa);
    b.montaListaTelas(d.p.modelo.objProjetoAtual->codigo);
    b.carregaOpcoes(OpcoesBusca::de(*d.p.modelo.atual.colBuscas->Item(1)), palavra);
    b.setIndiceBusca(1);
    std::vector<QString> r;
    while (static_cast<int>(r.size()) < quantos && b.buscaProxima()) {
        r.push_back(b.getTelaEncontrada());
        b.avancaIndiceBusca();
    }
    return r;
}

// Saves a grab of a widget under the build folder, for anyone to look at.
void fotografa(QWidget& w, const QString& nome)
{
    const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
    QDir().mkpath(pasta);
    EXPECT_TRUE(w.grab().toImage().save(pasta + "/" + nome));
}

// How many times the dialogs were asked with this text.
long vezes(const Demo& d, const QString& texto)
{
    return std::count_if(d.dialogs.asked().begin(), d.dialogs.asked().end(),
                         [&](const forms::Question& q) { return q.text == texto; });
}

// The demo on its last screen, whose box 1 searches titles and labels.
struct DemoBusca : Demo {
    DemoBusca()
    {
        avancaAte("fim");
        EXPECT_EQ(tela(), "fim");
    }
};

Navega& navega(forms::ModalForm& f)
{
    return dynamic_cast<Navega&>(f);
}

// The results window as its user sees it: every control inside, none over another, every
// caption whole.
TEST(BuscaNavega, TheResultsWindowHoldsItsControlsAsShown)
{
    DemoBusca d;
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& n = navega(f);
        const QStringList problemas = problemasLayout(n);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join("\n").toStdString();
        fotografa(n, "navegacao.png");
        n.ok->click();
    });
    procura(d, "a");
    EXPECT_FALSE(d.dialogs.pending());
}

TEST(BuscaNavega, NextPreviousAndOkCollapseTheHitsIntoOneLinkStep)
{
    DemoBusca d;
    fotografa(d.janela(), "busca-caixa.png");
    const std::vector<QString> h = achados(d, "a", 3);
    ASSERT_EQ(h.size(), 3u);
    std::vector<QString> titulos;
    Pilha depoisDoRecuo;
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& n = navega(f);
        // The first hit: shown and on the stack, one link deep.
        EXPECT_EQ(n.nLinkAtual, 1);
        EXPECT_EQ(n.nIndexAtual, 1);
        EXPECT_EQ(d.tela(), h[0]);
        EXPECT_EQ(d.pilha(), (Pilha{h[0]}));
        EXPECT_EQ(n.windowTitle(), "Tela: " + h[0]);
        EXPECT_EQ(n.busca->text(), "a");
        EXPECT_FALSE(n.anterior->isEnabled());
        EXPECT_EQ(d.p.modelo.nModoNavegacao, 2);
        n.anterior->click(); // no previous hit yet
        EXPECT_EQ(d.pilha(), (Pilha{h[0]}));
        n.proximo->click();
        n.proximo->click();
        EXPECT_EQ(d.tela(), h[2]);
        EXPECT_EQ(d.pilha(), (Pilha{h[0], h[1], h[2]}));
        EXPECT_TRUE(n.anterior->isEnabled());
        n.anterior->click();
        EXPECT_EQ(d.tela(), h[1]);
        EXPECT_EQ(n.windowTitle(), "Tela: " + h[1]);
        EXPECT_TRUE(n.txConteudo->isVisibleTo(&n));
        fotografa(d.janela(), "busca-tela.png");
        fotografa(n, "busca-navegacao.png");
        depoisDoRecuo = d.pilha();
        n.ok->click();
    });
    procura(d, "a");
    EXPECT_EQ(depoisDoRecuo, (Pilha{h[0], h[1]}));
    // OK: the screen shown stands one link away from the screen the search began on.
    EXPECT_EQ(d.tela(), h[1]);
    EXPECT_EQ(d.pilha(), (Pilha{h[1]}));
    EXPECT_TRUE(d.janela().lDefHiper);
    d.clica(d.janela().mnuretornar);
    EXPECT_EQ(d.tela(), "fim");
}

TEST(BuscaNavega, OriginFromALessonScreenReturnsThroughTheOriginMenu)
{
    DemoBusca d;
    const std::vector<QString> h = achados(d, "a", 2);
    ASSERT_EQ(h.size(), 2u);
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& n = navega(f);
        n.proximo->click();
        EXPECT_EQ(d.pilha(), (Pilha{h[0], h[1]}));
        n.origem->click();
    });
    procura(d, "a");
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(d.p.modelo.nPilhaLinks, 0);
    EXPECT_EQ(d.p.modelo.nModoNavegacao, 1);
}

TEST(BuscaNavega, OriginInsideALinkChainReloadsTheScreenTheSearchBeganOn)
{
    Demo d;
    LinkTela(*d.p.nav, d.janela(), "cores");
    LinkTela(*d.p.nav, d.janela(), "fim");
    ASSERT_EQ(d.tela(), "fim");
    const std::vector<QString> h = achados(d, "a", 1);
    ASSERT_EQ(h.size(), 1u);
    int32_t nLink = 0;
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& n = navega(f);
        nLink = n.nLinkAtual;
        EXPECT_EQ(d.pilha(), (Pilha{"cores", "fim", h[0]}));
        n.origem->click();
    });
    procura(d, "a");
    EXPECT_EQ(nLink, 3);
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(d.pilha(), (Pilha{"cores", "fim"}));
    EXPECT_TRUE(d.janela().lDefHiper);
}

TEST(BuscaNavega, NoHitNoJumpAndTheLastHitStopsTheNextStep)
{
    DemoBusca d;
    d.dialogs.answer(0);
    procura(d, "palavra que não existe");
    EXPECT_EQ(vezes(d, kMsgNaoEncontrado), 1);
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(d.p.modelo.nPilhaLinks, 0);

    // A word found on one screen only: the next step finds nothing and stays.
    ASSERT_EQ(achados(d, "Bem-vindo", 2), (std::vector<QString>{"abertura"}));
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& n = navega(f);
        EXPECT_EQ(n.campo->text(), "Objeto rótulo");
        EXPECT_EQ(n.txConteudo->textCursor().selectedText(), "Bem-vindo");
        d.dialogs.answer(0);
        n.proximo->click();
        EXPECT_EQ(vezes(d, kMsgNaoEncontrado), 2);
        EXPECT_EQ(d.tela(), "abertura");
        EXPECT_EQ(d.pilha(), (Pilha{"abertura"}));
        EXPECT_FALSE(n.anterior->isEnabled());
        n.proximo->click(); // past the end: nothing more
        EXPECT_EQ(vezes(d, kMsgNaoEncontrado), 2);
        n.origem->click();
    });
    procura(d, "Bem-vindo");
    ASSERT_EQ(d.tela(), "fim");

    // The first hit is the last screen of the list: the next step does nothing.
    ASSERT_EQ(achados(d, "Procure uma tela", 2), (std::vector<QString>{"fim"}));
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& n = navega(f);
        n.proximo->click();
        EXPECT_EQ(vezes(d, kMsgNaoEncontrado), 2);
        EXPECT_EQ(d.pilha(), (Pilha{"fim"}));
        n.ok->click();
    });
    procura(d, "Procure uma tela");
    EXPECT_EQ(d.pilha(), (Pilha{"fim"}));
}

TEST(BuscaNavega, ARefusedJumpOpensNoWindowAndLeavesTheMode)
{
    DemoBusca d;
    d.p.modelo.objTelaAtual->avalia_hiperlink = 1;
    d.p.nav->servicos.testaExerciciosTela = [](controle&, vb::Value&) { return -1.0; };
    const uint8_t modo = d.p.modelo.nModoNavegacao;
    const size_t perguntas = d.dialogs.asked().size();
    procura(d, "a");
    EXPECT_EQ(d.dialogs.asked().size(), perguntas);
    EXPECT_EQ(d.tela(), "fim");
    EXPECT_EQ(d.p.modelo.nPilhaLinks, 0);
    EXPECT_EQ(d.p.modelo.nModoNavegacao, modo);
}

TEST(BuscaNavega, EnterInAnEmptyBoxDoesNothingAndFunction400SearchesWithBox1)
{
    DemoBusca d;
    const size_t perguntas = d.dialogs.asked().size();
    procura(d, "");
    EXPECT_EQ(d.dialogs.asked().size(), perguntas);
    EXPECT_EQ(d.tela(), "fim");
    // The command word searches whatever the box holds (here: empty, the first screen
    // with a title).
    const std::vector<QString> h = achados(d, "", 1);
    ASSERT_EQ(h.size(), 1u);
    d.dialogs.answer([&](forms::ModalForm& f) { navega(f).ok->click(); });
    d.janela().servicos().executaComando(d.janela(), "cmd_busca");
    EXPECT_EQ(d.tela(), h[0]);
    EXPECT_EQ(d.pilha(), (Pilha{h[0]}));
}

// The results window shows the word where it was found in a long document, not the
// document's start.
TEST(BuscaNavega, TheResultsWindowShowsTheWordFoundDownALongDocument)
{
    DemoBusca d;
    QString texto;
    for (int i = 1; i <= 200; ++i)
        texto += QStringLiteral("Linha %1 do texto.\n").arg(i);
    auto doc = std::make_shared<QTextDocument>();
    doc->setPlainText(texto + "Aqui está o tesouro.");
    AchadoBusca a;
    a.tela = "fim";
    a.palavra = "tesouro";
    a.campo = "Objeto texto";
    a.documento = "longo.txt";
    a.formato = 2;
    a.lido = doc;
    Navega n(*d.p.nav, *d.p.busca);
    n.mostra(a);
    d.dialogs.answer([&](forms::ModalForm& f) {
        Navega& j = navega(f);
        controls::TextoRico& caixa = *j.txConteudo;
        EXPECT_EQ(caixa.textCursor().selectedText(), "tesouro");
        EXPECT_GT(caixa.verticalScrollBar()->value(), 0);
        EXPECT_TRUE(caixa.viewport()->rect().contains(caixa.cursorRect()));
        fotografa(j, "busca-documento.png");
        j.ok->click();
    });
    d.dialogs.showModal(n);
    EXPECT_FALSE(d.dialogs.pending());
}

// Counts the paints of a widget, and those made under the busy pointer.
class Pinturas : public QObject {
public:
    explicit Pinturas(QWidget& w) { w.installEventFilter(this); }
    int total = 0;
    int ocupado = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++total;
            ocupado += forms::mousePointer() == forms::MousePointer::Hourglass;
        }
        return false;
    }
};

// While the search reads the lesson, the window repaints under the busy pointer; the
// user's input and the timers wait for its end.
TEST(BuscaNavega, TheWindowRepaintsUnderTheBusyPointerWhileTheSearchReads)
{
    DemoBusca d;
    QWidget& corpo = *d.janela().picCorpo;
    Pinturas pinturas(corpo);
    bool temporizador = false;
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&] { temporizador = true; });
    t.start(1);
    BuscaTelas b(*d.p.objBdProjeto, d.p.mapa);
    corpo.update();
    b.montaListaTelas(d.p.modelo.objProjetoAtual->codigo);
    EXPECT_GE(pinturas.total, 1);
    b.carregaOpcoes(OpcoesBusca::de(*d.p.modelo.atual.colBuscas->Item(1)), "palavra que não existe");
    b.setIndiceBusca(1);
    corpo.update();
    EXPECT_FALSE(b.buscaProxima());
    EXPECT_GE(pinturas.ocupado, 1);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    EXPECT_FALSE(temporizador);
    EXPECT_TRUE(QTest::qWaitFor([&] { return temporizador; }, 5000));
}

} // namespace
