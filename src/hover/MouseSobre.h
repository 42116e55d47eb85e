#pragma once
// The mouse over the objects of a screen: each kind's mouse-move handler sets the hover
// state (pointer, hyperlink colour, hover sound, hover face, play on hover, selection
// border, the moving label), and the handlers of the body and of the window's surface
// undo it. Positions are twips: X and Y from the control's top left for the objects, in
// the body's coordinates for the body. Every handler but those of the film and message
// buttons does nothing on a window that is not the current level's.
#include "RotuloMovel.h"

#include <cstdint>

// The body and the window's surface: the moving label, the marked label's colour, the
// hover sound's memory, the film playing on hover, the pointer and the border; the body
// also hides the film slider, undoes the animation's hover state and repaints the
// labels the moving label covered.
void Form_MouseMove(ContextoHover& ctx, controle& janela);
void picCorpo_MouseMove(ContextoHover& ctx, controle& janela, float X, float Y);

// Gives the marked label m its own colour back (not when it is deactivated with state 2).
void restauraCorRotulo(ContextoHover& ctx, controle& janela, int16_t m);
// Stops and rewinds the film playing on hover and forgets it; an index out of range is
// kept and nothing is stopped.
void paraFilmeMarcado(ContextoHover& ctx, controle& janela);

void rotulo_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y);
void imagem_efeito_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y);
void imagem_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y);
void anima_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y);
void filme_tela_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y);
void filme_wmp_MouseMove(ContextoHover& ctx, controle& janela, int16_t Index, int Button, float X, float Y);
// Film and message buttons: the moving label goes and the pointer becomes the up arrow.
void Filme_MouseMove(controle& janela);
void Mensagem_MouseMove(controle& janela);

// Routes a move over an object's control to its kind's handler (kind codes 1, 2, 3, 5,
// 6, 14, 17 and 31); other kinds are ignored.
void objeto_MouseMove(ContextoHover& ctx, controle& janela, uint8_t tipoobj, int16_t Index, int Button, float X,
                      float Y);
