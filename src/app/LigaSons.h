#pragma once
// The sound players of each window, made when the window first plays a sound, and the
// calls through which the other subsystems play and stop the current window's sounds.
#include "presentation/Sons.h"

#include <QString>

struct EstadoPlayer;
class controle;

// Plays a file on the current window's players (made on first use).
void tocaNaJanela(EstadoPlayer& p, void (SonsJanela::*toca)(const QString&), const QString& arquivo);
// Stops a player of the current window; a window that never played has nothing to stop.
void paraNaJanela(EstadoPlayer& p, void (SonsJanela::*para)());
// The window's part of the screen clearing: its players fall silent.
void ligaSonsJanela(EstadoPlayer& p, controle& janela);
