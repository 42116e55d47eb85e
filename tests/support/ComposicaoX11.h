#pragma once
// For the tests of how a window is composed on a real X display (Xvfb), where Qt composes
// a window holding a web view through OpenGL.
#include "support/ExigeX11.h"

#include <QOpenGLContext>
#include <QString>
#include <QWidget>

// Why such a test cannot run here (not on an X display); empty when it can. Web views then
// draw with Qt Quick's own drawing, as the player has it: the tests' headless setup draws
// them by software, which Qt never composes through OpenGL.
inline QString semComposicaoX11()
{
    if (!naTelaX11())
        return QString::fromLatin1(kForaDaTelaX11);
    qunsetenv("QT_QUICK_BACKEND");
    return {};
}

// Whether repainting `area` of `widget` went through OpenGL: composing a window leaves its
// OpenGL context current, a plain repaint copies only the changed area and uses none.
inline bool repintaComOpenGL(QWidget& widget, const QRect& area)
{
    if (QOpenGLContext* atual = QOpenGLContext::currentContext())
        atual->doneCurrent();
    widget.repaint(area);
    return QOpenGLContext::currentContext() != nullptr;
}
