/*
 * The program-wide pointer lives only in Qt's stack of override cursors: the setter replaces the
 * top entry or pushes the first, and the getter works the value back from the top entry's shape.
 */
#include "MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace forms {

namespace {

Qt::CursorShape forma(MousePointer pointer)
{
    switch (pointer) {
    case MousePointer::Arrow: return Qt::ArrowCursor;
    case MousePointer::IBeam: return Qt::IBeamCursor;
    case MousePointer::Size: return Qt::SizeAllCursor;
    case MousePointer::UpArrow: return Qt::UpArrowCursor;
    case MousePointer::Custom: return Qt::PointingHandCursor;
    // Hourglass comes here, as does a value without a case of its own.
    default: return Qt::WaitCursor;
    }
}

} // namespace

void setMousePointer(MousePointer pointer)
{
    if (pointer == MousePointer::Default) {
        // Qt stacks override cursors, so the loop pops until none is left, including those pushed
        // by other code.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(forma(pointer)));
    else
        QGuiApplication::setOverrideCursor(QCursor(forma(pointer)));
}

MousePointer mousePointer()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return MousePointer::Default;
    for (MousePointer p : {MousePointer::Arrow, MousePointer::IBeam, MousePointer::Size, MousePointer::UpArrow, MousePointer::Custom})
        if (cursor->shape() == forma(p))
            return p;
    // A shape matching none of the five reads as Hourglass.
    return MousePointer::Hourglass;
}

} // namespace forms
