#include "platform/media/MotorFilme.h"
#include "platform/media/ArquivoMidia.h"
#include "platform/media/MotorMidia.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace media {

namespace {

// The film's player (Qt Multimedia, in its own library: MotorMidia.h), made with the first
// film. A closed film's player is let go at once and silenced, emptied and deleted on its
// own thread; the next film gets a player of its own. Without Qt Multimedia's library a film
// cannot be opened, as a file that cannot be decoded.
class MotorQt : public MotorFilme {
public:
    MotorQt() { cria(); }
    ~MotorQt() override { solta(); }

    bool abre(const QString& arquivo) override
    {
        if (!aceitaArquivoMidia(paths::TipoArquivo::Filme, arquivo))
            return false;
        const QFileInfo info(arquivo);
        m_tocando = false;
        m_imagem = QImage();
        // A film opened over one still loaded takes its player's place.
        if (!m_t)
            cria();
        if (!m_t)
            return false;
        m_t->defineFonte(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_aberto = true;
        // Halted at the start: the first picture shows.
        m_t->pausa();
        return true;
    }
    void toca() override
    {
        if (!m_aberto)
            return;
        m_tocando = true;
        m_t->toca();
    }
    void pausa() override
    {
        if (!m_aberto)
            return;
        m_tocando = false;
        m_t->pausa();
    }
    void posiciona(int64_t ms) override
    {
        if (m_aberto)
            m_t->posiciona(ms);
    }
    void fecha() override
    {
        m_tocando = false;
        m_aberto = false;
        m_imagem = QImage();
        solta();
    }
    void silencia(bool mudo) override
    {
        m_mudo = mudo;
        if (m_t)
            m_t->silencia(mudo);
    }
    bool aberto() const override { return m_aberto; }
    bool tocando() const override { return m_tocando; }
    int64_t posicaoMs() const override { return m_aberto ? m_t->posicaoMs() : 0; }
    int64_t duracaoMs() const override { return m_aberto ? m_t->duracaoMs() : 0; }
    double quadrosPorSegundo() const override { return m_aberto ? m_t->quadrosPorSegundo() : 0.0; }
    QImage imagem() const override { return m_imagem; }

    QObject* sink()
    {
        if (!m_t)
            cria();
        return m_t ? m_t->sinkDeImagens() : nullptr;
    }

private:
    void cria()
    {
        multimedia::Motor* motor = motorMidia();
        if (!motor)
            return;
        multimedia::EventosTocador eventos;
        // The pictures reach this thread from the pictures' own; one still on its way when
        // its film closed is dropped with its player's events.
        eventos.quadro = [this](const QImage& imagem) {
            m_imagem = imagem;
            emit quadro();
        };
        eventos.terminou = [this] {
            if (m_tocando) {
                m_tocando = false;
                emit terminou();
            }
        };
        eventos.carregado = [this] { emit carregado(); };
        eventos.falhou = [this](const QString& motivo) {
            if (!m_aberto)
                return;
            paths::avisaMidiaRecusada(paths::TipoArquivo::Filme, motivoDaFalha(m_t->fonte(), motivo));
            fecha();
            emit falhou();
        };
        m_t = motor->criaTocador(std::move(eventos), true);
        m_t->silencia(m_mudo);
    }

    // Lets the loaded film's player go without waiting for its pipeline; nothing of it
    // reaches this engine any more. A player that never had a film stays.
    void solta()
    {
        if (!m_t || m_t->fonte().isEmpty())
            return;
        m_t.reset();
    }

    std::unique_ptr<multimedia::Tocador> m_t;
    QImage m_imagem;
    bool m_aberto = false;
    bool m_tocando = false;
    bool m_mudo = false;
};

} // namespace

const QStringList& elementosDeRede()
{
    static const QStringList elementos = {
        // sources that fetch from the network
        QStringLiteral("souphttpsrc"), QStringLiteral("curlhttpsrc"), QStringLiteral("giosrc"),
        QStringLiteral("gvfssrc"), QStringLiteral("rtspsrc"), QStringLiteral("rtmpsrc"), QStringLiteral("rtmp2src"),
        QStringLiteral("srtsrc"), QStringLiteral("ristsrc"), QStringLiteral("udpsrc"), QStringLiteral("tcpclientsrc"),
        QStringLiteral("mmssrc"), QStringLiteral("ftpsrc"), QStringLiteral("webrtcbin"), QStringLiteral("rtpsrc"),
        // demuxers of streaming playlists and session descriptions
        QStringLiteral("hlsdemux"), QStringLiteral("hlsdemux2"), QStringLiteral("dashdemux"),
        QStringLiteral("dashdemux2"), QStringLiteral("mssdemux"), QStringLiteral("mssdemux2"),
        QStringLiteral("sdpdemux"), QStringLiteral("sdpsrc")};
    return elementos;
}

void preparaFontesDeFilme()
{
    QByteArray ranks = qgetenv("GST_PLUGIN_FEATURE_RANK");
    for (const QString& elemento : elementosDeRede()) {
        const QByteArray regra = elemento.toLatin1() + ":NONE";
        if (ranks.split(',').contains(regra))
            continue;
        if (!ranks.isEmpty())
            ranks += ',';
        ranks += regra;
    }
    qputenv("GST_PLUGIN_FEATURE_RANK", ranks);
}

std::unique_ptr<MotorFilme> novoMotorFilmeQt(const QString&)
{
    return std::make_unique<MotorQt>();
}

QObject* sinkDoMotor(MotorFilme& motor)
{
    auto* qt = dynamic_cast<MotorQt*>(&motor);
    return qt ? qt->sink() : nullptr;
}

// --- the recording engine ---

MotorFilmeGravado::MotorFilmeGravado(QString nome, std::shared_ptr<QStringList> registro, int64_t duracaoMs,
                                     double quadrosPorSegundo)
    : GravacaoMidia(std::move(nome), std::move(registro)), m_duracao(duracaoMs), m_fps(quadrosPorSegundo)
{
    setObjectName(m_nome);
}

bool MotorFilmeGravado::abre(const QString& arquivo)
{
    return abreGravado(arquivo);
}

void MotorFilmeGravado::toca()
{
    if (!m_aberto)
        return;
    m_tocando = true;
    m_registro->append(m_nome + QStringLiteral(" toca"));
}

void MotorFilmeGravado::pausa()
{
    if (!m_aberto)
        return;
    m_tocando = false;
    m_registro->append(m_nome + QStringLiteral(" pausa"));
}

void MotorFilmeGravado::posiciona(int64_t ms)
{
    if (!m_aberto)
        return;
    m_posicao = std::clamp<int64_t>(ms, 0, m_duracao);
    m_registro->append(m_nome + QStringLiteral(" posiciona %1").arg(m_posicao));
}

void MotorFilmeGravado::fecha()
{
    m_aberto = false;
    m_tocando = false;
    m_posicao = 0;
    m_registro->append(m_nome + QStringLiteral(" fecha"));
}

void MotorFilmeGravado::silencia(bool mudo)
{
    m_mudo = mudo;
}

QImage MotorFilmeGravado::imagem() const
{
    if (!m_aberto)
        return QImage();
    // A picture whose shade follows the time, so that a copy of it can be told apart.
    QImage figura(16, 12, QImage::Format_RGB32);
    figura.fill(QColor::fromHsv(int(m_posicao / 10 % 360), 200, 200));
    return figura;
}

void MotorFilmeGravado::avanca(int64_t ms)
{
    if (!m_tocando)
        return;
    m_posicao = std::min(m_posicao + ms, m_duracao);
    emit quadro();
    if (m_posicao >= m_duracao)
        terminaAgora();
}

void MotorFilmeGravado::terminaAgora()
{
    m_tocando = false;
    m_posicao = m_duracao;
    emit terminou();
}

void MotorFilmeGravado::falhaAgora()
{
    fecha();
    emit falhou();
}

FabricaMotorFilme FabricaGravada::fabrica() const
{
    auto registro = this->registro;
    auto lista = motores;
    const int64_t duracao = duracaoMs;
    const double fps = quadrosPorSegundo;
    return [registro, lista, duracao, fps](const QString& nome) -> std::unique_ptr<MotorFilme> {
        auto motor = std::make_unique<MotorFilmeGravado>(nome, registro, duracao, fps);
        lista->push_back(motor.get());
        return motor;
    };
}

MotorFilmeGravado* FabricaGravada::motor(const QString& nome) const
{
    for (auto it = motores->rbegin(); it != motores->rend(); ++it)
        if (*it && (*it)->objectName() == nome)
            return it->data();
    return nullptr;
}

} // namespace media
