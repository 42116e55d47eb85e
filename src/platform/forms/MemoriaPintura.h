#pragma once
// The picture a top-level window is painted into (its backing store) is fresh memory the
// size of the window, which its first paint faulted in page by page: on the build machine
// about 13 µs a page, some 770 pages for a full screen of 1024×768, all on the GUI thread.
// The kernel populates the same pages at once in a fraction of that.
#include <QWidget>

namespace forms {

// Gives the backing store of `janela` (a shown top-level widget) the window's size, as its
// first paint would, and has the kernel populate its pages now. True when they were; false
// for a widget without a backing store of its own, or where the system cannot.
bool populaMemoriaPintura(QWidget& janela);

} // namespace forms
