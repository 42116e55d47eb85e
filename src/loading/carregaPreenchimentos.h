#pragma once
// The fill-in loader: the rows of table `preenchimentos` of a screen become the
// LTpreenchimento of colPreenchimentos, numbered by the collection's Count + 1 in the
// order of the table's index, each with its accepted answers: the screen's payload texts
// of code 4 at the row's `indice`, numbered 1, 2, 3 in the payload's order and padded
// with empty answers up to five (five empty ones when the row's `preenchimento` is not
// above 0, or no text is stored).
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the blanks of screen `codigo`, passing over every failure: a table never opened
// loads nothing; a row whose place, `cor_fundo` or `fonte` cannot be read, or any of
// whose values is out of its type's range, is not added and the next takes its number;
// an unreadable size keeps the size of the blank before; an answer stored as Null is left
// out but uses its number; a blank whose `indice` is Null gets five empty answers.
void CarregaPreenchimentos(ContextoCarga& c, const QString& codigo);

// Registers CarregaPreenchimentos for the kind name "preenchimento".
void registraCarregadorPreenchimentos(ContextoCarga& c);
