#pragma once
// The loader of rotating pictures on a plain picture control: the rows of table `giras`
// of a screen become the LTgira of colGiras, numbered by the collection's Count + 1 in
// the order of the table's index, each with its own list of pictures.
#include "loading/ContextoCarga.h"
#include "model/ObjetosAuxiliares.h"

#include <QString>
#include <cstdint>
#include <memory>

// The pictures of a rotating picture: those of positions 1 to 5 of kind `tipo` and the
// row's `indice`, in this order, as full paths (a remote name as stored), leaving out the
// positions without a stored name of at least 2 characters. The list's places thus skip the
// missing positions; each picture keeps its position as its number. With `pulando`, a
// position whose lookup fails adds nothing; without, the failure goes to the caller.
std::shared_ptr<ListaFiguras> FigurasGira(ContextoCarga& c, const db::TableRecordset& rs, uint8_t tipo,
                                          bool pulando);

// Reads the rotating pictures of screen `codigo`. The first failure (a table never
// opened, a Null or out-of-range `indice`, place, `resposta` or `borda`) ends the loader:
// the objects before stay, the failure goes to the caller.
void CarregaGiras(ContextoCarga& c, const QString& codigo);

// Registers CarregaGiras for the kind name "gira".
void registraCarregadorGiras(ContextoCarga& c);
