#pragma once
// A top-level window that shows a web page stays whole.
//
// A child that Qt draws through OpenGL (a web view, a Qt Quick or OpenGL widget) makes Qt
// remake its top-level window as an OpenGL window: the native window is destroyed and made
// anew. The window keeps that surface from then on (remaking it back for plain painting
// leaves Qt flushing a plain window the OpenGL way, so that it no longer repaints what it
// uncovers), and takes the keyboard focus back each time its native window is remade: the
// window system gives the focus to none (without a window manager it falls to the root
// window, where no key reaches the player).
#include <QWidget>

namespace forms {

// Whether the window's repaints are composed through OpenGL (a child drawn that way was
// shown on it).
bool compoeComOpenGL(const QWidget& janela);

// From now on, whenever the native window of `janela` (a top-level) is remade while no other
// window of the application has the focus, the window takes the focus again once it is on
// the screen. Once per window; a second call changes nothing.
void mantemFocoAoRefazer(QWidget& janela);

// From now on, in the whole application: when one of its windows closes (a dialog, a
// message box, a window of its own such as the drawing tool) and it had the keyboard focus
// or was modal, the window that had the focus before it takes the focus back, by the same
// road, once the close has run its course, when no other window of the application has it.
// Whatever opened the closed window counts alike (a drop-down or context menu, a key, a
// click, a timer): the menus never hold the focus in that order. Without a window manager
// the focus would stay on the root window, where neither the menus' Alt keys nor typing
// reach the player. Once per application; a second call changes nothing.
void devolveFocoAoFecharDialogos();

} // namespace forms
