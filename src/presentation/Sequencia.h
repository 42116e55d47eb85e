#pragma once
// The object sequence of a screen whose objects appear one after another: each object of
// a timed kind (effect picture, label, film on the screen, animation, media-player film)
// is shown by itself and the sequence waits for its end event; the first object that is
// not timed is shown with every object after it. The position lives in the shown
// screen's posi_sequencia_objetos.
struct ContextoApresentacao;

// Moves the sequence on by one position and shows what stands there: past the end only
// the steps after the showing run, a timed object is shown alone, any other object is
// shown with all the objects after it.
void mostraProximoObjeto(ContextoApresentacao& ctx);

// Shows the timed object at the current position by itself; an index beyond its
// collection is skipped at once.
void mostraObjetoSequencia(ContextoApresentacao& ctx);

// What the window's end event of a timed object does: continues the sequence while the
// shown screen runs in sequence and lSequenciaObjetos is set.
void fimObjetoTemporizado(ContextoApresentacao& ctx);
