#pragma once
// The text drag-and-drop loader: the rows of table `arrastar` of a screen become the text
// pieces of colArrastar, those of table `soltar` the gaps of colSoltar (hint and sound
// from the payloads of code 9), each numbered by its collection's Count + 1 in the order
// of the table's index.
#include "loading/ContextoCarga.h"

#include <QString>

// Reads the pieces and gaps of screen `codigo`. Until the screen's first piece is found a
// failure (a table never opened) goes to the caller; from there on, gaps included, a
// failing step is passed over: a row whose place, font (or a gap's colour) cannot be read
// is not added, an unreadable size keeps the size of the row before, a failing hint or
// sound lookup leaves that field empty. On a screen without pieces the gaps are read
// without passing over: the first failure ends the loader, keeping the gaps before.
void CarregaArrastarSoltar(ContextoCarga& c, const QString& codigo);

// Registers CarregaArrastarSoltar for the kind name "arrastar" (the gaps' kind name
// "soltar" loads nothing of its own).
void registraCarregadorArrastarSoltar(ContextoCarga& c);
