/*
 * Draws the line and shape controls from numeric style codes, which two shared functions turn into
 * Qt pens and brushes. A line keeps its end points in the parent's coordinates and derives its own
 * geometry from them, so changing a point or the width places the widget again. A shape instead
 * fits its figure into whatever size the widget has, so its setters only ask for a repaint.
 */
#include "Shapes.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace forms {

Qt::PenStyle penStyle(int borderStyle, int width)
{
    // Width 0 has to stop here, because Qt draws a pen of width 0 as a one-pixel line.
    if (borderStyle == 0 || width <= 0)
        return Qt::NoPen;
    if (width > 1)
        return Qt::SolidLine;
    switch (borderStyle) {
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle brushStyle(int fillStyle)
{
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    // Style 1 and unknown numbers give no fill.
    default: return Qt::NoBrush;
    }
}

Line::Line(QWidget* parent) : EventosProtegidos(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void Line::setPoints(QPoint p1, QPoint p2)
{
    m_p1 = p1;
    m_p2 = p2;
    place();
}

void Line::setBorderColor(const QColor& color) { m_color = color; update(); }
void Line::setBorderWidth(int width) { m_width = std::max(0, width); place(); }
void Line::setBorderStyle(int style) { m_style = style; update(); }

void Line::place()
{
    // Half the pen lies on each side of the line, and the extra pixel covers rounding. With width
    // 5 the margin is 3, so a line from (10,10) to (50,10) gets a widget at (7,7), 47 by 7 pixels.
    const int margin = m_width / 2 + 1;
    setGeometry(QRect(m_p1, m_p2).normalized().adjusted(-margin, -margin, margin, margin));
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    const Qt::PenStyle style = penStyle(m_style, m_width);
    if (style == Qt::NoPen)
        return;
    QPainter painter(this);
    QPen pen(m_color, m_width, style, Qt::FlatCap);
    painter.setPen(pen);
    // The points are relative to the parent and the painter to the widget, hence the subtraction:
    // with the widget at (7,7), (10,10) is drawn at (3,3).
    painter.drawLine(m_p1 - pos(), m_p2 - pos());
}

Shape::Shape(QWidget* parent) : EventosProtegidos(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setShape(int shape) { m_shape = shape; update(); }
void Shape::setBorderColor(const QColor& color) { m_borderColor = color; update(); }
void Shape::setBorderWidth(int width) { m_borderWidth = std::max(0, width); update(); }
void Shape::setBorderStyle(int style) { m_borderStyle = style; update(); }
void Shape::setFillColor(const QColor& color) { m_fillColor = color; update(); }
void Shape::setFillStyle(int style) { m_fillStyle = style; update(); }
void Shape::setBackColor(const QColor& color) { m_backColor = color; update(); }
void Shape::setBackStyle(int style) { m_backStyle = style; update(); }

QRect Shape::figureRect() const
{
    // In a widget of 100 by 60 the side is 60 and the figure starts at (20,0).
    if (m_shape == Square || m_shape == Circle || m_shape == RoundedSquare) {
        const int side = std::min(width(), height());
        return QRect((width() - side) / 2, (height() - side) / 2, side, side);
    }
    return rect();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_shape != Rectangle && m_shape != Square);
    const Qt::PenStyle style = penStyle(m_borderStyle, m_borderWidth);
    // The border lies inside the figure's area.
    const double inset = style == Qt::NoPen ? 0.0 : m_borderWidth / 2.0;
    // A pen is centred on its path, so the path moves in by half the width: a border of 4 turns
    // 100 by 60 into 96 by 56.
    const QRectF area = QRectF(figureRect()).adjusted(inset, inset, -inset, -inset);
    const double radius = std::min(area.width(), area.height()) / 6.0;

    QPainterPath path;
    switch (m_shape) {
    case Oval: case Circle: path.addEllipse(area); break;
    case RoundedRectangle: case RoundedSquare: path.addRoundedRect(area, radius, radius); break;
    default: path.addRect(area); break;
    }
    // The order matters: the back colour goes first so that it shows through the gaps of a
    // patterned fill, and the border last so that neither covers it.
    if (m_backStyle == 1)
        painter.fillPath(path, m_backColor);
    if (brushStyle(m_fillStyle) != Qt::NoBrush)
        painter.fillPath(path, QBrush(m_fillColor, brushStyle(m_fillStyle)));
    if (style != Qt::NoPen) {
        painter.setPen(QPen(m_borderColor, m_borderWidth, style, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

} // namespace forms
