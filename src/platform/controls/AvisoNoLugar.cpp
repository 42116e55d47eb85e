/*
 * Draws a light grey box, its outline and centred text, in that order.
 */
#include "AvisoNoLugar.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace controls {

void pintaAvisoNoLugar(QWidget& controle, const QString& texto)
{
    QPainter p(&controle);
    const QRect r = controle.rect();
    p.fillRect(r, QColor(0xE0, 0xE0, 0xE0));
    p.setPen(QColor(0x90, 0x90, 0x90));
    // drawRect reaches one pixel past the given width and height.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, texto);
}

} // namespace controls
