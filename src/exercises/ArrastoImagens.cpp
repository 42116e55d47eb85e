#include "ArrastoImagens.h"

#include "ContextoExercicios.h"
#include "SoltarImagens.h"
#include "SoltarN.h"

#include "presentation/MostraArrastarImagens.h"
#include "window/controle.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

const QString kArrastarImagem = QStringLiteral("arrastar_imagem");
const QString kArrastarN = QStringLiteral("arrastar_n");

// The window's way of carrying out drags, kept as a child of the window.
class ExecutorArrasto : public QObject {
public:
    explicit ExecutorArrasto(QObject* pai) : QObject(pai) { setObjectName(QStringLiteral("executorArrasto")); }
    ExecutaArrasto executa;
};

ExecutorArrasto* executor(controle& janela)
{
    auto* e = janela.findChild<ExecutorArrasto*>(QStringLiteral("executorArrasto"), Qt::FindDirectChildrenOnly);
    return e ? e : new ExecutorArrasto(&janela);
}

// A source of automatic drag mode: pressing the left button on it and moving the mouse by
// the platform's drag distance starts its drag.
class FiltroFonte : public QObject {
public:
    FiltroFonte(QWidget& fonte, ContextoExercicios& ctx, controle& janela, QString familia, int16_t indice)
        : QObject(&fonte), m_ctx(ctx), m_janela(&janela), m_familia(std::move(familia)), m_indice(indice)
    {
        fonte.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* evento) override
    {
        if (evento->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(evento);
            m_pressionado = e->button() == Qt::LeftButton;
            m_inicio = e->position().toPoint();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            m_pressionado = false;
        } else if (evento->type() == QEvent::MouseMove && m_pressionado) {
            auto* e = static_cast<QMouseEvent*>(evento);
            const bool longe =
                (e->position().toPoint() - m_inicio).manhattanLength() >= QApplication::startDragDistance();
            if ((e->buttons() & Qt::LeftButton) && longe && modoArrasto(*obj) != 0 && m_janela) {
                m_pressionado = false;
                iniciaArrastoImagem(m_ctx, *m_janela, m_familia, m_indice);
                return true;
            }
        }
        return false;
    }

private:
    ContextoExercicios& m_ctx;
    QPointer<controle> m_janela;
    QString m_familia;
    int16_t m_indice;
    bool m_pressionado = false;
    QPoint m_inicio;
};

// A target: takes the drags of exercise pieces, hands their drops to its drop handler and
// its mouse moves to its mouse-over handler.
class FiltroAlvo : public QObject {
public:
    using Soltou = std::function<void(const QString& familia, int16_t indice)>;
    FiltroAlvo(QWidget& alvo, Soltou soltou, std::function<void()> moveu, std::function<void()> clicou = {})
        : QObject(&alvo), m_soltou(std::move(soltou)), m_moveu(std::move(moveu)), m_clicou(std::move(clicou))
    {
        alvo.setAcceptDrops(true);
        alvo.setMouseTracking(true);
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(evento);
            if (e->mimeData() && e->mimeData()->hasFormat(kTipoArrasto))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(evento);
            QString familia;
            int16_t indice = 0;
            if (!e->mimeData() || !leArrasto(*e->mimeData(), familia, indice)) {
                e->ignore();
                return true;
            }
            e->acceptProposedAction();
            m_soltou(familia, indice);
            return true;
        }
        case QEvent::MouseMove:
            // The move is the target's own: it does not reach the body beneath, whose
            // handler would hide the moving label the target has just shown.
            if (!m_moveu)
                return false;
            m_moveu();
            return true;
        case QEvent::MouseButtonRelease:
            if (m_clicou && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
                m_clicou();
            return false;
        default:
            return false;
        }
    }

private:
    Soltou m_soltou;
    std::function<void()> m_moveu;
    std::function<void()> m_clicou;
};

} // namespace

QMimeData* dadosArrasto(const QString& familia, int16_t indice)
{
    auto* dados = new QMimeData;
    dados->setData(kTipoArrasto, (familia + QLatin1Char('\n') + QString::number(indice)).toUtf8());
    return dados;
}

bool leArrasto(const QMimeData& dados, QString& familia, int16_t& indice)
{
    if (!dados.hasFormat(kTipoArrasto))
        return false;
    const QStringList partes = QString::fromUtf8(dados.data(kTipoArrasto)).split(QLatin1Char('\n'));
    if (partes.size() != 2)
        return false;
    bool ok = false;
    const int n = partes.at(1).toInt(&ok);
    if (!ok || n < 0 || n > 32767)
        return false;
    familia = partes.at(0);
    indice = static_cast<int16_t>(n);
    return true;
}

bool iniciaArrastoImagem(ContextoExercicios&, controle& janela, const QString& familia, int16_t indice)
{
    forms::ControlArray<controls::FxImage>* array = nullptr;
    if (familia == kArrastarImagem)
        array = &janela.arrastar_imagem;
    else if (familia == kArrastarN)
        array = &janela.arrastar_n;
    if (!array || indice < 1 || !array->IsLoaded(indice))
        return false;
    controls::FxImage& fonte = *(*array)[indice];
    QDrag arrasto(&fonte);
    arrasto.setMimeData(dadosArrasto(familia, indice));
    const QPixmap figura = fonte.grab();
    arrasto.setPixmap(figura);
    arrasto.setHotSpot(QPoint(figura.width() / 2, figura.height() / 2));
    ExecutorArrasto* e = executor(janela);
    if (e->executa)
        e->executa(arrasto);
    else
        arrasto.exec(Qt::MoveAction);
    return true;
}

void defineExecutaArrasto(controle& janela, ExecutaArrasto executa)
{
    executor(janela)->executa = std::move(executa);
}

void ligaArrastarImagens(ContextoExercicios& ctx, controle& janela)
{
    controle* j = &janela;
    janela.arrastar_imagem.addLoadHandler([&ctx, j](int i, controls::FxImage& e) {
        new FiltroFonte(e, ctx, *j, kArrastarImagem, static_cast<int16_t>(i));
    });
    janela.arrastar_n.addLoadHandler([&ctx, j](int i, controls::FxImage& e) {
        new FiltroFonte(e, ctx, *j, kArrastarN, static_cast<int16_t>(i));
    });
    janela.soltar_imagem.addLoadHandler([&ctx, j](int i, controls::FxImage& e) {
        const auto n = static_cast<int16_t>(i);
        new FiltroAlvo(
            e, [&ctx, j, n](const QString& f, int16_t k) { soltar_imagem_DragDrop(ctx, *j, n, f, k); },
            [&ctx, j, n] { soltar_imagem_MouseMove(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::clicked, &e, [&ctx, j, n] { soltar_imagem_Click(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::drawingFinished, &e, [&ctx, j, n] { soltar_imagem_Notify(ctx, *j, n); });
    });
    janela.imgSol.addLoadHandler([&ctx, j](int i, controls::ImagemCamadas& e) {
        const auto n = static_cast<int16_t>(i);
        new FiltroAlvo(
            e, [&ctx, j, n](const QString& f, int16_t k) { imgSol_DragDrop(ctx, *j, n, f, k); }, {},
            [&ctx, j, n] { imgSol_Click(ctx, *j, n); });
    });
    janela.soltar_n.addLoadHandler([&ctx, j](int i, controls::FxImage& e) {
        const auto n = static_cast<int16_t>(i);
        new FiltroAlvo(
            e, [&ctx, j, n](const QString& f, int16_t k) { soltar_n_DragDrop(ctx, *j, n, f, k); },
            [&ctx, j, n] { soltar_n_MouseMove(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::clicked, &e, [&ctx, j, n] { soltar_n_Click(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::drawingFinished, &e, [&ctx, j, n] { soltar_n_Notify(ctx, *j, n); });
    });
}
