#pragma once
// Where a box painted on a white ground drew its picture.
#include <QImage>
#include <QRect>

// Where `tela` holds anything but its white ground.
inline QRect desenhado(const QImage& tela)
{
    QRect r;
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            if ((tela.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    return r;
}
