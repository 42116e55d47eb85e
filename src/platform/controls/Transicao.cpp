/*
 * Turns an effect number and a delay into a timed appearance and paints each step of it. The
 * animator keeps a start time and a duration, and its timer only asks for repaints: how much shows
 * is worked out from the clock at paint time, so late or dropped ticks don't slow a transition. A
 * paint draws the content into an image of the exposed part, then reveals that image through
 * opacity, a clip or a region; the zoom instead shrinks the content as it is drawn. With no
 * animator running, the content goes straight to the control.
 */
#include "platform/controls/Transicao.h"

#include <QPainter>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace controls {

Transicao transicaoDoEfeito(int efeito)
{
    if (efeito <= 0)
        return Transicao::Nenhuma;
    constexpr int kTransicoes = 7;
    // The cast relies on the enumerators being consecutive with Nenhuma at 0: effect 9 gives 8 % 7
    // + 1 = 2, CortinaEsquerda. A new transition needs kTransicoes raised as well.
    return static_cast<Transicao>((efeito - 1) % kTransicoes + 1);
}

int duracaoTransicao(int32_t delay)
{
    if (delay <= 0)
        return 500;
    return static_cast<int>(std::min<int32_t>(delay, 10000));
}

namespace {

// The order in which the blocks of a dissolve appear: the same on every run.
const std::vector<int>& ordemBlocos(int total)
{
    static std::vector<int> ordem;
    // One vector serves all calls, so a different total rewrites what earlier references see.
    // Refilling before the shuffle makes the order depend on total alone; blocks already shown
    // therefore stay shown in later frames.
    if (static_cast<int>(ordem.size()) != total) {
        ordem.resize(total);
        std::iota(ordem.begin(), ordem.end(), 0);
        std::mt19937 gerador(20261213u);
        std::shuffle(ordem.begin(), ordem.end(), gerador);
    }
    return ordem;
}

} // namespace

void pintaTransicao(QPainter& painter, const QRect& alvo, const QImage& quadro, Transicao transicao,
                    double progresso)
{
    pintaTransicao(painter, alvo, quadro, alvo, transicao, progresso);
}

void pintaTransicao(QPainter& painter, const QRect& alvo, const QImage& quadro, const QRect& parte,
                    Transicao transicao, double progresso)
{
    const double p = std::clamp(progresso, 0.0, 1.0);
    if (quadro.isNull() || parte.isEmpty() || p <= 0.0)
        return;
    if (p >= 1.0 || transicao == Transicao::Nenhuma) {
        painter.drawImage(parte, quadro);
        return;
    }
    const int w = alvo.width();
    const int h = alvo.height();
    painter.save();
    switch (transicao) {
    case Transicao::Esmaecer:
        painter.setOpacity(p);
        painter.drawImage(parte, quadro);
        break;
    case Transicao::CortinaEsquerda:
        // The wipes move only the clip; the image is drawn at its full place each time, so its
        // pixels don't slide or stretch as the edge advances.
        painter.setClipRect(QRect(alvo.left(), alvo.top(), static_cast<int>(w * p), h));
        painter.drawImage(parte, quadro);
        break;
    case Transicao::CortinaDireita: {
        const int largura = static_cast<int>(w * p);
        // QRect::right() is the last column inside, hence the + 1. With left 0, width 200 and p
        // 0.25, largura is 50 and the clip starts at 150.
        painter.setClipRect(QRect(alvo.right() + 1 - largura, alvo.top(), largura, h));
        painter.drawImage(parte, quadro);
        break;
    }
    case Transicao::CortinaCima:
        painter.setClipRect(QRect(alvo.left(), alvo.top(), w, static_cast<int>(h * p)));
        painter.drawImage(parte, quadro);
        break;
    case Transicao::CortinaBaixo: {
        const int altura = static_cast<int>(h * p);
        painter.setClipRect(QRect(alvo.left(), alvo.bottom() + 1 - altura, w, altura));
        painter.drawImage(parte, quadro);
        break;
    }
    case Transicao::Dissolver: {
        constexpr int kLado = 16; // blocks per side
        const std::vector<int>& ordem = ordemBlocos(kLado * kLado);
        const int mostrados = static_cast<int>(ordem.size() * p);
        QRegion regiao;
        for (int k = 0; k < mostrados; ++k) {
            const int bx = ordem[k] % kLado;
            const int by = ordem[k] / kLado;
            // 64-bit products: a control may be tens of thousands of pixels wide.
            const int x0 = alvo.left() + static_cast<int>(int64_t(w) * bx / kLado);
            const int y0 = alvo.top() + static_cast<int>(int64_t(h) * by / kLado);
            // The far edge uses the formula of the next block's near edge, so rounding leaves no
            // gaps or overlaps. For w = 100 the first blocks span 0 to 6 and 6 to 12, and the last
            // 93 to 100.
            const int x1 = alvo.left() + static_cast<int>(int64_t(w) * (bx + 1) / kLado);
            const int y1 = alvo.top() + static_cast<int>(int64_t(h) * (by + 1) / kLado);
            regiao += QRect(x0, y0, x1 - x0, y1 - y0);
        }
        painter.setClipRegion(regiao);
        painter.drawImage(parte, quadro);
        break;
    }
    case Transicao::Zoom:
        painter.setTransform(transformacaoZoom(alvo, p), true);
        painter.drawImage(parte, quadro);
        break;
    case Transicao::Nenhuma:
        break;
    }
    painter.restore();
}

QTransform transformacaoZoom(const QRect& alvo, double progresso)
{
    const double p = std::clamp(progresso, 0.0, 1.0);
    // At least one pixel, so the scale doesn't fall to zero and the transform stays invertible for
    // a non-empty alvo.
    const int largura = std::max(1, static_cast<int>(alvo.width() * p));
    const int altura = std::max(1, static_cast<int>(alvo.height() * p));
    const QPoint canto(alvo.center().x() - largura / 2, alvo.center().y() - altura / 2);
    QTransform t;
    // QTransform applies the last call first: a point is moved to the origin, scaled, then moved
    // to canto. For a 200 by 100 alvo at (0, 0) and p 0.5, canto is (49, 24) and the corner (200,
    // 100) lands on (149, 74).
    t.translate(canto.x(), canto.y());
    t.scale(double(largura) / std::max(1, alvo.width()), double(altura) / std::max(1, alvo.height()));
    t.translate(-alvo.left(), -alvo.top());
    return t;
}

void pintaComTransicao(QWidget& controle, const QRect& exposto, const AnimadorTransicao* animador,
                       const std::function<void(QPainter&)>& conteudo)
{
    // Only the exposed part of the control is drawn: a control far larger than the window
    // costs no more than the part that shows.
    const QRect visivel = exposto & controle.rect();
    if (visivel.isEmpty())
        return;
    QPainter painter(&controle);
    if (!animador || !animador->ativo()) {
        painter.setClipRect(visivel);
        conteudo(painter);
        return;
    }
    QImage quadro(visivel.size(), QImage::Format_ARGB32_Premultiplied);
    if (quadro.isNull())
        return;
    // A new QImage holds uninitialized pixels; whatever the content leaves unpainted must stay
    // transparent.
    quadro.fill(Qt::transparent);
    QPainter p(&quadro);
    // The content keeps drawing in control coordinates, while the frame's own origin is the corner
    // of the visible part.
    p.translate(-visivel.topLeft());
    p.setClipRect(visivel);
    // Read once, since each call consults the clock and the choice below must agree with what is
    // drawn.
    const double progresso = animador->progresso();
    if (animador->transicao() == Transicao::Zoom && progresso < 1.0) {
        // The zoom shrinks the whole control into the middle: the content is drawn shrunk
        // straight into the frame of the visible part.
        if (progresso > 0.0) {
            // Combined with the translation above, so the zoom is worked out in control
            // coordinates first. The clip already set keeps its place in the frame.
            p.setTransform(transformacaoZoom(controle.rect(), progresso), true);
            conteudo(p);
        }
        p.end();
        painter.drawImage(visivel.topLeft(), quadro);
        return;
    }
    conteudo(p);
    // Painting on the image must end before the image is drawn elsewhere.
    p.end();
    pintaTransicao(painter, controle.rect(), quadro, visivel, animador->transicao(), progresso);
}

void iniciaAparicao(AnimadorSobDemanda& animacao, bool fxEnabled, int efeito, int32_t delay, bool notify)
{
    if (fxEnabled && efeito > 0)
        animacao.animador().start(transicaoDoEfeito(efeito), duracaoTransicao(delay));
    else if (notify)
        animacao.animador().start(Transicao::Nenhuma, 0);
}

AnimadorSobDemanda::~AnimadorSobDemanda() = default;

void AnimadorSobDemanda::cria()
{
    m_animador = std::make_unique<AnimadorTransicao>();
    // The control is the receiver, so Qt drops the connection when either object is destroyed.
    // update() only schedules a paint.
    QObject::connect(m_animador.get(), &AnimadorTransicao::quadroMudou, &m_controle,
                     qOverload<>(&QWidget::update));
    QObject::connect(m_animador.get(), &AnimadorTransicao::terminou, &m_controle,
                     [&controle = m_controle, aoTerminar = m_aoTerminar] { aoTerminar(controle); });
}

int64_t relogioMonotonico()
{
    static QElapsedTimer relogio;
    if (!relogio.isValid())
        relogio.start();
    return relogio.elapsed();
}

AnimadorTransicao::AnimadorTransicao(QObject* parent) : QObject(parent), m_relogio(relogioMonotonico)
{
    m_tique.setInterval(16);
    connect(&m_tique, &QTimer::timeout, this, &AnimadorTransicao::atualiza);
}

void AnimadorTransicao::setRelogio(RelogioMs relogio)
{
    // An empty function would throw when called, so it selects the default clock. A clock replaced
    // during a run would be compared with a start time from the old one.
    m_relogio = relogio ? std::move(relogio) : RelogioMs(relogioMonotonico);
}

void AnimadorTransicao::start(Transicao transicao, int duracaoMs)
{
    m_transicao = transicao;
    m_duracao = transicao == Transicao::Nenhuma ? 0 : std::max(0, duracaoMs);
    // Starting again during a run restarts the timing, and the interrupted run emits no
    // terminou().
    m_inicio = m_relogio();
    m_ativo = true;
    m_tique.start();
    emit quadroMudou();
}

void AnimadorTransicao::para()
{
    m_ativo = false;
    m_tique.stop();
}

double AnimadorTransicao::progresso() const
{
    if (!m_ativo)
        return 1.0;
    if (m_duracao <= 0)
        return 1.0;
    // The cast avoids integer division: 125 ms of 500 gives 0.25, not 0.
    return std::clamp(static_cast<double>(m_relogio() - m_inicio) / m_duracao, 0.0, 1.0);
}

void AnimadorTransicao::atualiza()
{
    if (!m_ativo)
        return;
    const bool fim = m_relogio() - m_inicio >= m_duracao;
    emit quadroMudou();
    if (fim) {
        // Stopped before terminou(), so a slot that starts another transition doesn't have it
        // cancelled here. The repaint scheduled above then finds the animator inactive and draws
        // the content directly.
        para();
        emit terminou();
    }
}

} // namespace controls
