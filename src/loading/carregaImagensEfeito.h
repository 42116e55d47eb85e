#pragma once
// The loader of pictures with effects: every row of table `imagens_efeitos` of a screen
// becomes one LTimagem_efeito of the current level's colImagensEfeitos, numbered by the
// collection's Count + 1 in the order of the table's index, with its effect settings,
// payloads and, for a memory game (jogomemoria 1), the game's card, joker and background
// pictures and its sound.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the pictures with effects of screen `codigo`. Every step is guarded on its own: a
// failing step is passed over and the value it would have set keeps what it held (from
// the row before). A row whose adding step fails (a Null `esquerdo`, `topo`, `largura` or
// `altura`, a column of that step missing from the table, a value that does not fit) gives
// no descriptor; the next row takes its position. Reports nothing.
void CarregaImagensEfeito(ContextoCarga& c, const QString& codigo);

// Registers CarregaImagensEfeito for the kind name "imagem_efeito".
void registraCarregadorImagensEfeito(ContextoCarga& c);
