#pragma once
// The transitions with which the effect label and the effect picture appear: the
// control draws its finished look into a frame and shows that frame growing in (fading,
// wiping from one side, dissolving in blocks, zooming from the centre) over a time. The
// effect number stored with an object chooses the transition; the same number always
// gives the same one. When the transition has run its time the control reports that its
// drawing is finished.
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QTransform;
class QWidget;

namespace controls {

enum class Transicao {
    Nenhuma,
    Esmaecer,
    CortinaEsquerda, // reveals from the left edge to the right
    CortinaDireita,
    CortinaCima,     // reveals from the top edge downwards
    CortinaBaixo,
    Dissolver,
    Zoom,
};

// The transition of an effect number: none for 0 or less; the numbers from 1 on run
// through the seven transitions in the order above (1 fade, 2 wipe from the left, ...,
// 7 zoom, 8 fade again).
Transicao transicaoDoEfeito(int efeito);

// How long a transition lasts, in milliseconds, for the effect delay of the control: the
// delay itself when it is above 0 (at most 10 s), else half a second.
int duracaoTransicao(int32_t delay);

// Draws `quadro` into `alvo` as the transition shows it at `progresso` (0 nothing yet,
// 1 the whole frame).
void pintaTransicao(QPainter& painter, const QRect& alvo, const QImage& quadro, Transicao transicao,
                    double progresso);
// The same for a frame that holds only the part `parte` of the whole frame of `alvo`:
// for every transition but the zoom the pixels drawn are those the whole frame would give
// inside that part (the zoom shrinks the whole frame, so the part ends elsewhere).
void pintaTransicao(QPainter& painter, const QRect& alvo, const QImage& quadro, const QRect& parte,
                    Transicao transicao, double progresso);
// Where the zoom draws a point of `alvo` at `progresso`: the whole of `alvo` shrunk about
// its centre.
QTransform transformacaoZoom(const QRect& alvo, double progresso);

// The clock that times transitions: milliseconds from any fixed start. The default one
// is the monotonic clock; tests inject their own and call atualiza().
using RelogioMs = std::function<int64_t()>;

// The run of one transition. start() begins it; while it runs the control repaints at
// each tick and asks progresso(); the end emits terminou() once. A transition of no
// duration ends at the first tick after its start.
class AnimadorTransicao : public QObject {
    Q_OBJECT
public:
    explicit AnimadorTransicao(QObject* parent = nullptr);

    void setRelogio(RelogioMs relogio);
    void start(Transicao transicao, int duracaoMs);
    void para();
    bool ativo() const { return m_ativo; }
    Transicao transicao() const { return m_transicao; }
    // 0 to 1; 1 when no transition runs.
    double progresso() const;
    // Reads the clock and ends the transition when its time is over.
    void atualiza();

signals:
    void quadroMudou();
    void terminou();

private:
    RelogioMs m_relogio;
    QTimer m_tique;
    Transicao m_transicao = Transicao::Nenhuma;
    int64_t m_inicio = 0;
    int m_duracao = 0;
    bool m_ativo = false;
};

// The paint of an effect control for its exposed rectangle (the paint event's): the
// content as it is, or, while the transition runs, drawn into a frame of the exposed part
// only that the transition shows. The content is drawn with the painter clipped to the
// exposed part, so that a content that needs a picture of its own can size it to
// the painter's clip. A null animator is one that has never run.
void pintaComTransicao(QWidget& controle, const QRect& exposto, const AnimadorTransicao* animador,
                       const std::function<void(QPainter&)>& conteudo);

// The end of a transition of an effect control of class C: while its Notify is set, it
// tells that its drawing is finished.
template <class C>
void avisaDesenhoTerminado(QWidget& controle)
{
    auto& c = static_cast<C&>(controle);
    if (c.notify())
        emit c.drawingFinished();
}

// The animator of an effect control, made the first time a transition needs it: most labels
// and pictures of a screen never run one, and an animator (an object with its timer, and
// the control's connections to it) costs about as much to make and destroy as the rest of
// the control. Once made, the control repaints at each of its frames and `aoTerminar` runs
// at the end of each transition.
class AnimadorSobDemanda {
public:
    using AoTerminar = void (*)(QWidget& controle);
    AnimadorSobDemanda(QWidget& controle, AoTerminar aoTerminar) : m_controle(controle), m_aoTerminar(aoTerminar) {}
    AnimadorSobDemanda(const AnimadorSobDemanda&) = delete;
    AnimadorSobDemanda& operator=(const AnimadorSobDemanda&) = delete;
    ~AnimadorSobDemanda();

    // The animator, made now if no transition has needed it yet.
    AnimadorTransicao& animador()
    {
        if (!m_animador)
            cria();
        return *m_animador;
    }
    // The animator if it has been made, else null.
    const AnimadorTransicao* feito() const { return m_animador.get(); }

    // pintaComTransicao for the control.
    void pinta(const QRect& exposto, const std::function<void(QPainter&)>& conteudo)
    {
        pintaComTransicao(m_controle, exposto, m_animador.get(), conteudo);
    }

private:
    void cria();

    QWidget& m_controle;
    AoTerminar m_aoTerminar;
    std::unique_ptr<AnimadorTransicao> m_animador;
};

// The appearing of an effect control: the transition of its effect number when effects
// are on, else (with Notify set) a transition of no time that only reports the end; the
// animator is made only for a transition that runs.
void iniciaAparicao(AnimadorSobDemanda& animacao, bool fxEnabled, int efeito, int32_t delay, bool notify);

// The appearing of an effect control, shared by the effect label and the effect picture:
// FXEnabled, MEffect, MDelay and Notify under their form names, and the animator that runs
// the transition once the control is shown.
class AparicaoFx {
public:
    AparicaoFx(QWidget& controle, AnimadorSobDemanda::AoTerminar aoTerminar) : m_animacao(controle, aoTerminar) {}

    bool fxEnabled() const { return m_fxEnabled; }
    void setFxEnabled(bool enabled) { m_fxEnabled = enabled; }
    int effect() const { return m_effect; }
    void setEffect(int effect) { m_effect = effect; }
    int delay() const { return m_delay; }
    void setDelay(int delay) { m_delay = delay; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    // The run of the appearing transition (its clock can be replaced).
    AnimadorTransicao& animador() { return m_animacao.animador(); }
    // The animator made on demand (feito(): the animator if a transition has needed one yet).
    AnimadorSobDemanda& animacao() { return m_animacao; }

protected:
    // The control has been shown: its appearing starts as iniciaAparicao says.
    void aparece() { iniciaAparicao(m_animacao, m_fxEnabled, m_effect, m_delay, m_notify); }

private:
    bool m_fxEnabled = false;
    int m_effect = 0;
    int m_delay = 0;
    bool m_notify = false;
    AnimadorSobDemanda m_animacao;
};

// The process's monotonic clock in milliseconds.
int64_t relogioMonotonico();

} // namespace controls
