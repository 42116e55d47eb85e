/*
 * Holds a step back until a window's next update request or paint, then queues it on the event
 * loop, where a pause may delay it further.
 */
#include "DepoisDaPintura.h"
#include "platform/forms/PausaViva.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace controls {

DepoisDaPintura::DepoisDaPintura(QWidget* janela, const QString& nome, std::function<void()> passo)
    : QObject(janela), m_janela(janela), m_passo(std::move(passo))
{
    setObjectName(nome);
    janela->installEventFilter(this);
    if (QWindow* w = janela->windowHandle())
        w->installEventFilter(this);
}

bool DepoisDaPintura::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if ((tipo == QEvent::UpdateRequest || tipo == QEvent::Paint) && m_passo) {
        m_janela->removeEventFilter(this);
        if (QWindow* w = m_janela->windowHandle())
            w->removeEventFilter(this);
        // Deletion comes later, so the name goes now: a search by name would otherwise find this
        // spent object and drop a new step.
        setObjectName(QString());
        // The zero timer lets the event in hand finish first; emptying m_passo keeps a second
        // event from queuing the step again.
        QTimer::singleShot(0, m_janela, std::exchange(m_passo, {}));
        deleteLater();
    }
    return QObject::eventFilter(alvo, evento);
}

void depoisDaPinturaForaDePausa(QWidget* janela, const QString& nome, std::function<void()> passo)
{
    janela = janela->window();
    if (janela->findChild<QObject*>(nome, Qt::FindDirectChildrenOnly))
        return;
    new DepoisDaPintura(janela, nome, [janela = QPointer<QWidget>(janela), passo = std::move(passo)] {
        if (janela && !forms::aposPausa(janela, passo))
            passo();
    });
}

} // namespace controls
