#include "Arrasto.h"

#include "ContextoExercicios.h"

#include "window/controle.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <optional>

namespace {

QString identidade(const controle& janela)
{
    return QString::number(reinterpret_cast<quintptr>(&janela), 16);
}

// Presses and moves on an automatic-drag source.
class FonteAutomatica : public QObject {
public:
    FonteAutomatica(ContextoExercicios& ctx, controle& janela, QWidget& fonte, QString familia, int indice)
        : QObject(&fonte), m_ctx(ctx), m_janela(&janela), m_familia(std::move(familia)), m_indice(indice)
    {
        fonte.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* fonte = qobject_cast<QWidget*>(watched);
        if (!fonte || !m_janela)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            m_inicio = e->button() == Qt::LeftButton ? std::optional<QPoint>(e->position().toPoint()) : std::nullopt;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_inicio.reset();
        } else if (event->type() == QEvent::MouseMove && m_inicio) {
            auto* e = static_cast<QMouseEvent*>(event);
            const QVariant modo = fonte->property("DragMode");
            const bool automatico = !modo.isValid() || modo.toInt() == 1;
            if ((e->buttons() & Qt::LeftButton) && automatico &&
                (e->position().toPoint() - *m_inicio).manhattanLength() >= QApplication::startDragDistance()) {
                m_inicio.reset();
                iniciaArrasto(m_ctx, *m_janela, *fonte, m_familia, m_indice);
                return true;
            }
        }
        return false;
    }

private:
    ContextoExercicios& m_ctx;
    QPointer<controle> m_janela;
    QString m_familia;
    int m_indice;
    std::optional<QPoint> m_inicio;
};

// Drags over and drops on a target.
class AlvoSoltura : public QObject {
public:
    AlvoSoltura(controle& janela, QWidget& alvo, std::function<void(const OrigemArrasto&)> soltou)
        : QObject(&alvo), m_janela(&janela), m_soltou(std::move(soltou))
    {
        alvo.setAcceptDrops(true);
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (m_janela && origemArrasto(e->mimeData(), *m_janela))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const std::optional<OrigemArrasto> origem = m_janela ? origemArrasto(e->mimeData(), *m_janela) : std::nullopt;
            if (!origem) {
                e->ignore();
                return true;
            }
            e->acceptProposedAction();
            m_soltou(*origem);
            return true;
        }
        default: return false;
        }
    }

private:
    QPointer<controle> m_janela;
    std::function<void(const OrigemArrasto&)> m_soltou;
};

} // namespace

QMimeData* dadosArrasto(const controle& janela, const QString& familia, int indice)
{
    auto* dados = new QMimeData;
    const QString texto = familia + QLatin1Char('\n') + QString::number(indice) + QLatin1Char('\n') + identidade(janela);
    dados->setData(QString::fromLatin1(kMimeArrasto), texto.toUtf8());
    return dados;
}

std::optional<OrigemArrasto> origemArrasto(const QMimeData* dados, const controle& janela)
{
    if (!dados || !dados->hasFormat(QString::fromLatin1(kMimeArrasto)))
        return std::nullopt;
    const QStringList partes = QString::fromUtf8(dados->data(QString::fromLatin1(kMimeArrasto))).split(QLatin1Char('\n'));
    if (partes.size() != 3 || partes.at(2) != identidade(janela))
        return std::nullopt;
    bool numero = false;
    const int indice = partes.at(1).toInt(&numero);
    if (!numero)
        return std::nullopt;
    return OrigemArrasto{partes.at(0), indice};
}

void iniciaArrasto(ContextoExercicios& ctx, controle& janela, QWidget& fonte, const QString& familia, int indice)
{
    auto* drag = new QDrag(&fonte);
    drag->setMimeData(dadosArrasto(janela, familia, indice));
    const QPixmap figura = fonte.grab();
    drag->setPixmap(figura);
    drag->setHotSpot(QPoint(figura.width() / 2, figura.height() / 2));
    // The drop may unload the source, and the drag with it.
    const QPointer<QDrag> guarda(drag);
    if (ctx.executaArrasto)
        ctx.executaArrasto(*drag);
    else
        drag->exec(Qt::MoveAction);
    if (guarda)
        guarda->deleteLater();
}

void arrastaAoMover(ContextoExercicios& ctx, controle& janela, QWidget& fonte, const QString& familia, int indice)
{
    new FonteAutomatica(ctx, janela, fonte, familia, indice);
}

void recebeSoltura(controle& janela, QWidget& alvo, std::function<void(const OrigemArrasto&)> soltou)
{
    new AlvoSoltura(janela, alvo, std::move(soltou));
}
