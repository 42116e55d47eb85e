#pragma once
// Connects the events of a window's choice tests, text drag-and-drop, fill-in blanks and
// essay boxes, the click-to-drag of every drag source and its timer to their handlers.
// The connections are made on each element as it is loaded, beside any others.
class controle;
struct ContextoExercicios;

void ligaEscolha(ContextoExercicios& ctx, controle& janela);
