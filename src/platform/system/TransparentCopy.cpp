/*
 * Limits the copy to what the picture holds, makes each pixel of the key colour fully transparent
 * in a private copy, and lets the painter blend that copy over the destination.
 */
#include "platform/system/TransparentCopy.h"

#include "platform/vb/Colors.h"
#include "platform/vb/Conversions.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace sys {

void CopiaTransparente(QPaintDevice& destino, const QImage& figura, double x, double y,
                       double& largura, double& altura, int32_t corTransparente)
{
    // Cut before the early return, so the caller's variables change even when nothing is drawn:
    // 0.9 becomes 0 and ends here.
    largura = std::floor(largura);
    altura = std::floor(altura);
    if (largura <= 0 || altura <= 0 || figura.isNull())
        return;
    const int w = static_cast<int>(std::min(largura, double(figura.width())));
    const int h = static_cast<int>(std::min(altura, double(figura.height())));
    const int left = static_cast<int>(vb::roundHalfEven(x));
    const int top = static_cast<int>(vb::roundHalfEven(y));

    // Red moves from the lowest byte to bits 16 to 23: 255 gives 0xFFFF0000.
    const QRgb key = vb::toQColor(corTransparente).rgb();

    // The picture as an opaque bitmap, then its transparent colour cut out.
    QImage part = figura.convertToFormat(QImage::Format_RGB32)
                      .copy(0, 0, w, h)
                      .convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < h; ++row) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
        for (int col = 0; col < w; ++col) {
            // Alpha stays out of the comparison. The 0 needs ARGB32: in RGB32 it would be drawn
            // black.
            if ((line[col] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                line[col] = 0;
        }
    }
    QPainter painter(&destino);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(left, top, part);
}

} // namespace sys
