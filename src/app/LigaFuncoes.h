#pragma once
// The object functions in the run: their loader after the kind loaders of a screen, the
// preparation of their movements once a screen is shown, the ticks of their movement
// timers and, for now, the click on an object, which runs the object's function.
struct ControleServicos;
struct EstadoPlayer;

// Makes the run's context of the object functions (the model, the player's folder, the
// picture rotation, the player's monotonic clock) and connects it to screen loading and
// showing. Needs the loading and showing contexts; the copies of remote pictures are the
// caller's to connect.
void preparaFuncoes(EstadoPlayer& p);

// The window's services of the object functions: the ticks of timerMoveObj and the
// clicks on the objects' controls.
void ligaFuncoesJanela(EstadoPlayer& p, ControleServicos& s);
