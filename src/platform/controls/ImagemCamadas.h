#pragma once
// The picture with layers on which dropped pictures are composed: layer 0 is the bitmap
// (a slice of the screen's background), each further layer a picture laid over it. The
// drawing operations act on the current layer, the last one added; where every layer is
// see-through the background colour shows. Sizes and places are pixels.
#include "platform/forms/EventosProtegidos.h"
#include <QColor>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QWidget>
#include <vector>

namespace controls {

class ImagemCamadas : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
    Q_PROPERTY(bool EnableAlphaChannel READ enableAlphaChannel WRITE setEnableAlphaChannel)
    Q_PROPERTY(int BackgroundPattern READ backgroundPattern WRITE setBackgroundPattern)
    Q_PROPERTY(QColor Background READ background WRITE setBackground)

public:
    explicit ImagemCamadas(QWidget* parent = nullptr);

    bool enableAlphaChannel() const { return m_alfa; }
    void setEnableAlphaChannel(bool alfa) { m_alfa = alfa; }
    // 0: the background is the plain colour Background.
    int backgroundPattern() const { return m_padrao; }
    void setBackgroundPattern(int padrao);
    QColor background() const { return m_fundo; }
    void setBackground(const QColor& cor);

    // The current layer's size becomes w x h; what it held is kept at the top left.
    void ImageResize(int w, int h);
    // Copies the rectangle `origem` of the picture `fonte`, stretched, onto the rectangle
    // `destino` of the current layer.
    void CanvasCopyRect(const QRect& destino, const QImage& fonte, const QRect& origem);
    // Removes layer n (1 and above; layer 0 stays); the current layer becomes the last one.
    void LayersRemove(int n);
    // Adds a see-through layer of the bitmap's size and makes it the current one.
    void LayersAdd();
    int LayersCount() const { return static_cast<int>(m_camadas.size()); }
    // Pixels of exactly one of the colours in the current layer become see-through.
    void SetTransparentColors(QRgb cor1, QRgb cor2);

    const QImage& camada(int n) const { return m_camadas.at(static_cast<size_t>(n)); }
    int BitmapWidth() const { return m_camadas.front().width(); }
    int BitmapHeight() const { return m_camadas.front().height(); }
    // The layers over the background colour, as the control shows them.
    QImage imagemComposta() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage& atual() { return m_camadas.back(); }

    bool m_alfa = false;
    int m_padrao = 0;
    QColor m_fundo = Qt::white;
    std::vector<QImage> m_camadas;
};

} // namespace controls
