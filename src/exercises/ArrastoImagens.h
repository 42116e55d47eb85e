#pragma once
// Dragging the pictures of the picture drag-and-drop (arrastar_imagem) and of the
// many-to-one drag-and-drop (arrastar_n) through the exercises' one drag (Arrasto.h): the
// drag names the source's family, index and window, and the picture targets
// (soltar_imagem), the composition targets (imgSol) and the counting targets (soltar_n)
// take only the pieces of their own window and hand them to their drop handlers. A source
// in automatic drag mode (DragMode 1) starts its drag when the mouse is pressed on it and
// moved; one in manual mode (click-to-select) only when the click-to-drag timer starts it.

struct ContextoExercicios;
class controle;

// Connects the picture sources and targets that the window loads from now on: drags start
// from the sources; drops, clicks, mouse moves and drawing-finished reports of the
// targets go to their handlers (SoltarImagens.h, SoltarN.h).
void ligaArrastarImagens(ContextoExercicios& ctx, controle& janela);
