#pragma once
// The line and shape controls of the form runtime: drawn figures without events of their
// own (clicks go to what lies below). Places and sizes are pixels of the parent.
// Border styles: 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
// 6 inside solid; a border wider than 1 is always drawn solid.
#include "platform/forms/EventosProtegidos.h"
#include <QColor>
#include <QPoint>
#include <QWidget>

namespace forms {

// The pen of a border style at a width in pixels (none for style 0 or width 0), and the
// brush of a fill style.
Qt::PenStyle penStyle(int borderStyle, int width);
Qt::BrushStyle brushStyle(int fillStyle);

class Line : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
    Q_PROPERTY(int x1 READ x1 WRITE setX1)
    Q_PROPERTY(int y1 READ y1 WRITE setY1)
    Q_PROPERTY(int x2 READ x2 WRITE setX2)
    Q_PROPERTY(int y2 READ y2 WRITE setY2)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    explicit Line(QWidget* parent = nullptr);

    // The two end points; the widget covers them with room for the border's width.
    void setPoints(QPoint p1, QPoint p2);
    int x1() const { return m_p1.x(); }
    int y1() const { return m_p1.y(); }
    int x2() const { return m_p2.x(); }
    int y2() const { return m_p2.y(); }
    void setX1(int x) { setPoints({x, m_p1.y()}, m_p2); }
    void setY1(int y) { setPoints({m_p1.x(), y}, m_p2); }
    void setX2(int x) { setPoints(m_p1, {x, m_p2.y()}); }
    void setY2(int y) { setPoints(m_p1, {m_p2.x(), y}); }

    const QColor& borderColor() const { return m_color; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_width; }
    void setBorderWidth(int width);
    int borderStyle() const { return m_style; }
    void setBorderStyle(int style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPoint m_p1;
    QPoint m_p2;
    QColor m_color = Qt::black;
    int m_width = 1;
    int m_style = 1;
};

class Shape : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
    Q_PROPERTY(int shape READ shape WRITE setShape)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(int fillStyle READ fillStyle WRITE setFillStyle)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int backStyle READ backStyle WRITE setBackStyle)
public:
    // Figures: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded
    // square; squares and circles are the largest that fit, centred.
    enum Figure { Rectangle = 0, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
    // Fill styles: 0 solid, 1 transparent, 2 horizontal lines, 3 vertical lines,
    // 4 upward diagonals, 5 downward diagonals, 6 cross, 7 diagonal cross.
    explicit Shape(QWidget* parent = nullptr);

    int shape() const { return m_shape; }
    void setShape(int shape);
    const QColor& borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    const QColor& fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    // Back style 1 paints the figure with the back colour below the fill; 0 leaves it
    // transparent.
    const QColor& backColor() const { return m_backColor; }
    void setBackColor(const QColor& color);
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int style);

    // The area of the figure inside the widget.
    QRect figureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shape = Rectangle;
    QColor m_borderColor = Qt::black;
    int m_borderWidth = 1;
    int m_borderStyle = 1;
    QColor m_fillColor = Qt::black;
    int m_fillStyle = 1;
    QColor m_backColor = Qt::white;
    int m_backStyle = 0;
};

} // namespace forms
