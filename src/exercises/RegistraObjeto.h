#pragma once
// Display objects as answers: a label, picture, picture with effects, animation, film,
// media-player film or animated picture whose function's `registra` marks it as a right
// answer (2), a wrong one (1) or the waiver of the screen's evaluation (3).
#include <QRect>
#include <cstdint>

class controle;
struct ContextoExercicios;

// The click on object Index of kind tipoobj (3 label, 1 picture, 2 picture with effects,
// 14 animation, 6 film, 31 media-player film, 19 animated picture), after the object's
// own click steps:
// - registra 3 waives the screen's evaluation (lDispensaAvaliacao);
// - while it is not waived, the first click of a wrong-answer object is an error of the
//   screen and the first of a right-answer object a registered answer with a frame over
//   the object and the end-of-exercises check (both counted only while answers are
//   counted, and recorded in register mode); every click then gets "Pense a Respeito..."
//   or "Muito Bem !" (the object's own message instead, none when the project hides
//   evaluations; none for a right answer whose function moves on);
// - an object that is not evaluated shows its own message, if any, at every click.
// Messages are plain text. lMudaMouse also resets the control's own pointer (never for
// an animated picture). An object that is not there does nothing.
void avaliaFuncaoRegistraObj(ContextoExercicios& ctx, controle& janela, uint8_t tipoobj, int32_t Index,
                             bool lMudaMouse);

// The screen check's charge for right-answer objects left unclicked: each label,
// animation, film, picture and picture with effects (in that order) of registra 2 and no
// click counts one error of the screen and, in register mode, is recorded wrong. Every
// call counts them again; animated pictures and media-player films are not charged.
void atribuiErro(ContextoExercicios& ctx);

// Loads one more marker frame (casca) over `area` (pixels of the body): a black border
// 3 pixels wide, hollow, in front; the selection frame hides. Frames go with the screen.
void carregaCasca(controle& janela, const QRect& area);
