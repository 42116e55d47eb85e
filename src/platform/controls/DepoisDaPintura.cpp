#include "DepoisDaPintura.h"

#include <QEvent>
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
        setObjectName(QString());
        QTimer::singleShot(0, m_janela, std::exchange(m_passo, {}));
        deleteLater();
    }
    return QObject::eventFilter(alvo, evento);
}

} // namespace controls
