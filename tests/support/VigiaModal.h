#pragma once
// A watchdog for a test that opens a modal event loop (a dialog's or a message box's exec, a
// menu's, a drag's, or one the player opens for its own windows): should such a loop, opened
// while the watchdog lives, still run when its time is up, the test fails saying what it was
// waiting for, and every drag, popup and modal window is closed, so that each loop returns
// and the test goes on to its end. A loop that no window holds (a bare QEventLoop) and that
// still runs some time later ends the program with the same message: a test never waits for
// ctest's time limit.
#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

// Cancels the drag and closes the popups and modal windows of the application; the captions
// (or class names) of the windows closed.
inline QStringList fechaJanelasModais()
{
    QStringList fechadas;
    const auto nome = [](const QWidget& w) {
        return w.windowTitle().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.windowTitle();
    };
    QDrag::cancel();
    // A popup over a popup: each one closed in turn (a popup that refuses is hidden).
    for (int i = 0; i < 16; ++i) {
        QPointer<QWidget> popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        fechadas << nome(*popup);
        popup->close();
        if (popup && popup->isVisible())
            popup->hide();
    }
    QList<QPointer<QWidget>> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            janelas << w;
    for (const QPointer<QWidget>& w : janelas) {
        if (!w || !w->isVisible())
            continue;
        fechadas << nome(*w);
        // A dialog's own answer to its closing box (which its exec returns); a window that
        // refuses it is hidden, which ends its loop all the same.
        if (auto* dialogo = qobject_cast<QDialog*>(w.data()))
            dialogo->reject();
        else
            w->close();
        if (w && w->isVisible())
            w->hide();
    }
    return fechadas;
}

class VigiaModal {
public:
    // `espera`: what the test is waiting for while the loops run, named in the failure.
    // `prazo`: how long they may run; `folga`: how long a loop may still run after the
    // windows were closed before the program is ended.
    explicit VigiaModal(std::string espera, std::chrono::milliseconds prazo = std::chrono::seconds(60),
                        std::chrono::milliseconds folga = std::chrono::seconds(20))
        : m_espera(std::move(espera)), m_prazo(prazo), m_folga(folga), m_nivel(QThread::currentThread()->loopLevel())
    {
        m_relogio.setSingleShot(true);
        QObject::connect(&m_relogio, &QTimer::timeout, [this] { verifica(); });
        m_relogio.start(m_prazo);
    }
    VigiaModal(const VigiaModal&) = delete;
    VigiaModal& operator=(const VigiaModal&) = delete;

    // Whether it had to close what a loop held.
    bool disparou() const { return m_disparou; }

private:
    // A loop opened since the watchdog began runs still: the timer fires inside it.
    bool presoEmLaco() const { return QThread::currentThread()->loopLevel() > m_nivel; }

    void verifica()
    {
        if (!presoEmLaco()) {
            m_relogio.stop();
            return;
        }
        const QStringList fechadas = fechaJanelasModais();
        if (!m_disparou) {
            m_disparou = true;
            ADD_FAILURE() << "still waiting for " << m_espera << " after " << m_prazo.count()
                          << " ms in a modal loop; closed by the test: "
                          << (fechadas.isEmpty() ? QStringLiteral("no window") : fechadas.join(QStringLiteral(", ")))
                                 .toStdString();
            m_desde.start();
            m_relogio.setSingleShot(false);
            m_relogio.start(200);
            return;
        }
        if (m_desde.elapsed() > m_folga.count()) {
            std::fprintf(stderr, "A modal loop still runs %lld ms after its windows were closed, waiting for %s: the "
                                 "test program ends.\n",
                         static_cast<long long>(m_desde.elapsed()), m_espera.c_str());
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::string m_espera;
    std::chrono::milliseconds m_prazo;
    std::chrono::milliseconds m_folga;
    int m_nivel;
    bool m_disparou = false;
    QTimer m_relogio;
    QElapsedTimer m_desde;
};
