/*
 * Paints a swatch from a colour Long and draws a centimetre ruler that follows the caret of a
 * TextoEditor.
 */
#include "editor/Amostra.h"

#include "editor/TextoEditor.h"
#include "platform/vb/Colors.h"

#include <QPainter>

namespace editor {

Amostra::Amostra(QWidget* parent, int32_t cor) : forms::PictureBox(parent)
{
    setBackColorVb(cor);
}

void Amostra::setBackColorVb(int32_t cor)
{
    // The Long is kept as given, because a system colour reference could not be recovered from the
    // resolved colour.
    m_cor = cor;
    setBackColor(vb::toQColor(cor, palette()));
}

Regua::Regua(TextoEditor& texto, QWidget* parent) : QWidget(parent), m_texto(texto)
{
    setMinimumHeight(20);
    // The indent mark belongs to the caret's paragraph, so each caret move repaints the ruler.
    connect(&texto, &QTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
}

void Regua::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // 567 twips to a centimetre, 15 to a pixel: 37.8 pixels.
    constexpr double kPixelsPorCm = 567.0 / 15.0;
    const int origem = m_texto.pageMarginL() + m_texto.frameWidth();
    p.setPen(palette().color(QPalette::WindowText));
    for (int cm = 0; origem + cm * kPixelsPorCm < width(); ++cm) {
        // Computed afresh from cm, so rounding does not add up: mark 10 stands 378 pixels from the
        // origin.
        const int x = int(origem + cm * kPixelsPorCm);
        p.drawLine(x, height() - 6, x, height() - 1);
        // A number shows whole or not at all: half a number at the edge reads as another.
        if (cm > 0 && x + 10 <= width())
            p.drawText(QRect(x - 10, 0, 20, height() - 6), Qt::AlignCenter, QString::number(cm));
    }
    // The indents of the paragraph at the caret.
    const int esquerdo = origem + m_texto.recuo(TextoEditor::recuoEsquerdo) / 15;
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawPolygon(QPolygon({QPoint(esquerdo - 4, height() - 6), QPoint(esquerdo + 4, height() - 6),
                            QPoint(esquerdo, height() - 1)}));
}

} // namespace editor
