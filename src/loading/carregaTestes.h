#pragma once
// The multiple-choice test loader: the rows of table `testes` of a screen become the
// LTteste of colTestes, numbered by the collection's Count + 1 in the order of the
// table's index, each with its five alternative texts (the payload texts of code 7 at
// the row's `indice`, positions 1 to 5; a missing one is empty).
#include "loading/ContextoCarga.h"

#include <QString>
#include <cstdint>

// The number of the right alternative from the text of `resposta`: its first letter,
// without regard to letter case, "a" to "e" give 1 to 5, "`" gives 0 (no alternative is
// right), any other character 1. An empty text fails (5).
uint8_t RespostaTeste(const QString& resposta);

// Reads the tests of screen `codigo`. The first failure (a table never opened, a Null
// `indice`, `resposta`, `tamanho` or place, an empty `resposta`, an alternative text
// stored as Null) ends the loader: the tests before stay, the failure goes to the caller.
void CarregaTestes(ContextoCarga& c, const QString& codigo);

// Registers CarregaTestes for the kind name "teste".
void registraCarregadorTestes(ContextoCarga& c);
