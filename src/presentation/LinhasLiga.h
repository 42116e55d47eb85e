#pragma once
// The lines of a linked pair of the linking exercise, drawn between the centres of its
// items: Linha_liga(i) from liga1(i) to liga2(i); in a chained exercise Linha_anterior(i)
// from liga1(i) to liga2(i - 1), and Linha_anterior(0) closing the chain back to the first
// pair. A line element not loaded yet is loaded in the pair's line style.
#include <QPoint>
#include <cstdint>

class controle;
class QWidget;
struct LTliga1;

// The centre of a control: Left + Width / 2, Top + Height / 2, rounded.
QPoint centroControle(const QWidget& w);

void desenhaLinhasLiga(controle& janela, const LTliga1& l, int32_t i);
