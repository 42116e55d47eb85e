#include "Clique.h"

#include <utility>

namespace forms {

bool Clique::pressiona(const QMouseEvent& evento)
{
    const bool doBotao = (m_botoes & evento.button()) != 0;
    if (evento.type() == QEvent::MouseButtonDblClick) {
        // The second press of a double click opens no click of its own.
        m_pressionado = Qt::NoButton;
        return doBotao;
    }
    m_pressionado = doBotao ? evento.button() : Qt::NoButton;
    return false;
}

bool Clique::solta(const QMouseEvent& evento, const QRect& area)
{
    const Qt::MouseButton pressionado = std::exchange(m_pressionado, Qt::NoButton);
    return pressionado != Qt::NoButton && evento.button() == pressionado && area.contains(evento.position().toPoint());
}

} // namespace forms
