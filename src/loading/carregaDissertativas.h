#pragma once
// The essay loader: the rows of table `dissertativa` of a screen become the
// LTdissertativa of colDissertativas, numbered by the collection's Count + 1 in the order
// of the table's index.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the essay boxes of screen `codigo`, passing over every failure: a table never
// opened loads nothing, without a message; a row whose place cannot be read, or any of
// whose values is out of its type's range, is not added and the next takes its number.
// Null gives barrarolamento 0, cor_fundo 16777215 (white), borda 1, transparente 0.
void CarregaDissertativas(ContextoCarga& c, const QString& codigo);

// Registers CarregaDissertativas for the kind name "dissertativa".
void registraCarregadorDissertativas(ContextoCarga& c);
