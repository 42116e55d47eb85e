#pragma once
// Rotating pictures being answered, plain (gira) and with effects (gira_efeito): a click
// shows the next picture of the object's list, back to the first after the last, and
// makes its place the learner's choice (qual_escolhi), which the screen's check compares
// with the right place. A click plays no sound, records nothing in the register and does
// not ask for the end of the screen's exercises: the learner passes the right picture on
// the way round, and the screen's check records the choice left standing.
#include <QString>
#include <cstdint>
#include <functional>

struct ContextoExercicios;
class controle;

// The click on the rotating picture n of the window (only while the window's level is the
// current one). A remote picture shows its copy in the download folder `pastaDownload`
// when the screen's showing fetched it, and nothing otherwise: a click downloads nothing.
// A missing local file says "Arquivo não encontrado !" and any other failure its number
// and description; the choice then stays, while the place shown next has moved on.
void gira_Click(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& pastaDownload);
// The same on a rotating picture with effects: the picture is put by the FX picture rule
// and drawn with the control's transition, and the control comes to the front.
void gira_efeito_Click(ContextoExercicios& ctx, controle& janela, int16_t n, const QString& pastaDownload);

// The mouse over a rotating picture: the program's pointer becomes the pointing hand; over
// one with effects, that control's own pointer does.
void gira_MouseMove(controle& janela, int16_t n);
void gira_efeito_MouseMove(controle& janela, int16_t n);

// A rotating picture with effects has finished drawing: its notification goes off, and a
// transparent one has the current window drawn again when the project does not clip its
// controls.
void gira_efeito_Notify(ContextoExercicios& ctx, controle& janela, int16_t n);

// Connects the rotating pictures of a window, every element loaded from now on; the
// download folder is asked for at each click.
void ligaGiras(ContextoExercicios& ctx, controle& janela, std::function<QString()> pastaDownload);
