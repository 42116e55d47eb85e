#include "platform/media/MotorFilme.h"

#include <QAudioOutput>
#include <QDebug>
#include <algorithm>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace media {

namespace {

class MotorQt : public MotorFilme {
public:
    MotorQt()
    {
        m_player.setAudioOutput(&m_audio);
        m_player.setVideoSink(&m_sink);
        connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
            if (!f.isValid())
                return;
            m_imagem = f.toImage();
            emit quadro();
        });
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && m_tocando) {
                m_tocando = false;
                emit terminou();
            } else if (status == QMediaPlayer::LoadedMedia) {
                emit carregado();
            }
        });
        connect(&m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error erro) {
            if (erro == QMediaPlayer::NoError || !m_aberto)
                return;
            qWarning().noquote() << "Film not played:" << m_player.source().toLocalFile() << m_player.errorString();
            fecha();
            emit falhou();
        });
        connect(&m_player, &QMediaPlayer::durationChanged, this, [this] { emit carregado(); });
        connect(&m_player, &QMediaPlayer::metaDataChanged, this, [this] { emit carregado(); });
    }

    bool abre(const QString& arquivo) override
    {
        const QFileInfo info(arquivo);
        if (!info.isFile())
            return false;
        m_tocando = false;
        m_imagem = QImage();
        m_player.stop();
        m_player.setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_aberto = true;
        // Halted at the start: the first picture shows.
        m_player.pause();
        return true;
    }
    void toca() override
    {
        if (!m_aberto)
            return;
        m_tocando = true;
        m_player.play();
    }
    void pausa() override
    {
        if (!m_aberto)
            return;
        m_tocando = false;
        m_player.pause();
    }
    void posiciona(int64_t ms) override
    {
        if (m_aberto)
            m_player.setPosition(ms);
    }
    void fecha() override
    {
        m_tocando = false;
        m_aberto = false;
        m_player.stop();
        m_player.setSource(QUrl());
        m_imagem = QImage();
    }
    void silencia(bool mudo) override { m_audio.setMuted(mudo); }
    bool aberto() const override { return m_aberto; }
    bool tocando() const override { return m_tocando; }
    int64_t posicaoMs() const override { return m_aberto ? m_player.position() : 0; }
    int64_t duracaoMs() const override { return m_aberto ? m_player.duration() : 0; }
    double quadrosPorSegundo() const override
    {
        if (!m_aberto)
            return 0.0;
        const QVariant taxa = m_player.metaData().value(QMediaMetaData::VideoFrameRate);
        return taxa.isValid() ? taxa.toDouble() : 0.0;
    }
    QImage imagem() const override { return m_imagem; }

    QVideoSink& sink() { return m_sink; }

private:
    QAudioOutput m_audio;
    QVideoSink m_sink;
    QMediaPlayer m_player;
    QImage m_imagem;
    bool m_aberto = false;
    bool m_tocando = false;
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

QVideoSink* sinkDoMotor(MotorFilme& motor)
{
    auto* qt = dynamic_cast<MotorQt*>(&motor);
    return qt ? &qt->sink() : nullptr;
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
