#include "Memoria.h"

#include "platform/fios/FioTrabalho.h"

#include <QCoreApplication>
#include <QPixmapCache>
#include <QTimer>

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void devolveMemoriaLivre()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

namespace {

std::atomic<bool> g_devolvendo{false};

// On the player's worker: giving the pages back walks every heap of the process and returns
// each free page to the system, a tenth of a second and more after a film (its decoding
// threads' heaps), which the window must not stand still for. The C library's heaps lock
// one at a time: the window's thread waits at most for the walk of its own heap, never for
// the others'. One walk at a time; a request while one waits or runs is covered by it.
void devolveMemoriaLivreAoLado()
{
    if (g_devolvendo.exchange(true))
        return;
    fios::FioTrabalho::instancia().envia([] {
        devolveMemoriaLivre();
        g_devolvendo = false;
    });
}

} // namespace

void esvaziaDesenhosGuardados()
{
    QPixmapCache::clear();
}

void devolveMemoriaLivreDepois()
{
    // Once the lesson has rested a second after its last screen change: the replaced
    // controls have been deleted and the new screen painted, and screens passed over in
    // quick succession (a slideshow, a held key) give the pages back once, at the end.
    constexpr int kDepoisMs = 1000;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    auto* timer = app->findChild<QTimer*>(QStringLiteral("devolveMemoriaLivre"), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(app);
        timer->setObjectName(QStringLiteral("devolveMemoriaLivre"));
        timer->setSingleShot(true);
        timer->setInterval(kDepoisMs);
        QObject::connect(timer, &QTimer::timeout, &devolveMemoriaLivreAoLado);
    }
    timer->start();
}
