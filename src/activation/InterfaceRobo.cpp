#include "InterfaceRobo.h"

#include "loading/TabelasProjeto.h"
#include "model/Modelo.h"
#include "platform/vb/Conversions.h"
#include "window/EstadoExecucao.h"

#include <QCoreApplication>
#include <QThread>
#include <limits>
#include <vector>

namespace {

// How long one look at the port waits while a reading waits for its reply, between two
// turns of the event loop.
constexpr int kPassoEsperaMs = 10;
// A reply longer than this is no value the interface sends: stop collecting.
constexpr int kMaxResposta = 64;

// Whether the reply collected so far is whole: a line end, or three digits.
bool respostaCompleta(const QByteArray& r)
{
    int digitos = 0;
    for (char c : r) {
        if (c == '\r' || c == '\n')
            return true;
        if (c >= '0' && c <= '9')
            ++digitos;
    }
    return digitos >= 3 || r.size() >= kMaxResposta;
}

// The reply as the value read: a number from 0 to 255, else 0.
uint8_t valorResposta(const QByteArray& r)
{
    double v = 0.0;
    if (!vb::parseNumericText(QString::fromLatin1(r).trimmed(), v))
        return 0;
    const double inteiro = vb::roundHalfEven(v);
    return inteiro >= 0.0 && inteiro <= 255.0 ? static_cast<uint8_t>(inteiro) : 0;
}

// A value written as decimal digits.
QByteArray digitos(int64_t n)
{
    return QByteArray::number(static_cast<qlonglong>(n));
}

// A field of the current row; nullopt when the row or the field cannot be read.
std::optional<vb::Value> campo(const db::Recordset& rs, const char* nome)
{
    try {
        return rs.field(QString::fromLatin1(nome));
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

} // namespace

bool campoRoboIgual(const db::Recordset& rs, const char* nome, int32_t n)
{
    const std::optional<vb::Value> v = campo(rs, nome);
    if (!v || v->isEmpty() || v->isNull())
        return false;
    try {
        return v->toDouble() == static_cast<double>(n);
    } catch (const vb::VbError&) {
        return false;
    }
}

std::optional<int32_t> inteiroRobo(const vb::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    try {
        return v.toLong();
    } catch (const vb::VbError&) {
        return std::nullopt;
    }
}

RelogioRobo RelogioRobo::real()
{
    RelogioRobo r;
    r.agora = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
    r.pausa = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
    r.processaEventos = [] { QCoreApplication::processEvents(); };
    return r;
}

InterfaceRobo::InterfaceRobo(serial::SerialPort& porta, EstadoExecucao& estado, EstadoModelo& modelo,
                             TabelasProjeto& tabelas, const paths::PathMapper& mapa,
                             RelogioRobo relogio, ServicosRobo servicos, OpcoesRobo opcoes)
    : m_porta(porta), m_estado(estado), m_modelo(modelo), m_tabelas(tabelas), m_mapa(mapa),
      m_relogio(std::move(relogio)), m_servicos(std::move(servicos)), m_opcoes(opcoes)
{
}

bool InterfaceRobo::preparaPorta(const vb::Value& nPortaSerial)
{
    std::optional<int16_t> numero;
    try {
        if (!nPortaSerial.isNull())
            numero = nPortaSerial.toInteger();
    } catch (const vb::VbError&) {
    }
    bool ok = numero.has_value();
    if (ok) {
        if (!m_porta.isOpen() || !m_estado.lPortaSerialAberta) {
            ok = m_porta.open(*numero);
        } else if (m_porta.portNumber() != *numero) {
            // Another port: the interface needs a moment between the two.
            m_porta.close();
            pausa(500);
            ok = m_porta.open(*numero);
            if (ok)
                pausa(250);
        }
    }
    if (!ok)
        m_estado.lPortaSerialAberta = false;
    return ok;
}

void InterfaceRobo::escreve(const QByteArray& bytes)
{
    m_porta.write(bytes);   // a failed write is skipped; the pause after it still comes
}

void InterfaceRobo::pausa(const std::optional<int32_t>& ms)
{
    if (ms && *ms >= 0 && m_relogio.pausa)
        m_relogio.pausa(*ms);
}

void InterfaceRobo::execCmdRobo(const vb::Value& nPortaSerial, const vb::Value& nServo,
                                const vb::Value& nValor, const vb::Value& nIntporta)
{
    // A command in the middle of a reading would take the reading's reply for its own.
    if (m_lendo)
        return;
    if (!preparaPorta(nPortaSerial))
        return;
    const std::optional<int32_t> intervalo = inteiroRobo(nIntporta);
    const std::optional<int32_t> servo = inteiroRobo(nServo);
    const std::optional<int32_t> valor = inteiroRobo(nValor);

    escreve("s");
    pausa(intervalo);
    escreve("m");
    pausa(intervalo);
    if (servo && *servo < 6) {
        escreve("s");
        pausa(intervalo);
        escreve(digitos(*servo));
    } else {
        escreve("o");
        pausa(intervalo);
        if (servo)
            escreve(digitos(static_cast<int64_t>(*servo) - 5));
    }
    pausa(intervalo);
    if (valor && *valor >= 0 && *valor <= 255)
        escreve(QByteArray(1, static_cast<char>(static_cast<uint8_t>(*valor))));
    pausa(intervalo);
    m_estado.lPortaSerialAberta = true;
}

std::optional<uint8_t> InterfaceRobo::leSensor(const vb::Value& nPortaSerial, const vb::Value& entrada,
                                               const vb::Value& tempo)
{
    if (m_lendo)
        return std::nullopt;
    if (!preparaPorta(nPortaSerial))
        return uint8_t{0};
    m_estado.lPortaSerialAberta = true;
    m_lendo = true;
    struct Fim {
        bool& lendo;
        ~Fim() { lendo = false; }
    } fim{m_lendo};

    const std::optional<int32_t> intervalo = inteiroRobo(tempo);
    const std::optional<int32_t> numero = inteiroRobo(entrada);
    m_porta.readAll();   // nothing left over from before belongs to this reading
    escreve("s");
    pausa(intervalo);
    escreve("m");
    pausa(intervalo);
    escreve("i");
    pausa(intervalo);
    if (numero)
        escreve(digitos(*numero));
    pausa(intervalo);
    return valorResposta(esperaResposta());
}

uint8_t InterfaceRobo::lerSensor(const vb::Value& nPortaSerial, const vb::Value& entrada, const vb::Value& tempo)
{
    return leSensor(nPortaSerial, entrada, tempo).value_or(0);
}

QByteArray InterfaceRobo::esperaResposta()
{
    const auto agora = [this] { return m_relogio.agora ? m_relogio.agora() : std::chrono::milliseconds(0); };
    const std::chrono::milliseconds inicio = agora();
    // The first byte, while the window goes on handling its events.
    for (;;) {
        if (m_porta.waitForData(0))
            break;
        if (m_relogio.processaEventos)
            m_relogio.processaEventos();
        if (m_porta.waitForData(kPassoEsperaMs))
            break;
        if (agora() - inicio > m_opcoes.esperaResposta)
            return QByteArray();
    }
    // The rest of the reply: the interface may send it in more than one piece.
    QByteArray resposta = m_porta.readAll();
    const int silencio = static_cast<int>(m_opcoes.silencioResposta.count());
    while (!respostaCompleta(resposta) && m_porta.waitForData(silencio))
        resposta += m_porta.readAll();
    return resposta;
}

void InterfaceRobo::ExecRobo(int32_t nObj, int32_t nInd, int32_t nCla, int32_t intervalo)
{
    if (m_lendo)
        return;
    db::Recordset* rs = m_tabelas.objRsRoboSequencia.get();
    if (!rs || !rs->isOpen())
        return;

    struct Comando {
        vb::Value porta, servo, passo, tempointer;
    };
    std::vector<Comando> comandos;
    try {
        if (rs->recordCount() == 0)
            return;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!campoRoboIgual(*rs, "tipoobj", nObj) || !campoRoboIgual(*rs, "indice", nInd)
                || !campoRoboIgual(*rs, "classe", nCla))
                continue;
            const auto valor = [rs](const char* nome) { return campo(*rs, nome).value_or(vb::Value::null()); };
            comandos.push_back({valor("robo_direcao"), valor("robo_servomotor"), valor("robo_passo"),
                                valor("robo_tempointer")});
        }
    } catch (const vb::VbError&) {
        // The rows read so far are sent.
    }
    for (const Comando& c : comandos) {
        execCmdRobo(c.porta, c.servo, c.passo, c.tempointer);
        pausa(intervalo);
    }
}

void InterfaceRobo::ExecRoboUsu(int32_t /*nInd*/)
{
    if (m_lendo || !m_modelo.objRoboSeqUsu)
        return;
    const RoboSeqAni& seq = *m_modelo.objRoboSeqUsu;
    const int32_t total = seq.Count();
    const int32_t passos = std::min<int32_t>(m_tabelas.nPassosRoboUsu, total);
    for (int32_t i = total - passos + 1; i <= total; ++i) {
        const std::shared_ptr<ObjRoboSeqCmd> cmd = seq.Item(i);
        execCmdRobo(vb::Value(static_cast<int32_t>(cmd->robo_direcao_n)),
                    vb::Value(static_cast<int32_t>(cmd->robo_servomotor)), vb::Value(cmd->robo_passo),
                    vb::Value(cmd->robo_tempointer));
    }
}

void InterfaceRobo::acaoRoboAnimacao(int32_t Index)
{
    const std::shared_ptr<LTanimacao> anima = m_modelo.atual.colAnimas->Item(Index);
    switch (anima->robo_acao) {
    case 2:
        execCmdRobo(vb::Value(static_cast<int32_t>(anima->robo_direcao)),
                    vb::Value(static_cast<int32_t>(anima->robo_servomotor)), vb::Value(anima->robo_passo),
                    vb::Value(anima->robo_tempointer));
        if (anima->robo_armazena == 1 && m_modelo.objRoboSeqUsu) {
            RoboSeqAni& seq = *m_modelo.objRoboSeqUsu;
            seq.Add(0, seq.Count() + 1, anima->robo_servomotor, QString(), anima->robo_passo,
                    vb::Value(anima->robo_tempointer), anima->robo_direcao);
            // The replay sends what was recorded on the shown screen; loading a screen
            // sets the count back to 0.
            if (m_tabelas.nPassosRoboUsu < std::numeric_limits<int16_t>::max())
                ++m_tabelas.nPassosRoboUsu;
        }
        break;
    case 3:
        ExecRobo(14, Index, 1, anima->robo_intervalo);
        break;
    case 4:
        ExecRoboUsu(Index);
        break;
    default:
        break;
    }
}

void InterfaceRobo::fechaPorta()
{
    m_porta.close();
    m_estado.lPortaSerialAberta = false;
}
