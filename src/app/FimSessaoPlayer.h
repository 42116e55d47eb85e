#pragma once
// How the player ends with the desktop session: a signal (SIGTERM, SIGHUP) ends the lesson
// as its close box does, silently and at once; an exit of the process while the lesson is
// open (the X server's connection lost) records what the close box records first.
#include "platform/system/FimDaSessao.h"

#include <memory>

struct EstadoPlayer;

// From the start: a signal ends the lesson (or, before its window, the player).
std::unique_ptr<FimDaSessao> vigiaFimDaSessao(EstadoPlayer& p);
// Once the lesson's window is shown (its files open): an exit records first.
void vigiaSaidaDaLicao(FimDaSessao& fim, EstadoPlayer& p);
