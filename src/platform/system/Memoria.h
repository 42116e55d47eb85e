#pragma once
// The memory the program has freed, given back to the system. The C library keeps freed
// heap pages for reuse; after large blocks come and go (a MIDI sound font, decoded
// pictures, a web page's buffers) the freed pages of a long lesson's screens pile up in
// the player's resident memory although nothing uses them.

// Gives the freed heap pages back now (a few milliseconds on a large heap).
void devolveMemoriaLivre();

// Gives them back once the program has rested a second since the last such request (the
// new screen painted, the controls of the screen it replaced deleted), on the player's
// worker (platform/fios), so that the caller's thread never waits for it; requests in quick
// succession give them back once.
void devolveMemoriaLivreDepois();

// Empties Qt's cache of drawn pictures (QPixmapCache): the panels and frames the style draws
// for buttons and boxes are kept there under the control's colours and size, and the
// controls of every screen have colours of their own. The pictures of a cleared screen's
// controls are never drawn again; kept, a long lesson fills the cache to its limit (10 MB)
// and its heap with them. The next screen's controls draw theirs anew.
void esvaziaDesenhosGuardados();
