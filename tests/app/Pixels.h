#pragma once
// Colour checks on grabs of the player's window or screen.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdlib>

// Whether the pixel `a` has about the colour `b`.
inline bool perto(QRgb a, QColor b, int tolerancia = 12)
{
    return std::abs(qRed(a) - b.red()) <= tolerancia && std::abs(qGreen(a) - b.green()) <= tolerancia
        && std::abs(qBlue(a) - b.blue()) <= tolerancia;
}

// How many pixels of `area` (body pixels: `corpo` is where the body lies in the grab) have
// about the colour `cor`.
inline int pixelsDaCor(const QImage& imagem, QPoint corpo, const QRect& area, QColor cor)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (perto(imagem.pixel(corpo + QPoint(x, y)), cor, 40))
                ++n;
    return n;
}
