#pragma once
// The memory the program has freed, given back to the system. The C library keeps freed
// heap pages for reuse; after large blocks come and go (a MIDI sound font, decoded
// pictures, a web page's buffers) the freed pages of a long lesson's screens pile up in
// the player's resident memory although nothing uses them.

// Gives the freed heap pages back now (a few milliseconds on a large heap).
void devolveMemoriaLivre();

// Gives them back once the program has rested a second since the last such request (the
// new screen painted, the controls of the screen it replaced deleted); requests in quick
// succession give them back once.
void devolveMemoriaLivreDepois();
