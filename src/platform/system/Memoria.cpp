#include "Memoria.h"

#include <QCoreApplication>
#include <QPixmapCache>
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
        QObject::connect(timer, &QTimer::timeout, &devolveMemoriaLivre);
    }
    timer->start();
}
