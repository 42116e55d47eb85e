// HTML texts from a lesson are untrusted: their nesting is measured as Qt's reader builds
// it and a text too deep is refused before Qt reads or lays it out; the pictures they name
// are read only where the lesson's pictures may be, within the picture cache's caps.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/EstruturaHtml.h"
#include "platform/controls/LimitesTexto.h"
#include "platform/controls/TextoRico.h"
#include "platform/paths/PathMapper.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

using controls::TextoRico;

namespace {

// The deepest nesting of tables in what Qt built.
int quadrosDe(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return controls::profundidadeQuadros(doc);
}

// Spellings of one level of a table, repeated five times: the scan counts the tables that
// Qt builds from them. Quotes, comments, unknown and bogus tags, character references,
// tags closed by "/>", cells and rows outside a table.
const struct Grafia {
    const char* nome;
    const char* nivel;
    int qt;        // the nesting of five levels as Qt builds it
    int varredura; // as the scan counts it: never less
} kGrafias[] = {
    {"plain level", "<table><tr><td>x", 5, 5},
    {"closed level", "<table><tr><td>x</td></tr></table>", 1, 1},
    {"upper case, attributes", "<TABLE border=1 width='100%'><TR><TD>x", 5, 5},
    {"close tag in an attribute", "<table><tr><td><span title='</table>'>x</span>", 5, 5},
    {"close tag in a double-quoted attribute", "<table><tr><td><a href=\"</table>\">x</a>", 5, 5},
    {"bogus close tag", "<table><tr><td>x</table-x>", 5, 5},
    {"close tag in a comment", "<table><tr><td><!-- </table> -->x", 5, 5},
    {"close tag in a declaration", "<table><tr><td><!x </table>x", 5, 5},
    {"close tag with blanks", "<table><tr><td>x</table >", 1, 1},
    {"close tag spelled by reference", "<table><tr><td>x</t&#97;ble>", 1, 1},
    {"open tag spelled by reference", "<t&#x61;ble><tr><td>x", 5, 5},
    {"blank before the name", "< table><tr><td>x", 5, 5},
    {"blank after the slash", "<table><tr><td>x</ table>", 5, 5},
    {"self-closed table", "<table/><p>x", 0, 0},
    {"quote in a tag without blank", "<table='>'><tr><td>x", 5, 5},
    {"attribute without value", "<table border><tr><td>x", 5, 5},
    {"empty attribute name", "<table ='</table>'><tr><td>x", 1, 1},
    {"row outside a table", "<tr><td>x", 1, 1},
    {"cell right in a table", "<table><td>x", 1, 3},
};

QString repetido(const char* nivel, int vezes) { return QString::fromUtf8(nivel).repeated(vezes); }

} // namespace

// The scan's table nesting is the one Qt builds, spelling by spelling, or deeper where the
// scan cannot tell (it then refuses rather than let Qt build what it did not measure).
TEST(EstruturaHtml, TableNestingIsTheOneQtBuilds)
{
    for (const Grafia& g : kGrafias) {
        const QString html = QStringLiteral("<html><body>") + repetido(g.nivel, 5);
        EXPECT_EQ(quadrosDe(html), g.qt) << g.nome << " (what Qt builds)";
        EXPECT_EQ(controls::medeProfundidadeHtml(html, 1000).tabelas, g.varredura) << g.nome;
    }
}

// Element nesting: paragraphs and list items close their own kind, empty elements and
// closed tags hold nothing, a close tag closes what lies inside its element.
TEST(EstruturaHtml, ElementNestingFollowsQtsImplicitCloses)
{
    const struct {
        const char* nome;
        QString html;
        int elementos;
    } casos[] = {
        {"unclosed paragraphs", repetido("<p>x", 1000), 1},
        {"paragraphs through bold", repetido("<p><b>x", 1000), 2},
        {"unclosed list items", QStringLiteral("<ul>") + repetido("<li>x", 1000), 2},
        {"line breaks and pictures", repetido("x<br><img src=a.png><hr>", 1000), 0},
        {"closed spans", repetido("<span>x</span>", 1000), 1},
        {"nested lists", repetido("<ul><li>x", 10), 20},
        {"nested divisions", repetido("<div>", 50), 50},
        {"close of an outer element", QStringLiteral("<body>") + repetido("<div>", 50) + QStringLiteral("</body>") + repetido("<div>", 3), 51},
        {"unknown close", repetido("<div></div-x>", 30), 30},
    };
    for (const auto& c : casos)
        EXPECT_EQ(controls::medeProfundidadeHtml(c.html, 1000).elementos, c.elementos) << c.nome;
    // The scan stops past its ceiling.
    EXPECT_EQ(controls::medeProfundidadeHtml(repetido("<div>", 5000), 128).elementos, 129);
}

// Past the bounds of a text in elements, paragraphs, characters or table work the scan
// gives where to cut: at the start of the tag or character that passes, so that what is
// kept stays within them; one fewer is not cut.
TEST(EstruturaHtml, TheScanCutsWhereATextPassesItsBounds)
{
    const struct {
        const char* nome;
        const char* inicio;
        const char* unidade;
        int dentro; // how many units stay within the bounds
    } casos[] = {
        {"elements", "", "<b>x</b>", controls::kElementosHtmlMaximos},
        {"paragraphs", "", "<p>x", controls::kBlocosMaximos},
        {"characters", "", "x", controls::kCaracteresMaximos},
        {"cells of a table", "<table><tr>", "<td>x</td>",
         int(controls::kTrabalhoTabelasMaximo / (controls::trabalhoCelula(1) + controls::trabalhoCaracteres(1, 1)))},
    };
    for (const auto& c : casos) {
        const QString inicio = QString::fromUtf8(c.inicio);
        const QString dentro = inicio + repetido(c.unidade, c.dentro);
        EXPECT_EQ(controls::medeProfundidadeHtml(dentro, 1000).corte, -1) << c.nome;
        const QString alem = dentro + repetido(c.unidade, 2);
        EXPECT_EQ(controls::medeProfundidadeHtml(alem, 1000).corte, dentro.size()) << c.nome;
    }
}

// Hostile texts are refused at once, with the box left as it was; deep but harmless ones
// are read. Each answers within a second, laid out.
TEST(EstruturaHtml, HostileNestingIsRefusedWithinASecond)
{
    const struct {
        const char* nome;
        QString html;
        bool lido;
    } casos[] = {
        {"3,000 tables hiding their close in an attribute", repetido("<table><tr><td><span title='</table>'>x</span>", 3000), false},
        {"3,000 tables with bogus closes", repetido("<table><tr><td>x</table-x>", 3000), false},
        {"300 cells right in tables", repetido("<table><td>fim", 300), true},
        {"20,000 nested lists", repetido("<ul><li>x", 20000), false},
        {"20,000 nested spans", repetido("<span>x", 20000), false},
        {"3,000 unclosed paragraphs", repetido("<p>fim", 3000), true},
        {"300 closed tables", repetido("<table><tr><td>fim</td></tr></table>", 300), true},
        {"eight tables through bogus closes", repetido("<table><tr><td>fim</table-x>", 8), true},
    };
    for (const auto& c : casos) {
        TextoRico caixa;
        caixa.setPlainText(QStringLiteral("antes"));
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(caixa.LoadFromMemory((QStringLiteral("<html><body>") + c.html).toUtf8(), controls::formatoHtml), c.lido)
            << c.nome;
        caixa.document()->setTextWidth(400);
        (void)caixa.document()->size();
        EXPECT_LT(relogio.elapsed(), 1000) << c.nome;
        EXPECT_EQ(caixa.toPlainText() == QStringLiteral("antes"), !c.lido) << c.nome;
    }
}

namespace {

// A lesson folder with a picture, and beside it what a hostile text names: a pipe and a
// link inside the folder, a picture outside it.
struct FigurasNoTexto : testing::Test {
    QTemporaryDir raiz;
    QString pasta = raiz.filePath(QStringLiteral("licao"));
    paths::PathMapper mapa{pasta};
    controls::CacheFiguras::Limites antes = controls::CacheFiguras::instancia().limites();

    FigurasNoTexto()
    {
        QDir().mkpath(pasta);
        controls::CacheFiguras::instancia().esvazia();
        figura(pasta + QStringLiteral("/figura.png"), 40, 30);
        figura(raiz.filePath(QStringLiteral("fora.png")), 40, 30);
        QFile::link(raiz.filePath(QStringLiteral("fora.png")), pasta + QStringLiteral("/ligacao.png"));
        ::mkfifo(QFile::encodeName(pasta + QStringLiteral("/cano.png")).constData(), 0600);
    }
    ~FigurasNoTexto() override
    {
        controls::CacheFiguras::instancia().esvazia();
        controls::CacheFiguras::instancia().setLimites(antes);
    }

    static void figura(const QString& arquivo, int largura, int altura)
    {
        QImage img(largura, altura, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        ASSERT_TRUE(img.save(arquivo, "PNG"));
    }

    // A box that reads pictures as a screen's text does.
    void localiza(TextoRico& caixa)
    {
        caixa.setLocalizaFigura([this](const QString& nome) { return mapa.mediaFile(nome); });
    }

    static QImage recurso(TextoRico& caixa, const QString& nome)
    {
        return caixa.document()->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>();
    }
};

} // namespace

// A picture inside the lesson is read and shown; devices, pipes, links out, files outside
// the lesson and remote or data names are not read, and the text still shows at once.
TEST_F(FigurasNoTexto, OnlyRegularFilesInsideTheLessonAreRead)
{
    const char* const recusados[] = {
        "/dev/zero", "file:///dev/zero", "cano.png", "ligacao.png", "../fora.png", "C:\\dev\\zero",
        "http://127.0.0.1:9/x.png", "data:image/png;base64,iVBORw0KGgo=",
    };
    QString html = QStringLiteral("<html><body>texto <img src=\"figura.png\">");
    for (const char* nome : recusados)
        html += QStringLiteral("<img src=\"%1\">").arg(QString::fromUtf8(nome));
    html += QStringLiteral(" fim</body></html>");

    TextoRico caixa;
    localiza(caixa);
    caixa.resize(400, 300);
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(caixa.LoadFromMemory(html.toUtf8(), controls::formatoHtml));
    caixa.document()->setTextWidth(400);
    (void)caixa.document()->size();
    (void)caixa.grab();
    EXPECT_LT(relogio.elapsed(), 1000);
    EXPECT_EQ(recurso(caixa, QStringLiteral("figura.png")).size(), QSize(40, 30));
    // What is refused shows as an empty (transparent) pixel.
    for (const char* nome : recusados)
        EXPECT_EQ(recurso(caixa, QString::fromUtf8(nome)).size(), QSize(1, 1)) << nome;
}

// A picture named in a text is decoded within the same per-picture cap as a screen's.
TEST_F(FigurasNoTexto, APictureIsDecodedWithinThePictureCap)
{
    controls::CacheFiguras::Limites limites;
    limites.pixelsPorFigura = 100 * 100;
    limites.pisoPixels = 10 * 10;
    controls::CacheFiguras::instancia().setLimites(limites);
    figura(pasta + QStringLiteral("/grande.png"), 1000, 800);
    TextoRico caixa;
    localiza(caixa);
    ASSERT_TRUE(caixa.LoadFromMemory("<html><body><img src=\"grande.png\"></body></html>", controls::formatoHtml));
    const QImage lida = recurso(caixa, QStringLiteral("grande.png"));
    ASSERT_FALSE(lida.isNull());
    EXPECT_LE(qint64(lida.width()) * lida.height(), limites.pixelsPorFigura);
}

// A picture of millions of pixels in a small file (a JPEG of one grey), named by thousands
// of pictures of a text, is decoded once, no larger than a text shows a picture (in its proportions), and
// shown at the file's size within the largest side a text gives a picture (not at the size
// it was decoded at). An honest picture is decoded and shown at its own size.
TEST_F(FigurasNoTexto, APictureThatDeclaresMillionsOfPixelsIsDecodedOnceNoLargerThanATextShowsIt)
{
    const struct {
        const char* nome;
        QByteArray dados;
        QSize mostrada;
        QSize decodificadaMaxima;
    } casos[] = {
        {"cinza.jpg", geradorfiguras::jpegDeUmaCor(2191, 10763), QSize(2191, 4000), QSize(815, 4000)},
        {"larga.png", geradorfiguras::pngDeUmaCor(12000, 900, false), QSize(4000, 900), QSize(4000, 300)},
        {"figura.png", QByteArray(), QSize(40, 30), QSize(40, 30)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        if (!c.dados.isEmpty()) {
            QFile f(pasta + QLatin1Char('/') + nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.dados), c.dados.size());
        }
        controls::CacheFiguras::instancia().esvazia();
        const qint64 decodificacoes = controls::CacheFiguras::instancia().decodificacoes();
        const QByteArray html =
            "<html><body>" + QStringLiteral("<p>x<img src=\"%1\"></p>").arg(nome).toUtf8().repeated(3000) + "</body></html>";
        TextoRico caixa;
        localiza(caixa);
        caixa.resize(400, 300);
        caixa.show();
        const Medida medida;
        ASSERT_TRUE(caixa.LoadFromMemory(html, controls::formatoHtml));
        (void)caixa.grab();
        // A few tenths of a second on an idle machine (over a second when every core is
        // shared, so the time is a gross bound); decoded at the declared size, the picture
        // takes a gigabyte, which the memory's bound sees.
        EXPECT_LT(medida.cpuMs(), 4000);
        EXPECT_LT(medida.picoMb(), 100);
        EXPECT_EQ(controls::CacheFiguras::instancia().decodificacoes() - decodificacoes, 1);
        const QImage lida = recurso(caixa, nome);
        EXPECT_LE(lida.width(), c.decodificadaMaxima.width());
        EXPECT_LE(lida.height(), c.decodificadaMaxima.height());
        EXPECT_FALSE(lida.isNull());
        // Qt shows a picture at the size its format gives, else at the picture's own.
        const QTextImageFormat formato =
            caixa.document()->find(QString(QChar::ObjectReplacementCharacter)).charFormat().toImageFormat();
        ASSERT_TRUE(formato.isValid());
        const QSize mostrada(formato.hasProperty(QTextFormat::ImageWidth) ? qRound(formato.width()) : lida.width(),
                             formato.hasProperty(QTextFormat::ImageHeight) ? qRound(formato.height()) : lida.height());
        EXPECT_EQ(mostrada, c.mostrada);
    }
}

// A picture a text names is decoded whole, in its proportions, within the bounds of a
// picture box: a GIF whose few bytes cannot hold the pixels it declares is not decoded (the
// text shows at once, the picture as an empty pixel), nor is a JPEG whose few hundred bytes
// cannot hold the blocks its header declares; a PNG of one colour (a drawing program's
// background) is read row by row to the largest size a text shows, a camera's JPEG is
// decoded at a half of its size, and a tall honest picture shows from top to bottom.
TEST_F(FigurasNoTexto, APictureIsReadWithinTheBoundOfEveryPictureALessonNames)
{
    QImage alta(300, 6000, QImage::Format_RGB32);
    for (int y = 0; y < alta.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(alta.scanLine(y)), alta.width(), y < 5000 ? qRgb(0, 128, 0) : qRgb(200, 0, 0));
    QByteArray honesta;
    QBuffer buffer(&honesta);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(alta.save(&buffer, "PNG"));

    const struct {
        const char* nome;
        QByteArray dados;
        QSize decodificadaMaxima; // (1, 1): not decoded
        QRgb embaixo;             // the colour of the decoded picture's last row, 0: any
    } casos[] = {
        {"mente.gif", geradorfiguras::gifDeUmCodigo(3265, 7472), QSize(1, 1), 0},
        {"cheia.png", geradorfiguras::pngDeUmaCor(5000, 4000, false), QSize(4000, 3200), 0},
        {"mente.jpg", geradorfiguras::jpegQueDiz(6000, 4000), QSize(1, 1), 0},
        {"camera.jpg", geradorfiguras::jpegDeUmaCor(6000, 4000), QSize(3000, 2000), 0},
        {"alta.png", honesta, QSize(200, 4000), qRgb(200, 0, 0)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        QFile f(pasta + QLatin1Char('/') + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(c.dados), c.dados.size());
        f.close();
        controls::CacheFiguras::instancia().esvazia();
        TextoRico caixa;
        localiza(caixa);
        caixa.resize(400, 300);
        caixa.show();
        const Medida medida;
        ASSERT_TRUE(caixa.LoadFromMemory(
            QStringLiteral("<html><body><p>x<img src=\"%1\"> fim</p></body></html>").arg(nome).toUtf8(), controls::formatoHtml));
        (void)caixa.grab();
        EXPECT_LT(medida.picoMb(), 60);
        EXPECT_TRUE(caixa.document()->toPlainText().endsWith(QStringLiteral(" fim")));
        const QImage lida = recurso(caixa, nome);
        ASSERT_FALSE(lida.isNull());
        EXPECT_LE(lida.width(), c.decodificadaMaxima.width());
        EXPECT_LE(lida.height(), c.decodificadaMaxima.height());
        if (c.decodificadaMaxima != QSize(1, 1)) {
            EXPECT_GE(lida.height(), c.decodificadaMaxima.height() / 2);
        }
        if (c.embaixo != 0) {
            EXPECT_EQ(lida.pixel(lida.width() / 2, lida.height() - 1) & 0xFFFFFF, c.embaixo & 0xFFFFFF);
        }
    }
}

// Without a rule for its pictures a box reads none, not even the lesson's own; a style
// sheet a text links is never read, also where a text is read into a bare document (as
// the search does), which keeps its own parent afterwards.
TEST_F(FigurasNoTexto, WithoutARuleNothingNamedIsRead)
{
    TextoRico caixa;
    const QString figuraDaLicao = pasta + QStringLiteral("/figura.png");
    ASSERT_TRUE(caixa.LoadFromMemory(QStringLiteral("<html><body><img src=\"%1\"></body></html>").arg(figuraDaLicao).toUtf8(),
                                     controls::formatoHtml));
    EXPECT_EQ(recurso(caixa, figuraDaLicao).size(), QSize(1, 1));

    const QString css = pasta + QStringLiteral("/estilo.css");
    QFile f(css);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("p { color: #ff0000; }");
    f.close();
    for (const QString& folha : {css, QStringLiteral("/dev/zero"), pasta + QStringLiteral("/cano.png")}) {
        QTextDocument doc;
        QElapsedTimer relogio;
        relogio.start();
        ASSERT_TRUE(controls::carregaDocumento(
            QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body><p>x</p></body></html>")
                .arg(folha)
                .toUtf8(),
            controls::formatoHtml, doc));
        EXPECT_LT(relogio.elapsed(), 1000) << qPrintable(folha);
        EXPECT_EQ(doc.parent(), nullptr);
        EXPECT_NE(doc.find(QStringLiteral("x")).charFormat().foreground().color(), QColor(Qt::red)) << qPrintable(folha);
    }
}

// Qt's layout asks a picture without a size in its format for one each time it meets it,
// turning the document's picture into a pixmap anew (thousands of mentions of a one-bit
// picture took seconds): every picture whose file was read carries its size in its format,
// the size it shows at (its own, or in its proportions from the one side the text gives).
TEST_F(FigurasNoTexto, EveryPictureReadCarriesTheSizeItShowsAt)
{
    TextoRico caixa;
    localiza(caixa);
    const QByteArray html = "<html><body>" + QByteArray("<p>x<img src=\"figura.png\"></p>").repeated(500)
        + "<p><img src=\"figura.png\" width=80><img src=\"figura.png\" height=15></p></body></html>";
    ASSERT_TRUE(caixa.LoadFromMemory(html, controls::formatoHtml));
    std::vector<QSizeF> tamanhos;
    for (QTextBlock b = caixa.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat im = f.toImageFormat();
            ASSERT_TRUE(im.hasProperty(QTextFormat::ImageWidth) && im.hasProperty(QTextFormat::ImageHeight));
            for (int i = 0; i < it.fragment().length(); ++i)
                tamanhos.emplace_back(im.width(), im.height());
        }
    ASSERT_EQ(tamanhos.size(), 502u);
    EXPECT_EQ(tamanhos.front(), QSizeF(40, 30));
    EXPECT_EQ(tamanhos[500], QSizeF(80, 60));
    EXPECT_EQ(tamanhos[501], QSizeF(20, 15));
}
