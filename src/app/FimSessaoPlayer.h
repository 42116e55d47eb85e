#pragma once
// How the player ends with the desktop session: a signal (SIGTERM, SIGHUP) ends the lesson
// as its close box does, silently and at once; an exit of the process while the lesson is
// open (the X server's connection lost) records what the close box records first; a close
// asked while a box of the lesson waits for an answer closes the lesson the same way.
#include "platform/forms/FechoSobreModal.h"
#include "platform/system/FimDaSessao.h"

#include <memory>

struct EstadoPlayer;

// From the start: a signal ends the lesson (or, before its window, the player).
std::unique_ptr<FimDaSessao> vigiaFimDaSessao(EstadoPlayer& p);
// Once the lesson's window is shown (its files open): an exit records first.
void vigiaSaidaDaLicao(FimDaSessao& fim, EstadoPlayer& p);
// While the lesson's window is open: a close asked over one of its boxes closes the lesson.
std::unique_ptr<forms::FechoSobreModal> vigiaFechoSobreCaixa(EstadoPlayer& p);
