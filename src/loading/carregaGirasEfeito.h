#pragma once
// The loader of rotating pictures with effects: the rows of table `giras_efeitos` of a
// screen become the LTgira_efeito of colGirasEfeito, numbered by the collection's
// Count + 1 in the order of the table's index, each with its own list of pictures (code
// 13, as for the plain ones) and its own effect settings.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the rotating pictures with effects of screen `codigo`. Finding the screen's first
// row may fail to the caller (a table never opened); from there on a failing step is
// passed over: a picture whose lookup fails is left out (a Null `indice` gives an empty
// list), a row whose place or `resposta` cannot be read is not added and the next takes
// its number. A Null `borda_central` or `fig1` gives 0.
void CarregaGirasEfeito(ContextoCarga& c, const QString& codigo);

// Registers CarregaGirasEfeito for the kind name "gira_efeito".
void registraCarregadorGirasEfeito(ContextoCarga& c);
