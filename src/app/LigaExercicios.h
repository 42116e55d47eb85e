#pragma once
// Doing the exercises in the run: the context of their handlers, made once at start, and
// the handlers connected to the exercise controls of every presentation window.
struct EstadoPlayer;
struct ServicosExercicios;
class controle;

// Makes the run's context of the exercises with the given services (messages, sounds,
// downloads) and the player's stored-name mapper.
void preparaExercicios(EstadoPlayer& p, ServicosExercicios servicos);

// Connects the events of a window's exercise controls to their handlers; called when the
// window is made.
void ligaExerciciosJanela(EstadoPlayer& p, controle& janela);
