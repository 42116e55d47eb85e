#pragma once
// A named pipe (FIFO) made in a test's temporary folder, watched while a reader is pointed
// at it. A reader that opens the pipe the blocking way waits until someone writes to it; the
// watch, once `prazo` has passed without release(), opens the pipe for writing and closes
// it again, so that such a reader gets an empty file and the test goes on to fail instead
// of hanging. blocked() tells whether that happened.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class CanoVigiado {
public:
    explicit CanoVigiado(const QString& caminho, std::chrono::seconds prazo = std::chrono::seconds(10))
        : m_caminho(QFile::encodeName(caminho))
    {
        m_feito = ::mkfifo(m_caminho.constData(), 0600) == 0;
        if (m_feito)
            m_vigia = std::thread([this, prazo] { vigia(prazo); });
    }
    ~CanoVigiado()
    {
        release();
        if (m_vigia.joinable())
            m_vigia.join();
    }
    CanoVigiado(const CanoVigiado&) = delete;
    CanoVigiado& operator=(const CanoVigiado&) = delete;

    // Whether the pipe was made.
    bool feito() const { return m_feito; }
    // The reader is past the pipe: the watch ends.
    void release()
    {
        std::lock_guard<std::mutex> trava(m_trava);
        m_liberado = true;
        m_sinal.notify_all();
    }
    // Whether a reader waited on the pipe until the watch opened it.
    bool blocked() const
    {
        std::lock_guard<std::mutex> trava(m_trava);
        return m_bloqueou;
    }

private:
    void vigia(std::chrono::seconds prazo)
    {
        const auto fim = std::chrono::steady_clock::now() + prazo;
        for (;;) {
            {
                std::unique_lock<std::mutex> trava(m_trava);
                if (m_sinal.wait_until(trava, fim, [this] { return m_liberado; }))
                    return;
            }
            // Past the time: a reader that waits in open() is let through.
            const int fd = ::open(m_caminho.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
                std::lock_guard<std::mutex> trava(m_trava);
                m_bloqueou = true;
            }
            std::unique_lock<std::mutex> trava(m_trava);
            if (m_sinal.wait_for(trava, std::chrono::milliseconds(100), [this] { return m_liberado; }))
                return;
        }
    }

    QByteArray m_caminho;
    bool m_feito = false;
    mutable std::mutex m_trava;
    std::condition_variable m_sinal;
    bool m_liberado = false;
    bool m_bloqueou = false;
    std::thread m_vigia;
};
