#pragma once
// Time and memory of one piece of work, for the tests that bound what a large lesson may
// cost. It starts when made: the elapsed time is measured from then, and the process's
// peak resident memory is reset (where the kernel allows it) so that the peak read later
// belongs to this piece of work.
#include <QElapsedTimer>
#include <QFile>
#include <QtGlobal>

#include <algorithm>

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
        m_relogio.start();
    }

    qint64 ms() const { return m_relogio.elapsed(); }

    // How far the peak resident memory rose above its size at the start, in megabytes.
    qint64 picoMb() const { return std::max<qint64>(0, campoStatusKb("VmHWM:") - m_base) / 1024; }

private:
    QElapsedTimer m_relogio;
    qint64 m_base = 0;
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
