#pragma once
// Counts the paint events of a widget that reach into a given rectangle.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>

class PinturasSobre : public QObject {
public:
    PinturasSobre(QWidget& widget, const QRect& area) : m_area(area) { widget.installEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && static_cast<QPaintEvent*>(evento)->region().intersects(m_area))
            ++vezes;
        return false;
    }

private:
    QRect m_area;
};
