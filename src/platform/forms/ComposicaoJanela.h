#pragma once
// A top-level window that has shown a web page goes back to plain painting.
//
// A child that Qt draws through OpenGL (a web view, a Qt Quick or OpenGL widget) makes Qt
// remake its top-level window as an OpenGL window, and from then on every repaint of that
// window, however small, composes and presents the whole window; Qt never turns back when
// the child is gone. voltaAoRaster() remakes the window once no such child is left, so
// that a small change repaints only its own area again.
#include <QWidget>

namespace forms {

// Whether the window's repaints are composed through OpenGL (a child drawn that way was
// shown on it).
bool compoeComOpenGL(const QWidget& janela);

// When `janela` (a top-level) composes through OpenGL and none of its children needs it
// any more, remakes its native window for plain painting, keeping it shown, its state
// (full screen, maximized) and its activation. Children that still need it, such as web
// views deleted later, are waited for: when the last of them is gone, the window is
// remade then. Nothing happens to a window that paints plainly.
void voltaAoRaster(QWidget& janela);

} // namespace forms
