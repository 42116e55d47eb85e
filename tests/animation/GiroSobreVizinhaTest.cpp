// A picture turned by an object function, drawn over a neighbouring picture and the screen:
// outside the turned picture (and its frame, turned with it) its box shows what lies under it
// (the neighbour, the screen), with no sliver of the screen's colour over the neighbour and no
// speck at the box's corners, at every angle and after several clicks.
#include "animation/basRotate.h"

#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QRgb kTela = qRgb(0, 128, 0);
const QRgb kVizinha = qRgb(220, 30, 30);
const QRgb kGirada = qRgb(30, 60, 210);
// The frames' colours: the black line or outer ring, the grey inner ring.
const QRgb kPreta = qRgb(0, 0, 0);
const QRgb kCinza = qRgb(0x80, 0x80, 0x80);

QImage deUmaCor(int largura, int altura, QRgb cor)
{
    QImage f(largura, altura, QImage::Format_RGB32);
    f.fill(cor);
    return f;
}

} // namespace

TEST(GiroSobreVizinha, OutsideTheTurnedPictureTheNeighbourAndTheScreenShow)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("azul.png"));
    ASSERT_TRUE(deUmaCor(120, 60, kGirada).save(arquivo));
    controls::CacheFiguras::instancia().esvazia();

    const struct {
        const char* caso;
        std::vector<double> angulos;  // the total angle after each click
        int estiloBorda;               // a box with a black line around it (1)
        int larguraBorda;              // a box with a frame of two rings
    } casos[] = {
        {"one click, 30 degrees", {30}, 0, 0},
        {"one click, 45 degrees", {45}, 0, 0},
        {"one click, 120 degrees", {120}, 0, 0},
        {"one click, 200 degrees", {200}, 0, 0},
        {"one click, 330 degrees", {330}, 0, 0},
        {"six clicks of 25 degrees", {25, 50, 75, 100, 125, 150}, 0, 0},
        {"a box with a black line, 30 degrees", {30}, 1, 0},
        {"a framed box, three clicks of 30 degrees", {30, 60, 90 + 30}, 0, 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QWidget tela;
        tela.resize(400, 300);
        QPalette p = tela.palette();
        p.setColor(QPalette::Window, QColor::fromRgb(kTela));
        tela.setPalette(p);
        tela.setAutoFillBackground(true);
        auto* vizinha = new controls::FxImage(&tela);
        vizinha->setGeometry(130, 20, 200, 200);
        vizinha->setPicture(deUmaCor(200, 200, kVizinha));
        // 120 x 60 pixels at 15 twips a pixel, its turned box reaching over the neighbour.
        auto* girada = new controls::FxImage(&tela);
        girada->setGeometry(60, 40, 120, 60);
        girada->setBorderStyle(caso.estiloBorda);
        girada->setBorderWidth(caso.larguraBorda);
        girada->setOuterColor(0);
        girada->setInnerColor(0x808080);
        for (const double angulo : caso.angulos)
            rotacionaFigura(angulo, *girada, 1800, 900, arquivo, vb::Twips{}, true, 0, nullptr,
                            [girada](const QImage& f) { girada->setPicture(f); });
        ASSERT_TRUE(girada->geometry().intersects(vizinha->geometry()));

        const QImage grab = tela.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect caixa = girada->geometry();
        int estranhas = 0, telaSobreVizinha = 0, azuis = 0, moldura = 0;
        for (int y = caixa.top(); y <= caixa.bottom(); ++y)
            for (int x = caixa.left(); x <= caixa.right(); ++x) {
                const QRgb c = grab.pixel(x, y) | 0xFF000000u;
                azuis += c == kGirada;
                const bool daMoldura = c == kPreta || (caso.larguraBorda > 0 && c == kCinza);
                moldura += daMoldura;
                // Every pixel of the box is the turned picture, its frame or what lies under it.
                estranhas += c != kGirada && c != kVizinha && c != kTela && !daMoldura;
                // Over the neighbour, never the screen's colour.
                telaSobreVizinha += vizinha->geometry().contains(x, y) && c == kTela;
            }
        EXPECT_EQ(estranhas, 0);
        EXPECT_EQ(telaSobreVizinha, 0);
        // The turned picture itself shows, about its own 120 x 60 pixels within its frame.
        const int dentro = 4 * caso.larguraBorda;
        EXPECT_GT(azuis, (120 - dentro) * (60 - dentro) * 8 / 10);
        // A frame goes along the turned outline: about its length in pixels of its colours.
        if (caso.estiloBorda == 1 || caso.larguraBorda > 0) {
            EXPECT_GT(moldura, 2 * (120 + 60) * 8 / 10);
        } else {
            EXPECT_EQ(moldura, 0);
        }
        // The box's corners show what lies under them: the screen, or the neighbour.
        for (const QPoint canto : {caixa.topLeft(), caixa.topRight(), caixa.bottomLeft(), caixa.bottomRight()}) {
            const QRgb c = grab.pixel(canto) | 0xFF000000u;
            EXPECT_EQ(c, vizinha->geometry().contains(canto) ? kVizinha : kTela) << canto.x() << "," << canto.y();
        }
    }
}
