// The window's layout per screen: size, place and topmost state of a window sized to its
// screen, the body's place and the scroll bars with their overflow.
#include "ApresentacaoFixture.h"
#include "presentation/AjustaJanela.h"

#include "platform/forms/Tag.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr double px = 15.0; // twips per pixel

struct Caso {
    const char* nome;
    // Content (pixels), screen fields.
    int largura, altura;
    uint8_t mostrafundo, posicao, menu_invisivel;
    const char* msgbarra;
    // Client area of the window as it is (pixels) and non-client sizes.
    QSize cliente, naoCliente, naoClienteTitulo;
    // Expected, in pixels: window size (empty when not sized), left, top (-1: unchanged),
    // topmost, body place, bars (empty rectangle: hidden) and their Tags.
    QSize janela;
    double left, top;
    bool topmost;
    QPointF corpo;
    QRectF barH, barV;
    const char* tagH;
    const char* tagV;
};

EntradaLayout entrada(const Caso& c)
{
    EntradaLayout e;
    e.nLargura = c.largura * px;
    e.nAltura = c.altura * px;
    e.mostrafundo = c.mostrafundo;
    e.posicao = c.posicao;
    e.menu_invisivel = c.menu_invisivel;
    e.msgbarra = QString::fromUtf8(c.msgbarra);
    e.display = QSizeF(800 * px, 600 * px);
    e.clienteAtual = QSizeF(c.cliente) * px;
    e.naoClienteAtual = QSizeF(c.naoCliente) * px;
    e.naoClienteTitulo = QSizeF(c.naoClienteTitulo) * px;
    e.hb = 17 * px;
    e.vw = 16 * px;
    return e;
}

QRectF emPixels(const std::optional<QRectF>& r)
{
    return r ? QRectF(r->x() / px, r->y() / px, r->width() / px, r->height() / px) : QRectF();
}

const QSize semMoldura(0, 0);
const QSize titulo(8, 50);
const QSize tela(800, 600);

const Caso kCasos[] = {
    // A window of the screen's size, centred by the content's height, not topmost.
    {"tamanho da tela, centrada", 400, 300, 1, 0, 0, "", tela, semMoldura, titulo,
     {400, 302}, 200, 150, false, {0, 1}, {}, {}, "0", "0"},
    {"canto inferior direito", 400, 300, 1, 4, 0, "", tela, semMoldura, titulo,
     {400, 302}, 400, 298, false, {0, 1}, {}, {}, "0", "0"},
    {"canto superior esquerdo, sempre visível", 400, 300, 1, 6, 0, "", tela, semMoldura, titulo,
     {400, 302}, 0, 0, true, {0, 1}, {}, {}, "0", "0"},
    {"código 12: não se move, sempre visível", 400, 300, 1, 12, 0, "", tela, semMoldura, titulo,
     {400, 302}, -1, -1, true, {0, 1}, {}, {}, "0", "0"},
    // A title text: the window grows by its non-client height plus 2 pixels and by 6
    // pixels in width; the client area that results holds the content.
    {"com barra de título", 400, 300, 1, 0, 0, "Título", tela, semMoldura, titulo,
     {406, 352}, 201, 149, false, {0, 0}, {}, {}, "0", "0"},
    // Maximised: only body and bars.
    {"maximizada, cabe", 400, 300, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {200, 150}, {}, {}, "0", "0"},
    {"um pixel mais larga: sem barra, à esquerda negativa", 801, 300, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {-0.5, 150}, {}, {}, "0", "0"},
    {"mais larga e mais alta: as duas barras", 1000, 900, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {0, 0}, {0, 583, 784, 17}, {784, 0, 16, 583}, "3240", "4755"},
    {"só mais larga", 1000, 500, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {0, 50}, {0, 583, 800, 17}, {}, "3000", "0"},
    {"só mais alta", 500, 900, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {150, 0}, {}, {784, 0, 16, 600}, "0", "4500"},
    // Fits in width within the margin, too high, and too wide beside the vertical bar.
    {"cabe na largura, não ao lado da barra", 790, 900, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {5, 0}, {0, 583, 784, 17}, {784, 0, 16, 583}, "90", "4755"},
    // A content of the display's size under a menu bar gets the vertical bar (and then
    // is too wide beside it).
    {"tela cheia com menu", 800, 600, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {0, 0}, {0, 583, 784, 17}, {784, 0, 16, 583}, "240", "255"},
    {"tela cheia sem menu", 800, 600, 0, 0, 1, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {0, 0}, {}, {}, "0", "0"},
    {"altura dentro da margem", 400, 602, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {200, -1}, {}, {}, "0", "0"},
    {"altura além da margem", 400, 603, 0, 0, 0, "", tela, semMoldura, titulo,
     {}, -1, -1, false, {200, 0}, {}, {784, 0, 16, 600}, "0", "45"},
};

} // namespace

TEST(AjustaJanela, LaysOutTheWindowBodyAndScrollBarsForEachCase)
{
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const LayoutJanela l = calculaLayout(entrada(c));
        EXPECT_EQ(l.dimensiona, !c.janela.isEmpty());
        if (l.dimensiona) {
            EXPECT_EQ(l.tamanho, QSizeF(c.janela) * px);
        }
        EXPECT_EQ(l.left, c.left < 0 ? std::nullopt : std::optional<double>(c.left * px));
        EXPECT_EQ(l.top, c.top < 0 ? std::nullopt : std::optional<double>(c.top * px));
        EXPECT_EQ(l.topmost, c.topmost);
        EXPECT_EQ(l.caption.has_value(), *c.msgbarra != 0);
        EXPECT_EQ(l.corpo.topLeft() / px, c.corpo);
        EXPECT_EQ(l.barH.visivel, !c.barH.isEmpty());
        EXPECT_EQ(l.barV.visivel, !c.barV.isEmpty());
        if (l.barH.visivel) {
            EXPECT_EQ(emPixels(l.barH.geometria), c.barH);
        }
        if (l.barV.visivel) {
            EXPECT_EQ(emPixels(l.barV.geometria), c.barV);
        }
        EXPECT_EQ(l.barH.tag, QString::fromLatin1(c.tagH));
        EXPECT_EQ(l.barV.tag, QString::fromLatin1(c.tagV));
    }
}

TEST(AjustaJanela, TheTitleTextReplacesTheContentSizeByTheClientArea)
{
    // With a title, the content is laid out in the client area of the resized window:
    // 406 - 8 wide and 352 - 50 high, so 400 x 302 fits without bars, centred.
    Caso c = kCasos[4];
    const LayoutJanela l = calculaLayout(entrada(c));
    ASSERT_TRUE(l.caption.has_value());
    EXPECT_EQ(*l.caption, QStringLiteral("Título"));
    EXPECT_EQ(l.cliente, QSizeF(398, 302) * px);
    EXPECT_FALSE(l.barH.visivel);
    EXPECT_FALSE(l.barV.visivel);
    EXPECT_DOUBLE_EQ(l.corpo.left(), 0.0);
    EXPECT_DOUBLE_EQ(l.corpo.top(), 0.0);
}

TEST(AjustaJanela, AppliedToTheWindowSizesPlacesAndScrolls)
{
    Apresentacao a;
    controle& j = *a.janela;
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    const QSize display = j.tamanhoDisplay();

    // A window of its screen's size, centred on the display and topmost for code 5.
    a.tela().mostrafundo = 1;
    a.tela().posicao = 5;
    AjustaJanelaTela(j, a.tela(), 300 * px, 400 * px);
    EXPECT_EQ(j.WindowState(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return j.frameGeometry().size() == QSize(400, 302); }, 2000))
        << j.frameGeometry().width() << "x" << j.frameGeometry().height();
    EXPECT_EQ(j.frameGeometry().topLeft(), QPoint((display.width() - 400) / 2, (display.height() - 300) / 2));
    EXPECT_TRUE(j.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Maximised again with a content wider and higher than the display: both bars, the
    // body at 0,0, the overflow in the Tags, and the bars move the body.
    a.tela().mostrafundo = 0;
    j.setWindowStateVb(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return j.size() == display; }, 2000));
    const QSize conteudo = display + QSize(300, 200);
    AjustaJanelaTela(j, a.tela(), conteudo.height() * px, conteudo.width() * px);
    EXPECT_FALSE(j.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(j.barH->isVisible());
    EXPECT_TRUE(j.barV->isVisible());
    EXPECT_EQ(j.picCorpo->geometry(), QRect(QPoint(0, 0), conteudo));
    const int vw = j.barV->width();
    EXPECT_EQ(forms::tag(j.barH), QString::number((conteudo.width() - (display.width() - vw)) * 15));
    j.barH->setValue(100);
    EXPECT_EQ(j.picCorpo->x(), -(conteudo.width() - (display.width() - vw)));
}
