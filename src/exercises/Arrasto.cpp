/*
 * Packs a piece into MIME data, runs the platform drag and unpacks the data at the target. A drag
 * begins in FonteAutomatica, from mouse moves, or in iniciaArrasto, on request; both go through
 * arrasta, and AlvoSoltura decodes the data and hands the piece to its callback. Source and target
 * recognise each other by the window's identity text, so both must be connected with the same
 * controle. The filters are children of the widgets they watch and are also deleted when the
 * window is destroyed.
 */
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

// The window a drag belongs to, as its data names it: its address, taken once when a source
// or a target is connected, so that the filters below never hold the window itself and
// cannot read it while it is being destroyed.
QString identidade(const controle& janela)
{
    // The address is written in hexadecimal and only compared as text; it is never turned back
    // into a pointer.
    return QString::number(reinterpret_cast<quintptr>(&janela), 16);
}

// The payload is three lines: element 3 of "arrastar" in window "1a2b" becomes "arrastar", "3" and
// "1a2b". A family name must not contain a line break, or origem would count more than three parts
// and refuse it. The caller owns the result until a QDrag takes it.
QMimeData* dados(const QString& janela, const QString& familia, int indice)
{
    auto* d = new QMimeData;
    const QString texto = familia + QLatin1Char('\n') + QString::number(indice) + QLatin1Char('\n') + janela;
    d->setData(QString::fromLatin1(kMimeArrasto), texto.toUtf8());
    return d;
}

std::optional<OrigemArrasto> origem(const QMimeData* d, const QString& janela)
{
    if (!d || !d->hasFormat(QString::fromLatin1(kMimeArrasto)))
        return std::nullopt;
    const QStringList partes = QString::fromUtf8(d->data(QString::fromLatin1(kMimeArrasto))).split(QLatin1Char('\n'));
    if (partes.size() != 3 || partes.at(2) != janela)
        return std::nullopt;
    bool numero = false;
    const int indice = partes.at(1).toInt(&numero);
    // Index 0 passes; whether the element exists is left to whoever receives the piece, since the
    // array is not known here.
    if (!numero || indice < 0)
        return std::nullopt;
    return OrigemArrasto{partes.at(0), indice};
}

// A source's or target's filter goes with its window: a control taken out of a window
// that is gone drags and takes nothing.
void encerraCom(const controle& janela, QObject& filtro)
{
    // The filter is the connection's receiver, so if its widget deletes it first, Qt drops the
    // connection and nothing is deleted twice.
    QObject::connect(&janela, &QObject::destroyed, &filtro, &QObject::deleteLater);
}

// Runs the drag of `fonte` carrying `d` until it is dropped or let go.
void arrasta(ContextoExercicios& ctx, QWidget& fonte, QMimeData* d)
{
    auto* drag = new QDrag(&fonte);
    // The drag takes ownership of the data here.
    drag->setMimeData(d);
    const QPixmap figura = fonte.grab();
    drag->setPixmap(figura);
    // Holds the picture by its centre: an 80 by 40 picture gets the hot spot (40, 20).
    drag->setHotSpot(QPoint(figura.width() / 2, figura.height() / 2));
    // The drop may unload the source, and the drag with it.
    const QPointer<QDrag> guarda(drag);
    // Returns only when the drag is over, so the target's drop handler has already run by the next
    // statement, and `fonte` may be gone.
    if (ctx.executaArrasto)
        ctx.executaArrasto(*drag);
    else
        drag->exec(Qt::MoveAction);
    if (guarda)
        guarda->deleteLater();
}

// Presses and moves on an automatic-drag source.
class FonteAutomatica : public QObject {
public:
    // The context is kept by reference and must outlive the source, whereas the window is reduced
    // to its identity text.
    FonteAutomatica(ContextoExercicios& ctx, const controle& janela, QWidget& fonte, QString familia, int indice)
        : QObject(&fonte), m_ctx(ctx), m_janela(identidade(janela)), m_familia(std::move(familia)), m_indice(indice)
    {
        fonte.installEventFilter(this);
        encerraCom(janela, *this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            // A press of another button clears the starting point, so only a drag begun with the
            // left button counts. Returning false lets the control handle the press as usual.
            m_inicio = e->button() == Qt::LeftButton ? std::optional<QPoint>(e->position().toPoint()) : std::nullopt;
            return false;
        }
        case QEvent::MouseButtonRelease: m_inicio.reset(); return false;
        case QEvent::MouseMove: break;
        default: return false;
        }
        auto* fonte = qobject_cast<QWidget*>(watched);
        auto* e = static_cast<QMouseEvent*>(event);
        // The held button is checked as well as the starting point, because a release this filter
        // did not receive would leave m_inicio set.
        if (!fonte || !m_inicio || !(e->buttons() & Qt::LeftButton))
            return false;
        // Read on each such move, so a change of DragMode takes effect without reconnecting the
        // source.
        const QVariant modo = fonte->property("DragMode");
        const bool automatico = !modo.isValid() || modo.toInt() == 1;
        // The distance is the horizontal plus the vertical movement: with a platform distance of
        // 10, a move of 6 and 4 starts the drag, one of 5 and 4 does not.
        if (!automatico ||
            (e->position().toPoint() - *m_inicio).manhattanLength() < QApplication::startDragDistance())
            return false;
        // Cleared before the drag, which runs until the drop and may destroy the source together
        // with this filter; after arrasta returns, no member may be touched.
        m_inicio.reset();
        arrasta(m_ctx, *fonte, dados(m_janela, m_familia, m_indice));
        return true;
    }

private:
    ContextoExercicios& m_ctx;
    const QString m_janela;
    QString m_familia;
    int m_indice;
    std::optional<QPoint> m_inicio;
};

// Drags over and drops on a target.
class AlvoSoltura : public QObject {
public:
    AlvoSoltura(const controle& janela, QWidget& alvo, std::function<void(const OrigemArrasto&)> soltou)
        : QObject(&alvo), m_janela(identidade(janela)), m_soltou(std::move(soltou))
    {
        // Without this Qt would not deliver drag and drop events to the widget, and the filter
        // would see none.
        alvo.setAcceptDrops(true);
        alvo.installEventFilter(this);
        encerraCom(janela, *this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events both derive from QDropEvent, so one cast serves the two.
            auto* e = static_cast<QDropEvent*>(event);
            if (origem(e->mimeData(), m_janela))
                e->acceptProposedAction();
            else
                e->ignore();
            // Consumed whether accepted or refused, so the target's own drag handlers do not see
            // the event.
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const std::optional<OrigemArrasto> o = origem(e->mimeData(), m_janela);
            if (!o) {
                e->ignore();
                return true;
            }
            // Accepted before the callback judges the piece: acceptance means that the data
            // belongs to this window, not that the answer is right.
            e->acceptProposedAction();
            m_soltou(*o);
            return true;
        }
        default: return false;
        }
    }

private:
    const QString m_janela;
    std::function<void(const OrigemArrasto&)> m_soltou;
};

} // namespace

QMimeData* dadosArrasto(const controle& janela, const QString& familia, int indice)
{
    return dados(identidade(janela), familia, indice);
}

std::optional<OrigemArrasto> origemArrasto(const QMimeData* d, const controle& janela)
{
    return origem(d, identidade(janela));
}

void iniciaArrasto(ContextoExercicios& ctx, controle& janela, QWidget& fonte, const QString& familia, int indice)
{
    arrasta(ctx, fonte, dadosArrasto(janela, familia, indice));
}

void arrastaAoMover(ContextoExercicios& ctx, controle& janela, QWidget& fonte, const QString& familia, int indice)
{
    // Not a leak: the filter's constructor makes it a child of `fonte`. A second call for the same
    // source would add a second filter.
    new FonteAutomatica(ctx, janela, fonte, familia, indice);
}

void recebeSoltura(controle& janela, QWidget& alvo, std::function<void(const OrigemArrasto&)> soltou)
{
    // Owned by `alvo` in the same way; each call adds a filter with its own callback.
    new AlvoSoltura(janela, alvo, std::move(soltou));
}
