/*
 * Keeps a stack of ARGB32 images, edits the last one and paints them all, bottom to top, over a
 * plain colour. The stack is never empty, which front() and back() rely on: the constructor adds
 * layer 0 and LayersRemove refuses to take it.
 */
#include "platform/controls/ImagemCamadas.h"

#include <QPainter>

namespace controls {

ImagemCamadas::ImagemCamadas(QWidget* parent) : EventosProtegidos(parent)
{
    QImage bitmap(1, 1, QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    m_camadas.push_back(bitmap);
}

void ImagemCamadas::setBackgroundPattern(int padrao)
{
    m_padrao = padrao;
    update();
}

void ImagemCamadas::setBackground(const QColor& cor)
{
    m_fundo = cor;
    update();
}

void ImagemCamadas::ImageResize(int w, int h)
{
    // At least 1 x 1, since a QImage with a zero side is null and cannot be painted on.
    QImage nova(std::max(1, w), std::max(1, h), QImage::Format_ARGB32);
    nova.fill(Qt::transparent);
    QPainter p(&nova);
    p.drawImage(0, 0, atual());
    p.end();
    atual() = nova;
    update();
}

void ImagemCamadas::CanvasCopyRect(const QRect& destino, const QImage& fonte, const QRect& origem)
{
    QPainter p(&atual());
    // Source mode replaces the target pixels, alpha included, where the default would blend
    // see-through ones over the old content.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(destino, fonte.convertToFormat(QImage::Format_ARGB32), origem);
    p.end();
    update();
}

void ImagemCamadas::LayersRemove(int n)
{
    if (n >= 1 && n < LayersCount())
        m_camadas.erase(m_camadas.begin() + n);
    update();
}

void ImagemCamadas::LayersAdd()
{
    QImage camada(BitmapWidth(), BitmapHeight(), QImage::Format_ARGB32);
    camada.fill(Qt::transparent);
    m_camadas.push_back(camada);
    update();
}

void ImagemCamadas::SetTransparentColors(QRgb cor1, QRgb cor2)
{
    QImage& c = atual();
    // Alpha is forced to opaque so that a colour given as 0x00FF00FF matches the stored pixel
    // 0xFFFF00FF.
    const QRgb a = cor1 | 0xFF000000u;
    const QRgb b = cor2 | 0xFF000000u;
    for (int y = 0; y < c.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(c.scanLine(y));
        for (int x = 0; x < c.width(); ++x)
            if (qAlpha(linha[x]) == 255 && (linha[x] == a || linha[x] == b))
                linha[x] = qRgba(0, 0, 0, 0);
    }
    update();
}

QImage ImagemCamadas::imagemComposta() const
{
    // Layer 0 sets the size, so whatever a larger layer holds beyond it is cropped.
    QImage r(BitmapWidth(), BitmapHeight(), QImage::Format_ARGB32);
    r.fill(m_fundo);
    QPainter p(&r);
    for (const QImage& camada : m_camadas)
        p.drawImage(0, 0, camada);
    p.end();
    return r;
}

void ImagemCamadas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_fundo);
    p.drawImage(0, 0, imagemComposta());
}

} // namespace controls
