#include "platform/forms/PausaViva.h"

#include "platform/forms/EntradaDoUsuario.h"
#include "platform/forms/VbTimer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include <memory>
#include <utility>
#include <vector>

namespace forms {

namespace {

// The loops of the pauses running on the GUI thread, innermost last.
std::vector<QEventLoop*> g_lacos;
// The lesson is closing: no pause waits.
bool g_encerrando = false;

void terminaPausas()
{
    for (QEventLoop* laco : g_lacos)
        laco->quit();
}

// A close the learner asks for: Alt+F4, or the window system's close (the close box).
bool pedeFechamento(const QEvent& evento)
{
    if (evento.type() == QEvent::Close)
        return evento.spontaneous();
    if (evento.type() != QEvent::KeyPress)
        return false;
    const auto& tecla = static_cast<const QKeyEvent&>(evento);
    return tecla.key() == Qt::Key_F4 && (tecla.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// Holds, while it lives, what the pause keeps back, and posts it again at its end.
class Retencao : public QObject {
public:
    Retencao() : m_modalAntes(QApplication::activeModalWidget())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Retencao() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (Retido& r : m_retidos) {
            if (!r.receptor)
                continue;
            if (r.trabalho)
                QMetaObject::invokeMethod(r.receptor, std::move(r.trabalho), Qt::QueuedConnection);
            else
                QCoreApplication::postEvent(r.receptor, r.evento.release());
        }
        for (const QPointer<QObject>& solto : m_soltos)
            if (solto)
                solto->deleteLater();
    }
    Retencao(const Retencao&) = delete;
    Retencao& operator=(const Retencao&) = delete;

    void adia(QObject* contexto, std::function<void()> trabalho)
    {
        m_retidos.push_back({contexto, nullptr, std::move(trabalho)});
    }

protected:
    bool eventFilter(QObject* receptor, QEvent* evento) override
    {
        // A modal window opened during the pause (a message) runs its own loop and is
        // answered as it would be anywhere: holding its input would leave it unanswerable.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_modalAntes)
            return false;
        const QEvent::Type tipo = evento->type();
        if (tipo == QEvent::Timer) {
            if (!qobject_cast<VbTimer*>(receptor))
                return false;
            // One tick a timer, as a blocked window's queue keeps it.
            const int id = static_cast<QTimerEvent*>(evento)->timerId();
            for (const Retido& r : m_retidos)
                if (r.receptor == receptor && r.evento && r.evento->type() == QEvent::Timer
                    && static_cast<QTimerEvent*>(r.evento.get())->timerId() == id)
                    return true;
            m_retidos.push_back({receptor, std::make_unique<QTimerEvent>(id), {}});
            return true;
        }
        // An object let go outside any event loop (a caller that shows a screen before the
        // application's loop runs) would go in the pause's loop, under the work that paused;
        // it goes after the pause, as it would have gone without it.
        if (tipo == QEvent::DeferredDelete && static_cast<QDeferredDeleteEvent*>(evento)->loopLevel() == 0) {
            m_soltos.emplace_back(receptor);
            return true;
        }
        // The shortcuts are looked up when a key is taken up, not now: a shortcut found now
        // would be given back by its place in the shortcut map, which the work that paused
        // may change as it goes on (a menu's caption set anew gives the bar's access keys new
        // places), and the key would be lost. The key is claimed for its window and comes as
        // a key press, held below; posted again, it goes through the shortcuts first, as Qt
        // takes every key press that does not come from the window system.
        if (tipo == QEvent::ShortcutOverride) {
            evento->accept();
            return true;
        }
        if (entradaDoUsuario(tipo, true) || (tipo == QEvent::Close && evento->spontaneous())) {
            m_retidos.push_back({receptor, std::unique_ptr<QEvent>(evento->clone()), {}});
            // A close asked for ends the pause at once: the learner who closes waits for no
            // more of the show. Held again by any pause that follows, it ends that one too,
            // and acts once the work that paused has returned to the event loop.
            if (pedeFechamento(*evento))
                terminaPausas();
            return true;
        }
        return false;
    }

private:
    // A held event for its receiver, or work waiting for the end of the pause.
    struct Retido {
        QPointer<QObject> receptor;
        std::unique_ptr<QEvent> evento;
        std::function<void()> trabalho;
    };
    std::vector<Retido> m_retidos;
    std::vector<QPointer<QObject>> m_soltos;
    QPointer<QWidget> m_modalAntes;
};

// The outermost pause running on the GUI thread, which holds; null outside any pause.
Retencao* g_retencao = nullptr;

} // namespace

void pausaViva(int ms)
{
    if (ms <= 0 || g_encerrando)
        return;
    std::unique_ptr<Retencao> retencao;
    if (!g_retencao) {
        retencao = std::make_unique<Retencao>();
        g_retencao = retencao.get();
    }
    {
        QEventLoop laco;
        QTimer::singleShot(ms, Qt::PreciseTimer, &laco, &QEventLoop::quit);
        g_lacos.push_back(&laco);
        laco.exec();
        g_lacos.pop_back();
    }
    if (retencao) {
        g_retencao = nullptr;
        retencao.reset();
    }
}

void encerraPausas()
{
    g_encerrando = true;
    terminaPausas();
}

void retomaPausas()
{
    g_encerrando = false;
}

bool emPausa()
{
    return g_retencao != nullptr;
}

bool aposPausa(QObject* contexto, std::function<void()> trabalho)
{
    if (!g_retencao)
        return false;
    g_retencao->adia(contexto, std::move(trabalho));
    return true;
}

} // namespace forms
