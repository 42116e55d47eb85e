#pragma once
// A window that the window system keeps black by itself, without Qt painting it.
//
// Painting a full-screen window black filled a fresh image the size of the screen (its
// memory faulted in page by page) and had the X server copy that image onto the screen:
// about 12 ms of the GUI thread and 15 ms of the server, which the next window shown then
// waited for. An X window can instead have a background colour that the server fills in
// itself whenever the window is exposed.
#include <QWidget>

namespace forms {

// On the X11 platform, makes `janela` (a top-level widget, not yet shown) one that Qt
// paints neither into an image nor onto the screen (Qt::WA_PaintOnScreen; the widget's
// paintEngine() must then give none), and whose native window the X server fills with
// black; true then. On any other platform nothing is done and false is returned: the
// widget paints its background as any other. Rendered into a picture (grab(), render())
// the widget still paints its palette's background.
bool fundoPretoPeloSistema(QWidget& janela);

} // namespace forms
