#pragma once
// The memory the program has freed, given back to the system. The C library keeps freed
// heap pages for reuse; after large blocks come and go (a MIDI sound font, decoded
// pictures, a web page's buffers) the freed pages of a long lesson's screens pile up in
// the player's resident memory although nothing uses them.

// Gives the freed heap pages back now (a few milliseconds on a large heap).
void devolveMemoriaLivre();

// Gives them back a moment after the work in hand (a screen's paint, the deletion of the
// controls of the screen it replaced), once the event loop runs again.
void devolveMemoriaLivreDepois();
