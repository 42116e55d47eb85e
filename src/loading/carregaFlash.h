#pragma once
// The Flash loader: every row of table `flash` of a screen becomes one LTflash of the
// current level's colFlashes, numbered by the collection's Count + 1 in the order of the
// table's index, with its movie file from the picture payloads.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the Flash movies of screen `codigo`. The first failure (a Null place or size, a
// Null `indice` of a row with a movie, a failing seek) ends the loader and goes to the
// caller; the movies before stay loaded.
void CarregaFlash(ContextoCarga& c, const QString& codigo);

// Whether screen `codigo` holds a Flash movie with a file: a row of its table `flash` with
// `arquivo` set, as CarregaFlash reads it.
bool TelaTemFlash(db::Database& bd, const QString& codigo);
// Whether any screen of the project's database holds such a movie: a lesson reaches, by
// its links, any screen the database holds.
bool ProjetoTemFlash(db::Database& bd);

// Registers CarregaFlash for the kind name "flash".
void registraCarregadorFlash(ContextoCarga& c);
