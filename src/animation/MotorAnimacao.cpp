/*
 * Plays the frame animations of a screen and moves them along paths of points, with one frame
 * timer and one motion timer for each. InicializaAnima comes first: it builds the state list
 * m_anima and connects the timers, and iniciaAnima later starts or resumes a single animation.
 * timerAnima_Timer steps the frames and timerMove_Timer the place; when a run is over both go
 * through encerraAnimacao, which chains, advances or hides. In composite mode redesenhaAnimas
 * draws the animations into one picture of the body, while in plain mode each control shows its
 * own frame. Places are in twips, times in seconds of m_relogio and speeds in twips per second.
 */
#include "MotorAnimacao.h"

#include "cDIBSection.h"

#include "model/Modelo.h"
#include "platform/forms/Tag.h"
#include "platform/forms/VbTimer.h"
#include "platform/system/TransparentCopy.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/VbError.h"

#include <QElapsedTimer>
#include <QPainter>
#include <cmath>
#include <limits>

namespace {

const QString kTituloVoto = QStringLiteral("Lumitrovo - Apresentação");
const QString kTextoVoto = QStringLiteral("Voto ainda não foi realizado. Vote em uma das opções");

// Runs one step of a procedure that skips its failing steps.
template <class F>
void pula(F&& passo)
{
    // Only exceptions derived from std::exception are dropped, and whatever the step did before
    // failing remains. Steps that must not depend on each other therefore need a call each.
    try {
        passo();
    } catch (const std::exception&) {
    }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int64_t arredonda(double x) { return static_cast<int64_t>(vb::roundHalfEven(x)); }

// The length of a segment in whole twips; the squares are taken in 64 bits, so that long
// segments do not overflow.
int64_t comprimento(int64_t dx, int64_t dy)
{
    return arredonda(std::sqrt(double(dx * dx + dy * dy)));
}

// A timer interval from seconds (single precision, as the descriptor keeps them).
int32_t intervalo(float segundos) { return vb::CLng(double(segundos * 1000.0f)); }

[[noreturn]] void foraDosLimites()
{
    vb::raise(vb::ErrSubscript);
}

// Raises 91, the Visual Basic error for an object that is not set, when the animation has no
// stored rectangle.
const PosicaoObj& posicaoDe(const LTanimacao& a)
{
    if (!a.posicao)
        vb::raise(91);
    return *a.posicao;
}

// Both spellings count, with exact case. podeAvancar uses this to keep animations in such a window
// from changing the screen.
bool ehJanelaHiperlink(const QString& caption)
{
    return caption == QLatin1String("Hiperlink") || caption == QLatin1String("Hyperlink");
}

} // namespace

// m_anima starts with one filler element because animations count from 1. m_conexoes is the
// context object of the timer connections: when it is destroyed with the engine, Qt drops them, so
// no tick reaches a lambda whose this is gone.
MotorAnimacao::MotorAnimacao(EstadoModelo& modelo, JanelaAnimacao& janela, ServicosAnimacao servicos,
                             Relogio relogio)
    : m_modelo(modelo), m_janela(janela), m_servicos(std::move(servicos)), m_relogio(std::move(relogio)),
      m_anima(1), m_conexoes(std::make_unique<QObject>())
{
    // The default clock is monotonic and counts from construction. The engine uses only
    // differences of its values, so a supplied clock may start anywhere but must count in seconds.
    if (!m_relogio) {
        auto inicio = std::make_shared<QElapsedTimer>();
        inicio->start();
        m_relogio = [inicio] { return double(inicio->nsecsElapsed()) / 1e9; };
    }
}

MotorAnimacao::~MotorAnimacao() = default;

ColAnimas& MotorAnimacao::animas() const
{
    if (!m_modelo.atual.colAnimas)
        vb::raise(91);
    return *m_modelo.atual.colAnimas;
}

LTanimacao& MotorAnimacao::anima(int n) const { return *animas().Item(n); }

// Valid numbers run from 1 to the size less one; element 0 is the filler. The reference is good
// only until InicializaAnima rebuilds the list.
EstadoAnima& MotorAnimacao::est(int n)
{
    if (n < 1 || n >= int(m_anima.size()))
        foraDosLimites();
    return m_anima[size_t(n)];
}

bool MotorAnimacao::modoComposto() const
{
    return m_modelo.objTelaAtual && m_modelo.objTelaAtual->converteanima != 0;
}

// Taken from the stored rectangle, not from the control's present place, so it stays the fixed
// start of the path while the control moves. X = 1000 with a width of 401 gives 1200.5.
MotorAnimacao::Ponto MotorAnimacao::centroGuardado(int n) const
{
    const PosicaoObj& p = posicaoDe(anima(n));
    return {double(p.X) + double(p.largura) / 2.0, double(p.Y) + double(p.altura) / 2.0};
}

void MotorAnimacao::ligaTimers(int n)
{
    QObject* contexto = m_conexoes.get();
    forms::VbTimer& quadro = m_janela.timerAnima(n);
    // Old connections to the context go first; otherwise a second InicializaAnima on the same
    // timer would handle each tick twice. The handlers run inside pula so that a failure does not
    // escape into Qt's event loop.
    QObject::disconnect(&quadro, &forms::VbTimer::tick, contexto, nullptr);
    QObject::connect(&quadro, &forms::VbTimer::tick, contexto,
                     [this, n] { pula([&] { timerAnima_Timer(int16_t(n)); }); });
    forms::VbTimer& move = m_janela.timerMove(n);
    QObject::disconnect(&move, &forms::VbTimer::tick, contexto, nullptr);
    QObject::connect(&move, &forms::VbTimer::tick, contexto,
                     [this, n] { pula([&] { timerMove_Timer(int16_t(n)); }); });
}

// ---- Set-up and start -------------------------------------------------------------------

void MotorAnimacao::copiaFiguras(LTanimacao& A, EstadoAnima& e)
{
    // Slot 0 is a filler so that frame numbers count from 1. A frame that fails to load is stored
    // as null and keeps its number, which leaves the later frames in step.
    e.vetFiguras.assign(1, nullptr);
    const auto& figuras = A.FigurasAnim.get();
    for (int32_t k = 1; k <= figuras->Count(); ++k) {
        std::shared_ptr<QImage> figura;
        pula([&] { figura = figuras->Item(k)->figura; });
        e.vetFiguras.push_back(figura);
    }
}

// Takes the pictures again without touching timers, cycles or the current frame number. That
// number may lie beyond a list that has become shorter, hence the range test before the frame is
// shown.
void MotorAnimacao::renovaFiguras(int16_t n)
{
    if (n < 1 || n > quantidade())
        return;
    std::shared_ptr<LTanimacao> a;
    pula([&] { a = animas().Item(n); });
    if (!a)
        return;
    EstadoAnima& e = m_anima[size_t(n)];
    copiaFiguras(*a, e);
    if (e.vetFrameAtual >= 1 && e.vetFrameAtual <= e.numeroFrames())
        pula([&] { m_janela.anima(n).setPicture(e.vetFiguras[size_t(e.vetFrameAtual)]); });
}

void MotorAnimacao::InicializaAnima()
{
    m_anima.assign(1, EstadoAnima{});
    int32_t total = 0;
    pula([&] { total = animas().Count(); });
    for (int n = 1; n <= total; ++n) {
        // The state is added before the animation is fetched, so that an animation that cannot be
        // read still takes its slot and the following numbers keep matching the collection.
        m_anima.emplace_back();
        EstadoAnima& e = m_anima.back();
        std::shared_ptr<LTanimacao> a;
        pula([&] { a = animas().Item(n); });
        if (!a)
            continue;
        LTanimacao& A = *a;
        pula([&] { ligaTimers(n); });
        e.vetSemCaminho = false;
        pula([&] { e.vetIntervaloMove = intervalo(A.temporefresh); });
        e.vetVelocidade = 0.0f;
        e.vetDuracao = A.duracao;
        e.vetLooping = A.looping;
        pula([&] { e.vetCiclos = vb::CInt(A.ciclos); });
        e.vetInterrompe = A.interrompe;
        e.vetPrimeiroPasso = true;

        copiaFiguras(A, e);
        // Three-state pictures change by click and animations without frames have nothing to step,
        // so their frame timer gets no interval and is not enabled here.
        if (A.tempos_3 != 1 && e.numeroFrames() >= 1) {
            pula([&] { m_janela.timerAnima(n).setInterval(intervalo(A.tempoframe)); });
            if (A.autoexecutar == 1)
                pula([&] { m_janela.timerAnima(n).setEnabled(true); });
        }
        e.vetFrameAtual = 1;
        pula([&] { m_janela.timerMove(n).setInterval(e.vetIntervaloMove); });
        if (A.autoexecutar == 1 && A.tempos_3 != 1)
            pula([&] { m_janela.timerMove(n).setEnabled(true); });

        const auto& caminho = A.Caminhamento.get();
        // Without a path the frame timer counts the cycles. The speed stays 0, so a motion tick
        // moves nothing.
        if (caminho->Count() == 0) {
            e.vetSemCaminho = true;
            continue;
        }
        e.vetCaminhoX.assign(1, 0);
        e.vetCaminhoY.assign(1, 0);
        for (int32_t k = 1; k <= caminho->Count(); ++k) {
            // A point that cannot be read goes in as (0, 0), which keeps the numbering of the
            // points.
            int32_t x = 0, y = 0;
            pula([&] {
                const auto ponto = caminho->Item(k);
                x = ponto->X;
                y = ponto->Y;
            });
            e.vetCaminhoX.push_back(x);
            e.vetCaminhoY.push_back(y);
        }
        // Segment p runs from point p to point p + 1, where point 0 stands for the centre of the
        // stored rectangle. Value 0 is thus the stretch from that centre to the first path point.
        e.vetPontoAtual = 0;
        e.vetTempoAnterior = m_relogio();
        pula([&] { m_janela.timerMove(n).setInterval(e.vetIntervaloMove); });
        e.vetTempoSegmento = m_relogio();
        // The total speed must come first, since CalculaVelocidadeXY splits it into its X and Y
        // parts.
        pula([&] { CalculaVelocidade(int16_t(n)); });
        pula([&] { CalculaVelocidadeXY(0, int16_t(n)); });
    }
}

void MotorAnimacao::CalculaVelocidade(int16_t nIndice)
{
    EstadoAnima& e = est(nIndice);
    // The path starts at the centre of the stored rectangle; a failure here goes to the
    // caller, every later one is skipped.
    const Ponto centro = centroGuardado(nIndice);
    int64_t sx = vb::CLng(centro.x);
    int64_t sy = vb::CLng(centro.y);
    int64_t total = 0;
    // Adds up the whole path. From a centre of (1000, 1000) through (4000, 5000) to (4000, 6000)
    // the lengths are 5000 and 1000; with a duration of 3 seconds the speed is 2000 twips per
    // second.
    for (int32_t i = 1; i <= e.numeroPontos(); ++i) {
        const int64_t dx = std::llabs(e.vetCaminhoX[size_t(i)] - sx);
        const int64_t dy = std::llabs(e.vetCaminhoY[size_t(i)] - sy);
        total += comprimento(dx, dy);
        sx = e.vetCaminhoX[size_t(i)];
        sy = e.vetCaminhoY[size_t(i)];
    }
    // A duration of 0 leaves the speed as it was. Both callers set it to 0 beforehand, and
    // timerMove_Timer then does not move the control.
    if (e.vetDuracao != 0.0f)
        e.vetVelocidade = static_cast<float>(double(total) / double(e.vetDuracao));
}

// n is the point where the segment begins, 0 for the centre, and nIndice is the animation. Where
// no segment can be found the former speeds stay.
void MotorAnimacao::CalculaVelocidadeXY(int16_t n, int16_t nIndice)
{
    pula([&] {
        EstadoAnima& e = est(nIndice);
        const int32_t P = e.numeroPontos();
        int64_t inicioX, inicioY, alvoX, alvoY;
        // A path of a single point has only the segment from the centre, so it is used whatever n
        // says.
        if (P < 2 || n == 0) {
            if (P < 1)
                return; // no target point
            const Ponto centro = centroGuardado(nIndice);
            inicioX = vb::CLng(centro.x);
            inicioY = vb::CLng(centro.y);
            alvoX = e.vetCaminhoX[1];
            alvoY = e.vetCaminhoY[1];
        } else {
            if (n < 1 || n + 1 > P)
                return; // the point after the last one does not exist
            inicioX = e.vetCaminhoX[size_t(n)];
            inicioY = e.vetCaminhoY[size_t(n)];
            alvoX = e.vetCaminhoX[size_t(n) + 1];
            alvoY = e.vetCaminhoY[size_t(n) + 1];
        }
        const int64_t dx = alvoX - inicioX;
        const int64_t dy = alvoY - inicioY;
        const int64_t dist = comprimento(dx, dy);
        // Two equal points have no direction; leaving here avoids a division by zero and keeps the
        // former speeds.
        if (dist == 0)
            return;
        // Each axis gets its share of the speed: 2000 over dx = 3000 and dy = 4000, a distance of
        // 5000, gives 1200 and 1600.
        e.vetVelocidadeX = static_cast<float>(double(e.vetVelocidade) * double(dx) / double(dist));
        e.vetVelocidadeY = static_cast<float>(double(e.vetVelocidade) * double(dy) / double(dist));
    });
}

void MotorAnimacao::iniciaAnima(int16_t n)
{
    forms::setTag(&m_janela.timerAnima(n), QStringLiteral("0"));
    LTanimacao& A = anima(n);
    // In composite mode the control itself is not shown; inicializado is what lets redesenhaAnimas
    // draw an animation that appears only when run.
    if (A.visivelaoexecutar == 1 && !modoComposto())
        m_janela.anima(n).setVisible(true);
    else
        A.inicializado = 1;
    EstadoAnima& e = est(n);
    // Outside this case frame, place and remaining cycles are left alone, so the start is a
    // resumption from where the animation stood.
    if (e.vetCiclos == 0 && A.ciclos > 0 && A.looping == 0) {
        // It has used up its cycles: start again from the beginning.
        e.vetPrimeiroPasso = true;
        e.vetCiclos = vb::CInt(A.ciclos);
        e.vetVelocidade = 0.0f;
        e.vetFrameAtual = 1;
        const PosicaoObj& p = posicaoDe(A);
        m_janela.anima(n).setLeft(p.X);
        m_janela.anima(n).setTop(p.Y);
        e.vetPontoAtual = 0;
        CalculaVelocidade(n);
        CalculaVelocidadeXY(0, n);
        m_janela.timerMove(n).setInterval(intervalo(A.temporefresh));
        m_janela.timerAnima(n).setInterval(intervalo(A.tempoframe));
        // Both times restart together with the place. With the old values the first motion tick
        // would count the whole pause as travelled time.
        e.vetTempoAnterior = m_relogio();
        e.vetTempoSegmento = e.vetTempoAnterior;
    }
    m_janela.timerAnima(n).setEnabled(true);
    m_janela.timerMove(n).setEnabled(true);
}

void MotorAnimacao::Interrompe_Animas()
{
    for (int32_t n = 1; n <= animas().Count(); ++n) {
        m_janela.timerAnima(n).setEnabled(false);
        // The interval is wiped as well as the timer stopped. In this engine only InicializaAnima
        // and the restart branch of iniciaAnima set it again.
        m_janela.timerAnima(n).setInterval(0);
        m_janela.timerMove(n).setEnabled(false);
        m_janela.timerMove(n).setInterval(0);
    }
}

// ---- The end of an animation --------------------------------------------------------------

bool MotorAnimacao::podeAvancar(int n) const
{
    return anima(n).avancaraoencerrar == 1 && !ehJanelaHiperlink(m_janela.Caption())
           && m_modelo.nModoNavegacao != 2;
}

bool MotorAnimacao::votoPendente() const
{
    // A vote is missing only while the project takes votes, the counter is active and no option is
    // chosen. encerraAnimacao then shows the message instead of advancing.
    return m_modelo.objProjetoAtual && m_modelo.objProjetoAtual->voto_entrada == 1
           && m_modelo.lContadorAtivo && m_janela.nVotoSel() == 0;
}

void MotorAnimacao::mensagemVoto()
{
    if (m_servicos.exibeMensagem)
        m_servicos.exibeMensagem(kTituloVoto, kTextoVoto);
}

void MotorAnimacao::regraMolduraVoto(int n)
{
    // The frame follows the animation whose number is the chosen option, 50 twips to the left of
    // and above its corner: 1000, 600 gives 950, 550. Numbers start at 1, so nVotoSel = 0 matches
    // none.
    if (m_modelo.objProjetoAtual && m_modelo.objProjetoAtual->voto_entrada != 0 && n == m_janela.nVotoSel())
        m_janela.moveShapeVotos(m_janela.anima(n).Left() - 50, m_janela.anima(n).Top() - 50);
}

// Returns true when the screen was advanced or the object hidden. The caller must then stop at
// once, because a change of screen may rebuild m_anima and end its references. After false the
// caller goes on with its own loop and cycle rules.
bool MotorAnimacao::encerraAnimacao(int n, bool composto)
{
    LTanimacao& A = anima(n);
    // The animation chained to this one starts.
    pula([&] {
        // Only the direct successor can be chained, and the last animation has none.
        if (n < animas().Count() && anima(n + 1).anima_anterior == 1)
            iniciaAnima(int16_t(n + 1));
    });
    // The advance to the next screen; on a ballot screen only once a vote was chosen.
    bool avanca = false;
    pula([&] { avanca = podeAvancar(n); });
    if (avanca) {
        bool pendente = false;
        pula([&] { pendente = votoPendente(); });
        // With the vote missing the message is shown and the code goes on below, so the object can
        // still disappear.
        if (pendente) {
            pula([&] { mensagemVoto(); });
        } else {
            if (A.Invisivel == 1) {
                if (composto) {
                    // The mark must be set before the redraw, since redesenhaAnimas leaves out
                    // animations with finalizado set. In the other order the object would be drawn
                    // once more.
                    A.finalizado = 1;
                    pula([&] { redesenhaAnimas(int16_t(n)); });
                }
                pula([&] { m_janela.timerMove(n).setEnabled(false); });
                pula([&] { m_janela.timerAnima(n).setEnabled(false); });
                pula([&] { m_janela.anima(n).setVisible(false); });
                // Pending events run between hiding the object and advancing, which gives the
                // window a chance to paint the change first.
                pula([&] {
                    if (m_servicos.processaEventos)
                        m_servicos.processaEventos();
                });
            }
            pula([&] {
                if (m_servicos.mnuavancar_Click)
                    m_servicos.mnuavancar_Click();
            });
            return true;
        }
    }
    // The object disappears. In plain mode there is no background to compose over: the
    // control is only hidden.
    if (A.Invisivel == 1) {
        A.finalizado = 1;
        if (composto)
            pula([&] { redesenhaAnimas(int16_t(n)); });
        pula([&] { m_janela.timerMove(n).setEnabled(false); });
        pula([&] { m_janela.timerAnima(n).setEnabled(false); });
        pula([&] { m_janela.anima(n).setVisible(false); });
        pula([&] {
            if (m_janela.anima(n).Transparent())
                m_janela.anima(n).Refresh();
        });
        return true;
    }
    return false;
}

// ---- Frame timer ----------------------------------------------------------------------------

void MotorAnimacao::timerAnima_Timer(int16_t Index)
{
    const int n = Index;
    if (!m_janela.nivelCorrente())
        return;
    if (n < 1 || n >= int(m_anima.size()))
        return;
    EstadoAnima& e = m_anima[size_t(n)];
    std::shared_ptr<LTanimacao> a;
    pula([&] { a = animas().Item(n); });
    if (!a)
        return;
    LTanimacao& A = *a;
    const bool composto = modoComposto();
    // The background is made on demand, before the first frame that needs it. The flag is cleared
    // even when GeraFundo fails, so a failure is not repeated at each tick.
    if (composto && m_janela.lGeraFundo()) {
        pula([&] { m_janela.GeraFundo(); });
        m_janela.lGeraFundo() = false;
    }

    // Frame step. The cycles of an animation with a path are counted by its motion.
    if (e.vetFrameAtual < e.numeroFrames()) {
        // With 3 frames, 2 cycles and no path, the ticks show 2, 3, then 1 with one cycle left,
        // then 2, 3, and the sixth tick brings the count to 0 and ends the run.
        ++e.vetFrameAtual;
    } else if (e.vetLooping != 0 || !e.vetSemCaminho) {
        e.vetFrameAtual = 1;
    } else {
        // After the end the count goes on below 0 (and stays at its lowest value), so the
        // end comes once per run and a count of 0 never ends, in both modes.
        if (e.vetCiclos > std::numeric_limits<int16_t>::min())
            --e.vetCiclos;
        if (e.vetCiclos != 0) {
            e.vetFrameAtual = 1;
        } else {
            // The motion stops in any case, the frames only when vetInterrompe is 1. Otherwise
            // they go on playing after the end, unless encerraAnimacao stops their timer.
            pula([&] { m_janela.timerMove(n).setEnabled(false); });
            if (e.vetInterrompe == 1)
                pula([&] { m_janela.timerAnima(n).setEnabled(false); });
            encerraAnimacao(n, composto);
            return;
        }
    }

    // Show the frame.
    if (!composto) {
        if (A.finalizado == 0) {
            bool transparente = false;
            // A transparent control is hidden and repainted before it gets the new frame, then
            // shown again. This step therefore leaves it visible even if it was hidden before.
            pula([&] { transparente = m_janela.anima(n).Transparent(); });
            if (transparente) {
                pula([&] { m_janela.anima(n).setVisible(false); });
                pula([&] { m_janela.anima(n).Refresh(); });
            }
            pula([&] { m_janela.anima(n).setPicture(e.vetFiguras.at(size_t(e.vetFrameAtual))); });
            if (transparente)
                pula([&] { m_janela.anima(n).setVisible(true); });
        }
    } else {
        pula([&] { redesenhaAnimas(int16_t(n)); });
    }
    // A fill-in blank being typed in keeps the focus while animations run.
    if (m_modelo.sTipoObjAtual == QLatin1String("preenchimento"))
        pula([&] { m_janela.focaPreenchimento(m_modelo.nIndiceObjAtual); });
}

// ---- Composition ----------------------------------------------------------------------------

void MotorAnimacao::redesenhaAnimas(int16_t nIndex)
{
    // A frame number outside the list raises an error that leaves redesenhaAnimas before
    // pintaCorpo, so the body keeps its previous picture.
    auto figura = [this](int i) -> std::shared_ptr<QImage> {
        const EstadoAnima& e = est(i);
        if (e.vetFrameAtual < 1 || e.vetFrameAtual > e.numeroFrames())
            foraDosLimites();
        return e.vetFiguras[size_t(e.vetFrameAtual)];
    };
    // Only the animation that ticked gets a new picture in its control; the others are drawn with
    // the state they already have.
    m_janela.anima(nIndex).setPicture(figura(nIndex));

    const vb::Twips& twips = m_janela.twips();
    const QSizeF corpo = m_janela.tamanhoCorpo();
    const int W = twips.toPixels(corpo.width());
    const int H = twips.toPixels(corpo.height());
    QImage composicao(std::max(W, 0), std::max(H, 0), QImage::Format_RGB32);
    composicao.fill(Qt::black);
    if (const QImage* fundo = m_janela.fundo()) {
        QPainter pintor(&composicao);
        // Source mode copies the background pixels as they are, without blending them with the
        // black fill.
        pintor.setCompositionMode(QPainter::CompositionMode_Source);
        pintor.drawImage(QPoint(0, 0), *fundo, QRect(0, 0, W, H));
    }

    for (int32_t i = 1; i <= animas().Count(); ++i) {
        const LTanimacao& B = anima(i);
        // Left out are the pictures with tempos_3 set, the finished ones and those that appear on
        // execution but have not been started. The rest are drawn in order of number, so a later
        // one covers an earlier one.
        if (B.tempos_3 != 0 || B.finalizado != 0 || (B.visivelaoexecutar == 1 && B.inicializado == 0))
            continue;
        ControleAnima& controle = m_janela.anima(i);
        const std::shared_ptr<QImage> atual = controle.Picture();
        if (!atual || atual->isNull())
            continue;
        m_janela.lAnimaCaminho() = true;
        const int x = twips.toPixels(controle.Left());
        const int y = twips.toPixels(controle.Top());
        const int w = twips.toPixels(controle.Width());
        const int h = twips.toPixels(controle.Height());
        if (controle.Transparent()) {
            // The whole frame stretched to the control's size, pixel by pixel, so that the
            // transparent colour stays exact.
            const QImage esticada = atual->scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            double largura = w, altura = h;
            sys::CopiaTransparente(composicao, esticada, x, y, largura, altura, controle.corTransparente());
        } else {
            // A frame that could not be read draws nothing.
            const std::shared_ptr<QImage> quadro = figura(i);
            if (!quadro || quadro->isNull())
                continue;
            cDIBSection secao;
            secao.CreateFromPicture(*quadro);
            // Resample takes the height before the width. When it yields nothing, this animation
            // is left out and the drawing goes on.
            if (const auto nova = secao.Resample(h, w))
                nova->PaintPicture(composicao, x, y, w, h, 0, 0);
        }
    }
    // The body gets the picture only when it is complete, so a half-drawn state is not shown.
    m_janela.pintaCorpo(composicao);
}

// ---- Motion ---------------------------------------------------------------------------------

void MotorAnimacao::caminha(int n, int64_t dist, Caminhada& c) const
{
    const EstadoAnima& e = m_anima.at(size_t(n));
    c.andado = 0;
    c.atual = centroGuardado(n);
    // Walks the segments until one contains dist. With lengths 5000 and 1000, a dist of 5500
    // passes the first and stops in the second: seg = 1, resto = 500. Both ends count, so 5000
    // still belongs to the first.
    for (int32_t i = 1; i <= e.numeroPontos(); ++i) {
        const double px = e.vetCaminhoX[size_t(i)];
        const double py = e.vetCaminhoY[size_t(i)];
        c.dx = arredonda(px - c.atual.x);
        c.dy = arredonda(py - c.atual.y);
        c.comprimento = comprimento(c.dx, c.dy);
        if (c.andado <= dist && dist <= c.andado + c.comprimento) {
            c.seg = i - 1;
            c.resto = dist - c.andado;
            return;
        }
        // If no segment contains dist, seg stays as the caller passed it and andado ends as the
        // length of the whole path, which reiniciaPercurso relies on.
        c.andado += c.comprimento;
        c.atual = {px, py};
    }
}

void MotorAnimacao::posiciona(int n, const Caminhada& c)
{
    // A segment of no length leaves the offsets at 0 (the division fails and is skipped).
    int64_t offX = 0, offY = 0;
    if (c.comprimento != 0) {
        // The offset is the covered share of the segment: resto = 2500 of 5000 with dx = 3000 and
        // dy = 4000 gives 1500 and 2000.
        offX = arredonda(double(c.resto * c.dx) / double(c.comprimento));
        offY = arredonda(double(c.resto * c.dy) / double(c.comprimento));
    }
    ControleAnima& controle = m_janela.anima(n);
    // The path is followed by the centre of the control, so half of its size is taken off to get
    // the corner.
    controle.setLeft(double(offX) + c.atual.x - controle.Width() / 2);
    controle.setTop(double(offY) + c.atual.y - controle.Height() / 2);
}

void MotorAnimacao::reiniciaPercurso(int n, Caminhada c, int64_t dist)
{
    EstadoAnima& e = m_anima[size_t(n)];
    int32_t seg = 0;
    if (c.andado > 0) {
        // Keep the part of the distance beyond the completed runs.
        const double q = double(dist) / double(c.andado);
        // On a path of 6000 a dist of 13500 is 2.25 runs, and the fraction 0.25 leaves 1500 to
        // place in the new run.
        dist = arredonda((q - std::floor(q)) * double(c.andado));
        Caminhada nova;
        // Starting from 0 means that a search that fails falls back to the first segment.
        nova.seg = 0;
        pula([&] { caminha(n, dist, nova); });
        pula([&] { posiciona(n, nova); });
        seg = nova.seg;
    } else {
        pula([&] {
            const Ponto centro = centroGuardado(n);
            ControleAnima& controle = m_janela.anima(n);
            controle.setLeft(centro.x - controle.Width() / 2);
            controle.setTop(centro.y - controle.Height() / 2);
        });
    }
    // The new run counts as begun so long ago that it has covered the remaining distance.
    e.vetTempoSegmento = m_relogio() - double(dist) / double(e.vetVelocidade);
    // The speeds must match the segment chosen above, as the next tick steps with them from the
    // new place.
    CalculaVelocidadeXY(int16_t(seg), int16_t(n));
    e.vetPontoAtual = int16_t(seg);
    pula([&] { regraMolduraVoto(n); });
}

// The end of a run along the path; true when the tick goes on to its last step.
bool MotorAnimacao::fimDoPercurso(int n, const Caminhada& c, int64_t dist)
{
    EstadoAnima& e = m_anima[size_t(n)];
    // A first tick that already lies beyond the path starts the run over without ending the
    // animation or using up a cycle.
    if (e.vetPrimeiroPasso) {
        reiniciaPercurso(n, c, dist);
        return true;
    }
    // This comes before loop and cycles are looked at, so an object that advances the screen or
    // disappears does so at the end of its first counted run.
    if (encerraAnimacao(n, modoComposto()))
        return false;
    if (e.vetLooping != 0) {
        reiniciaPercurso(n, c, dist);
        return true;
    }
    // With 2 cycles the end of the first run leaves 1 and starts again, and the end of the second
    // leaves 0 and stops. The lower bound keeps the 16-bit count from wrapping round.
    if (e.vetCiclos > std::numeric_limits<int16_t>::min())
        --e.vetCiclos;
    if (e.vetCiclos > 0) {
        reiniciaPercurso(n, c, dist);
        return true;
    }
    pula([&] { m_janela.timerMove(n).setEnabled(false); });
    if (e.vetInterrompe == 1)
        pula([&] { m_janela.timerAnima(n).setEnabled(false); });
    return false;
}

void MotorAnimacao::timerMove_Timer(int16_t Index)
{
    const int n = Index;
    if (!m_janela.nivelCorrente())
        return;
    EstadoAnima& e = est(n);
    if (e.vetVelocidade > 0.0f) {
        // dt is the time since the last tick, so the step follows the real time and not the
        // timer's nominal interval.
        const double dt = m_relogio() - e.vetTempoAnterior;
        e.vetTempoAnterior = m_relogio();

        // The current segment and its box.
        const int32_t p = e.vetPontoAtual;
        if (p < 0 || p + 1 > e.numeroPontos())
            foraDosLimites();
        const Ponto inicio = p == 0 ? centroGuardado(n)
                                    : Ponto{double(e.vetCaminhoX[size_t(p)]), double(e.vetCaminhoY[size_t(p)])};
        const Ponto fim{double(e.vetCaminhoX[size_t(p) + 1]), double(e.vetCaminhoY[size_t(p) + 1])};
        // The ends are rounded like the control's centre below, so that a centre standing on an
        // end point counts as inside the box.
        const double minX = vb::roundHalfEven(std::min(inicio.x, fim.x));
        const double maxX = vb::roundHalfEven(std::max(inicio.x, fim.x));
        const double minY = vb::roundHalfEven(std::min(inicio.y, fim.y));
        const double maxY = vb::roundHalfEven(std::max(inicio.y, fim.y));

        ControleAnima& controle = m_janela.anima(n);
        const double cx = vb::roundHalfEven(controle.Left() + controle.Width() / 2);
        const double cy = vb::roundHalfEven(controle.Top() + controle.Height() / 2);
        const double novoX = double(e.vetVelocidadeX) * dt + cx;
        const double novoY = double(e.vetVelocidadeY) * dt + cy;

        // Inside the box the step is simply speed times time: 1200 twips per second over 0.05
        // seconds moves the centre by 60.
        if (minX <= novoX && novoX <= maxX && minY <= novoY && novoY <= maxY) {
            controle.setLeft(novoX - controle.Width() / 2);
            controle.setTop(novoY - controle.Height() / 2);
            regraMolduraVoto(n);
        } else {
            // The step would leave the segment: the place follows from the whole run, so
            // late or lost ticks do not add up.
            const float decorrido = static_cast<float>(m_relogio() - e.vetTempoSegmento);
            // vetTempoSegmento holds the start of the whole run and is not renewed when the
            // segment changes, so this is the distance from the first centre: 2.75 seconds at 2000
            // give 5500.
            const int64_t dist = vb::CLng(double(decorrido * e.vetVelocidade));
            Caminhada c;
            pula([&] { caminha(n, dist, c); });
            // A segment was found, so the run goes on there; speeds and current point change
            // together with the place. Otherwise the path is used up and fimDoPercurso decides.
            if (c.seg >= 0) {
                pula([&] { posiciona(n, c); });
                CalculaVelocidadeXY(int16_t(c.seg), int16_t(n));
                e.vetPontoAtual = int16_t(c.seg);
                pula([&] { regraMolduraVoto(n); });
            } else if (!fimDoPercurso(n, c, dist)) {
                return;
            }
        }
    }
    // From here on, running past the end counts as the end of a run.
    e.vetPrimeiroPasso = false;
}

void MotorAnimacao::timerMoveObj_Timer(int16_t Index)
{
    // The work belongs to the moveFuncao service; when none was supplied the tick does nothing.
    if (m_servicos.moveFuncao)
        m_servicos.moveFuncao(Index);
}
