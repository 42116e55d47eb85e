#pragma once
// The loader of animated pictures: every row of table `gifanimado` of a screen becomes one
// LTgif of the current level's colGifs, numbered by the collection's Count + 1 in the
// order of the table's index, with its picture file, sound and moving label. An animated
// picture has no link, activation or recorded text.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the animated pictures of screen `codigo`, then refreshes the current window. A
// failing step (a Null `indice`, `esquerdo`, `topo`, `largura` or `altura`, a failing
// lookup or add) ends the loader without a report: the pictures of the rows before stay
// and the window is not refreshed. A table recordset that was closed behind the loader's
// back (3420) is opened again on the project database and the step run again; from then
// on, for the rest of the call, each failing step is passed over.
void CarregaGifs(ContextoCarga& c, const QString& codigo);

// Registers CarregaGifs for the kind name "anigif".
void registraCarregadorGifs(ContextoCarga& c);
