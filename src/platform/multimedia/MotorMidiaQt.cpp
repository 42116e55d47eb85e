// Sound, film, speech output and capture on Qt Multimedia (GStreamer): the library the
// player loads at its first sound (platform/media/MotorMidia.h).
#include "platform/media/MotorMidia.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QAudioSource>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace media::multimedia {

namespace {

// 16-bit samples, `canais` channels at `taxa` a second: the voice's, MIDI's and capture's.
QAudioFormat formatoPcm(int taxa, int canais)
{
    QAudioFormat formato;
    formato.setSampleRate(taxa);
    formato.setChannelCount(canais);
    formato.setSampleFormat(QAudioFormat::Int16);
    return formato;
}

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

// One Qt Multimedia player with its sound output and, for films, the sink of its pictures.
class TocadorQt : public QObject, public Tocador {
public:
    TocadorQt(EventosTocador eventos, bool imagens) : m_eventos(std::move(eventos))
    {
        m_player->setAudioOutput(&m_audio);
        if (imagens) {
            m_sink = novoSinkNoFio();
            m_player->setVideoSink(m_sink);
            // The pictures come from the pictures' thread, to this one.
            connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
                if (f.isValid() && m_eventos.quadro)
                    avisa(m_eventos.quadro, f.toImage());
            });
        }
        connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                avisa(m_eventos.terminou);
            else if (status == QMediaPlayer::LoadedMedia)
                avisa(m_eventos.carregado);
        });
        connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error erro) {
            if (erro != QMediaPlayer::NoError)
                avisa(m_eventos.falhou, m_player->errorString());
        });
        const auto carregado = [this] { avisa(m_eventos.carregado); };
        connect(m_player.get(), &QMediaPlayer::durationChanged, this, carregado);
        connect(m_player.get(), &QMediaPlayer::metaDataChanged, this, carregado);
    }
    ~TocadorQt() override
    {
        m_eventos = {};
        m_player.reset();   // nothing reaches the sink any more
        if (m_sink)
            m_sink->deleteLater();
    }

    void defineFonte(const QUrl& fonte) override { m_player->setSource(fonte); }
    QUrl fonte() const override { return m_player->source(); }
    void toca() override { m_player->play(); }
    void pausa() override { m_player->pause(); }
    void para() override { m_player->stop(); }
    void posiciona(int64_t ms) override { m_player->setPosition(ms); }
    int64_t posicaoMs() const override { return m_player->position(); }
    int64_t duracaoMs() const override { return m_player->duration(); }
    double quadrosPorSegundo() const override
    {
        const QVariant taxa = m_player->metaData().value(QMediaMetaData::VideoFrameRate);
        return taxa.isValid() ? taxa.toDouble() : 0.0;
    }
    void silencia(bool mudo) override { m_audio.setMuted(mudo); }
    EstadoTocador estado() const override
    {
        switch (m_player->playbackState()) {
        case QMediaPlayer::PlayingState:
            return EstadoTocador::Tocando;
        case QMediaPlayer::PausedState:
            return EstadoTocador::Pausado;
        default:
            return EstadoTocador::Parado;
        }
    }
    QString erro() const override { return m_player->error() == QMediaPlayer::NoError ? QString() : m_player->errorString(); }
    QObject* sinkDeImagens() const override { return m_sink; }

    // Silenced and halted now, emptied and let go once the pipeline has settled (kept by the
    // application meanwhile, so one still settling at the end goes with it). Emptying waits
    // on this thread for the pipeline to finish pausing, which now and then took long; a
    // player let go without it left, on a busy machine, the next film unable to start.
    void aposenta()
    {
        constexpr int kAssentaMs = 1500;
        m_eventos = {};
        m_audio.setMuted(true);
        if (m_sink)
            m_player->pause();
        else
            m_player->stop();
        setParent(QCoreApplication::instance());
        QTimer::singleShot(kAssentaMs, this, [this] {
            m_player->setSource(QUrl());
            deleteLater();
        });
    }

private:
    // Calls an owner's callback through a copy of it: the owner may let this player go
    // (and its callbacks with it) from inside the call.
    template <typename F, typename... A>
    static void avisa(const std::function<F>& f, A&&... argumentos)
    {
        if (!f)
            return;
        const std::function<F> copia = f;
        copia(std::forward<A>(argumentos)...);
    }

    EventosTocador m_eventos;
    QAudioOutput m_audio;
    QVideoSink* m_sink = nullptr;
    std::unique_ptr<QMediaPlayer> m_player = std::make_unique<QMediaPlayer>();
};

class SaidaPcmQt : public QObject, public SaidaPcm {
public:
    SaidaPcmQt(int taxa, int canais, std::function<void()> mudou)
    {
        m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), formatoPcm(taxa, canais));
        if (mudou)
            connect(m_sink.get(), &QAudioSink::stateChanged, this, [mudou = std::move(mudou)] { mudou(); });
    }
    ~SaidaPcmQt() override
    {
        m_sink->disconnect(this);
        m_sink->stop();
    }

    void inicia(QIODevice* fonte) override { m_sink->start(fonte); }
    void suspende() override { m_sink->suspend(); }
    void retoma() override { m_sink->resume(); }
    void para() override { m_sink->stop(); }
    EstadoSaidaPcm estado() const override
    {
        switch (m_sink->state()) {
        case QAudio::ActiveState:
            return EstadoSaidaPcm::Ativa;
        case QAudio::SuspendedState:
            return EstadoSaidaPcm::Suspensa;
        case QAudio::IdleState:
            return EstadoSaidaPcm::Ociosa;
        default:
            return EstadoSaidaPcm::Parada;
        }
    }
    bool comErro() const override { return m_sink->error() != QAudio::NoError; }
    qsizetype tamanhoBuffer() const override { return m_sink->bufferSize(); }
    qint64 tocadoUs() const override { return m_sink->processedUSecs(); }

private:
    std::unique_ptr<QAudioSink> m_sink;
};

class FontePcmQt : public FontePcm {
public:
    explicit FontePcmQt(std::unique_ptr<QAudioSource> fonte, QIODevice* dispositivo)
        : m_fonte(std::move(fonte)), m_dispositivo(dispositivo)
    {
    }
    ~FontePcmQt() override { m_fonte->stop(); }
    QIODevice* dispositivo() const override { return m_dispositivo; }

private:
    std::unique_ptr<QAudioSource> m_fonte;
    QIODevice* m_dispositivo;
};

class MotorQt : public Motor {
public:
    std::unique_ptr<Tocador> criaTocador(EventosTocador eventos, bool imagens) override
    {
        return std::make_unique<TocadorQt>(std::move(eventos), imagens);
    }
    void aposenta(std::unique_ptr<Tocador> tocador) override
    {
        if (auto* qt = dynamic_cast<TocadorQt*>(tocador.get())) {
            tocador.release();
            qt->aposenta();
        }
    }
    std::unique_ptr<SaidaPcm> criaSaidaPcm(int taxa, int canais, std::function<void()> mudou) override
    {
        return std::make_unique<SaidaPcmQt>(taxa, canais, std::move(mudou));
    }
    std::unique_ptr<FontePcm> criaFontePcm(int taxa) override
    {
        const QAudioDevice dispositivo = QMediaDevices::defaultAudioInput();
        if (dispositivo.isNull())
            return nullptr;
        const QAudioFormat formato = formatoPcm(taxa, 1);
        if (!dispositivo.isFormatSupported(formato))
            return nullptr;
        auto fonte = std::make_unique<QAudioSource>(dispositivo, formato);
        QIODevice* entrada = fonte->start();
        if (!entrada || fonte->error() != QAudio::NoError)
            return nullptr;
        return std::make_unique<FontePcmQt>(std::move(fonte), entrada);
    }
    bool existeEntrada() override { return !QMediaDevices::defaultAudioInput().isNull(); }
    bool existeSaida() override { return !QMediaDevices::defaultAudioOutput().isNull(); }
};

} // namespace

} // namespace media::multimedia

extern "C" Q_DECL_EXPORT media::multimedia::Motor* trovo_motor_midia_2()
{
    static media::multimedia::MotorQt motor;
    return &motor;
}
