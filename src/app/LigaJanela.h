#pragma once
// The services the start gives each presentation window: the robot's sensors, the mouse
// over objects, the functions, the voice, screen loading, the menus and navigation; the
// window's animation engine; the exercises' services.
#include "exercises/ContextoExercicios.h"
#include "window/controle.h"

struct EstadoPlayer;
struct ContextoHover;
namespace forms { class Dialogs; }

// The services of a new window.
ControleServicos servicosJanela(EstadoPlayer& p);
// The animation engine of a window, made with the window and dropped when it goes.
void ligaAnimacaoJanela(EstadoPlayer& p, controle& janela, forms::Dialogs& dialogs);
// The mouse over objects, made on first use.
ContextoHover& hoverDe(EstadoPlayer& p);
// The exercises' messages, sounds and remote pictures.
ServicosExercicios servicosExercicios(EstadoPlayer& p, forms::Dialogs& dialogs);
