#pragma once
// How long the event loop stood still at most: the largest lateness of a 10 ms timer while
// it runs. A window whose loop stands still this long answers neither input nor the window
// system for as long.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class LatenciaLaco : public QObject {
public:
    LatenciaLaco()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kIntervaloMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double agora = agoraMs();
            const double atraso = agora - m_ultimo - kIntervaloMs;
            m_pior = std::max(m_pior, atraso);
            if (atraso > kQuietoMs)
                m_ultimaParada = agora;
            m_ultimo = agora;
        });
    }
    void inicia()
    {
        m_relogio.start();
        m_ultimo = 0;
        m_pior = 0;
        m_ultimaParada = 0;
        m_timer.start();
    }
    // How long the loop has been quiet: the milliseconds since the last tick more than a few
    // milliseconds late (since the start when none was).
    double quietoHaMs() const { return agoraMs() - m_ultimaParada; }
    // Stops watching; the largest lateness in milliseconds, the stretch since the last tick
    // included.
    double para()
    {
        m_timer.stop();
        m_pior = std::max(m_pior, agoraMs() - m_ultimo - kIntervaloMs);
        return m_pior;
    }

private:
    static constexpr int kIntervaloMs = 10;
    static constexpr double kQuietoMs = 5;
    double agoraMs() const { return double(m_relogio.nsecsElapsed()) / 1e6; }

    QTimer m_timer;
    QElapsedTimer m_relogio;
    double m_ultimo = 0;
    double m_pior = 0;
    double m_ultimaParada = 0;
};
