// The screen list "Lista de telas" on the demo lesson: the sequence, the chain the user is
// in, the links listed under a clicked screen, and the jumps with the chain rebuilt.
#include "DemoNavegacao.h"

#include "evaluation/ContextoRegistro.h"
#include "model/Modelo.h"
#include "navigation/Navegacao.h"
#include "navigation/frmVerTela.h"
#include "platform/db/Database.h"
#include "support/CliqueDuplo.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Pilha = std::vector<QString>;

QString seis(int n)
{
    return QStringLiteral("T%1").arg(n, 6, 10, QLatin1Char('0'));
}

void escreve(const QString& pasta, const QString& nome, const QByteArray& html)
{
    QFile f(QDir(pasta).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(html);
}

// Links of the demo's screen "figuras": link objects (a blank one, one to a missing screen,
// a return link) and two text objects naming one HTML page, which links on to a second
// page that links back.
void ligacoesFiguras(const QString& pasta)
{
    auto bd = db::Database::open(QDir(pasta).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
    const auto link = [&](int indice, const QString& alvo, int retorno) {
        bd->insertRow("objlink", {{"tela", "figuras"}, {"tipoobj", vb::Value::byte(3)}, {"indice", int32_t(90 + indice)},
                                  {"link", alvo}, {"linkretorno", vb::Value::byte(uint8_t(retorno))}});
    };
    link(1, "   ", 0);
    link(2, "naoexiste", 0);
    link(3, "efeitos", 0);
    link(4, "fim", 1);
    for (int i : {1, 2})
        bd->insertRow("objtexto", {{"tela", "figuras"}, {"tipoobj", vb::Value::byte(18)}, {"indice", int32_t(90 + i)},
                                   {"Texto", "lista.htm"}});
    bd->close();
    escreve(pasta, "lista.htm",
            "<html><body><a href=\"dir\\animacao.LTTROVO\">a</a> <a href=\"HTTP://x/y.htm\">w</a> "
            "<a href=\"outra.htm\">o</a></body></html>");
    escreve(pasta, "outra.htm",
            "<html><body><a href=\"lista.htm\">l</a> <a href=\"formas.LTTROVO/\">f</a></body></html>");
}

std::vector<QString> filhos(const QTreeWidgetItem* item)
{
    std::vector<QString> r;
    for (int i = 0; i < item->childCount(); ++i)
        r.push_back(frmVerTela::chave(item->child(i)));
    return r;
}

TEST(ListaTelas, TheSequenceWithTheShownScreenSelected)
{
    Demo d;
    const QStringList telas = telasDemo();
    frmVerTela lista(*d.p.nav);
    ASSERT_EQ(lista.trPasta->topLevelItemCount(), telas.size());
    for (int i = 0; i < telas.size(); ++i) {
        const QTreeWidgetItem* no = lista.trPasta->topLevelItem(i);
        EXPECT_EQ(frmVerTela::chave(no), seis(i + 1) + telas[i]);
        EXPECT_EQ(frmVerTela::tag(no), "N" + telas[i]);
    }
    EXPECT_EQ(lista.trPasta->topLevelItem(1)->text(0), "cores-As cores");
    EXPECT_EQ(lista.trPasta->currentItem(), lista.trPasta->topLevelItem(0));
    EXPECT_EQ(lista.windowTitle(), "Lista de telas");
}

TEST(ListaTelas, TheChainHangsUnderItsSequenceScreenAndGivesWayToRealLinks)
{
    Demo d;
    LinkTela(*d.p.nav, d.janela(), "cores");
    LinkTela(*d.p.nav, d.janela(), "formas");
    frmVerTela lista(*d.p.nav);
    QTreeWidgetItem* inicio = lista.no(seis(1) + "abertura");
    ASSERT_TRUE(inicio);
    EXPECT_EQ(frmVerTela::tag(inicio), "Sabertura");
    QTreeWidgetItem* cores = lista.no(seis(1) + "abertura/0001cores");
    QTreeWidgetItem* formas = lista.no(seis(1) + "abertura/0001cores/0001formas");
    ASSERT_TRUE(cores && formas);
    EXPECT_EQ(frmVerTela::tag(cores), "Scores");
    EXPECT_EQ(lista.trPasta->currentItem(), formas);

    // A click on the chain's first node lists its real links instead.
    lista.trPasta_NodeClick(cores);
    EXPECT_EQ(frmVerTela::tag(cores), "Ncores");
    ASSERT_EQ(filhos(cores), (Pilha{seis(1) + "abertura/0001cores/0001formas"}));
    EXPECT_EQ(frmVerTela::tag(cores->child(0)), "Nformas");
    // Listed once: a second click lists nothing more.
    lista.trPasta_NodeClick(cores);
    EXPECT_EQ(cores->childCount(), 1);
}

TEST(ListaTelas, AMissingChainScreenIsPassedOverAndAMissingStartShowsNoChain)
{
    Demo d;
    EstadoModelo& m = d.p.modelo;
    m.vetPilhaLinks = {QString(), "cores", "sumida", "formas"};
    m.nPilhaLinks = 3;
    d.janela().setTag("abertura");
    {
        frmVerTela lista(*d.p.nav);
        QTreeWidgetItem* formas = lista.no(seis(1) + "abertura/0001cores/0001formas");
        ASSERT_TRUE(formas);
        EXPECT_EQ(lista.trPasta->currentItem(), formas);
    }
    // The chain's start is no screen of the tree: the sequence alone, nothing selected.
    d.janela().setTag("sumida");
    frmVerTela lista(*d.p.nav);
    EXPECT_EQ(lista.trPasta->topLevelItemCount(), telasDemo().size());
    EXPECT_EQ(lista.no(seis(1) + "abertura/0001cores"), nullptr);
    EXPECT_EQ(lista.trPasta->currentItem(), nullptr);
}

TEST(ListaTelas, LinksOfObjectsAndPagesCountInOneRunningNumber)
{
    Demo d(ligacoesFiguras);
    frmVerTela lista(*d.p.nav);
    QTreeWidgetItem* figuras = lista.no(seis(4) + "figuras");
    ASSERT_TRUE(figuras);
    lista.trPasta_NodeClick(figuras);
    // The blank link adds nothing; the missing screen counts (2) without a node; the return
    // link is left out; the page is read once though two texts name it; the web page is not
    // followed; the second page's screen link comes last.
    const QString k = seis(4) + "figuras/";
    EXPECT_EQ(filhos(figuras), (Pilha{k + "0001efeitos", k + "0003animacao", k + "0004formas"}));
}

TEST(ListaTelas, OkJumpsWithTheChainRebuiltFromTheSequence)
{
    Demo d;
    d.dialogs.answer([](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        QTreeWidgetItem* cores = lista.no(seis(2) + "cores");
        lista.trPasta_NodeClick(cores);
        lista.trPasta->setCurrentItem(cores->child(0));
        lista.btnSel->click();
    });
    d.clica(d.janela().mnulista);
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(d.pilha(), (Pilha{"formas"}));
    EXPECT_EQ(d.p.modelo.nTelaAtual, 2);
    EXPECT_EQ(d.p.modelo.nModoNavegacao, 2);
    EXPECT_EQ(d.janela().Tag(), "cores");
    // The return leads to the sequence screen the chain starts from.
    d.clica(d.janela().mnuretornar);
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(d.p.modelo.nPilhaLinks, 0);
}

TEST(ListaTelas, OkOnASequenceScreenEmptiesTheChainAndNothingSelectedMovesNowhere)
{
    Demo d;
    LinkTela(*d.p.nav, d.janela(), "cores");
    d.dialogs.answer([](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        lista.trPasta->setCurrentItem(nullptr);
        lista.btnSel->click();
    });
    d.clica(d.janela().mnulista);
    EXPECT_EQ(d.tela(), "cores");
    EXPECT_EQ(d.pilha(), (Pilha{"cores"}));

    d.dialogs.answer([](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        lista.trPasta->setCurrentItem(lista.no(seis(3) + "formas"));
        lista.btnSel->click();
    });
    d.clica(d.janela().mnulista);
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(d.p.modelo.nPilhaLinks, 0);
    EXPECT_EQ(d.p.modelo.nTelaAtual, 3);
    EXPECT_EQ(d.p.modelo.nModoNavegacao, 1);
    d.avanca();
    EXPECT_EQ(d.tela(), "figuras");
}

TEST(ListaTelas, TheClearingBeforeTheJumpComparesTheSoundWithTheScreenChosen)
{
    Demo d;
    // The opening screen cuts its sound on leaving unless the next screen has a sound of its
    // own; "figuras" has one, while a stale next screen ("cores") has none.
    d.p.modelo.objTelaAtual->cortar_som = 1;
    d.p.modelo.objTelaAtual->som_fim = 0;
    d.p.modelo.sProximaTela = "cores";
    int paradas = 0;
    d.janela().servicos().paraSons = [&paradas] { ++paradas; };
    d.dialogs.answer([](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        lista.trPasta->setCurrentItem(lista.no(seis(4) + "figuras"));
        lista.btnSel->click();
    });
    d.clica(d.janela().mnulista);
    EXPECT_EQ(d.tela(), "figuras");
    EXPECT_EQ(paradas, 0);
}

TEST(ListaTelas, ADoubleClickOnAScreenJumpsThere)
{
    Demo d;
    d.dialogs.answer([](forms::ModalForm& f) {
        auto& lista = dynamic_cast<frmVerTela&>(f);
        QTreeWidgetItem* alvo = lista.no(seis(3) + "formas");
        const QString pasta = QStringLiteral(TROVO_BINARY_DIR) + "/screenshots";
        QDir().mkpath(pasta);
        EXPECT_TRUE(lista.grab().toImage().save(pasta + "/lista-telas.png"));
        const QPoint ponto = lista.trPasta->visualItemRect(alvo).center();
        teste::cliqueDuplo(lista.trPasta->viewport(), ponto);
    });
    d.clica(d.janela().mnulista);
    EXPECT_EQ(d.tela(), "formas");
    EXPECT_EQ(d.p.modelo.nTelaAtual, 3);
}

// A screen outside the lesson that only a link of the last screen reaches.
void telaLigadaFora(const QString& pasta)
{
    auto bd = db::Database::open(QDir(pasta).filePath(QStringLiteral("trovo.mdb")), db::OpenMode::ReadWrite);
    bd->insertRow("tela", {{"codigo", "extra"}, {"titulo", "Fora da lição"}});
    bd->insertRow("objlink", {{"tela", "fim"}, {"tipoobj", vb::Value::byte(3)}, {"indice", int32_t(99)},
                              {"link", "extra"}, {"linkretorno", vb::Value::byte(0)}});
    bd->close();
}

TEST(ListaTelas, TheExerciseRegisterCoversTheScreensReachedByLinks)
{
    Demo d(telaLigadaFora);
    ASSERT_TRUE(d.p.registroExe && d.p.registroExe->servicos.montaListaTelas);
    const std::vector<QString> telas = d.p.registroExe->servicos.montaListaTelas(d.p.modelo.objProjetoAtual->codigo);
    const QStringList licao = telasDemo();
    std::vector<QString> esperadas(licao.begin(), licao.end());
    esperadas.push_back("extra");
    EXPECT_EQ(telas, esperadas);
}

} // namespace
