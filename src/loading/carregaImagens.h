#pragma once
// The picture loader: every row of table `imagens` of a screen becomes one LTimagem of the
// current level's colImagens, numbered by the collection's Count + 1 in the order of the
// table's index, with its picture file, program, activation, sound, link, moving label
// and recorded text from the screen's payload snapshots.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the pictures of screen `codigo` from the table recordset of `imagens`. A failing
// step (a Null `indice`, `esquerdo`, `topo`, `largura` or `altura`, a failing lookup or
// add) ends the loader: the pictures of the rows before stay, the failure goes to the
// caller.
void CarregaImagens(ContextoCarga& c, const QString& codigo);

// Registers CarregaImagens for the kind name "imagem".
void registraCarregadorImagens(ContextoCarga& c);
