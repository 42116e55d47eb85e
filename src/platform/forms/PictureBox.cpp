#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace forms {

PictureBox::PictureBox(QWidget* parent) : EventosProtegidos(parent)
{
    setAutoFillBackground(true);
}

QColor PictureBox::backColor() const
{
    return palette().color(QPalette::Window);
}

void PictureBox::setBackColor(const QColor& color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_clique.pressiona(*event);
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_clique.solta(*event, rect()))
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_clique.pressiona(*event);
    event->accept();
    emit doubleClicked();
}

void PictureBox::setPicture(const QImage& picture)
{
    // The same picture again (no picture again included) changes nothing on screen: a
    // repaint of the whole box would redraw every control over it.
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    emit painted();
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_picture);
    }
}

} // namespace forms
