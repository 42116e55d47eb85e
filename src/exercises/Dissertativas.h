#pragma once
// The essay boxes' right button: it opens the essay editor for the box, in which the
// learner writes the answer.
class controle;
struct ContextoExercicios;

// Dissertativa_MouseDown: Button 2 (right) on essay box Index of the current level's
// window sets nIndiceObjAtual and opens the editor; any other button, or another level's
// window, does nothing.
void Dissertativa_MouseDown(ContextoExercicios& ctx, controle& janela, int Index, int Button);
