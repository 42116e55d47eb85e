#pragma once
// The player's speech: the voice of each window, the shared recogniser fed by the default
// capture device, and the object functions that speak and read along.
struct EstadoPlayer;
struct ControleServicos;
struct ServicosCodigos;

// At start, once the components are known: the recogniser and the capture are made ready
// when the voice can be used; the capture device itself is looked for when the first window
// listens. A machine without either keeps the voice, and says once, on the error output,
// that voice commands are off.
void preparaFala(EstadoPlayer& p);
// The window's geraSpeech.
void ligaFalaJanela(EstadoPlayer& p, ControleServicos& s);
// The speaking and read-along functions of the function codes.
void ligaFalaCodigos(EstadoPlayer& p, ServicosCodigos& c);
