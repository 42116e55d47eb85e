#pragma once
// The lines of the linking exercise. Every line runs between the centres of two items, the
// centre being the control's left + width / 2 and top + height / 2 in the body's pixels,
// divided as real numbers and rounded.
// Linha_liga(i) is the line of pair i (its right link, or its kept wrong link),
// Linha_anterior(i) joins first-side item i to second-side item i - 1 in a chain, and
// Linha_anterior(0) closes the chain towards the first pair. The lines are put behind the
// other controls of the body.
#include <QPoint>

class QWidget;
class controle;
struct LTliga1;
namespace forms { class Line; }

namespace liga {

QPoint centro(const QWidget& item);

// Where every closing line ends: the left and top of liga1(1) with half the width and
// height of liga2(1).
QPoint pontoPrimeiro(const controle& janela);

// The line from the centre of `a` to the centre of `b`, behind the other controls; shown
// when `visivel`.
void linhaEntre(forms::Line& linha, const QWidget& a, const QWidget& b, bool visivel = true);

// Colour, width and style of `linha` copied from `modelo`.
void copiaEstilo(forms::Line& linha, const forms::Line& modelo);

// The chain line of item i: Linha_anterior(i) from liga1(i) to liga2(i - 1) in the style of
// Linha_liga(i), shown.
void linhaAnterior(controle& janela, int i);

// The closing line Linha_anterior(0) from the centre of `origem` to the first pair's
// point, in the style of Linha_liga(i), shown.
void linhaPrimeiro(controle& janela, int i, const QWidget& origem);

// The lines of the linked pair i: Linha_liga(i) from liga1(i) to liga2(i), shown unless the
// pair's second side is disabled; the chain line when the item is chained (i > 1) and the
// closing line when it closes the chain (from liga2(i), or liga1(i) when the second side
// is disabled). The pair's line elements are loaded (the showing loads them).
void linhasPar(controle& janela, const LTliga1& l, int i);

} // namespace liga
