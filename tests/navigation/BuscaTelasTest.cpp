// The project's reachable screens and the keyword search over them, on a project whose
// HTML texts link to each other in a cycle and to ".LTTROVO" screens.
#include "model/Buscas.h"
#include "navigation/basBuscas.h"
#include "platform/controls/RtfWriter.h"
#include "platform/controls/LeituraTexto.h"
#include "support/ProjetoFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using Lista = std::vector<QString>;

void escreve(const QString& pasta, const QString& nome, const QByteArray& conteudo)
{
    QFile f(QDir(pasta).filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QByteArray pagina(const QStringList& alvos)
{
    QByteArray html = "<html><body>";
    for (const QString& a : alvos)
        html += "<p><a href=\"" + a.toUtf8() + "\">ir <b>" + a.toUtf8() + "</b></a></p>";
    return html + "</body></html>";
}

vb::Value data(int ano, int mes, int dia)
{
    return vb::Value::date(double(QDate(1899, 12, 30).daysTo(QDate(ano, mes, dia))));
}

// Lesson "P": screens a, b. Screen a links by objects to b, c and a blank target; b's text
// page pag1.htm links to two spellings of screen tela05, to the page pag2.html (which
// links back to pag1.htm) and to a web page; c, reached only by a link, has a page that
// links to screen d. The player's folder is the current folder while a test runs.
class BuscaTelasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pastaAntes = QDir::currentPath();
        QDir::setCurrent(f.folder());
        f.addLessonScreen("P", "a", 1);
        f.addLessonScreen("P", "b", 2);
        f.addScreen("a", {{"titulo", "Introdução"}, {"autor", "Ana"}, {"data", data(2020, 3, 5)}});
        f.addScreen("b", {{"titulo", "xABCy"}, {"assunto", "AÇÃO"}});
        f.addScreen("c", {{"titulo", "Terceira"}});
        f.addScreen("tela05", {{"titulo", "Quinta"}});
        f.addScreen("d", {{"materia", "Geografia"}});
        f.addPayload("objlink", "a", 1, 1, {{"link", "c"}, {"linkretorno", vb::Value::byte(0)}});
        f.addPayload("objlink", "a", 1, 2, {{"link", "b"}, {"linkretorno", vb::Value::byte(1)}});
        f.addPayload("objlink", "a", 1, 3, {{"link", "   "}, {"linkretorno", vb::Value::byte(0)}});
        f.addPayload("objlink", "a", 1, 4, {{"link", vb::Value::null()}});
        f.addPayload("objtexto", "b", 18, 1, {{"Texto", "pag1.htm"}});
        f.addPayload("objtexto", "c", 18, 1, {{"Texto", "pag3.HTML"}});
        f.addPayload("objtexto", "c", 18, 2, {{"Texto", "falta.htm"}});
        escreve(f.folder(), "pag1.htm",
                pagina({"dir/tela05.LTTROVO", "pag2.html", "HTTP://web/x.htm", "TELA0.5.lttrovo/", ".LTTROVO"}));
        escreve(f.folder(), "pag2.html", pagina({"pag1.htm", "tela05.LTTROVO/"}));
        escreve(f.folder(), "pag3.HTML", pagina({"..\\telas\\d.LTTROVO"}));
        bd = f.openProject();
    }
    void TearDown() override { QDir::setCurrent(pastaAntes); }

    ProjetoFixture f;
    std::unique_ptr<db::Database> bd;
    paths::PathMapper mapa{f.folder()};
    QString pastaAntes;
};

TEST_F(BuscaTelasTest, TheListClosesOverObjectLinksAndPageLinksEachCodeOnce)
{
    // a, b from the lesson; c by a link object of a; tela05 and TELA05 (another letter case
    // is another code) from b's pages; d from the page of c, itself reached by a link.
    EXPECT_EQ(listaTelasAlcancaveis(*bd, mapa, "P"), (Lista{"a", "b", "c", "tela05", "TELA05", "d"}));
    EXPECT_TRUE(listaTelasAlcancaveis(*bd, mapa, "outro").empty());
    // A project code holding a quote is only a value.
    EXPECT_TRUE(listaTelasAlcancaveis(*bd, mapa, "P' or '1'='1").empty());
}

TEST_F(BuscaTelasTest, ObjectLinksLeaveOutBlanksAndOnRequestReturnLinks)
{
    EXPECT_EQ(ligacoesObjetos(*bd, "a", false), (Lista{"b", "c"}));
    EXPECT_EQ(ligacoesObjetos(*bd, "a", true), (Lista{"c"}));
}

TEST_F(BuscaTelasTest, EachPageIsReadOncePerReaderAndTheCycleEnds)
{
    LeitorLigacoes leitor(*bd, mapa);
    bool textos = false;
    // pag1 -> pag2 -> pag1: both read once; every screen link in document order.
    EXPECT_EQ(leitor.telasDosTextos("b", &textos), (Lista{"tela05", "TELA05", "tela05"}));
    EXPECT_TRUE(textos);
    // The same page named again: already read by this reader.
    bd.reset();
    f.addPayload("objtexto", "d", 18, 1, {{"Texto", "PAG2.html"}});
    f.addPayload("objtexto", "d", 18, 2, {{"Texto", "pag1.htm"}});
    bd = f.openProject();
    LeitorLigacoes outro(*bd, mapa);
    outro.telasDosTextos("b");
    // PAG2.html is pag2.html under another spelling: the same file, walked already.
    EXPECT_TRUE(outro.telasDosTextos("d").empty());
    EXPECT_TRUE(outro.telasDosTextos("a", &textos).empty());
    EXPECT_FALSE(textos);
}

struct CasoCampo {
    const char* nome;
    QString palavra;
    OpcoesBusca opcoes;
    QString tela;  // "" = no hit
    QString campo;
    QString texto;
};

OpcoesBusca so(bool OpcoesBusca::*campo)
{
    OpcoesBusca o;
    o.*campo = true;
    o.navegacao = true;
    return o;
}

TEST_F(BuscaTelasTest, FieldTestsFindTheFirstListedScreenWithTheWord)
{
    OpcoesBusca tudo;
    tudo.codigo = tudo.titulo = tudo.autor = tudo.data = tudo.materia = tudo.assunto = tudo.alvo = true;
    tudo.navegacao = true;
    const CasoCampo casos[] = {
        {"containment in upper case", "abc", so(&OpcoesBusca::titulo), "b", "Título", "xABCy"},
        {"accents count", "acao", so(&OpcoesBusca::assunto), "", "", ""},
        {"the accented word as typed", "ação", so(&OpcoesBusca::assunto), "b", "Assunto", "AÇÃO"},
        {"an empty word: the first non-empty field", "", so(&OpcoesBusca::titulo), "a", "Título", "Introdução"},
        {"a date equals the screen's date", "5/3/2020", so(&OpcoesBusca::data), "a", "Data", "05/03/2020"},
        {"a word that is no date", "2020", so(&OpcoesBusca::data), "", "", ""},
        {"the subject caption", "GEO", so(&OpcoesBusca::materia), "d", "Disciplina", "Geografia"},
        {"the code", "LA0", so(&OpcoesBusca::codigo), "tela05", "Código", "tela05"},
        {"fields in their order", "a", tudo, "a", "Código", "a"},
        {"a field that is off", "Ana", so(&OpcoesBusca::titulo), "", "", ""},
    };
    for (const CasoCampo& c : casos) {
        SCOPED_TRACE(c.nome);
        BuscaTelas busca(*bd, mapa);
        busca.captions.materia = "Disciplina";
        std::vector<AchadoBusca> mostrados;
        busca.mostraAchado = [&](const AchadoBusca& a) { mostrados.push_back(a); };
        busca.montaListaTelas("P");
        busca.setIndiceBusca(1);
        busca.carregaOpcoes(c.opcoes, c.palavra);
        EXPECT_EQ(busca.buscaProxima(), !c.tela.isEmpty());
        EXPECT_EQ(busca.getTelaEncontrada(), c.tela);
        if (c.tela.isEmpty()) {
            EXPECT_TRUE(mostrados.empty());
            EXPECT_EQ(busca.getIndiceBusca(), busca.getNumTelas() + 1);
            continue;
        }
        ASSERT_EQ(mostrados.size(), 1u);
        EXPECT_EQ(mostrados[0].tela, c.tela);
        EXPECT_EQ(mostrados[0].palavra, c.palavra);
        EXPECT_EQ(mostrados[0].campo, c.campo);
        EXPECT_EQ(mostrados[0].texto, c.texto);
    }
}

TEST_F(BuscaTelasTest, LabelsAndDocumentsOfTheScreensOwnTexts)
{
    f.addPayload("objtexto", "c", 3, 1, {{"Texto", "um rio"}});
    f.addPayload("objtexto", "c", 3, 2, {{"Texto", "outro RIO"}});
    f.addPayload("objtexto", "tela05", 18, 1, {{"Texto", "sumido.rtf"}});
    f.addPayload("objtexto", "tela05", 18, 2, {{"Texto", "lido.txt"}});
    f.addPayload("objtexto", "tela05", 18, 3, {{"Texto", "notas.xyz"}});
    f.addPayload("objtexto", "d", 18, 1, {{"Texto", "mapa.rtf"}});
    escreve(f.folder(), "lido.txt", "Nada aqui");
    escreve(f.folder(), "notas.xyz", "O mapa do tesouro"); // read after a plain text
    QTextDocument doc;
    doc.setPlainText("Um mapa antigo");
    escreve(f.folder(), "mapa.rtf", controls::escreveRtf(doc));
    bd.reset();
    bd = f.openProject();

    BuscaTelas busca(*bd, mapa);
    std::vector<AchadoBusca> mostrados;
    busca.mostraAchado = [&](const AchadoBusca& a) { mostrados.push_back(a); };
    busca.montaListaTelas("P");

    OpcoesBusca rotulos = so(&OpcoesBusca::rotulos);
    busca.setIndiceBusca(1);
    busca.carregaOpcoes(rotulos, "rio");
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "c");
    EXPECT_EQ(mostrados.back().campo, "Objeto rótulo");
    EXPECT_EQ(mostrados.back().texto, "um rio"); // the forward search stops at the first label
    // The re-test shows the last matching label and moves nothing.
    busca.buscaAnterior("c");
    EXPECT_EQ(mostrados.back().texto, "outro RIO");
    EXPECT_EQ(busca.getIndiceBusca(), 3);

    // Documents: a missing file and a file of unknown ending (even after a plain text) never
    // match; an RTF one does.
    busca.setIndiceBusca(1);
    busca.carregaOpcoes(so(&OpcoesBusca::textos), "MAPA");
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "d");
    EXPECT_EQ(mostrados.back().campo, "Objeto texto");
    EXPECT_EQ(mostrados.back().formato, 5);
    EXPECT_TRUE(mostrados.back().documento.endsWith("mapa.rtf"));

    // Without the results window nothing is shown.
    mostrados.clear();
    OpcoesBusca sem = so(&OpcoesBusca::textos);
    sem.navegacao = false;
    busca.setIndiceBusca(1);
    busca.carregaOpcoes(sem, "mapa");
    EXPECT_TRUE(busca.buscaProxima());
    EXPECT_TRUE(mostrados.empty());
}

TEST_F(BuscaTelasTest, TheForwardSearchNeverWrapsAndThePositionMovesBack)
{
    BuscaTelas busca(*bd, mapa);
    busca.montaListaTelas("P");
    OpcoesBusca o = so(&OpcoesBusca::titulo);
    busca.carregaOpcoes(o, "r"); // "Introdução", "Terceira"
    busca.setIndiceBusca(1);
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "a");
    busca.avancaIndiceBusca();
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "c");
    EXPECT_EQ(busca.getIndiceBusca(), 3);
    busca.avancaIndiceBusca();
    EXPECT_FALSE(busca.buscaProxima()); // "a" is not found again
    EXPECT_EQ(busca.getTelaEncontrada(), "");
    EXPECT_EQ(busca.getIndiceBusca(), 7);
    EXPECT_FALSE(busca.buscaProxima());

    // Back: clamped to the last position, then down to the screen's entry.
    busca.posicionaIndiceBusca("c");
    EXPECT_EQ(busca.getIndiceBusca(), 3);
    busca.posicionaIndiceBusca("d"); // d lies above: not found going down
    EXPECT_EQ(busca.getIndiceBusca(), 3);
    busca.setIndiceBusca(9);
    busca.posicionaIndiceBusca("nenhuma");
    EXPECT_EQ(busca.getIndiceBusca(), 6);
}

// A page linked under several spellings of its name (letter case, a symbolic link to it)
// is one file: a search reads it once, from the list's build to its last step, and so
// does the list the exercise register is built from.
TEST_F(BuscaTelasTest, EachFileIsReadOncePerSearchWhateverSpellingNamesIt)
{
    escreve(f.folder(), "mapa.htm",
            "<html><body><p>O tesouro</p>" + pagina({"MAPA.HTM", "Mapa.Htm", "atalho.htm", "d.LTTROVO"}).mid(12));
    ASSERT_TRUE(QFile::link(QDir(f.folder()).filePath("mapa.htm"), QDir(f.folder()).filePath("atalho.htm")));
    f.addPayload("objtexto", "a", 18, 1, {{"Texto", "mapa.htm"}});
    f.addPayload("objtexto", "tela05", 18, 1, {{"Texto", "MAPA.htm"}});
    bd.reset();
    bd = f.openProject();

    DocumentosLidos lidos;
    const Lista lista = listaTelasAlcancaveis(*bd, mapa, "P", &lidos);
    EXPECT_EQ(lista, (Lista{"a", "b", "c", "d", "tela05", "TELA05"}));
    // mapa.htm, pag1.htm, pag2.html, pag3.HTML (falta.htm is not there).
    EXPECT_EQ(lidos.leituras(), 4);

    BuscaTelas busca(*bd, mapa);
    std::vector<AchadoBusca> mostrados;
    busca.mostraAchado = [&](const AchadoBusca& a) { mostrados.push_back(a); };
    busca.montaListaTelas("P");
    busca.setIndiceBusca(1);
    busca.carregaOpcoes(so(&OpcoesBusca::textos), "tesouro");
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "a");
    busca.avancaIndiceBusca();
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "tela05");
    busca.buscaAnterior("a");
    EXPECT_EQ(busca.leituras(), 4);
    // Each hit hands the document as read, for the results window to show.
    ASSERT_EQ(mostrados.size(), 3u);
    for (const AchadoBusca& a : mostrados) {
        ASSERT_NE(a.lido, nullptr);
        EXPECT_EQ(a.lido.get(), mostrados[0].lido.get());
        EXPECT_TRUE(a.lido->toPlainText().contains("O tesouro"));
    }
    // A new search reads anew.
    busca.montaListaTelas("P");
    EXPECT_EQ(busca.leituras(), 4);
    busca.encerra();
    EXPECT_EQ(busca.leituras(), 0);
}

// A page that names itself under hundreds of spellings (letter case) is walked once: its
// screen link counts once, and the work does not grow with the square of the spellings.
TEST_F(BuscaTelasTest, APageNamedUnderManySpellingsIsWalkedOnce)
{
    const QString nome = QStringLiteral("paginaxyz.htm");
    QStringList alvos;
    for (int bits = 0; bits < 512; ++bits) {
        QString grafia = nome;
        for (int i = 0; i < 9; ++i)
            if (bits & (1 << i))
                grafia[i] = grafia[i].toUpper();
        alvos << grafia;
    }
    alvos << "d.LTTROVO";
    escreve(f.folder(), nome, pagina(alvos));
    f.addPayload("objtexto", "a", 18, 1, {{"Texto", "PAGINAXYZ.HTM"}});
    bd.reset();
    bd = f.openProject();

    DocumentosLidos lidos;
    LeitorLigacoes leitor(*bd, mapa, &lidos);
    EXPECT_EQ(leitor.telasDosTextos("a"), (Lista{"d"}));
    EXPECT_EQ(lidos.leituras(), 1);
}

// The pages one list follows stay within its bounds of names and bytes, whatever the
// lesson: past them no page is read, and the screens found so far stay listed. Between
// the pages read the windows get their turn.
TEST_F(BuscaTelasTest, TheListFollowsPagesWithinItsBoundsAndLetsTheWindowsRepaint)
{
    // Screen a's text starts a chain c1 -> c2 -> c3, each page linking one screen.
    escreve(f.folder(), "c1.htm", pagina({"s1.LTTROVO", "c2.htm"}));
    escreve(f.folder(), "c2.htm", pagina({"s2.LTTROVO", "c3.htm"}));
    escreve(f.folder(), "c3.htm", pagina({"s3.LTTROVO"}));
    f.addPayload("objtexto", "a", 18, 1, {{"Texto", "c1.htm"}});
    bd.reset();
    bd = f.openProject();
    const qint64 doisPrimeiros = QFileInfo(QDir(f.folder()).filePath("c1.htm")).size()
                                 + QFileInfo(QDir(f.folder()).filePath("c2.htm")).size();

    const struct {
        const char* nome;
        LimitesPaginas limites;
        Lista lista;
    } casos[] = {
        {"the bounds of a lesson", {}, {"a", "b", "c", "s1", "s2", "s3", "tela05", "TELA05", "d"}},
        {"two page names", {2, LimitesPaginas{}.bytes}, {"a", "b", "c", "s1", "s2"}},
        {"the bytes of two pages", {LimitesPaginas{}.nomes, doisPrimeiros}, {"a", "b", "c", "s1", "s2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        DocumentosLidos lidos;
        EXPECT_EQ(listaTelasAlcancaveis(*bd, mapa, "P", &lidos, {}, c.limites), c.lista);
    }

    // Each page is read after a turn of the windows that came after the page before.
    DocumentosLidos lidos;
    std::vector<int> vistos;
    listaTelasAlcancaveis(*bd, mapa, "P", &lidos, [&] { vistos.push_back(lidos.leituras()); });
    ASSERT_EQ(lidos.leituras(), 6); // c1, c2, c3, pag1, pag2, pag3
    for (int lidas = 0; lidas < lidos.leituras(); ++lidas)
        EXPECT_NE(std::find(vistos.begin(), vistos.end(), lidas), vistos.end()) << "before page " << lidas + 1;
}

// No document is read beyond the size a text may have: a larger one counts as one that
// cannot be read, in the search and in the list's build; one of exactly that size is read.
TEST_F(BuscaTelasTest, ADocumentLargerThanATextMayBeIsNotRead)
{
    const auto documento = [&](const QString& nome, const QByteArray& inicio, qint64 tamanho) {
        QFile arq(QDir(f.folder()).filePath(nome));
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write(inicio);
        ASSERT_TRUE(arq.resize(tamanho)); // the rest are zero bytes
    };
    documento("limite.txt", "um mapa", controls::kBytesTextoMaximos);
    documento("enorme.txt", "outro mapa", controls::kBytesTextoMaximos + 1);
    documento("enorme.htm", "<a href='d.LTTROVO'>mapa</a>", controls::kBytesTextoMaximos + 1);
    f.addPayload("objtexto", "a", 18, 1, {{"Texto", "enorme.txt"}});
    f.addPayload("objtexto", "a", 18, 2, {{"Texto", "enorme.htm"}});
    f.addPayload("objtexto", "tela05", 18, 1, {{"Texto", "limite.txt"}});
    bd.reset();
    bd = f.openProject();

    // d stays in the list only through the page of c.
    EXPECT_EQ(listaTelasAlcancaveis(*bd, mapa, "P"), (Lista{"a", "b", "c", "tela05", "TELA05", "d"}));
    BuscaTelas busca(*bd, mapa);
    busca.montaListaTelas("P");
    busca.setIndiceBusca(1);
    busca.carregaOpcoes(so(&OpcoesBusca::textos), "mapa");
    ASSERT_TRUE(busca.buscaProxima());
    EXPECT_EQ(busca.getTelaEncontrada(), "tela05");
    EXPECT_EQ(busca.getIndiceBusca(), 4);
}

} // namespace
