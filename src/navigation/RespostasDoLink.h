#pragma once
// The answers of a screen left by a link that does not check it. They go with the learner
// unchecked and come back on the screen when he returns to it; until then they are held
// beside the register as a close on that screen would take them, so that a road that
// records (a close on any screen, the end, an activation's exit, another link chain)
// records them too, once. A return that puts them back drops them: the screen's own check
// or close takes them then.
#include "model/ContagemDoFecho.h"
#include "model/ExeTela.h"
#include "model/Modelo.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class controle;
struct ContextoNavegacao;
struct RespostasSalvas;

// One register record as the close on the screen left would have made it: `antes`, the
// record as it stood at the link (none: the close would have added it), `depois`, what the
// close made of it.
struct RespostaDoLink {
    std::optional<ExeObjeto> antes;
    ExeObjeto depois;
    // The close took the record out (an essay the learner emptied, no answer any more).
    bool retirada = false;
};

// Takes what a close on the shown screen would put into its register entry, silently,
// and leaves the entry as it was: the records it would add or change. Nothing without the
// close's service or a register entry of the screen.
std::vector<RespostaDoLink> respostasAoFecharSemRegistrar(ContextoNavegacao& c, controle& janela);

// What a close on the shown screen of a lesson that keeps counts only would add to the
// lesson's right and wrong counts, and the exercises it would count, the counts left as
// they were.
ContagemAoFechar contagemAoFecharSemContar(ContextoNavegacao& c, controle& janela);

// Puts the held answers of the screen left by a link into the register (the counts held for
// a lesson that keeps counts only into its counts) and forgets them.
// A record answered again since the link (changed in the register, or added there) keeps
// that later answer. True when anything was held.
bool tomaRespostasDoLink(ContextoNavegacao& c);

// Drops the held answers `s`, put back on their screen: the screen's own roads take them now.
// The essay documents only the held records had leave the grades folder.
void largaRespostasDoLink(ContextoNavegacao& c, RespostasSalvas& s);
