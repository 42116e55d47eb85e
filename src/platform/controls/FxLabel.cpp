#include "platform/controls/FxLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace controls {

FxLabel::FxLabel(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void FxLabel::setCaption(const QString& caption)
{
    m_caption = caption;
    fitHeight();
    update();
}

void FxLabel::setForeColor(const QColor& color)
{
    m_foreColor = color;
    update();
}

void FxLabel::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

void FxLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void FxLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void FxLabel::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    fitHeight();
    update();
}

void FxLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitHeight();
}

bool FxLabel::loadPicture(const QString& file)
{
    QImage picture;
    const bool ok = !file.isEmpty() && picture.load(file);
    setPicture(ok ? picture : QImage());
    return ok;
}

void FxLabel::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void FxLabel::setBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    fitHeight();
    update();
}

void FxLabel::setOuterColor(const QColor& color)
{
    m_outerColor = color;
    update();
}

void FxLabel::setInnerColor(const QColor& color)
{
    m_innerColor = color;
    update();
}

QRect FxLabel::textRect() const
{
    const int inset = 2 * m_borderWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

// The caption as drawn: a carriage return before a line feed is part of the line break.
QString FxLabel::shownText() const
{
    QString text = m_caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

int FxLabel::textFlags() const
{
    return static_cast<int>(m_alignment) | (m_wordWrap ? Qt::TextWordWrap : 0);
}

int FxLabel::heightForTextWidth(int width) const
{
    const int inset = 2 * m_borderWidth;
    const int textWidth = std::max(1, width - 2 * inset);
    const QFontMetrics metrics(font());
    const QRect needed = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), textFlags(), shownText());
    const int textHeight = m_caption.isEmpty() ? metrics.height() : needed.height();
    return textHeight + 2 * inset;
}

void FxLabel::fitHeight()
{
    if (!m_autoSize || m_fitting)
        return;
    m_fitting = true;
    resize(width(), heightForTextWidth(width()));
    m_fitting = false;
}

void FxLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_transparent) {
        painter.fillRect(rect(), m_backColor);
        if (!m_picture.isNull())
            painter.drawImage(rect(), m_picture);
    }
    if (m_borderWidth > 0) {
        const int w = m_borderWidth;
        const QRect outer = rect();
        const QRect inner = outer.adjusted(w, w, -w, -w);
        QPainterPath outerRing;
        outerRing.addRect(outer);
        outerRing.addRect(inner);
        painter.fillPath(outerRing, m_outerColor);
        QPainterPath innerRing;
        innerRing.addRect(inner);
        innerRing.addRect(inner.adjusted(w, w, -w, -w));
        painter.fillPath(innerRing, m_innerColor);
    }
    painter.setPen(m_foreColor);
    painter.setFont(font());
    painter.drawText(textRect(), textFlags(), shownText());
}

void FxLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void FxLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void FxLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void FxLabel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void FxLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        fitHeight();
    QWidget::changeEvent(event);
}

} // namespace controls
