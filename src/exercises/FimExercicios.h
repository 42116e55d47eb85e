#pragma once
// The end of a screen's exercises. Every handler that completes an answer asks
// fimExercicios and, when it is true, calls mensagemFimExercicios at once; the screen check
// plays the congratulation sound with tocaSomParabens.
#include <QString>

struct ContextoExercicios;
class controle;

// Whether every exercise of the shown screen is done: every right-answer object clicked,
// every link drawn or kept wrong, every essay and blank holding text (a blank whose first
// accepted answer is empty may stay empty), every rotating picture on its right picture,
// every gap filled, every picture and many-to-one piece dropped (distractors excepted),
// every choice panel on its right letter and every exam-style test on its right
// alternative. A screen with neither exercises nor right-answer objects is never done.
// Reads the current level's collections and the window's controls; a failure passes to
// the caller, which counts it as not done.
bool fimExercicios(ContextoExercicios& ctx, controle& janela);

// The screen's own end-of-exercises sound and text, once per load of the screen: both are
// emptied once used.
void mensagemFimExercicios(ContextoExercicios& ctx, controle& janela);

// The congratulation sound on the screen-sound players; when a sound already plays, every
// sound is silenced instead. The mouse pointer is left as the hourglass while it starts.
void tocaSomParabens(ContextoExercicios& ctx, controle& janela, const QString& sSom);

// fimExercicios for callers that go on past failures: a failure is "not done". When it is
// done, mensagemFimExercicios follows.
void verificaFimExercicios(ContextoExercicios& ctx, controle& janela);
