#pragma once
// The film loaders. Film buttons (kind "filme", table `filmes`) play their film in a
// window of their own; on-screen films (kind "filme_tela", table `filmes_tela`) play on
// the screen through the video control; media-player films (kind "filme_wmp", table
// `filmes_wmp`) play on the screen through the media player. Each row becomes one
// descriptor of the current level's colFilmes, colFilmesTela or colFilmesWmp, numbered by
// the collection's Count + 1 in reading order, with its film file and payloads.
#include "loading/ContextoCarga.h"

#include <QString>

// A film file as stored: a name holding ":" (a drive, an "HTTP:" or "FTP:" address) or
// already a path of this machine as it is; any other taken in the player's folder (an
// empty one giving the folder itself).
QString ArquivoFilme(const paths::PathMapper& mapa, const QString& nome);

// Film buttons. A failing seek goes to the caller; afterwards each failing step is passed
// over, the value it would have set keeping what it held, and a row that cannot be built
// (a Null place, size, `fonte` or film-window field) is left out.
void CarregaFilmes(ContextoCarga& c, const QString& codigo);

// On-screen films. The first failure (a Null `indice`, place, size or `borda`, an effect
// field that does not convert) ends the loader and goes to the caller, the films before
// staying loaded. On a normal end the window's film under the mouse is cleared.
void CarregaFilmesTela(ContextoCarga& c, const QString& codigo);

// Media-player films, read through a query of their own (the code bound) in `indice`
// order. A film name beginning "WWW" is a web address and is opened as "http://" + name.
// Each failing step is passed over; a row with a Null place, size or `borda` is left out.
void CarregaFilmesWmp(ContextoCarga& c, const QString& codigo);

// Registers the three loaders for "filme", "filme_tela" and "filme_wmp".
void registraCarregadoresFilmes(ContextoCarga& c);
