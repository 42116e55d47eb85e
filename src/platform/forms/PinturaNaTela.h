#pragma once
// What a window has to paint, painted now and handed to the display server at once, rather
// than at the event loop's next turn: for a moment when the window's thread is about to be
// busy a while (a library's first start) and what the window shows should be seen first.
class QWidget;

namespace forms {

// Paints the pending parts of `janela`'s top-level window and sends them to the X server;
// nothing for a window not shown. Without X (offscreen) the paint alone.
void pintaNaTela(QWidget& janela);

} // namespace forms
