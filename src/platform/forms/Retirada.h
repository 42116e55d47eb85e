#pragma once
// An element unloaded from a control array lingers until the event loop deletes it, and
// sends no more signals meanwhile. What the layers above hold for it (a screen's share of
// text) is freed at once, when it is unloaded, so that the next screen loaded beside it has
// it back: each such layer registers what it frees.
#include <QObject>

namespace forms {

// Frees what the registered layers hold for `element` and silences it (no more signals).
void retiraElemento(QObject& element);
// Registers `libera`, called for each element retired from then on (once per function).
void aoRetirarElemento(void (*libera)(QObject&));

} // namespace forms
