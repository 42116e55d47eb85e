#pragma once
// The linking-pairs loader: the rows of table `liga1` of a screen become the first-side
// items of colLiga1 (picture and sound of code 15), then those of table `liga2` the
// second-side items of colLiga2 (code 16), each numbered by its collection's Count + 1 in
// the order of the table's index, so that item n of each side forms pair n. The screen's
// linking mode (clicar) and its rule for wrong links (liga_errado) come from the liga1
// rows: once a row has 1, the screen and every later item keep 1.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the linking items of screen `codigo` into the collections of the current level
// and sets clicar and liga_errado of the current screen. The first failure (a table never
// opened, a Null `indice` where a payload is looked up or a Null place, a value out of
// its type's range) ends the loader: the items before stay, a failure in the first side
// loads no second side, and the failure goes to the caller.
void CarregaLiga1(ContextoCarga& c, const QString& codigo);

// Registers CarregaLiga1 for the kind name "liga1" ("liga2" loads nothing of its own).
void registraCarregadorLiga1(ContextoCarga& c);
