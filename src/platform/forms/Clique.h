#pragma once
// Tells a click apart in the window system's mouse events, as the form runtime raised Click
// and DblClick. A double click arrives as press, release, double-click press, release: the
// first release gives Click, the double-click press gives DblClick, and the release after it
// gives no second Click. Qt hands the double-click press to mousePressEvent when a widget
// does not take it itself, so the press is told by the event's type, not by the handler
// that got it.
#include <QMouseEvent>
#include <QRect>

namespace forms {

class Clique {
public:
    // `botoes`: the buttons whose press and release make a click.
    explicit Clique(Qt::MouseButtons botoes = Qt::LeftButton) : m_botoes(botoes) {}

    // A press or a double-click press on the control. True for a double-click press of one
    // of the click's buttons (where the control raises its DblClick).
    bool pressiona(const QMouseEvent& evento);
    // A release: true when it ends a click, the button of a plain press let go inside `area`.
    bool solta(const QMouseEvent& evento, const QRect& area);

private:
    Qt::MouseButtons m_botoes;
    Qt::MouseButton m_pressionado = Qt::NoButton;
};

} // namespace forms
