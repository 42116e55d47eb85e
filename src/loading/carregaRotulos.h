#pragma once
// The label loader: every row of table `rotulos` of a screen becomes one LTrotulo of the
// current level's colRotulos, numbered by the collection's Count + 1 in `indice` order,
// with its payloads (text, letter picture, link, moving label, program, sound,
// activation, deactivation message, recorded text) from the screen's payload snapshots
// and its effect settings from the row.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the labels of screen `codigo` through a query of its own (the code bound as it
// is). Every failing step is passed over: a row whose add step fails (a Null `esquerdo`,
// `topo`, `largura`, `altura`, `imagem_visivel` or `fonte`, a value that does not fit)
// gives no label; a step before it that fails leaves its value as the previous row set
// it. The walk ends at the first row whose `tela` differs from the code exactly (letter
// case included). Reports nothing and shows no message.
void CarregaRotulos(ContextoCarga& c, const QString& codigo);
