#include "Memoria.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void devolveMemoriaLivre()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void devolveMemoriaLivreDepois()
{
    // Late enough that the replaced controls, deleted when the event loop next runs, and
    // the screen's first paint come first.
    constexpr int kDepoisMs = 250;
    if (QCoreApplication::instance())
        QTimer::singleShot(kDepoisMs, QCoreApplication::instance(), &devolveMemoriaLivre);
}
