#pragma once
// The events that carry the user's input: keys, mouse buttons, wheel, touch and the context
// menu's request, and with `comMovimento` the mouse's moves too.
#include <QEvent>

namespace forms {

inline bool entradaDoUsuario(QEvent::Type tipo, bool comMovimento)
{
    switch (tipo) {
    case QEvent::MouseMove:
        return comMovimento;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace forms
