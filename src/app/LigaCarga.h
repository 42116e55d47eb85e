#pragma once
// The run's exercise register, screen loading (with the navigation it drives) and screen
// showing, made once the project database is open.
struct EstadoPlayer;
struct ServicosInicio;

// The exercise register and its hooks.
void preparaRegistro(EstadoPlayer& p);
// Screen loading with its loaders, and the navigation over it.
void preparaCarga(EstadoPlayer& p, ServicosInicio& servicos);
// Screen showing with its show routines and services.
void preparaApresentacao(EstadoPlayer& p, ServicosInicio& servicos);
// Starts the browser engine once the first screen has been painted, for a lesson that has a
// browser box or a Flash movie that can play (and then makes the first movie's page ready
// on the current window, and the first box's); nothing for a lesson without them. Called
// once the window has been shown.
void iniciaWebDaLicao(EstadoPlayer& p);
