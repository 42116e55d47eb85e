#include "platform/media/MotorFilme.h"
#include "platform/media/SoltaPlayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDebug>
#include <algorithm>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace media {

namespace {

// The thread the films' pictures are handed over on. Qt's GStreamer video sink gives
// each picture to the thread its QVideoSink lives on and waits for that thread to take it
// (up to 0.3 s), while a change of the pipeline's state (pause, stop, a new source) waits
// for that hand-over to end: with the sink on the GUI thread, pausing or closing a
// playing film held the window up for 0.3 s to 1 s. On a thread of its own the hand-over
// never waits for the window.
QThread& fioDosQuadros()
{
    struct Fio {
        QThread thread;
        Fio()
        {
            thread.setObjectName(QStringLiteral("quadros de filme"));
            thread.start();
        }
        ~Fio()
        {
            thread.quit();
            thread.wait();
        }
    };
    static Fio fio;
    return fio.thread;
}

// A video sink made on the pictures' thread, and let go there.
QVideoSink* novoSinkNoFio()
{
    QVideoSink* sink = nullptr;
    QObject contexto;
    contexto.moveToThread(&fioDosQuadros());
    QMetaObject::invokeMethod(&contexto, [&sink] { sink = new QVideoSink; }, Qt::BlockingQueuedConnection);
    return sink;
}

// One Qt Multimedia player with its sound output and the sink of its pictures. A closed
// film's player is silenced and paused at once and let go a little later, once its
// pipeline has settled, when letting it go takes least.
class Tocador : public QObject {
public:
    Tocador() : sink(novoSinkNoFio())
    {
        player->setAudioOutput(&audio);
        player->setVideoSink(sink);
    }
    ~Tocador() override
    {
        player.reset();   // nothing reaches the sink any more
        sink->deleteLater();
    }

    // Silences and pauses the film now and lets the player go once its pipeline has
    // settled (kept by the application meanwhile, so one still settling at the end goes
    // with it).
    static void aposenta(std::unique_ptr<Tocador> tocador)
    {
        tocador->audio.setMuted(true);
        tocador->player->pause();
        QMediaPlayer* player = tocador->player.get();
        soltaQuandoAssentar(player, tocador.release());
    }

    QAudioOutput audio;
    QVideoSink* sink;
    std::unique_ptr<QMediaPlayer> player = std::make_unique<QMediaPlayer>();
};

class MotorQt : public MotorFilme {
public:
    MotorQt() { cria(); }
    ~MotorQt() override { solta(); }

    bool abre(const QString& arquivo) override
    {
        const QFileInfo info(arquivo);
        if (!info.isFile())
            return false;
        m_tocando = false;
        m_imagem = QImage();
        // A film opened over one still loaded takes its player's place.
        if (!m_t)
            cria();
        m_t->player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_aberto = true;
        // Halted at the start: the first picture shows.
        m_t->player->pause();
        return true;
    }
    void toca() override
    {
        if (!m_aberto)
            return;
        m_tocando = true;
        m_t->player->play();
    }
    void pausa() override
    {
        if (!m_aberto)
            return;
        m_tocando = false;
        m_t->player->pause();
    }
    void posiciona(int64_t ms) override
    {
        if (m_aberto)
            m_t->player->setPosition(ms);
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
            m_t->audio.setMuted(mudo);
    }
    bool aberto() const override { return m_aberto; }
    bool tocando() const override { return m_tocando; }
    int64_t posicaoMs() const override { return m_aberto ? m_t->player->position() : 0; }
    int64_t duracaoMs() const override { return m_aberto ? m_t->player->duration() : 0; }
    double quadrosPorSegundo() const override
    {
        if (!m_aberto)
            return 0.0;
        const QVariant taxa = m_t->player->metaData().value(QMediaMetaData::VideoFrameRate);
        return taxa.isValid() ? taxa.toDouble() : 0.0;
    }
    QImage imagem() const override { return m_imagem; }

    QVideoSink& sink()
    {
        if (!m_t)
            cria();
        return *m_t->sink;
    }

private:
    void cria()
    {
        m_t = std::make_unique<Tocador>();
        m_t->audio.setMuted(m_mudo);
        QMediaPlayer& player = *m_t->player;
        // The pictures come from the pictures' thread; one still on its way when its film
        // closed is dropped.
        const Tocador* deste = m_t.get();
        connect(m_t->sink, &QVideoSink::videoFrameChanged, this, [this, deste](const QVideoFrame& f) {
            if (!f.isValid() || m_t.get() != deste)
                return;
            m_imagem = f.toImage();
            emit quadro();
        });
        connect(&player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia && m_tocando) {
                m_tocando = false;
                emit terminou();
            } else if (status == QMediaPlayer::LoadedMedia) {
                emit carregado();
            }
        });
        connect(&player, &QMediaPlayer::errorOccurred, this, [this, &player](QMediaPlayer::Error erro) {
            if (erro == QMediaPlayer::NoError || !m_aberto)
                return;
            qWarning().noquote() << "Film not played:" << player.source().toLocalFile() << player.errorString();
            fecha();
            emit falhou();
        });
        connect(&player, &QMediaPlayer::durationChanged, this, [this] { emit carregado(); });
        connect(&player, &QMediaPlayer::metaDataChanged, this, [this] { emit carregado(); });
    }

    // Lets the loaded film's player go without waiting for its pipeline; nothing of it
    // reaches this engine any more. A player that never had a film stays.
    void solta()
    {
        if (!m_t || m_t->player->source().isEmpty())
            return;
        disconnect(m_t->sink, nullptr, this, nullptr);
        disconnect(m_t->player.get(), nullptr, this, nullptr);
        Tocador::aposenta(std::move(m_t));
    }

    std::unique_ptr<Tocador> m_t;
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
