#pragma once
// The linking exercise as the learner does it: a line is drawn from an item of one column
// to an item of the other, following the mouse in between (Linha_liga(0)). Reaching the
// partner (the item of the same index) keeps the pair's line Linha_liga(i) and marks the
// pair linked, with the items' sounds and the end check; reaching another item is a wrong
// attempt: on a screen whose liga_errado is 1 the wrong line stays and the first-column
// item becomes pending, otherwise the attempt is counted (once per item visited) and, in
// register mode, recorded, and the line goes on. Chained pairs join each first-column item
// to the second-column item before it; the closing line runs to the first pair.
//
// The screen's clicar chooses the gesture: 1 a click on each end, 0 the mouse passing over
// them. The drawing state is the screen's liga_ponto_inicial (0 no line; 1 begun at a
// first-column item; 2 at a second-column item; 3 a chained line hanging from a linked
// second-column item) with liga_ponto_atual, the item where the line began.
#include <cstdint>

struct ContextoExercicios;
class controle;

// A touch of first-column item i or second-column item j: `clique` for a click, false for
// the mouse moving over it. Nothing on a window that is not the current level's. A touch
// of an item whose partner, lines or first pair are missing is ignored where they are
// needed.
void liga1_Toque(ContextoExercicios& ctx, controle& janela, int16_t i, bool clique);
void liga2_Toque(ContextoExercicios& ctx, controle& janela, int16_t j, bool clique);

// The drawing-finished report of liga1(i) (segunda false) or liga2(i): the item's
// notification goes off, and a transparent item on a project without clipped controls has
// the current window repainted.
void liga_Notify(ContextoExercicios& ctx, controle& janela, bool segunda, int16_t i);

// Whether second-column item n is the wrong end of a kept wrong link.
bool ligaErrado(const ContextoExercicios& ctx, int16_t n);

// Connects the clicks, mouse moves and drawing-finished reports of every element of the
// window's liga1 and liga2 loaded from now on.
void ligaLigacao(ContextoExercicios& ctx, controle& janela);
