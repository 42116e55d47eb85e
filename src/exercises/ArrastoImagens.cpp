#include "ArrastoImagens.h"

#include "Arrasto.h"
#include "ContextoExercicios.h"
#include "SoltarImagens.h"
#include "SoltarN.h"

#include "window/controle.h"

#include <QMouseEvent>
#include <functional>

namespace {

const QString kArrastarImagem = QStringLiteral("arrastar_imagem");
const QString kArrastarN = QStringLiteral("arrastar_n");

// The mouse over a target and its click: the moves go to its mouse-over handler, a left
// click to its click handler.
class MouseAlvo : public QObject {
public:
    MouseAlvo(QWidget& alvo, std::function<void()> moveu, std::function<void()> clicou)
        : QObject(&alvo), m_moveu(std::move(moveu)), m_clicou(std::move(clicou))
    {
        alvo.setMouseTracking(true);
        alvo.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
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
    std::function<void()> m_moveu;
    std::function<void()> m_clicou;
};

using Soltou = std::function<void(const QString& familia, int16_t indice)>;

// A target of the window: takes the window's own pieces (an index beyond the 16-bit range
// names no piece) and hands the mouse to its handlers.
void ligaAlvo(controle& janela, QWidget& alvo, Soltou soltou, std::function<void()> moveu,
              std::function<void()> clicou = {})
{
    recebeSoltura(janela, alvo, [soltou = std::move(soltou)](const OrigemArrasto& o) {
        if (o.indice <= 32767)
            soltou(o.familia, static_cast<int16_t>(o.indice));
    });
    if (moveu || clicou)
        new MouseAlvo(alvo, std::move(moveu), std::move(clicou));
}

} // namespace

void ligaArrastarImagens(ContextoExercicios& ctx, controle& janela)
{
    controle* j = &janela;
    janela.arrastar_imagem.addLoadHandler(
        [&ctx, j](int i, controls::FxImage& e) { arrastaAoMover(ctx, *j, e, kArrastarImagem, i); });
    janela.arrastar_n.addLoadHandler(
        [&ctx, j](int i, controls::FxImage& e) { arrastaAoMover(ctx, *j, e, kArrastarN, i); });
    janela.soltar_imagem.addLoadHandler([&ctx, j](int i, controls::FxImage& e) {
        const auto n = static_cast<int16_t>(i);
        ligaAlvo(
            *j, e, [&ctx, j, n](const QString& f, int16_t k) { soltar_imagem_DragDrop(ctx, *j, n, f, k); },
            [&ctx, j, n] { soltar_imagem_MouseMove(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::clicked, &e, [&ctx, j, n] { soltar_imagem_Click(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::drawingFinished, &e, [&ctx, j, n] { soltar_imagem_Notify(ctx, *j, n); });
    });
    janela.imgSol.addLoadHandler([&ctx, j](int i, controls::ImagemCamadas& e) {
        const auto n = static_cast<int16_t>(i);
        ligaAlvo(
            *j, e, [&ctx, j, n](const QString& f, int16_t k) { imgSol_DragDrop(ctx, *j, n, f, k); }, {},
            [&ctx, j, n] { imgSol_Click(ctx, *j, n); });
    });
    janela.soltar_n.addLoadHandler([&ctx, j](int i, controls::FxImage& e) {
        const auto n = static_cast<int16_t>(i);
        ligaAlvo(
            *j, e, [&ctx, j, n](const QString& f, int16_t k) { soltar_n_DragDrop(ctx, *j, n, f, k); },
            [&ctx, j, n] { soltar_n_MouseMove(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::clicked, &e, [&ctx, j, n] { soltar_n_Click(ctx, *j, n); });
        QObject::connect(&e, &controls::FxImage::drawingFinished, &e, [&ctx, j, n] { soltar_n_Notify(ctx, *j, n); });
    });
}
