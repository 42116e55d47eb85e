#include "platform/fios/FioTrabalho.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QThread>
#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <exception>
#include <memory>

namespace fios {

namespace {
// How long the process's end waits for the task the worker is running.
constexpr int kEsperaNoFim = 3000;
} // namespace

struct FioTrabalho::Dados {
    QThread thread;
    // Lives on the worker: the tasks are its queued calls.
    QObject contexto;
};

FioTrabalho::FioTrabalho() : d(std::make_unique<Dados>())
{
    d->thread.setObjectName(QStringLiteral("trabalho"));
    d->contexto.moveToThread(&d->thread);
    d->thread.start();
}

FioTrabalho::~FioTrabalho()
{
    if (QCoreApplication::instance()) {
        // The work handed over before the end is done first: the quit comes after it.
        QMetaObject::invokeMethod(&d->contexto, [t = &d->thread] { t->quit(); }, Qt::QueuedConnection);
    } else {
        // Once the application is gone no queued call is delivered any more, a queued quit
        // included: the work still queued is dropped with the process.
        d->thread.quit();
    }
    // A task that never ends (a transfer that hangs) does not hold the process's end: the
    // thread is left to the end of the process rather than destroyed while it runs.
    if (!d->thread.wait(QDeadlineTimer(kEsperaNoFim)))
        (void)d.release();
}

FioTrabalho& FioTrabalho::instancia()
{
    static FioTrabalho fio;
    return fio;
}

QThread* FioTrabalho::thread() const { return &d->thread; }

bool FioTrabalho::noFio() const { return QThread::currentThread() == &d->thread; }

void FioTrabalho::envia(std::function<void()> tarefa)
{
    QMetaObject::invokeMethod(
        &d->contexto,
        [tarefa = std::move(tarefa)] {
            try {
                tarefa();
            } catch (const std::exception& e) {
                qWarning("Work beside the window failed: %s", e.what());
            } catch (...) {
                qWarning("Work beside the window failed");
            }
        },
        Qt::QueuedConnection);
}

QThread* fioDosQuadros()
{
    struct Fio {
        QThread thread;
        Fio()
        {
            thread.setObjectName(QStringLiteral("quadros de filme"));
            thread.start();
        }
        ~Fio()
        {
            thread.quit();
            thread.wait();
        }
    };
    static Fio fio;
    return &fio.thread;
}

void preparaFios()
{
    FioTrabalho::instancia();
    fioDosQuadros();
    // Every thread of Qt's global pool, kept for the whole run: besides the spoken texts'
    // synthesis, Qt hands the parts of a large picture's scaling or conversion to this pool
    // from the thread that asked, the window's, and the pool made a thread there whenever
    // more parts ran at once than it had threads (a thread's making waits for the dynamic
    // loader's lock, which a film's media thread holds for seconds while it loads its
    // plug-ins). Each task holds its thread until all are running, so that none is reused
    // before the pool has made them all.
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    const int todos = std::max(1, pool.maxThreadCount());
    auto comecaram = std::make_shared<QSemaphore>(0);
    auto solta = std::make_shared<QSemaphore>(0);
    for (int i = 0; i < todos; ++i)
        pool.start([comecaram, solta] {
            comecaram->release();
            solta->tryAcquire(1, 5000);
        });
    comecaram->tryAcquire(todos, 5000);
    solta->release(todos);
}

} // namespace fios
