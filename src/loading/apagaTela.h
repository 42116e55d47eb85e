#pragma once
// Clearing the shown screen: apagar_Tela takes the screen of the current level off its
// window before another screen is loaded. The caller stores the code of the screen it
// will load next in sProximaTela (empty when it knows none) and loads it afterwards at
// the level that is current then.
#include "loading/ContextoCarga.h"

// Stops the vote timer, the screen's sounds by the sound rule, the timers of animations
// and sensors; unloads every object control of the window whose Tag is one of the kind
// words (compared exactly); resets the lesson state of the screen and the run-time fields
// of objTelaAtual; empties the level's collections; closes the screen's ballot
// databases; and, leaving a child screen (tela_filha 1), unloads its window and returns
// to the parent level. A failure of the first steps (vote timer, menu, lesson flag) shows
// "number:description" and ends the clearing; after them every failing step is passed
// over. Without a current window the window's steps are skipped.
void apagar_Tela(ContextoCarga& c);

// The sound rule: whether leaving the shown screen stops the sounds. Only a screen with
// cortar_som 1 stops them: when its som_fim is 1, or when the next screen (sProximaTela)
// plays no sound of its own (no row in `tela`, som Null or other than 1). A next screen
// whose row cannot be read is taken as playing its own sound.
bool CortaSomAoSair(ContextoCarga& c);
