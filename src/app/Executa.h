#pragma once
// The player's program: the process-wide settings that must precede the application, the
// application, and the start-up road on the project of the player's folder; then the
// event loop while the window is shown.
#include "app/Inicio.h"

#include <functional>

// Runs the player and gives its exit code. `antesDoInicio`, when given, is called with the
// run state once the application exists, before the start-up road (the start-up
// benchmark watches the first screen from there).
int executaPlayer(int argc, char** argv, const std::function<void(EstadoPlayer&)>& antesDoInicio = {});
