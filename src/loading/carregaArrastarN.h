#pragma once
// The many-to-one drag-and-drop loader: the rows of table `soltar_n` of a screen become
// the common targets of colSoltarN (picture, sound and hint of code 24), numbered by the
// collection's Count + 1 in index order; then the rows of table `arrastar_n` become the
// pictures of colArrastarN, each carrying its row's `indice` (its target's number) as its
// posicao.indice and its row's `indice_obj` as the place of its pictures (code 23, and
// code 27 for the picture its target shows after a right drop).
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the targets and pictures of screen `codigo`, passing over every failing step:
// a row whose place, `indice` or `indice_obj` cannot be read is not added, a failing
// lookup leaves that field empty. A picture's indice_arrastar (its control's index) is
// its position in colArrastarN, counting only the pictures added. When the targets'
// table cannot be sought (missing from the database), or holds no row at or after the
// code, nothing is loaded, pictures included. Nothing goes to the caller.
void CarregaArrastarN(ContextoCarga& c, const QString& codigo);

// Registers CarregaArrastarN for the kind name "arrastar_n" (the targets' kind name
// "soltar_n" loads nothing of its own).
void registraCarregadorArrastarN(ContextoCarga& c);
