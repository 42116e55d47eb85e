/*
 * Paints the demo's pictures in memory with QPainter and turns them into the bytes of picture
 * files. The drawing functions share no state and can run in any order: each makes its own image,
 * paints it from back to front, ends the painter and returns the image. The memory game's cards go
 * through one helper that prepares image and painter and calls back for the design. The encoder at
 * the end takes any of these images and throws when Qt cannot write the format. The cards carry
 * text, and drawing text in Qt needs a QGuiApplication to exist.
 */
#include "DesenhosDemo.h"

#include "DemoTela.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QRadialGradient>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

// An evening landscape in three layers, each covering part of the one before: sky, sun, then the
// hills from the farthest to the nearest. With another order the sun would stand in front of the
// hills.
QImage desenhaFundo()
{
    QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);

    // The stops are fractions of the 600 pixel height: 0.55 is y 330 and 0.8 is y 480. Below the
    // last stop the gradient keeps its last colour.
    QLinearGradient ceu(0, 0, 0, kAltura);
    ceu.setColorAt(0.0, QColor(18, 32, 84));
    ceu.setColorAt(0.55, QColor(82, 126, 196));
    ceu.setColorAt(0.8, QColor(250, 196, 120));
    p.fillRect(imagem.rect(), ceu);

    QRadialGradient sol(QPointF(600, 380), 90);
    sol.setColorAt(0.0, QColor(255, 246, 200));
    sol.setColorAt(0.45, QColor(255, 214, 110));
    sol.setColorAt(1.0, QColor(255, 170, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sol);
    p.drawEllipse(QPointF(600, 380), 90, 90);

    const struct {
        int base;
        int amplitude;
        double fase;
        QColor cor;
    } colinas[] = {
        {430, 40, 0.0, QColor(54, 110, 70)},
        {480, 34, 1.9, QColor(40, 92, 52)},
        {540, 26, 3.1, QColor(28, 70, 40)},
    };
    // Subtracting the sine raises the crest, because y grows downwards. The first hill starts at y
    // 430 and crests at y 390 near x 204, where x / 130 reaches pi / 2.
    for (const auto& c : colinas) {
        QPainterPath caminho(QPointF(0, kAltura));
        for (int x = 0; x <= kLargura; x += 10) {
            const double y = c.base - c.amplitude * std::sin(x / 130.0 + c.fase);
            caminho.lineTo(x, y);
        }
        caminho.lineTo(kLargura, kAltura);
        caminho.closeSubpath();
        p.setBrush(c.cor);
        p.drawPath(caminho);
    }
    p.end();
    return imagem;
}

// A house in a garden under a blue sky, the size of its place on screen.
QImage desenhaCasa()
{
    QImage imagem(280, 300, QImage::Format_RGB32);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, 280, 220, QColor(150, 200, 245));
    p.fillRect(0, 220, 280, 80, QColor(70, 150, 60));
    p.setPen(QPen(QColor(60, 40, 30), 2));
    p.setBrush(QColor(240, 220, 170));
    p.drawRect(50, 130, 180, 130);
    // The roof is painted after the wall and overlaps its top edge by two pixels. It runs from x
    // 35 to 245, so it overhangs the wall (50 to 230) by 15 pixels on both sides.
    p.setBrush(QColor(180, 50, 40));
    p.drawPolygon(QPolygonF({QPointF(35, 132), QPointF(140, 50), QPointF(245, 132)}));
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(120, 190, 40, 70);
    p.setBrush(QColor(190, 225, 250));
    p.drawRect(70, 160, 35, 35);
    p.drawRect(175, 160, 35, 35);
    p.end();
    return imagem;
}

// A golden five-pointed star on a transparent ground.
QImage desenhaEstrela()
{
    QImage imagem(200, 200, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF pontas;
    // Ten corners, 36 degrees apart, alternate between the outer radius 95 and the inner radius
    // 40. Starting at minus 90 degrees puts the first point at the top, (100, 5); the next, an
    // inner one, lies near (123.5, 67.6).
    for (int i = 0; i < 10; ++i) {
        const double raio = i % 2 == 0 ? 95.0 : 40.0;
        const double angulo = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        pontas << QPointF(100 + raio * std::cos(angulo), 100 + raio * std::sin(angulo));
    }
    p.setPen(QPen(QColor(150, 90, 0), 3));
    p.setBrush(QColor(255, 200, 30));
    p.drawPolygon(pontas);
    p.end();
    return imagem;
}

// Frame `n` (0 to 2) of the bouncing ball: round, then squashed more and more, as when it
// touches the ground.
QImage desenhaBola(int n)
{
    QImage imagem(80, 80, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The top moves down by as much as the height shrinks, so the bottom edge stays at y 76 in
    // every frame. Frame 1 is 8 pixels flatter and 8 wider than frame 0: its box is (0, 12) with
    // size 80 by 64.
    const double achatada = 8.0 * n;
    const QRectF bola(4 - achatada / 2, 4 + achatada, 72 + achatada, 72 - achatada);
    QRadialGradient brilho(bola.center() - QPointF(12, 12), 50);
    brilho.setColorAt(0.0, QColor(255, 210, 200));
    brilho.setColorAt(1.0, QColor(200, 30, 30));
    p.setPen(QPen(QColor(120, 20, 20), 2));
    p.setBrush(brilho);
    p.drawEllipse(bola);
    p.end();
    return imagem;
}

// A flower of six petals on a pale ground.
QImage desenhaFlor()
{
    QImage imagem(240, 240, QImage::Format_RGB32);
    imagem.fill(QColor(255, 250, 235));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 90, 150));
    // The petals stand 60 degrees apart with their centres 60 pixels from the middle. Their radius
    // of 45 makes neighbours overlap, and the yellow heart is painted last to cover where they
    // meet.
    for (int i = 0; i < 6; ++i) {
        const double angulo = i * std::numbers::pi / 3;
        p.drawEllipse(QPointF(120 + 60 * std::cos(angulo), 120 + 60 * std::sin(angulo)), 45, 45);
    }
    p.setBrush(QColor(255, 200, 30));
    p.drawEllipse(QPointF(120, 120), 40, 40);
    p.end();
    return imagem;
}

namespace {

// The cards of the memory game, 122 by 147 pixels: a face is a coloured shape with its
// number on white; the joker a golden card; the back (the picture on the screen) a blue
// lattice with a question mark.
QImage cartaMemoria(QColor fundo, const std::function<void(QPainter&)>& desenho)
{
    QImage imagem(122, 147, QImage::Format_RGB32);
    imagem.fill(fundo);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The callback runs at once, while the painter is active, so it must not keep the reference it
    // receives.
    desenho(p);
    p.end();
    return imagem;
}

// Bold text of `pixels` high, centred in `caixa`.
void escreveCarta(QPainter& p, int pixels, const QRectF& caixa, const QString& texto)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(pixels);
    fonte.setBold(true);
    p.setFont(fonte);
    p.drawText(caixa, Qt::AlignCenter, texto);
}

} // namespace

QImage desenhaFaceMemoria(int n)
{
    static const QColor cores[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 210),
                                   QColor(240, 170, 20), QColor(150, 60, 190), QColor(20, 170, 180),
                                   QColor(230, 100, 160)};
    return cartaMemoria(Qt::white, [n](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.drawRect(QRectF(1.5, 1.5, 119, 144));
        p.setPen(Qt::NoPen);
        // `n` counts from 1. Colours repeat after seven cards and shapes after four, so card 5 has
        // the fifth colour and a circle again.
        p.setBrush(cores[(n - 1) % 7]);
        const QRectF forma(21, 30, 80, 80);
        switch ((n - 1) % 4) {
        case 0: p.drawEllipse(forma); break;
        case 1: p.drawRect(forma); break;
        case 2: p.drawPolygon(QPolygonF{{61, 30}, {101, 110}, {21, 110}}); break;
        default: p.drawPolygon(QPolygonF{{61, 30}, {101, 70}, {61, 110}, {21, 70}}); break;
        }
        p.setPen(Qt::white);
        // Cards 3 and 7 carry the triangle, which is narrow at the top. Lowering the top of the
        // text box by 18 moves the centre of the number 9 pixels down, into the wide part.
        escreveCarta(p, 40, forma.adjusted(0, n % 4 == 3 ? 18 : 0, 0, 0), QString::number(n));
    });
}

QImage desenhaCoringaMemoria()
{
    return cartaMemoria(QColor(250, 210, 60), [](QPainter& p) {
        p.setPen(QPen(QColor(120, 60, 0), 3));
        p.drawRect(QRectF(1.5, 1.5, 119, 144));
        escreveCarta(p, 60, QRectF(0, 10, 122, 90), QStringLiteral("\u2605"));
        escreveCarta(p, 16, QRectF(0, 100, 122, 30), QStringLiteral("CORINGA"));
    });
}

QImage desenhaVersoMemoria()
{
    return cartaMemoria(QColor(30, 60, 150), [](QPainter& p) {
        p.setPen(QPen(QColor(90, 130, 220), 2));
        // Each step draws one falling and one rising diagonal. Starting at minus 147, the card's
        // height, lets the first lines reach the lower left corner; the last step is 109, which
        // gives 17 pairs.
        for (int d = -147; d < 122; d += 16) {
            p.drawLine(d, 0, d + 147, 147);
            p.drawLine(d + 147, 0, d, 147);
        }
        p.setPen(QPen(Qt::white, 4));
        p.drawRoundedRect(QRectF(5, 5, 112, 137), 8, 8);
        escreveCarta(p, 64, QRectF(0, 0, 122, 147), QStringLiteral("?"));
    });
}

// The table of the memory game: green felt with a lighter middle.
QImage desenhaMesaMemoria()
{
    QImage imagem(kLargura, kAltura, QImage::Format_RGB32);
    QPainter p(&imagem);
    // The radius is 560 pixels while a corner is 500 from the centre, so the corners stay slightly
    // lighter than the outer colour.
    QRadialGradient feltro(QPointF(kLargura / 2.0, kAltura / 2.0), kLargura * 0.7);
    feltro.setColorAt(0, QColor(40, 130, 70));
    feltro.setColorAt(1, QColor(10, 60, 30));
    p.fillRect(imagem.rect(), feltro);
    p.end();
    return imagem;
}

// A picture of the rotating picture with effects: one shape (0 circle, 1 triangle, 2
// square) in its colour on a light ground.
QImage desenhaFormaGira(int forma)
{
    QImage imagem(160, 160, QImage::Format_RGB32);
    imagem.fill(QColor(250, 250, 240));
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 4));
    if (forma == 0) {
        p.setBrush(QColor(220, 60, 50));
        p.drawEllipse(QPointF(80, 80), 56, 56);
    } else if (forma == 1) {
        p.setBrush(QColor(250, 190, 30));
        p.drawPolygon(QPolygonF({QPointF(80, 20), QPointF(142, 136), QPointF(18, 136)}));
    } else {
        p.setBrush(QColor(40, 110, 210));
        p.drawRect(QRectF(26, 26, 108, 108));
    }
    p.end();
    return imagem;
}

// A shape of the linking screen on a white ground: 0 circle, 1 triangle, 2 square; in its
// colour, or as a dark outline.
QImage desenhaFormaLiga(int forma, bool colorida)
{
    QImage imagem(120, 120, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // `forma` indexes this table when the shape is coloured, so it must be 0, 1 or 2.
    const QColor cores[] = {QColor(220, 40, 40), QColor(40, 160, 70), QColor(40, 80, 210)};
    p.setPen(QPen(colorida ? cores[forma].darker(130) : QColor(60, 60, 60), colorida ? 2 : 6));
    p.setBrush(colorida ? QBrush(cores[forma]) : QBrush(Qt::NoBrush));
    if (forma == 0)
        p.drawEllipse(QPointF(60, 60), 44, 44);
    else if (forma == 1)
        p.drawPolygon(QPolygonF({QPointF(60, 14), QPointF(108, 102), QPointF(12, 102)}));
    else
        p.drawRect(QRectF(18, 18, 84, 84));
    p.end();
    return imagem;
}

// The frames of the animated picture: a light that blinks red, yellow and green.
std::pair<QList<QRgb>, std::vector<QImage>> desenhaPisca()
{
    // Entry 0 is the ground, 1 the box and 2 to 4 the lights of frames 0 to 2. The painter has no
    // antialiasing switched on, so the frames hold just these colours and need no blending when
    // they are reduced to the palette.
    const QList<QRgb> paleta = {qRgb(230, 230, 250), qRgb(40, 40, 40), qRgb(220, 30, 30), qRgb(250, 200, 20),
                                qRgb(30, 170, 60)};
    std::vector<QImage> quadros;
    for (int n = 0; n < 3; ++n) {
        QImage imagem(120, 120, QImage::Format_RGB32);
        imagem.fill(paleta[0]);
        QPainter p(&imagem);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(paleta[1]));
        p.drawRect(20, 20, 80, 80);
        p.setBrush(QColor(paleta[2 + n]));
        p.drawEllipse(QPointF(60, 60), 30, 30);
        p.end();
        quadros.push_back(imagem);
    }
    return {paleta, quadros};
}

// The picture as the bytes of a file of the format ("PNG", "BMP").
QByteArray codificaFigura(const QImage& imagem, const char* formato)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An encoder that fails raises an error here instead of handing back bytes that are empty or
    // cut short.
    if (!imagem.save(&buffer, formato))
        throw std::runtime_error(std::string("cannot encode a picture as ") + formato);
    return bytes;
}

QByteArray emPng(const QImage& imagem) { return codificaFigura(imagem, "PNG"); }
