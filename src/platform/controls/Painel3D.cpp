#include "Painel3D.h"

#include <QMouseEvent>

namespace controls {

Painel3D::Painel3D(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void Painel3D::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressionado = true;
        emit pressed();
    }
    QLabel::mousePressEvent(event);
}

void Painel3D::mouseReleaseEvent(QMouseEvent* event)
{
    const bool clique = m_pressionado && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressionado = false;
    QLabel::mouseReleaseEvent(event);
    if (clique)
        emit clicked();
}

} // namespace controls
