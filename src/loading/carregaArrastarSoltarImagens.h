#pragma once
// The picture drag-and-drop loader: the rows of table `arrastar_imagens` of a screen
// become the picture sources of colArrastarImagens (picture of code 10), those of table
// `soltar_imagens` the targets of colSoltarImagens (picture, sound and hint of code 11),
// each numbered by its collection's Count + 1 in the order of the table's index, so that
// source n and target n form a pair. Every object gets its own effect settings.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the sources and targets of screen `codigo`. The first failure (a table never
// opened, a Null `indice` where a payload is looked up or a Null place, a failing lookup)
// ends the loader: the objects of the rows before stay, the failure goes to the caller.
void CarregaArrastarSoltarImagens(ContextoCarga& c, const QString& codigo);

// Registers CarregaArrastarSoltarImagens for the kind name "arrastar_imagem".
void registraCarregadorArrastarSoltarImagens(ContextoCarga& c);
