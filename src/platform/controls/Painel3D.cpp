#include "Painel3D.h"

#include <QMouseEvent>

namespace controls {

Painel3D::Painel3D(QWidget* parent) : EventosProtegidos(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    // A caption is shown as written: a lesson's text that looks like HTML is not read as a
    // document (Qt's reader would take it without the bounds of a text).
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAutoFillBackground(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void Painel3D::mousePressEvent(QMouseEvent* event)
{
    m_clique.pressiona(*event);
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

void Painel3D::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clique = m_clique.solta(*event, rect());
    QLabel::mouseReleaseEvent(event);
    if (clique)
        emit clicked();
}

} // namespace controls
