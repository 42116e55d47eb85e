#pragma once
// Where a window opens on the screen: centred, and no larger than the screen's free area.
#include <QSize>

class QWidget;

namespace forms {

// Moves the window so that its centre is the centre of the primary screen's free area
// (a dialog then keeps that place instead of opening over its parent).
void centraNaTela(QWidget& janela);

// Gives the window the size `tamanho`, made smaller where the primary screen's free area
// (less room for the window's frame) is smaller.
void tamanhoNaTela(QWidget& janela, QSize tamanho);

} // namespace forms
