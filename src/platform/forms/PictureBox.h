#pragma once
// The picture box of the form runtime, and the client area of a form: a surface with a
// background colour that reports its clicks (a button pressed and released over it),
// double clicks and paints, with a picture over its background colour. It takes the mouse events it gets, so a click on it is not
// also a click on what holds it.
#include "platform/forms/EventosProtegidos.h"
#include "platform/forms/Clique.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace forms {

class PictureBox : public forms::EventosProtegidos<QWidget> {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QColor backColor() const;
    void setBackColor(const QColor& color);

    // The picture drawn over the background colour at the top left, at its own size; an
    // empty picture shows the colour alone.
    const QImage& picture() const { return m_picture; }
    void setPicture(const QImage& picture);

signals:
    void clicked();
    void doubleClicked();
    // Before the box paints itself.
    void painted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Clique m_clique{Qt::AllButtons};
    QImage m_picture;
};

} // namespace forms
