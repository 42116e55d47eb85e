#pragma once
// The robot and sensor interface on the serial port: single commands, the stored command
// rows of an object (table robo_sequencia), the learner's recorded commands, sensor
// readings, the sensor timer of a label with its reaction to the value categories (table
// robo_sensor), and the robot actions of an animation click.
//
// The wire protocol: every request starts with "s" and "m"; then "s" and the servo number
// in decimal and one byte with the value (servo 0 to 5), or "o", the output number
// (servo number minus 5) and the value byte (6 and above), or "i" and the input number,
// which the interface answers with the value as decimal text. After every write comes a
// pause; each write is on the line before its pause starts.
//
// One InterfaceRobo serves the whole player, with the player's one serial port; every
// presentation window uses it. The animation click and the sensor timers of the windows
// call the entry points below (execCmdRobo, ExecRobo, ExecRoboUsu, lerSensor,
// acaoRoboAnimacao, TimerSensor_Timer, ChecaSeq).
#include "common/Ganchos.h"
#include "platform/serial/SerialPort.h"
#include "platform/vb/Value.h"

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class controle;
struct EstadoExecucao;
struct EstadoModelo;
struct TabelasProjeto;
namespace paths {
class PathMapper;
}
namespace db {
class Recordset;
}

// Time as the robot protocol sees it: `agora` is a monotonic clock (the wait for a reply
// is measured on it), `pausa` blocks for the protocol's pauses, `processaEventos` lets the
// window handle its pending events while a reading waits for its reply.
struct RelogioRobo {
    std::function<std::chrono::milliseconds()> agora;
    std::function<void(int milissegundos)> pausa;
    std::function<void()> processaEventos;

    // The steady clock, a real sleep and the application's event loop.
    static RelogioRobo real();
};

// The hooks of RelogioRobo by name.
inline auto ganchos(const RelogioRobo& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, agora),
        GANCHO(s, pausa),
        GANCHO(s, processaEventos),
    });
}
GANCHOS_COMPLETOS(RelogioRobo, 0);

// Sounds and film 1 of the shown screen, as the sensor reaction uses them: the object's
// MP3 and MCI sounds (play a file, stop), and the film 1 command of a function code (311
// reload, 312 pause, 313 stop at the start, 314 play, 315 frame back without testing the
// current frame, 316 frame forward). A service left empty is skipped.
struct ServicosRobo {
    std::function<void(const QString& arquivo)> TocaMp3Obj;
    std::function<void(const QString& arquivo)> TocaTegoObj;
    std::function<void()> ParaMp3Obj;
    std::function<void()> ParaTegoObj;
    std::function<void(int16_t codigo)> comandoFilme1;
};

// The hooks of ServicosRobo by name.
inline auto ganchos(const ServicosRobo& s)
{
    return std::to_array<Gancho>({
        GANCHO(s, TocaMp3Obj),
        GANCHO(s, TocaTegoObj),
        GANCHO(s, ParaMp3Obj),
        GANCHO(s, ParaTegoObj),
        GANCHO(s, comandoFilme1),
    });
}
GANCHOS_COMPLETOS(ServicosRobo, 0);

struct OpcoesRobo {
    // How long a reading waits for the first byte of its reply.
    std::chrono::milliseconds esperaResposta{10000};
    // After the first byte, the reply ends at a line end, at three digits, or when no
    // further byte comes within this gap.
    std::chrono::milliseconds silencioResposta{30};
};

class InterfaceRobo {
public:
    InterfaceRobo(serial::SerialPort& porta, EstadoExecucao& estado, EstadoModelo& modelo,
                  TabelasProjeto& tabelas, const paths::PathMapper& mapa, RelogioRobo relogio,
                  ServicosRobo servicos = {}, OpcoesRobo opcoes = {});

    // Sends one command through port nPortaSerial: servo nServo (below 6) or output
    // nServo - 5 set to nValor, each write followed by nIntporta ms (no pauses when
    // nIntporta is not a number). A value outside 0 to 255 leaves out the value byte, not
    // its pause. Nothing is sent when the port cannot be prepared, or while a reading
    // waits for its reply.
    void execCmdRobo(const vb::Value& nPortaSerial, const vb::Value& nServo, const vb::Value& nValor,
                     const vb::Value& nIntporta);

    // Reads sensor input `entrada` through port nPortaSerial, each write followed by
    // `tempo` ms: the value 0 to 255, 0 when the port cannot be prepared, no reply comes
    // in time or the reply is not such a number. nullopt (nothing written) while another
    // reading waits for its reply.
    std::optional<uint8_t> leSensor(const vb::Value& nPortaSerial, const vb::Value& entrada,
                                     const vb::Value& tempo);
    // leSensor with a skipped reading given as 0.
    uint8_t lerSensor(const vb::Value& nPortaSerial, const vb::Value& entrada, const vb::Value& tempo);

    // Sends the stored command rows of the shown screen whose tipoobj, indice and classe
    // are nObj, nInd and nCla, in the order of indice_sequencia, each followed by
    // `intervalo` ms. Skipped as a whole while a reading waits for its reply.
    void ExecRobo(int32_t nObj, int32_t nInd, int32_t nCla, int32_t intervalo);

    // Replays, in their order, the learner's commands recorded on the shown screen (the
    // last nPassosRoboUsu items of objRoboSeqUsu), each with its own port, number, value
    // and pause. nInd takes no part.
    void ExecRoboUsu(int32_t nInd);

    // Step "Robot" of the click of animation Index of the shown screen, by its robo_acao:
    // 2 sends its one command (and records it for the learner when robo_armazena is 1),
    // 3 sends its stored rows of category 1 with robo_intervalo after each, 4 replays the
    // learner's commands; any other value does nothing.
    void acaoRoboAnimacao(int32_t Index);

    // The Timer event of TimerSensor(Index) of `janela`: reads the sensor of label Index,
    // shows the value and, when the label asks for it, reacts (ChecaSeq). Does nothing
    // in a window that is not the current level's, and when the port is busy with
    // another reading (the next tick reads again).
    void TimerSensor_Timer(controle& janela, int32_t Index);

    // The reaction of label n to the sensor value nVal: value 0 falls into the label's
    // category 1, value 1 into category 2, other values into none; see SensorRobo.cpp.
    void ChecaSeq(controle& janela, int32_t n, uint8_t nVal);

    // Closes the player's port at the end of the run.
    void fechaPorta();

    bool lendo() const { return m_lendo; }
    // The services and the clock it was given.
    const ServicosRobo& servicos() const { return m_servicos; }
    const RelogioRobo& relogio() const { return m_relogio; }

private:
    bool preparaPorta(const vb::Value& nPortaSerial);
    void escreve(const QByteArray& bytes);
    void pausa(const std::optional<int32_t>& ms);
    QByteArray esperaResposta();
    void tocaSom(const QString& som);

    serial::SerialPort& m_porta;
    EstadoExecucao& m_estado;
    EstadoModelo& m_modelo;
    TabelasProjeto& m_tabelas;
    const paths::PathMapper& m_mapa;
    RelogioRobo m_relogio;
    ServicosRobo m_servicos;
    OpcoesRobo m_opcoes;
    bool m_lendo = false; // a reading waits for its reply
};

// A field or argument as a whole number (Long); nullopt when it is Null or cannot be
// converted.
std::optional<int32_t> inteiroRobo(const vb::Value& v);

// Whether a field of the current row of a robot snapshot equals n; Empty, Null or
// unreadable fields never do.
bool campoRoboIgual(const db::Recordset& rs, const char* nome, int32_t n);
