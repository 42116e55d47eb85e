#pragma once
// Time and memory of one piece of work, for the tests that bound what a large lesson may
// cost. It starts when made: the elapsed time is measured from then, and the process's
// peak resident memory is reset (where the kernel allows it) so that the peak read later
// belongs to this piece of work.
#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>

#include <algorithm>

#include <time.h>

// A field of /proc/self/status in kilobytes ("VmRSS:", "RssAnon:", ...); 0 when it cannot
// be read.
inline qint64 campoStatusKb(const char* nome)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(qstrlen(nome)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

class Medida {
public:
    Medida()
    {
        QFile limpa(QStringLiteral("/proc/self/clear_refs"));
        if (limpa.open(QIODevice::WriteOnly))
            limpa.write("5"); // resets the peak to the present size
        m_base = campoStatusKb("VmRSS:");
        m_cpu = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
        m_cpuFio = cpuNs(CLOCK_THREAD_CPUTIME_ID);
        m_relogio.start();
    }

    qint64 ms() const { return m_relogio.elapsed(); }
    // The CPU time of the whole process since the start (every thread of it), and of the
    // thread that made this measure: the work's own figure, whatever else the machine runs.
    qint64 cpuMs() const { return (cpuNs(CLOCK_PROCESS_CPUTIME_ID) - m_cpu) / 1000000; }
    qint64 cpuFioMs() const { return (cpuNs(CLOCK_THREAD_CPUTIME_ID) - m_cpuFio) / 1000000; }

    // How far the peak resident memory rose above its size at the start, in megabytes.
    qint64 picoMb() const { return std::max<qint64>(0, campoStatusKb("VmHWM:") - m_base) / 1024; }

private:
    static qint64 cpuNs(clockid_t relogio)
    {
        timespec t{};
        clock_gettime(relogio, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    QElapsedTimer m_relogio;
    qint64 m_base = 0;
    qint64 m_cpu = 0;
    qint64 m_cpuFio = 0;
};

// Skips the test where the heap is not glibc's: another C library, or AddressSanitizer's
// allocator (which keeps freed blocks in quarantine instead of glibc's heap).
#if !defined(__GLIBC__)
#define PULA_SEM_HEAP_DO_GLIBC() GTEST_SKIP() << "the C library is not glibc"
#elif defined(__SANITIZE_ADDRESS__)
#define PULA_SEM_HEAP_DO_GLIBC() GTEST_SKIP() << "AddressSanitizer replaces glibc's allocator"
#else
#define PULA_SEM_HEAP_DO_GLIBC() static_cast<void>(0)
#endif
