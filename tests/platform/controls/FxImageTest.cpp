// The effect picture of the exercises: what its ground colour covers, and a picture taken
// from another control at this control's own size.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"
#include "support/GeradorFiguras.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace controls;

namespace {

constexpr QRgb kCorpo = qRgb(255, 255, 255);
constexpr QRgb kFigura = qRgb(200, 30, 30);

// A screen's body, white, with one effect picture over it as the exercises set it: a ground
// colour of black (a row's colour left empty), no transparent colour.
struct Tela {
    QWidget corpo;
    FxImage* figura;

    Tela()
    {
        corpo.resize(120, 100);
        corpo.setAutoFillBackground(true);
        QPalette p = corpo.palette();
        p.setColor(QPalette::Window, QColor(kCorpo));
        corpo.setPalette(p);
        figura = new FxImage(&corpo);
        figura->setGeometry(10, 10, 80, 60);
        figura->setTBackColor(0);
    }

    QRgb ponto(int x, int y) { return corpo.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y); }
};

// A picture of 40 x 30 whose right half is `direita` and left half red.
QImage meiaFigura(QImage::Format formato, QRgb direita)
{
    QImage f(40, 30, formato);
    f.fill(direita);
    QPainter(&f).fillRect(0, 0, 20, 30, QColor(kFigura));
    return f;
}

} // namespace

// A clip-art picture with a transparent ground shows the screen through that ground, stretched
// or at its own size; an opaque picture and the part of the control no picture covers keep the
// ground's colour.
TEST(FxImage, APictureWithATransparentGroundShowsWhatLiesUnderItAndTheGroundFillsTheRest)
{
    const struct {
        const char* nome;
        QImage figura;
        bool esticada;
        QPoint meio;     // a point of the picture's right half, on the body
        QRgb esperado;
        QPoint fora;     // a point of the control no picture covers (none when stretched)
    } casos[] = {
        {"transparent, stretched", meiaFigura(QImage::Format_ARGB32, qRgba(0, 0, 0, 0)), true, {80, 40}, kCorpo, {}},
        {"transparent, own size", meiaFigura(QImage::Format_ARGB32, qRgba(0, 0, 0, 0)), false, {45, 25}, kCorpo,
         {80, 60}},
        {"opaque, stretched", meiaFigura(QImage::Format_RGB32, qRgb(0, 0, 0)), true, {80, 40}, qRgb(0, 0, 0), {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Tela tela;
        tela.figura->setStretch(caso.esticada);
        tela.figura->setPicture(caso.figura);
        EXPECT_EQ(tela.ponto(caso.meio.x(), caso.meio.y()), caso.esperado);
        EXPECT_EQ(tela.ponto(15, 15), kFigura);
        if (!caso.fora.isNull()) {
            EXPECT_EQ(tela.ponto(caso.fora.x(), caso.fora.y()), qRgb(0, 0, 0));
        }
    }
}

// A stretched picture in a frame (a turning picture with effects and its central border) is
// shown whole inside the frame: its corners are not under the frame's rings.
TEST(FxImage, AFramedPictureIsShownWholeInsideItsFrame)
{
    Tela tela;
    tela.figura->setStretch(true);
    tela.figura->setBorderWidth(4);
    QImage f(80, 60, QImage::Format_RGB32);
    f.fill(qRgb(0, 0, 200));
    QPainter(&f).fillRect(0, 0, 8, 8, QColor(kFigura)); // its top-left corner, as wide as the frame
    tela.figura->setPicture(f);
    // The frame's rings take 8 pixels of each side: the corner starts right inside them.
    EXPECT_EQ(tela.ponto(10 + 8 + 1, 10 + 8 + 1), kFigura);
    EXPECT_EQ(tela.ponto(10 + 40, 10 + 30), qRgb(0, 0, 200));
    EXPECT_NE(tela.ponto(10 + 1, 10 + 1), kFigura);
}

// A picture dropped on a larger target is read again for the target from its file, not
// stretched from the source's small copy; a picture that came from no file is taken as it is.
TEST(FxImage, APictureTakenFromAnotherControlIsReadAgainAtThisControlsSize)
{
    CacheFiguras::instancia().esvazia();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(geradorfiguras::gravaFiguraDeUmaCor(arquivo, 1200, 900, qRgb(20, 120, 220)));

    QWidget tela;
    auto* fonte = new FxImage(&tela);
    fonte->resize(100, 75);
    ASSERT_TRUE(fonte->loadPicture(arquivo));
    ASSERT_EQ(fonte->picture().size(), QSize(100, 75));
    auto* alvo = new FxImage(&tela);
    alvo->resize(300, 225);
    alvo->setPictureOf(*fonte);
    EXPECT_EQ(alvo->picture().size(), QSize(300, 225));
    EXPECT_EQ(fonte->picture().size(), QSize(100, 75));
    // A smaller target keeps the copy it was given.
    auto* menor = new FxImage(&tela);
    menor->resize(50, 30);
    menor->setPictureOf(*fonte);
    EXPECT_EQ(menor->picture().size(), QSize(100, 75));

    auto* desenhada = new FxImage(&tela);
    desenhada->resize(20, 20);
    desenhada->setPicture(meiaFigura(QImage::Format_RGB32, qRgb(0, 0, 0)));
    alvo->setPictureOf(*desenhada);
    EXPECT_EQ(alvo->picture().size(), QSize(40, 30));
    CacheFiguras::instancia().esvazia();
}

// A picture held larger than what it is stretched over (put on the control, or read before
// its frame was set) is scaled down smoothly: a grid of one-pixel lines comes out as its even
// grey, not as whichever lines a dropped-pixel scaling happens to keep.
TEST(FxImage, APictureHeldLargerThanItsPlaceIsScaledDownSmoothly)
{
    QImage grade(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < grade.height(); ++y)
        for (int x = 0; x < grade.width(); ++x)
            grade.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    for (const int borda : {0, 1}) {
        SCOPED_TRACE(borda);
        Tela tela;
        tela.figura->setStretch(true);
        tela.figura->setBorderWidth(borda);
        tela.figura->setPicture(grade);
        const int m = 2 * borda;
        const QImage vista = tela.corpo.grab(tela.figura->geometry().adjusted(m, m, -m, -m))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        int longe = 0;
        for (int y = 2; y < vista.height() - 2; ++y)
            for (int x = 2; x < vista.width() - 2; ++x)
                longe += std::abs(qGray(vista.pixel(x, y)) - 128) > 48;
        EXPECT_EQ(longe, 0);
    }
}
