// The linking exercise on the window: the pictures of each pair with their placeholders and
// picture files, the pair's lines, and the lines restored after the showing from the
// exercise register or drawn for a screen that shows its solution.
#include "ApresentacaoFixture.h"
#include "presentation/LinhasLiga.h"
#include "presentation/MostraExercicios.h"

#include "model/ExeTela.h"
#include "model/Liga.h"
#include "platform/forms/Tag.h"
#include "platform/paths/PathMapper.h"
#include "platform/vb/Colors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shows linking-exercise pairs on a window and checks the placed controls, the link lines and the
// state written back to the model. Each test builds its own fixture, with a fresh folder, project
// and answer register, and a download service that writes a local copy and logs the request. The
// tests work in a fixed order: par adds descriptors, mostraTodos runs the registered routine for
// each pair, and mostraLinhasLiga then draws the links between the controls already placed. Pairs
// count from 1, because element 0 of a control array holds the template.
struct Liga : Apresentacao {
    QTemporaryDir pasta;
    // Must stay declared after pasta: members are initialised in declaration order, and the mapper
    // is built from the folder's path.
    paths::PathMapper mapa{pasta.path()};
    QStringList baixados;

    Liga()
    {
        ctx.mapa = &mapa;
        modelo.objProjetoAtual = std::make_shared<LTprojeto>();
        modelo.objExeTelaAtual = std::make_shared<ExeTela>();
        registraMostraExercicios(ctx);
        // Downloads give a copy in the folder under the prefix and index.
        ctx.servicos.ObtemArquivoWeb = [this](const QString& nome, const QString& letra, const QString& codigo,
                                              const QString& prefixo, int16_t indice) {
            // Logging the arguments as one string lets a test check what was fetched, for which
            // side and pair, and in what order.
            baixados << QStringLiteral("%1 %2 [%3] %4 %5").arg(nome, letra, codigo, prefixo).arg(indice);
            const QString copia = pasta.filePath(prefixo + QString::number(indice) + nome.right(4));
            // The copy holds PNG data whatever its extension, so a downloaded .bmp or .001 shows
            // green only if it is read by its content.
            figura(copia, Qt::green);
            return copia;
        };
        // The drag-and-drop templates' placeholders, told apart by their size.
        janela->arrastar_imagem[0]->setPicture(QImage(64, 68, QImage::Format_RGB32));
        // Neither placeholder has the eye's 78 x 67 size, so a size check is enough to tell all
        // three pictures apart.
        janela->soltar_imagem[0]->setPicture(QImage(70, 67, QImage::Format_RGB32));
    }

    // The format is passed explicitly because names such as "semext" and "num.001" have no
    // extension from which Qt could choose one.
    static void figura(const QString& arquivo, Qt::GlobalColor cor, const char* formato = "PNG")
    {
        QImage f(5, 4, QImage::Format_RGB32);
        f.fill(cor);
        f.save(arquivo, formato);
    }

    // Adds the next pair in twips, at 15 to a pixel: each pair lies 1500 twips, or 100 pixels,
    // below the one before. Both sides share one index, taken from the count of first sides, so a
    // pair without its second side does not shift the numbers of later pairs.
    void par(const QString& arquivo1, const QString& arquivo2, bool comSegundo = true)
    {
        const int i = modelo.atual.colLiga1->Count() + 1;
        ColLiga1::Campos c1;
        c1.nIndice = i;
        c1.nX = 750;
        c1.nY = 750 + 1500 * (i - 1);
        c1.largura = 900;
        c1.altura = 600;
        c1.arquivo = arquivo1;
        c1.cor_linha = 0x00FF00;
        c1.espessura_linha = 2;
        c1.estilo_linha = 3;
        c1.borda = 1;
        modelo.atual.colLiga1->AddNew(c1);
        if (!comSegundo)
            return;
        ColLiga2::Campos c2;
        c2.nIndice = i;
        c2.nX = 6000;
        c2.nY = 750 + 1500 * (i - 1);
        // Only the first second side is 100 pixels wide. At 900 twips its half width would be 30,
        // the same as that of the first sides, and the x of the closing line's end could not show
        // whose size was used.
        c2.largura = i == 1 ? 1500 : 900;
        c2.altura = 900;
        c2.arquivo = arquivo2;
        modelo.atual.colLiga2->AddNew(c2);
    }

    // Shows pairs in index order, which also fixes the order of the downloads.
    void mostraTodos()
    {
        for (int i = 1; i <= modelo.atual.colLiga1->Count(); ++i)
            ctx.rotinas.rotina(TipoObj::liga1)->mostra(int16_t(i));
    }

    // Records an answer for pair indice. The chosen partner goes into both indice_soltar and
    // indice_par, with 0 for an answer that has none; certo is 1 for a right answer and 0 for a
    // wrong one.
    ExeObjeto& registro(int32_t indice, int32_t soltar, uint8_t pendente, float certo)
    {
        ExeObjeto e;
        e.tipoobj = TipoObj::liga1;
        e.indice = indice;
        e.certoerrado = certo;
        e.indice_soltar = soltar;
        e.indice_par = soltar;
        e.pendente_arrl = pendente;
        e.feito = 1;
        return *modelo.objExeTelaAtual->ColExeObjetos->Add(e);
    }

    LTliga1& l1(int i) { return *modelo.atual.colLiga1->Item(i); }
    // Expected line ends come from liga::centro, so these comparisons check which controls a line
    // joins, not how a centre is worked out.
    QPoint centro(QWidget* w) { return liga::centro(*w); }
    static QPoint p1(const forms::Line& l) { return {l.x1(), l.y1()}; }
    static QPoint p2(const forms::Line& l) { return {l.x2(), l.y2()}; }
};

TEST(MostraLiga, TheTemplatesCarryTheEye)
{
    Liga f;
    EXPECT_EQ(f.janela->liga1[0]->picture().size(), QSize(78, 67));
    EXPECT_EQ(f.janela->liga2[0]->picture(), f.janela->liga1[0]->picture());
    EXPECT_FALSE(f.janela->liga1[0]->isVisible());
}

TEST(MostraLiga, EachPairShowsPlacedAndTaggedWithItsTwoLinesStyledAndHidden)
{
    Liga f;
    f.par("", "");
    f.mostraTodos();
    controle& j = *f.janela;
    // 750 twips give 50 pixels, 900 give 60 and 600 give 40; on the second side, 6000 give 400 and
    // 1500 give 100.
    EXPECT_EQ(j.liga1[1]->geometry(), QRect(50, 50, 60, 40));
    EXPECT_EQ(j.liga2[1]->geometry(), QRect(400, 50, 100, 60));
    EXPECT_FALSE(j.liga1[1]->isHidden());
    EXPECT_FALSE(j.liga2[1]->isHidden());
    EXPECT_EQ(j.liga1[1]->borderWidth(), 1);
    EXPECT_EQ(forms::tag(j.liga1[1]), "liga1");
    EXPECT_EQ(forms::tag(j.liga2[1]), "liga2");
    EXPECT_EQ(forms::tag(j.Linha_liga[1]), "linha_liga");
    EXPECT_EQ(forms::tag(j.Linha_anterior[1]), "linha_liga");
    EXPECT_EQ(f.modelo.sTipoObjAtual, "liga1");
    const forms::Line& l = *j.Linha_liga[1];
    // Showing a pair only styles its lines. They stay hidden until mostraLinhasLiga finds a link
    // to draw.
    EXPECT_TRUE(l.isHidden());
    EXPECT_TRUE(j.Linha_anterior[1]->isHidden());
    EXPECT_EQ(l.borderColor(), vb::toQColor(0x00FF00));
    EXPECT_EQ(l.borderWidth(), 2);
    EXPECT_EQ(l.borderStyle(), 3);
}

TEST(MostraLiga, PictureFilesPlaceholdersAndDownloadsFollowTheItemsRule)
{
    Liga f;
    Liga::figura(f.pasta.filePath("semext"), Qt::red);
    Liga::figura(f.pasta.filePath("quadro.png"), Qt::blue);
    Liga::figura(f.pasta.filePath("num.001"), Qt::yellow);
    // Row k becomes pair k, so the row number is the control index below and the last digit of a
    // download's name. The "x" in the first row shows that a one-character name counts as no file.
    struct Caso {
        const char* arquivo1;
        const char* arquivo2;
    } casos[] = {
        {"", "x"},                         // the two placeholders
        {"falta.png", "falta.bmp"},        // files not there: the eye stays
        {"semext", "quadro.png"},          // no extension: picture; another: file name
        {"num.001", "http://s/b.001"},     // numeric extension: picture; remote: file name
        {"HTTP://s/c.png", "ftp://s/d.bmp"}, // remote by its file name, any letter case
    };
    for (const Caso& c : casos)
        f.par(c.arquivo1, c.arquivo2);
    f.mostraTodos();
    controle& j = *f.janela;
    const QImage olho = j.liga1[0]->picture();

    EXPECT_EQ(j.liga1[1]->picture().size(), QSize(64, 68));
    EXPECT_EQ(j.liga2[1]->picture().size(), QSize(70, 67));
    EXPECT_EQ(j.liga1[2]->picture(), olho);
    EXPECT_EQ(j.liga2[2]->picture(), olho);
    EXPECT_EQ(j.liga1[3]->picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(j.liga1[3]->fileName().isEmpty());
    EXPECT_EQ(j.liga2[3]->picture().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(j.liga2[3]->fileName().endsWith("quadro.png"));
    EXPECT_TRUE(j.liga1[4]->fileName().isEmpty());
    EXPECT_EQ(j.liga1[4]->picture().pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_TRUE(j.liga2[4]->fileName().endsWith("LI24.001")) << "a remote numeric extension goes to the file name";
    EXPECT_EQ(j.liga2[4]->picture().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(j.liga1[5]->fileName().endsWith("LI15.png"));
    EXPECT_TRUE(j.liga2[5]->fileName().isEmpty()) << "a remote .bmp in any letter case is read as a picture";
    EXPECT_EQ(j.liga2[5]->picture().pixelColor(0, 0), QColor(Qt::green));
    // Requests come pair by pair, first side before second, and local names ask for nothing. The
    // address is passed on with its letter case unchanged.
    EXPECT_EQ(f.baixados, QStringList({"http://s/b.001 I [] LI2 4", "HTTP://s/c.png I [] LI1 5",
                                       "ftp://s/d.bmp I [] LI2 5"}));
}

TEST(MostraLiga, ASecondSideDisabledOrMissingStaysHidden)
{
    Liga f;
    f.par("", "");
    f.par("", "", false);
    // Set before showing, since the display routine decides then whether the second side appears.
    f.l1(1).desabilita_liga2 = 1;
    f.mostraTodos();
    controle& j = *f.janela;
    for (int i : {1, 2}) {
        EXPECT_FALSE(j.liga1[i]->isHidden()) << i;
        // Pair 2 has no second descriptor, yet its control must still be loaded; the assertion
        // stops the test before an unloaded element is indexed.
        ASSERT_TRUE(j.liga2.IsLoaded(i)) << i;
        EXPECT_TRUE(j.liga2[i]->isHidden()) << i;
        EXPECT_EQ(forms::tag(j.liga2[i]), "liga2") << i;
    }
    EXPECT_EQ(j.liga2[1]->geometry(), QRect(400, 50, 100, 60)) << "placed all the same";
}

TEST(MostraLiga, RecordedLinksComeBackAsGivenWithTheirChainAndClosingLines)
{
    Liga f;
    for (int i = 0; i < 6; ++i)
        f.par("", "");
    // Pair 2 asks for two extra lines: one back to the pair before it and one closing the chain at
    // the first pair.
    f.l1(2).liga_anterior = 1;
    f.l1(2).liga_primeiro = 1;
    f.mostraTodos();
    f.modelo.objProjetoAtual->grava_teste_detalhe = 1;
    f.registro(2, 2, 0, 1);
    f.registro(3, 4, 1, 0); // a wrong link kept on the screen
    f.registro(4, 0, 0, 0); // an answer without a partner links nothing
    f.registro(5, 6, 0, 0); // a wrong link the line went on from
    // The partner is the pair's own, but the answer is marked wrong. It must come back neither as
    // a right link nor as a pending one, so matching indices alone do not prove a link.
    f.registro(6, 6, 0, 0); // a link left unanswered, counted wrong
    mostraLinhasLiga(f.ctx);
    controle& j = *f.janela;

    EXPECT_EQ(f.l1(1).liga_ponto_feito, 0);
    EXPECT_TRUE(j.Linha_liga[1]->isHidden());

    EXPECT_EQ(f.l1(2).liga_ponto_feito, 1);
    const forms::Line& certa = *j.Linha_liga[2];
    EXPECT_FALSE(certa.isHidden());
    EXPECT_EQ(Liga::p1(certa), f.centro(j.liga1[2]));
    EXPECT_EQ(Liga::p2(certa), f.centro(j.liga2[2]));
    const forms::Line& cadeia = *j.Linha_anterior[2];
    EXPECT_FALSE(cadeia.isHidden());
    EXPECT_EQ(Liga::p1(cadeia), f.centro(j.liga1[2]));
    EXPECT_EQ(Liga::p2(cadeia), f.centro(j.liga2[1]));
    EXPECT_EQ(cadeia.borderStyle(), 3);
    // The closing line uses element 0 of Linha_anterior, so it belongs to no pair's index.
    const forms::Line& fecho = *j.Linha_anterior[0];
    EXPECT_FALSE(fecho.isHidden());
    EXPECT_EQ(Liga::p1(fecho), f.centro(j.liga2[2]));
    // liga1(1) starts at (50, 50) and liga2(1) measures 100 x 60, which gives (100, 80). The
    // centre of liga1(1) itself would be (80, 70), so liga::centro cannot supply this value.
    EXPECT_EQ(Liga::p2(fecho), QPoint(50 + 50, 50 + 30)) << "liga1(1)'s corner with half of liga2(1)'s size";

    // Wrong links come back drawn to the partner chosen and standing as given; only the one
    // kept on the screen holds that partner.
    const struct {
        // retido is the partner expected in indice_errado: pair 3, recorded as pending, keeps 4,
        // while pair 5 gets 0 although its line is drawn to 6.
        int item, par, retido;
    } erradas[] = {{3, 4, 4}, {5, 6, 0}};
    for (const auto& e : erradas) {
        EXPECT_EQ(f.l1(e.item).pendente, 1) << e.item;
        EXPECT_EQ(f.l1(e.item).indice_errado, e.retido) << e.item;
        EXPECT_EQ(f.l1(e.item).liga_ponto_feito, 0) << e.item;
        const forms::Line& errada = *j.Linha_liga[e.item];
        EXPECT_FALSE(errada.isHidden()) << e.item;
        EXPECT_EQ(Liga::p1(errada), f.centro(j.liga1[e.item])) << e.item;
        EXPECT_EQ(Liga::p2(errada), f.centro(j.liga2[e.par])) << e.item;
    }

    EXPECT_EQ(f.l1(4).liga_ponto_feito, 0);
    EXPECT_TRUE(j.Linha_liga[4]->isHidden());

    EXPECT_EQ(f.l1(6).liga_ponto_feito, 0);
    EXPECT_EQ(f.l1(6).pendente, 0);
    EXPECT_TRUE(j.Linha_liga[6]->isHidden());
}

TEST(MostraLiga, AScreenShowingItsSolutionLinksEveryPairAndHidesTheLinesOfDisabledSides)
{
    Liga f;
    for (int i = 0; i < 3; ++i)
        f.par("", "");
    // The last pair combines a disabled second side with a chain to pair 2, which separates the
    // two lines: its own link stays hidden, while the chain line still shows because it ends on
    // pair 2's visible side.
    f.l1(3).desabilita_liga2 = 1;
    f.l1(3).liga_anterior = 1;
    f.mostraTodos();
    f.modelo.nModoNavegacao = 2;
    // No answer is registered here, so the links come from the navigation mode together with this
    // flag at 0; the second fixture changes the flag to 1 and gets no link.
    f.tela().avalia_hiperlink = 0;
    mostraLinhasLiga(f.ctx);
    controle& j = *f.janela;
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(f.l1(i).liga_ponto_feito, 1) << i;
    EXPECT_FALSE(j.Linha_liga[1]->isHidden());
    EXPECT_FALSE(j.Linha_liga[2]->isHidden());
    EXPECT_TRUE(j.Linha_liga[3]->isHidden());
    EXPECT_FALSE(j.Linha_anterior[3]->isHidden());
    EXPECT_EQ(Liga::p2(*j.Linha_anterior[3]), f.centro(j.liga2[2]));

    // The same screen evaluated after a jump shows nothing linked.
    Liga g;
    g.par("", "");
    g.mostraTodos();
    g.modelo.nModoNavegacao = 2;
    g.tela().avalia_hiperlink = 1;
    mostraLinhasLiga(g.ctx);
    EXPECT_EQ(g.l1(1).liga_ponto_feito, 0);
}

} // namespace
