#include "platform/forms/PausaViva.h"

#include "platform/forms/EntradaDoUsuario.h"
#include "platform/forms/VbTimer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>

#include <memory>
#include <utility>
#include <vector>

namespace forms {

namespace {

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
        for (auto& [receptor, evento] : m_retidos)
            if (receptor)
                QCoreApplication::postEvent(receptor, evento.release());
        for (const QPointer<QObject>& solto : m_soltos)
            if (solto)
                solto->deleteLater();
    }
    Retencao(const Retencao&) = delete;
    Retencao& operator=(const Retencao&) = delete;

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
            for (const auto& [r, e] : m_retidos)
                if (r == receptor && e->type() == QEvent::Timer && static_cast<QTimerEvent*>(e.get())->timerId() == id)
                    return true;
            m_retidos.emplace_back(receptor, std::make_unique<QTimerEvent>(id));
            return true;
        }
        // An object let go outside any event loop (a caller that shows a screen before the
        // application's loop runs) would go in the pause's loop, under the work that paused;
        // it goes after the pause, as it would have gone without it.
        if (tipo == QEvent::DeferredDelete && static_cast<QDeferredDeleteEvent*>(evento)->loopLevel() == 0) {
            m_soltos.emplace_back(receptor);
            return true;
        }
        if (entradaDoUsuario(tipo, true) || (tipo == QEvent::Close && evento->spontaneous())) {
            m_retidos.emplace_back(receptor, std::unique_ptr<QEvent>(evento->clone()));
            return true;
        }
        return false;
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_retidos;
    std::vector<QPointer<QObject>> m_soltos;
    QPointer<QWidget> m_modalAntes;
};

} // namespace

void pausaViva(int ms)
{
    if (ms <= 0)
        return;
    // The pauses running on the GUI thread; the outermost one holds.
    static int profundidade = 0;
    std::unique_ptr<Retencao> retencao;
    if (profundidade == 0)
        retencao = std::make_unique<Retencao>();
    ++profundidade;
    {
        QEventLoop laco;
        QTimer::singleShot(ms, Qt::PreciseTimer, &laco, &QEventLoop::quit);
        laco.exec();
    }
    --profundidade;
}

} // namespace forms
