#pragma once
// The animation loader: every row of table `animacoes` of a screen becomes one LTanimacao
// of the current level's colAnimas, numbered by the collection's Count + 1 in the order of
// the table's index, with its frames (objimagem), its path (animacaminho), its robot
// command sequence (robo_sequencia), its effect settings, its payloads and its vote
// counter (from the screen's ballot database when the screen has a ballot folder).
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the animations of screen `codigo`. Every step is guarded on its own: a failing
// step is passed over and the next one runs. A row whose `esquerdo`, `topo`, `largura`,
// `altura` or `borda` is Null, or one of whose values does not fit its type, gives no
// animation; loading goes on with the next row. Sets lContadorAtivo when an animation has
// its counter active. The walk ends at the first row whose `tela` differs from the code
// exactly (letter case included). Reports nothing and shows no message.
void CarregaAnimacao(ContextoCarga& c, const QString& codigo);

// Registers CarregaAnimacao for the kind name "animacao".
void registraCarregadorAnimacao(ContextoCarga& c);
