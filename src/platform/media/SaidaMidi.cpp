#include "platform/media/SaidaMidi.h"
#include "platform/fios/FioTrabalho.h"
#include "platform/paths/SafeRead.h"

#include "platform/media/MotorMidia.h"
#include "platform/paths/BibliotecaTardia.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMutex>
#include <QThread>
#include <QtEndian>
#include <QDebug>
#include <algorithm>
#include <cstring>
#include <fluidsynth.h>
#include <map>
#include <vector>

namespace media {

namespace {

constexpr int kBytesQuadro = 4;                  // stereo, 16 bits
constexpr qint64 kTamanhoMaximo = 16 << 20;      // a lesson's MIDI file is a few kB
constexpr int kMaximoTrilhas = 128;              // the most the synthesizer's player takes
constexpr int kCaudaMaximaMs = 3000;             // the release of the last notes, at most

// --- The file checker ---

// Reads big-endian numbers and variable-length quantities within [p, fim); any read past
// the end clears ok and yields 0.
struct Leitor {
    const uchar* p;
    const uchar* fim;
    bool ok = true;

    qint64 resta() const { return fim - p; }
    bool pula(qint64 n)
    {
        if (!ok || n < 0 || n > resta())
            return ok = false;
        p += n;
        return true;
    }
    uint32_t numero(int bytes)
    {
        if (!ok || resta() < bytes) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | *p++;
        return v;
    }
    uint32_t quantidade()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t b = numero(1);
            if (!ok)
                return 0;
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        ok = false;   // more than four bytes
        return 0;
    }
};

bool ehRmid(const QByteArray& conteudo)
{
    return conteudo.startsWith("RIFF") && conteudo.mid(8, 4) == "RMID";
}

// The standard MIDI data of a RIFF "RMID" file: its "data" chunk.
std::optional<QByteArray> dadosRmid(const QByteArray& conteudo)
{
    const auto* inicio = reinterpret_cast<const uchar*>(conteudo.constData());
    Leitor l{inicio + 12, inicio + conteudo.size()};
    while (l.ok && l.resta() >= 8) {
        const QByteArray id(reinterpret_cast<const char*>(l.p), 4);
        l.pula(4);
        const uint32_t n = qFromLittleEndian<quint32>(l.p);
        l.pula(4);
        if (!l.ok || n > l.resta())
            return std::nullopt;
        if (id == "data")
            return QByteArray(reinterpret_cast<const char*>(l.p), n);
        l.pula(n + (n & 1));   // chunks are padded to even lengths
    }
    return std::nullopt;
}

// One track's events: false on anything the synthesizer's reader would refuse. Tempo
// changes go into `tempos` (tick -> microseconds a quarter note); `fimTrilha` gets the tick
// of the track's end.
bool leTrilha(Leitor l, std::vector<std::pair<int64_t, uint32_t>>& tempos, int64_t& fimTrilha)
{
    int64_t tick = 0;
    int status = 0;
    while (l.ok) {
        tick += l.quantidade();
        int b = static_cast<int>(l.numero(1));
        if (!l.ok)
            return false;
        if (b == 0xFF) {
            const uint32_t tipo = l.numero(1);
            const uint32_t n = l.quantidade();
            if (!l.ok || n > l.resta())
                return false;
            // The synthesizer refuses these meta events at other lengths.
            static const std::map<uint32_t, uint32_t> tamanhos = {{0x2F, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
            const auto t = tamanhos.find(tipo);
            if (t != tamanhos.end() && t->second != n)
                return false;
            if (tipo == 0x51) {
                const uint32_t tempo = (uint32_t(l.p[0]) << 16) | (uint32_t(l.p[1]) << 8) | l.p[2];
                if (tempo == 0)
                    return false;
                tempos.emplace_back(tick, tempo);
            }
            l.pula(n);
            if (tipo == 0x2F) {
                fimTrilha = tick;
                return true;
            }
            status = 0;
        } else if (b == 0xF0 || b == 0xF7) {
            if (!l.pula(l.quantidade()))
                return false;
            status = 0;
        } else if (b >= 0xF1) {
            return false;   // system messages other than sysex do not belong in a file
        } else {
            if (b < 0x80) {   // running status: b is the first data byte
                if (status == 0)
                    return false;
                --l.p;
                b = status;
            }
            status = b;
            const int dados = (b & 0xF0) == 0xC0 || (b & 0xF0) == 0xD0 ? 1 : 2;
            if (!l.pula(dados))
                return false;
        }
    }
    return false;   // ran out of data before the end of the track
}

// --- The synthesizer's thread ---

void registroFluid(int nivel, const char* mensagem, void*)
{
    if (nivel <= FLUID_WARN)
        qWarning("FluidSynth: %s", mensagem);
}

// libfluidsynth is opened at the first MIDI sound rather than linked: it brings some twenty
// libraries of its own (SDL, JACK, Wayland, ...) whose loading would slow every start of the
// player by a few tens of ms.
#define TROVO_FUNCOES_FLUID(X)                                                                     \
    X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setint) \
    X(fluid_settings_setnum) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)          \
    X(fluid_synth_all_sounds_off) X(fluid_synth_system_reset) X(fluid_synth_write_s16)              \
    X(fluid_synth_get_active_voice_count) X(new_fluid_player) X(delete_fluid_player)                \
    X(fluid_player_add_mem) X(fluid_player_play) X(fluid_player_get_status)

struct FuncoesFluid {
    TROVO_TABELA_FUNCOES(TROVO_FUNCOES_FLUID)
};

paths::TabelaTardia<FuncoesFluid> g_fluid(QStringLiteral("MIDI"), QStringLiteral("fluidsynth"), 3);

QMutex g_mutex;                      // guards the instance and the candidates
MotorMidi* g_motor = nullptr;
std::atomic<int> g_carregamentos{0};
std::atomic<uint64_t> g_sessoes{0};

// The system's General MIDI sound font (Debian's fluid-soundfont-gm).
const QStringList kCandidatasSistema = {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
                                        QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")};

QStringList& candidatas()
{
    static QStringList lista = kCandidatasSistema;
    return lista;
}

} // namespace

std::optional<ArquivoMidi> analisaMidi(const QByteArray& conteudo)
{
    ArquivoMidi midi;
    if (ehRmid(conteudo)) {
        auto dados = dadosRmid(conteudo);
        if (!dados)
            return std::nullopt;
        midi.smf = *dados;
    } else {
        midi.smf = conteudo;
    }
    if (!midi.smf.startsWith("MThd"))
        return std::nullopt;
    const auto* inicio = reinterpret_cast<const uchar*>(midi.smf.constData());
    Leitor l{inicio + 4, inicio + midi.smf.size()};
    const uint32_t cabecalho = l.numero(4);
    const uint32_t formato = l.numero(2);
    const uint32_t trilhas = l.numero(2);
    const uint32_t divisao = l.numero(2);
    // The synthesizer's reader takes a header of six bytes only; a negative division counts
    // SMPTE frames, which its player does not play.
    if (!l.ok || cabecalho != 6 || formato > 2 || trilhas == 0 || trilhas > kMaximoTrilhas || divisao == 0
        || (divisao & 0x8000))
        return std::nullopt;

    std::vector<std::pair<int64_t, uint32_t>> tempos;
    int64_t fim = 0;
    uint32_t lidas = 0;
    while (lidas < trilhas) {
        const QByteArray id(reinterpret_cast<const char*>(l.p), int(std::min<qint64>(4, l.resta())));
        l.pula(4);
        const uint32_t n = l.numero(4);
        if (!l.ok || n > l.resta())
            return std::nullopt;
        if (id == "MTrk") {
            int64_t fimTrilha = 0;
            if (!leTrilha(Leitor{l.p, l.p + n}, tempos, fimTrilha))
                return std::nullopt;
            fim = std::max(fim, fimTrilha);
            ++lidas;
        }
        l.pula(n);
    }

    // The length: the ticks up to the last track's end, each stretch at its tempo.
    std::stable_sort(tempos.begin(), tempos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double microssegundos = 0;
    int64_t tick = 0;
    uint32_t tempo = 500000;   // 120 beats a minute until the file says otherwise
    for (const auto& [quando, novo] : tempos) {
        if (quando >= fim)
            break;
        microssegundos += double(quando - tick) * tempo / divisao;
        tick = quando;
        tempo = novo;
    }
    microssegundos += double(fim - tick) * tempo / divisao;
    midi.duracaoMs = static_cast<int64_t>(microssegundos / 1000.0 + 0.5);
    return midi;
}

bool ehArquivoMidi(const QString& arquivo)
{
    QFile f(arquivo);
    if (!paths::openForReading(f))
        return false;
    const QByteArray inicio = f.read(12);
    return inicio.startsWith("MThd") || ehRmid(inicio);
}

bool ehNomeMidi(const QString& arquivo)
{
    for (const char* fim : {".mid", ".midi", ".rmi"})
        if (arquivo.endsWith(QLatin1String(fim), Qt::CaseInsensitive))
            return true;
    return false;
}

// What lives on the synthesizer's thread: the synthesizer, the player of the sound playing
// and the audio sink, whose pull device renders the synthesizer.
struct MotorMidi::Trabalho : QIODevice {
    // Tocando: the player plays. Cauda: the file is over, its last notes ring out.
    // Silenciando: silence until the sink has played all it holds. Parado: the sink pauses.
    enum class Fase { Parado, Tocando, Cauda, Silenciando };

    explicit Trabalho(MotorMidi* motor) : m_motor(motor) {}
    ~Trabalho() override { libera(); }

    // Loads the synthesizer and its sound font the first time; false when they cannot be.
    bool prepara(const QString& fonte)
    {
        if (m_synth)
            return true;
        if (m_falhou)
            return false;
        m_falhou = true;
        if (!g_fluid.abre())
            return false;
        for (int nivel : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
            g_fluid.fluid_set_log_function(nivel, registroFluid, nullptr);
        for (int nivel : {FLUID_INFO, FLUID_DBG})
            g_fluid.fluid_set_log_function(nivel, nullptr, nullptr);
        m_ajustes = g_fluid.new_fluid_settings();
        if (!m_ajustes)
            return false;
        g_fluid.fluid_settings_setnum(m_ajustes, "synth.sample-rate", kTaxa);
        // Only the samples of the instruments a file selects are read from the sound font:
        // for a short piano piece the process peaks at about 56 MB instead of 185 MB, and
        // the first sound starts over a second sooner.
        g_fluid.fluid_settings_setint(m_ajustes, "synth.dynamic-sample-loading", 1);
        // The samples need not be pinned to RAM (the limit for that is small anyway).
        g_fluid.fluid_settings_setint(m_ajustes, "synth.lock-memory", 0);
        m_synth = g_fluid.new_fluid_synth(m_ajustes);
        if (!m_synth) {
            qWarning("MIDI: the synthesizer could not be made");
            return false;
        }
        if (g_fluid.fluid_synth_sfload(m_synth, fonte.toLocal8Bit().constData(), 1) == FLUID_FAILED) {
            qWarning("MIDI: the sound font %s could not be loaded", qPrintable(fonte));
            g_fluid.delete_fluid_synth(m_synth);
            m_synth = nullptr;
            return false;
        }
        g_carregamentos.fetch_add(1);

        // The audio output, on Qt Multimedia's library (loaded here, on this thread, by the
        // first MIDI sound if no other sound loaded it before).
        multimedia::Motor* saidas = motorMidia();
        if (!saidas) {
            libera();
            return false;
        }
        m_sink = saidas->criaSaidaPcm(kTaxa, 2, {});
        open(QIODevice::ReadOnly);
        m_falhou = false;
        return true;
    }

    void toca(uint64_t sessao, const QString& fonte, const QByteArray& smf, int64_t duracaoMs)
    {
        if (m_sessao != 0)
            encerra(m_sessao, false);
        if (!prepara(fonte)) {
            emit m_motor->sessaoAcabou(sessao, true);
            return;
        }
        calaTudo();   // the last notes of the sound before, still ringing
        m_player = g_fluid.new_fluid_player(m_synth);
        if (!m_player || g_fluid.fluid_player_add_mem(m_player, smf.constData(), size_t(smf.size())) != FLUID_OK
            || g_fluid.fluid_player_play(m_player) != FLUID_OK) {
            qWarning("MIDI: the synthesizer's player refused the file");
            descartaPlayer();
            emit m_motor->sessaoAcabou(sessao, true);
            return;
        }
        m_sessao = sessao;
        m_fase = Fase::Tocando;
        m_quadrosFim = duracaoMs * kTaxa / 1000;
        m_motor->m_quadros.store(0);
        m_motor->m_pico.store(0);
        m_motor->m_sessaoAtual.store(sessao);
        if (m_sink->estado() == multimedia::EstadoSaidaPcm::Suspensa)
            m_sink->retoma();
        else if (m_sink->estado() != multimedia::EstadoSaidaPcm::Ativa)
            m_sink->inicia(this);
        if (m_sink->comErro() || m_sink->estado() == multimedia::EstadoSaidaPcm::Parada) {
            if (!m_semSaidaDita) {
                m_semSaidaDita = true;
                qWarning("Música MIDI não tocada: este computador não tem saída de som.");
            }
            termina(sessao, true);
            m_fase = Fase::Parado;
        }
    }

    // Stops the sound `sessao` if it is the one playing: its notes are cut at once, and
    // silence as long as the sink's buffer follows, so that no rest of it waits in the
    // sink when it pauses.
    void encerra(uint64_t sessao, bool completa)
    {
        if (!termina(sessao, completa))
            return;
        calaTudo();
        m_fase = Fase::Silenciando;
        m_restante = quadrosBuffer();
    }

    // The sound `sessao` is over for its output: its player goes (what it played may still
    // ring out). False when it is not the one playing.
    bool termina(uint64_t sessao, bool completa)
    {
        if (sessao == 0 || sessao != m_sessao)
            return false;
        m_sessao = 0;
        m_motor->m_sessaoAtual.store(0);
        descartaPlayer();
        emit m_motor->sessaoAcabou(sessao, completa);
        return true;
    }

    void calaTudo()
    {
        g_fluid.fluid_synth_all_sounds_off(m_synth, -1);
        g_fluid.fluid_synth_system_reset(m_synth);
    }

    int64_t quadrosBuffer() const { return m_sink->tamanhoBuffer() / kBytesQuadro; }

    void descartaPlayer()
    {
        if (m_player)
            g_fluid.delete_fluid_player(m_player);
        m_player = nullptr;
    }

    void libera()
    {
        if (m_sink) {
            m_sink->para();
            m_sink.reset();
        }
        descartaPlayer();
        if (m_synth)
            g_fluid.delete_fluid_synth(m_synth);
        if (m_ajustes)
            g_fluid.delete_fluid_settings(m_ajustes);
        m_synth = nullptr;
        m_ajustes = nullptr;
    }

    bool isSequential() const override { return true; }
    qint64 writeData(const char*, qint64) override { return -1; }

    // The sink asks for more sound: the synthesizer renders it, which also moves the
    // player on. The end is reported once the file's last event has been heard (rendered,
    // then a buffer's worth more); the last notes ring out, then silence as long as the
    // sink's buffer, and the sink pauses (a stopped sink takes over a second to start
    // again).
    qint64 readData(char* dados, qint64 maximo) override
    {
        const int quadros = int(std::min<qint64>(maximo / kBytesQuadro, kTaxa));
        if (quadros <= 0)
            return 0;
        if (m_fase == Fase::Parado) {   // until the pause reaches the sink
            std::memset(dados, 0, size_t(quadros) * kBytesQuadro);
            return qint64(quadros) * kBytesQuadro;
        }
        g_fluid.fluid_synth_write_s16(m_synth, quadros, dados, 0, 2, dados, 1, 2);
        const auto* amostras = reinterpret_cast<const int16_t*>(dados);
        int pico = m_motor->m_pico.load(std::memory_order_relaxed);
        for (int i = 0; i < quadros * 2; ++i)
            pico = std::max(pico, std::abs(int(amostras[i])));
        m_motor->m_pico.store(std::min(pico, 32767), std::memory_order_relaxed);

        if (m_fase == Fase::Tocando) {
            // The player itself reports its end only seconds after the last event (it
            // waits for held notes); the file's own length tells it sooner.
            if (m_motor->m_quadros.fetch_add(quadros) + quadros >= m_quadrosFim
                || g_fluid.fluid_player_get_status(m_player) == FLUID_PLAYER_DONE) {
                m_fase = Fase::Cauda;
                m_restante = kTaxa * kCaudaMaximaMs / 1000;
                m_ateAviso = quadrosBuffer();
            }
            return qint64(quadros) * kBytesQuadro;
        }
        if (m_sessao != 0 && (m_ateAviso -= quadros) <= 0)
            depois([this, sessao = m_sessao] { termina(sessao, true); });
        m_restante -= quadros;
        if (m_fase == Fase::Cauda && (g_fluid.fluid_synth_get_active_voice_count(m_synth) == 0 || m_restante <= 0)) {
            m_fase = Fase::Silenciando;
            m_restante = quadrosBuffer();
        } else if (m_fase == Fase::Silenciando && m_restante <= 0) {
            m_fase = Fase::Parado;
            depois([this, sessao = m_sessao] {
                termina(sessao, true);
                if (m_fase == Fase::Parado && m_sink->estado() != multimedia::EstadoSaidaPcm::Parada)
                    m_sink->suspende();
            });
        }
        return qint64(quadros) * kBytesQuadro;
    }

    // Runs `f` on this thread once the sink's read is over.
    template <typename F>
    void depois(F f)
    {
        QMetaObject::invokeMethod(m_motor, std::move(f), Qt::QueuedConnection);
    }

    MotorMidi* m_motor;
    fluid_settings_t* m_ajustes = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    std::unique_ptr<multimedia::SaidaPcm> m_sink;
    uint64_t m_sessao = 0;
    Fase m_fase = Fase::Parado;
    int64_t m_restante = 0;
    int64_t m_quadrosFim = 0;
    int64_t m_ateAviso = 0;   // after the file's end, the frames until its end is reported
    bool m_falhou = false;
    bool m_semSaidaDita = false;
};

MotorMidi::MotorMidi() : m_trabalho(new Trabalho(this)), m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("MIDI"));
    moveToThread(m_thread);
    m_trabalho->moveToThread(m_thread);
    // Started by the player's worker, never by the caller's thread (platform/fios): what is
    // sent to the synthesizer meanwhile waits for it.
    fios::FioTrabalho::instancia().envia([t = m_thread] { t->start(); });
}

MotorMidi::~MotorMidi() = default;

MotorMidi* MotorMidi::instancia()
{
    QMutexLocker trava(&g_mutex);
    if (!g_motor && QCoreApplication::instance()) {
        g_motor = new MotorMidi;
        qAddPostRoutine(&MotorMidi::desliga);
    }
    return g_motor;
}

bool MotorMidi::existe()
{
    QMutexLocker trava(&g_mutex);
    return g_motor != nullptr;
}

// At the application's end the synthesizer's thread lets everything go and ends.
void MotorMidi::desliga()
{
    MotorMidi* motor = nullptr;
    {
        QMutexLocker trava(&g_mutex);
        std::swap(motor, g_motor);
    }
    if (!motor)
        return;
    QMetaObject::invokeMethod(motor, [motor] { delete motor->m_trabalho; }, Qt::BlockingQueuedConnection);
    motor->m_thread->quit();
    motor->m_thread->wait();
    delete motor->m_thread;
    delete motor;
}

QString MotorMidi::fonteSonora()
{
    QMutexLocker trava(&g_mutex);
    for (const QString& caminho : candidatas())
        if (QFileInfo(caminho).isFile())
            return caminho;
    return {};
}

void MotorMidi::defineCandidatas(const QStringList& caminhos)
{
    QMutexLocker trava(&g_mutex);
    candidatas() = caminhos.isEmpty() ? kCandidatasSistema : caminhos;
}

int MotorMidi::carregamentosFonte()
{
    return g_carregamentos.load();
}

uint64_t MotorMidi::novaSessao()
{
    return g_sessoes.fetch_add(1) + 1;
}

void MotorMidi::toca(uint64_t sessao, const QString& fonte, const ArquivoMidi& midi)
{
    QMetaObject::invokeMethod(this, [this, sessao, fonte, midi] { m_trabalho->toca(sessao, fonte, midi.smf, midi.duracaoMs); },
                              Qt::QueuedConnection);
}

void MotorMidi::para(uint64_t sessao)
{
    QMetaObject::invokeMethod(this, [this, sessao] { m_trabalho->encerra(sessao, false); }, Qt::QueuedConnection);
}

int64_t MotorMidi::quadros(uint64_t sessao) const
{
    return m_sessaoAtual.load() == sessao ? m_quadros.load() : -1;
}

// --- The output ---

SaidaMidi::SaidaMidi() = default;

SaidaMidi::~SaidaMidi()
{
    para();
}

bool SaidaMidi::abre(const QString& arquivo)
{
    para();
    m_midi.reset();
    m_posicao = 0;
    QFile f(arquivo);
    if (!paths::openForReading(f))
        return false;
    if (f.size() <= kTamanhoMaximo)
        m_midi = analisaMidi(f.readAll());
    if (!m_midi) {
        qWarning("Música MIDI da aula não tocada: %s não é um arquivo MIDI válido.", qPrintable(arquivo));
        return false;
    }
    m_fonte = MotorMidi::fonteSonora();
    if (m_fonte.isEmpty()) {
        static std::atomic<bool> dito{false};
        if (!dito.exchange(true))
            qWarning("MIDI: no General MIDI sound font (default-GM.sf2 or FluidR3_GM.sf2) is installed; MIDI sounds are not played");
        m_midi.reset();
        return false;
    }
    return true;
}

void SaidaMidi::toca()
{
    if (!m_midi)
        return;
    MotorMidi* motor = MotorMidi::instancia();
    if (!motor)
        return;
    if (!m_ligada) {
        m_ligada = true;
        connect(motor, &MotorMidi::sessaoAcabou, this, &SaidaMidi::acabou);
    }
    para();
    m_sessao = MotorMidi::novaSessao();
    m_posicao = 0;
    motor->toca(m_sessao, m_fonte, *m_midi);
}

void SaidaMidi::para()
{
    if (m_sessao != 0 && MotorMidi::existe())
        MotorMidi::instancia()->para(m_sessao);
    m_sessao = 0;
    m_posicao = 0;
}

void SaidaMidi::fecha()
{
    para();
    m_midi.reset();
}

int64_t SaidaMidi::posicaoMs() const
{
    if (m_sessao == 0 || !MotorMidi::existe())
        return m_posicao;
    const int64_t quadros = MotorMidi::instancia()->quadros(m_sessao);
    return quadros < 0 ? 0 : std::min(duracaoMs(), quadros * 1000 / MotorMidi::kTaxa);
}

void SaidaMidi::acabou(quint64 sessao, bool completa)
{
    if (sessao != m_sessao)
        return;
    m_sessao = 0;
    m_posicao = completa ? duracaoMs() : 0;
    if (completa)
        emit terminou();
}

} // namespace media
