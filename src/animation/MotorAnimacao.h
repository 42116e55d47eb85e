#pragma once
// The animation engine of a presentation window. Each animation n of the shown screen
// (its position in colAnimas) is the control anima(n) with a frame timer timerAnima(n),
// which steps the frames and counts the cycles of an animation without a path, and a
// motion timer timerMove(n), which moves the control's centre along the animation's path
// at a constant speed and counts the runs along it. At the end of its last cycle an
// animation may start the next one, advance the lesson or disappear. On screens marked
// converteanima the controls stay hidden and every step composes all animations over the
// generated background of the screen.
//
// Times come from a monotonic clock in seconds since the engine started (injected; by
// default a steady clock), so motion never jumps at midnight and keeps its resolution.
#include "common/Ganchos.h"
#include "JanelaAnimacao.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct EstadoModelo;
struct LTanimacao;
class ColAnimas;

// What the engine asks of the other subsystems, filled once by the player. A service left
// empty is skipped.
struct ServicosAnimacao {
    // The advance to the next screen (mnuavançar_Click of the window).
    std::function<void()> mnuavancar_Click;
    // The player's message box with one OK button (exibeMensagem): the ballot's notice.
    std::function<void(const QString& titulo, const QString& texto)> exibeMensagem;
    // Lets the pending events of the program run once.
    std::function<void()> processaEventos;
    // One tick of the movement of the object function at a position of colFuncao (its
    // move).
    std::function<void(int16_t indice)> moveFuncao;
};

// The hooks of ServicosAnimacao by name.
inline auto ganchos(const ServicosAnimacao& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, mnuavancar_Click),
        GANCHO(s, exibeMensagem),
        GANCHO(s, processaEventos),
        GANCHO(s, moveFuncao),
    });
}
GANCHOS_COMPLETOS(ServicosAnimacao, 0);

// The per-animation state. Lists of frames and path points are 1-based (element 0 unused);
// the path lists are empty when the path has no point.
struct EstadoAnima {
    std::vector<std::shared_ptr<QImage>> vetFiguras;
    int16_t vetFrameAtual = 0;
    std::vector<int32_t> vetCaminhoX;
    std::vector<int32_t> vetCaminhoY;
    bool vetSemCaminho = false;
    int16_t vetPontoAtual = 0;
    float vetVelocidade = 0.0f;  // twips per second along the whole path
    float vetVelocidadeX = 0.0f; // its components towards the next point
    float vetVelocidadeY = 0.0f;
    float vetDuracao = 0.0f;
    double vetTempoAnterior = 0.0; // clock of the previous motion tick
    double vetTempoSegmento = 0.0; // clock taken as the start of the current run
    int32_t vetIntervaloMove = 0;  // ms
    int16_t vetCiclos = 0;
    uint8_t vetLooping = 0;
    uint8_t vetInterrompe = 0;
    bool vetPrimeiroPasso = false;

    int32_t numeroFrames() const { return int32_t(vetFiguras.size()) - 1; }
    int32_t numeroPontos() const { return vetCaminhoX.empty() ? 0 : int32_t(vetCaminhoX.size()) - 1; }
};

class MotorAnimacao {
public:
    using Relogio = std::function<double()>;

    MotorAnimacao(EstadoModelo& modelo, JanelaAnimacao& janela, ServicosAnimacao servicos = {},
                  Relogio relogio = {});
    ~MotorAnimacao();

    ServicosAnimacao& servicos() { return m_servicos; }

    // Prepares every animation of the screen just shown and starts the ones that run by
    // themselves; connects their timers to the ticks below.
    void InicializaAnima();
    // The speed along the whole path: its length in whole twips from the centre of the
    // stored rectangle, divided by duracao.
    void CalculaVelocidade(int16_t nIndice);
    // The two components of the speed towards the point after point n (0: towards point 1
    // from the centre of the stored rectangle).
    void CalculaVelocidadeXY(int16_t n, int16_t nIndice);
    // Starts animation n: from the beginning when it has used up its cycles, otherwise it
    // resumes where it stopped.
    void iniciaAnima(int16_t n);
    // Stops every animation: both timers disabled with interval 0.
    void Interrompe_Animas();

    // The ticks of timerAnima(n), timerMove(n) and timerMoveObj(n).
    void timerAnima_Timer(int16_t Index);
    void timerMove_Timer(int16_t Index);
    void timerMoveObj_Timer(int16_t Index);

    // Takes the frames of animation n from its descriptor again (after they were turned)
    // and shows the current one; the engine otherwise keeps drawing its old copies.
    void renovaFiguras(int16_t n);

    // Composes every animation over the background and shows the result on the body;
    // nIndex is the animation whose frame has just changed.
    void redesenhaAnimas(int16_t nIndex);

    // The state of animation n (1 to the number of animations; element 0 is unused).
    const EstadoAnima& estado(int n) const { return m_anima.at(size_t(n)); }
    int quantidade() const { return int(m_anima.size()) - 1; }

    double relogio() const { return m_relogio(); }

private:
    struct Ponto {
        double x = 0.0;
        double y = 0.0;
    };
    struct Caminhada {
        int64_t andado = 0;
        int32_t seg = -1;
        int64_t resto = 0;
        int64_t dx = 0, dy = 0, comprimento = 0;
        Ponto atual;
    };

    ColAnimas& animas() const;
    LTanimacao& anima(int n) const;
    void copiaFiguras(LTanimacao& A, EstadoAnima& e);
    EstadoAnima& est(int n);
    bool modoComposto() const;
    Ponto centroGuardado(int n) const;
    void caminha(int n, int64_t dist, Caminhada& c) const;
    void posiciona(int n, const Caminhada& c);
    void regraMolduraVoto(int n);
    bool votoPendente() const;
    bool podeAvancar(int n) const;
    void mensagemVoto();
    // The end actions shared by the frame and the motion timers: the chained animation,
    // the advance (or the ballot's notice) and the hide; true when the tick ends there.
    bool encerraAnimacao(int n, bool composto);
    bool fimDoPercurso(int n, const Caminhada& c, int64_t dist);
    void reiniciaPercurso(int n, Caminhada c, int64_t dist);
    void ligaTimers(int n);

    EstadoModelo& m_modelo;
    JanelaAnimacao& m_janela;
    ServicosAnimacao m_servicos;
    Relogio m_relogio;
    std::vector<EstadoAnima> m_anima;
    std::unique_ptr<QObject> m_conexoes; // context of the timers' connections
};
