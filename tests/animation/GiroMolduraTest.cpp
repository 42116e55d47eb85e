// A picture box with a frame (the single black line, the two rings of the effect pictures)
// turned by an object function keeps its frame along the turned outline, with the picture
// inside it as the upright box shows it.
#include "animation/basRotate.h"

#include "platform/controls/CacheFiguras.h"
#include "platform/controls/FxImage.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kVerde = qRgb(0, 200, 0);
constexpr int kVermelhoVb = 0x0000FF; // colours of the box are &HBBGGRR
constexpr int kAzulVb = 0xFF0000;

// How the box paints itself, on a ground of white where it paints nothing, each pixel where
// it is in the box (a box cut to a region is rendered from its region's top-left corner).
QImage pintura(controls::FxImage& caixa)
{
    QImage img(caixa.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    caixa.render(&img, caixa.mask().boundingRect().topLeft(), QRegion(), QWidget::RenderFlags());
    return img;
}

// The point `dentro` pixels inside the turned outline from the middle of its top side
// (the side from corner 1 to corner 2 of the outline).
QPoint dentroDoTopo(const QPolygon& contorno, double dentro)
{
    const QPointF a = contorno[1], b = contorno[2];
    const QPointF meio = (a + b) / 2;
    const QPointF lado = b - a;
    const double comprimento = std::hypot(lado.x(), lado.y());
    // Inwards: the side turned a quarter clockwise on the screen (y grows downwards).
    const QPointF normal(-lado.y() / comprimento, lado.x() / comprimento);
    return (meio + normal * dentro).toPoint();
}

enum class Cor { Preta, Vermelha, Azul, Verde, Outra };

Cor corDe(QRgb p)
{
    const auto perto = [p](int r, int g, int b) {
        return std::abs(qRed(p) - r) < 60 && std::abs(qGreen(p) - g) < 60 && std::abs(qBlue(p) - b) < 60;
    };
    if (perto(0, 0, 0))
        return Cor::Preta;
    if (perto(255, 0, 0))
        return Cor::Vermelha;
    if (perto(0, 0, 255))
        return Cor::Azul;
    if (perto(0, 200, 0))
        return Cor::Verde;
    return Cor::Outra;
}

} // namespace

TEST(GiroMoldura, ATurnedBoxKeepsItsFrameAlongTheTurnedOutline)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("verde.png"));
    QImage verde(200, 100, QImage::Format_RGB32);
    verde.fill(kVerde);
    ASSERT_TRUE(verde.save(arquivo));
    struct Caso {
        const char* nome;
        double angulo;
        int linha;   // BorderStyle
        int aneis;   // BorderWidth
        Cor borda;   // the outermost pixel that shows
        Cor anel;    // at 4.5 pixels inside it
    };
    const Caso casos[] = {
        {"a single line, upright", 0, 1, 0, Cor::Preta, Cor::Verde},
        {"a single line, turned by 30 degrees", 30, 1, 0, Cor::Preta, Cor::Verde},
        {"a single line, turned by 45 degrees", 45, 1, 0, Cor::Preta, Cor::Verde},
        {"a single line, turned by 200 degrees", 200, 1, 0, Cor::Preta, Cor::Verde},
        {"two rings, upright", 0, 0, 3, Cor::Vermelha, Cor::Azul},
        {"two rings, turned by 30 degrees", 30, 0, 3, Cor::Vermelha, Cor::Azul},
        {"two rings, turned by 135 degrees", 135, 0, 3, Cor::Vermelha, Cor::Azul},
        {"two rings, turned by 300 degrees", 300, 0, 3, Cor::Vermelha, Cor::Azul},
        {"no frame, turned by 30 degrees", 30, 0, 0, Cor::Verde, Cor::Verde},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        controls::CacheFiguras::instancia().esvazia();
        controls::FxImage caixa;
        caixa.setGeometry(10, 10, 200, 100);
        caixa.setBorderStyle(c.linha);
        caixa.setBorderWidth(c.aneis);
        caixa.setOuterColor(kVermelhoVb);
        caixa.setInnerColor(kAzulVb);
        QImage girada;
        rotacionaFigura(c.angulo, caixa, 3000, 1500, arquivo, vb::Twips{}, true, 0, nullptr, [&](const QImage& f) {
            girada = f;
            caixa.setPicture(f);
        });
        ASSERT_FALSE(girada.isNull());
        // The outline the box was cut to.
        const QRegion mascara = caixa.mask();
        ASSERT_FALSE(mascara.isEmpty());
        const QImage img = pintura(caixa);
        QPolygon contorno;
        {
            // The outline's corners, as the turn gives them (rotacionaImagem).
            const FiguraRotacionada r = rotacionaImagem(verde, c.angulo, 3000, 1500, vb::Twips{});
            contorno = r.contorno;
        }
        ASSERT_EQ(contorno.size(), 4);
        // The outermost pixel that shows (within the region) in the column of the middle of
        // the outline's top side is the frame's.
        const QPoint meio = dentroDoTopo(contorno, 0);
        QPoint primeiro(-1, -1);
        for (int y = std::max(meio.y() - 3, 0); y <= meio.y() + 3 && primeiro.x() < 0; ++y)
            if (mascara.contains(QPoint(meio.x(), y)))
                primeiro = QPoint(meio.x(), y);
        ASSERT_GE(primeiro.x(), 0);
        EXPECT_EQ(corDe(img.pixel(primeiro)), c.borda) << primeiro.x() << "," << primeiro.y();
        const QPoint anel = dentroDoTopo(contorno, 4.5);
        EXPECT_EQ(corDe(img.pixel(anel)), c.anel) << anel.x() << "," << anel.y();
        EXPECT_EQ(corDe(img.pixel(img.rect().center())), Cor::Verde);
    }
}
