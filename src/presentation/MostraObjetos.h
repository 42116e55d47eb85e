#pragma once
// Showing the objects of the loaded screen (mostraObjetos): the walk of the object list
// from its end back to a start position, each entry through the show routine of its kind,
// so that the list's order becomes the stacking order with position 1 on top; then the
// steps that belong to a screen once its objects stand: the lines of the linking
// exercises, the two stacking passes of transparent labels, the automatic film and
// program, the film start timers, the animations, the fill-in focus and the screen sound.
#include <cstdint>

struct ContextoApresentacao;
class controle;
class QWidget;

void mostraObjetos(ContextoApresentacao& ctx, int16_t inicio);

// The two stacking passes of transparent labels on the window of the current level.
// First: a transparent label without a letter picture that frames a film raises the
// film; else one that frames a plain or an effect picture is raised itself; then an
// animation it frames is raised. Second: every transparent label sends the other labels
// it frames to the back.
void empilhaRotulosPrimeiraPassagem(ContextoApresentacao& ctx);
void empilhaRotulosSegundaPassagem(ContextoApresentacao& ctx);

// Whether control a contains control b (equal edges count).
bool contem(const QWidget& a, const QWidget& b);

// Starts the screen's automatic program: the command line split into words as a shell
// would, without running one; the first word names the program (relative to the player's
// folder or absolute), the others are its arguments. True when it started.
namespace paths { class PathMapper; }
class QString;
bool executaProgramaAutoexec(const QString& comando, const paths::PathMapper& mapa);
