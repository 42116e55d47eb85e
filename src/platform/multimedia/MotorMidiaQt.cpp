// Sound, film, speech output and capture on Qt Multimedia (GStreamer): the library the
// player loads at its first sound (platform/media/MotorMidia.h).
#include "platform/media/MotorMidia.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QAudioSource>
#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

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

// The player's threads that the engine was given (its exported function): the worker, on
// which the players' own threads are made and started, and the thread the films' pictures
// are handed over on. Qt's GStreamer video sink gives each picture to the thread its
// QVideoSink lives on and waits for that thread to take it (up to 0.3 s), while a change of
// the pipeline's state (pause, stop, a new source) waits for that hand-over to end: with the
// sink on the GUI thread, pausing or closing a playing film held the window up for 0.3 s to
// 1 s. On a thread of its own the hand-over never waits for the window.
QThread* g_trabalho = nullptr;
QThread* g_quadros = nullptr;

// A video sink made on the pictures' thread, and let go there.
QVideoSink* novoSinkNoFio()
{
    QVideoSink* sink = nullptr;
    QObject contexto;
    contexto.moveToThread(g_quadros);
    QMetaObject::invokeMethod(&contexto, [&sink] { sink = new QVideoSink; }, Qt::BlockingQueuedConnection);
    return sink;
}

// The threads the players live on. Each player lives on a thread of its own from its making
// to its end: GStreamer's pipeline changes state synchronously (a pause, a new or an empty
// source, the player's deletion each wait for the streaming threads), which now and then took
// seconds, and the player's bus watch, timers and messages belong to the thread that made it,
// so the whole player, not only the step that waits, has to live away from the window's
// thread. The thread is started on the player's worker, never on the caller's thread: making
// a thread waits for the dynamic loader's lock, which another player's thread holds while it
// loads its plug-ins (seconds, at a lesson's first film). A thread ends once its player has
// been emptied and deleted; at the application's end every thread still emptying one is
// waited for (a while at most), so no pipeline is left running, unless the program has said
// that its process ends right after the application (the player: a window closed on a
// playing film waited a second for its pipeline).
class FiosDosTocadores {
public:
    static FiosDosTocadores& instancia()
    {
        static FiosDosTocadores fios;
        return fios;
    }

    // A thread for a new player, not started yet.
    QThread* novo()
    {
        auto* fio = new QThread;
        fio->setObjectName(QStringLiteral("tocador"));
        return fio;
    }

    // Has the worker start `fio`; what was sent to its objects meanwhile waits for it.
    void inicia(QThread* fio)
    {
        QMetaObject::invokeMethod(contextoTrabalho(), [fio] { fio->start(); }, Qt::QueuedConnection);
    }

    // `fio` ends by itself once its player is gone; it is deleted after that.
    void aposenta(QThread* fio)
    {
        std::vector<QThread*> terminados;
        {
            std::lock_guard trava(m_trava);
            if (!m_rotinaPosta) {
                m_rotinaPosta = true;
                qAddPostRoutine([] { instancia().esperaTodos(); });
            }
            const auto fim = std::stable_partition(m_aposentados.begin(), m_aposentados.end(),
                                                   [](QThread* t) { return !t->isFinished(); });
            terminados.assign(fim, m_aposentados.end());
            m_aposentados.erase(fim, m_aposentados.end());
            m_aposentados.push_back(fio);
        }
        qDeleteAll(terminados);
    }

private:
    // An object of the worker's, through which work is handed to it.
    static QObject* contextoTrabalho()
    {
        static QObject* contexto = [] {
            auto* c = new QObject;
            c->moveToThread(g_trabalho);
            return c;
        }();
        return contexto;
    }

public:
    // The application's end leaves the players still being emptied to the process's end.
    void naoEsperaNoFim() { m_semEspera = true; }

private:
    // At the application's end (its destructor): the players still being emptied, unless
    // the process ends right after it (naoEsperaNoFim), their pipelines with it.
    void esperaTodos()
    {
        if (m_semEspera)
            return;
        constexpr int kEsperaMs = 10000;
        // The threads the worker was still to start are started first.
        if (g_trabalho->isRunning())
            QMetaObject::invokeMethod(contextoTrabalho(), [] {}, Qt::BlockingQueuedConnection);
        std::vector<QThread*> fios;
        {
            std::lock_guard trava(m_trava);
            fios.swap(m_aposentados);
            m_rotinaPosta = false;
        }
        QDeadlineTimer prazo(kEsperaMs);
        for (QThread* fio : fios) {
            if (fio->wait(prazo))
                delete fio;
            else
                qWarning("A media player was still being let go at the end");
        }
    }

    std::mutex m_trava;
    std::vector<QThread*> m_aposentados;
    bool m_rotinaPosta = false;
    std::atomic<bool> m_semEspera{false};
};

// The half of a player that lives on the player's thread: the QMediaPlayer with its sound
// output, made there and deleted there. It reports what the player's owner may ask for
// (`relato`) and what it has to be told (the other signals), tagged with the number of the
// source they belong to and, for the state, with how many of the owner's orders it has
// carried out.
class NucleoTocador : public QObject {
    Q_OBJECT
public:
    explicit NucleoTocador(QVideoSink* sink) : m_sink(sink) {}

    // The first order, on the player's thread.
    void cria()
    {
        m_audio = new QAudioOutput(this);
        m_player = new QMediaPlayer(this);
        m_player->setAudioOutput(m_audio);
        if (m_sink)
            m_player->setVideoSink(m_sink);
        // While it plays, its position is reported a few times a frame.
        m_posicao = new QTimer(this);
        m_posicao->setInterval(kPosicaoMs);
        connect(m_posicao, &QTimer::timeout, this, &NucleoTocador::relata);
        m_arranque = new QTimer(this);
        m_arranque->setSingleShot(true);
        m_arranque->setInterval(kArranqueMs);
        connect(m_arranque, &QTimer::timeout, this, &NucleoTocador::confereArranque);
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState estado) {
            if (estado == QMediaPlayer::PlayingState) {
                m_posicao->start();
                m_posicaoAoTocar = m_player->position();
                m_arranque->start();
            } else {
                m_posicao->stop();
                m_arranque->stop();
            }
            relata();
        });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            relata();
            if (status == QMediaPlayer::EndOfMedia)
                emit terminou(m_fonte);
            else if (status == QMediaPlayer::LoadedMedia)
                emit carregado(m_fonte);
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error erro) {
            if (erro != QMediaPlayer::NoError && recomecaAposErro(erro))
                return;
            relata();
            if (erro != QMediaPlayer::NoError)
                emit falhou(m_fonte, m_player->errorString());
        });
        const auto carregou = [this] {
            relata();
            emit carregado(m_fonte);
        };
        connect(m_player, &QMediaPlayer::durationChanged, this, carregou);
        connect(m_player, &QMediaPlayer::metaDataChanged, this, carregou);
    }

    // Carries out one of the owner's orders, on the player's thread; `novaFonte` for one
    // that gives the player a new source.
    template <typename F>
    void ordem(const F& f, bool novaFonte)
    {
        if (novaFonte) {
            ++m_fonte;
            m_recomecos = 0;
        }
        f(*m_player, *m_audio);
        m_estadoPedido = m_player->playbackState();
        ++m_feitas;
        relata();
    }

    // The last order: silenced, emptied (its pipeline taken to NULL) and deleted, with the
    // sink of its pictures after it; then the thread ends.
    void encerra()
    {
        m_posicao->stop();
        m_arranque->stop();
        m_audio->setMuted(true);
        m_player->setSource(QUrl());
        delete m_player;
        m_player = nullptr;
        if (m_sink)
            m_sink->deleteLater();
        deleteLater();
        thread()->quit();
    }

signals:
    void relato(quint64 fonte, quint64 feitas, int estado, qint64 posicaoMs, qint64 duracaoMs, double fps,
                const QString& erro);
    void terminou(quint64 fonte);
    void carregado(quint64 fonte);
    void falhou(quint64 fonte, const QString& motivo);

private:
    static constexpr int kPosicaoMs = 20;
    static constexpr int kArranqueMs = 6000;
    static constexpr int kRecomecos = 4;

    // Whether the pipeline has found a stream in its source: a sound or a picture track, or
    // a length. A file in which none is found (a header over zeros or noise, a file no
    // demuxer takes) fails the same way every time it is loaded.
    bool achouFluxo() const
    {
        return m_player->hasAudio() || m_player->hasVideo() || m_player->duration() > 0;
    }

    // Reports the source failed, and lets its file go.
    void falha(const QString& motivo)
    {
        m_arranque->stop();
        emit falhou(m_fonte, motivo);
        m_player->setSource(QUrl());
    }

    // A film or sound told to play whose pipeline never starts. Now and then, on a busy
    // machine, GStreamer's pipeline of a film stays prerolling for good (one branch's queue
    // has halted and the other branch's sink waits, prerolled, for a PLAYING that never
    // comes), and a sound played again after a halt may stand still the same way (its
    // position at 0 for half a minute, its end never reported). Where the position has not
    // moved some seconds after it started playing, its source is given to it afresh (the
    // pipeline taken to NULL and built anew) and played from where it stood; a few times at
    // most for one source, and then it is reported failed. A source in which no stream was
    // found by then is no such case (its demuxer goes on looking through a file with none):
    // it is reported failed at once, never loaded again.
    void confereArranque()
    {
        if (m_player->playbackState() != QMediaPlayer::PlayingState || m_player->position() > m_posicaoAoTocar)
            return;
        if (!achouFluxo()) {
            falha(QStringLiteral("em %1 s não se achou nele som nem imagem").arg(kArranqueMs / 1000));
            return;
        }
        if (m_recomecos >= kRecomecos) {
            falha(QStringLiteral("parado desde o início, mesmo carregado %1 vezes").arg(kRecomecos + 1));
            return;
        }
        ++m_recomecos;
        const QUrl fonte = m_player->source();
        const qint64 posicao = m_player->position();
        // The file's name goes in last, so that no "%" in it is taken for a place to fill.
        qWarning().noquote() << QStringLiteral("Filme ou som da aula parado depois de %1 s: é carregado outra vez \u2014 %2")
                                    .arg(kArranqueMs / 1000)
                                    .arg(fonte.toDisplayString(QUrl::PreferLocalFile));
        m_player->setSource(QUrl());
        m_player->setSource(fonte);
        if (posicao > 0)
            m_player->setPosition(posicao);
        m_player->play();
    }

    // A film whose pipeline fails as it starts or plays. Now and then, on a busy machine,
    // GStreamer's pipeline of a film that plays well otherwise stops with an "Internal data
    // stream error" of one of its elements: the film's source is given to it afresh and it
    // is put back where it stood and as it was told (playing or halted), a few times at most
    // for one source (the same count as the starts above); a film that fails every time is
    // reported as failed. A film in which no stream was found fails for its file, not for
    // the machine: it is reported at once.
    bool recomecaAposErro(QMediaPlayer::Error erro)
    {
        if (!m_sink || erro != QMediaPlayer::ResourceError || m_recomecos >= kRecomecos || m_player->source().isEmpty()
            || !achouFluxo())
            return false;
        ++m_recomecos;
        const QUrl fonte = m_player->source();
        const qint64 posicao = m_player->position();
        const QMediaPlayer::PlaybackState estado = m_estadoPedido;
        qWarning().noquote() << QStringLiteral("Filme da aula carregado de novo após uma falha do seu reprodutor (%1): %2")
                                    .arg(m_player->errorString(), fonte.toDisplayString(QUrl::PreferLocalFile));
        m_player->setSource(QUrl());
        m_player->setSource(fonte);
        if (posicao > 0)
            m_player->setPosition(posicao);
        if (estado == QMediaPlayer::PlayingState)
            m_player->play();
        else if (estado == QMediaPlayer::PausedState)
            m_player->pause();
        return true;
    }

    void relata()
    {
        if (!m_player)
            return;
        const QVariant fps = m_player->metaData().value(QMediaMetaData::VideoFrameRate);
        emit relato(m_fonte, m_feitas, int(m_player->playbackState()), m_player->position(), m_player->duration(),
                    fps.isValid() ? fps.toDouble() : 0.0,
                    m_player->error() == QMediaPlayer::NoError ? QString() : m_player->errorString());
    }

    QVideoSink* m_sink;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QTimer* m_posicao = nullptr;
    QTimer* m_arranque = nullptr;
    qint64 m_posicaoAoTocar = 0;
    // The state the owner's orders last asked for.
    QMediaPlayer::PlaybackState m_estadoPedido = QMediaPlayer::StoppedState;
    int m_recomecos = 0;
    quint64 m_fonte = 0;
    quint64 m_feitas = 0;
};

// One Qt Multimedia player with its sound output and, for films, the sink of its pictures,
// as its owner sees it on the owner's thread: the player itself lives on a thread of its own
// (FiosDosTocadores), so no order waits for its pipeline. Orders are sent there in their
// order; what the owner asks is answered from what the player last reported, or, while
// orders are still on their way, from what those orders make of it (a film told to play
// plays, one moved to a time stands there). What a player reports about an earlier source
// is dropped.
class TocadorQt : public QObject, public Tocador {
public:
    TocadorQt(EventosTocador eventos, bool imagens)
        : m_eventos(std::move(eventos)), m_fio(FiosDosTocadores::instancia().novo())
    {
        if (imagens) {
            m_sink = novoSinkNoFio();
            // Each picture is turned into an image on the pictures' thread, where the sink
            // hands it over, and the image comes to this one. Turning a picture into an image
            // draws it through Qt's rendering back end (on an X server, an OpenGL context of
            // the calling thread, made at its first picture: Mesa's software rasteriser
            // compiles its shaders then, up to seconds on a busy machine), so it is never
            // done on the owner's thread, which is the window's.
            m_ponte = std::make_shared<PonteQuadros>();
            m_ponte->dono = this;
            m_quadros = connect(
                m_sink, &QVideoSink::videoFrameChanged, m_sink,
                [ponte = m_ponte](const QVideoFrame& f) {
                    if (!f.isValid() || !ponte->vivo())
                        return;
                    const QImage imagem = f.toImage();
                    std::lock_guard trava(ponte->trava);
                    if (TocadorQt* dono = ponte->dono)
                        QMetaObject::invokeMethod(
                            dono, [dono, imagem] { avisa(dono->m_eventos.quadro, imagem); }, Qt::QueuedConnection);
                },
                Qt::DirectConnection);
        }
        // The orders wait in the thread's queue until the worker has started it.
        m_nucleo = new NucleoTocador(m_sink);
        m_nucleo->moveToThread(m_fio);
        connect(m_nucleo, &NucleoTocador::relato, this, &TocadorQt::recebe);
        connect(m_nucleo, &NucleoTocador::terminou, this, [this](quint64 fonte) {
            if (fonte == m_fonte)
                avisa(m_eventos.terminou);
        });
        connect(m_nucleo, &NucleoTocador::carregado, this, [this](quint64 fonte) {
            if (fonte == m_fonte)
                avisa(m_eventos.carregado);
        });
        connect(m_nucleo, &NucleoTocador::falhou, this, [this](quint64 fonte, const QString& motivo) {
            if (fonte == m_fonte)
                avisa(m_eventos.falhou, motivo);
        });
        QMetaObject::invokeMethod(m_nucleo, [n = m_nucleo] { n->cria(); }, Qt::QueuedConnection);
        FiosDosTocadores::instancia().inicia(m_fio);
    }
    // Lets the player go without waiting for it: it is silenced, emptied and deleted on its
    // own thread, which then ends; nothing of it reaches the owner any more.
    ~TocadorQt() override
    {
        m_eventos = {};
        if (m_ponte) {
            std::lock_guard trava(m_ponte->trava);
            m_ponte->dono = nullptr;
        }
        disconnect(m_nucleo, nullptr, this, nullptr);
        disconnect(m_quadros);
        QMetaObject::invokeMethod(m_nucleo, [n = m_nucleo] { n->encerra(); }, Qt::QueuedConnection);
        FiosDosTocadores::instancia().aposenta(m_fio);
    }

    void defineFonte(const QUrl& fonte) override
    {
        ++m_fonte;
        m_url = fonte;
        m_estado = EstadoTocador::Parado;
        m_posicao = m_duracao = 0;
        m_fps = 0.0;
        m_erro.clear();
        envia([fonte](QMediaPlayer& p, QAudioOutput&) { p.setSource(fonte); }, true);
    }
    QUrl fonte() const override { return m_url; }
    void toca() override
    {
        if (!m_url.isEmpty())
            m_estado = EstadoTocador::Tocando;
        envia([](QMediaPlayer& p, QAudioOutput&) { p.play(); });
    }
    void pausa() override
    {
        if (!m_url.isEmpty())
            m_estado = EstadoTocador::Pausado;
        envia([](QMediaPlayer& p, QAudioOutput&) { p.pause(); });
    }
    void para() override
    {
        m_estado = EstadoTocador::Parado;
        m_posicao = 0;
        envia([](QMediaPlayer& p, QAudioOutput&) { p.stop(); });
    }
    void posiciona(int64_t ms) override
    {
        m_posicao = ms;
        envia([ms](QMediaPlayer& p, QAudioOutput&) { p.setPosition(ms); });
    }
    int64_t posicaoMs() const override { return m_posicao; }
    int64_t duracaoMs() const override { return m_duracao; }
    double quadrosPorSegundo() const override { return m_fps; }
    void silencia(bool mudo) override
    {
        envia([mudo](QMediaPlayer&, QAudioOutput& a) { a.setMuted(mudo); });
    }
    EstadoTocador estado() const override { return m_estado; }
    QString erro() const override { return m_erro; }
    QObject* sinkDeImagens() const override { return m_sink; }

private:
    // Sends an order to the player's thread, counted.
    template <typename F>
    void envia(F f, bool novaFonte = false)
    {
        ++m_enviadas;
        QMetaObject::invokeMethod(
            m_nucleo, [n = m_nucleo, f = std::move(f), novaFonte] { n->ordem(f, novaFonte); }, Qt::QueuedConnection);
    }

    // What the player reported: the length, rate and error of the current source always;
    // its state and position only once it has carried out every order sent.
    void recebe(quint64 fonte, quint64 feitas, int estado, qint64 posicaoMs, qint64 duracaoMs, double fps,
                const QString& erro)
    {
        if (fonte != m_fonte)
            return;
        m_duracao = duracaoMs;
        m_fps = fps;
        m_erro = erro;
        if (feitas != m_enviadas)
            return;
        m_posicao = posicaoMs;
        switch (estado) {
        case QMediaPlayer::PlayingState:
            m_estado = EstadoTocador::Tocando;
            break;
        case QMediaPlayer::PausedState:
            m_estado = EstadoTocador::Pausado;
            break;
        default:
            m_estado = EstadoTocador::Parado;
        }
    }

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

    // The way from the pictures' thread to the owner: cut, under its lock, when the owner
    // lets the player go, so no image is sent to a player that is gone.
    struct PonteQuadros {
        std::mutex trava;
        TocadorQt* dono = nullptr;
        bool vivo()
        {
            std::lock_guard t(trava);
            return dono != nullptr;
        }
    };

    EventosTocador m_eventos;
    QThread* m_fio;
    QVideoSink* m_sink = nullptr;
    std::shared_ptr<PonteQuadros> m_ponte;
    QMetaObject::Connection m_quadros;
    NucleoTocador* m_nucleo = nullptr;
    // What the owner sees.
    QUrl m_url;
    quint64 m_fonte = 0;
    quint64 m_enviadas = 0;
    EstadoTocador m_estado = EstadoTocador::Parado;
    int64_t m_posicao = 0;
    int64_t m_duracao = 0;
    double m_fps = 0.0;
    QString m_erro;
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
        // Qt Multimedia's objects for the whole process (its GStreamer integration, with the
        // watches of its devices) are made by its first object, on that object's thread: an
        // output made here makes them on the caller's thread, as the first player did when
        // players lived there, not on a player's thread that ends with its player.
        static std::once_flag comum;
        std::call_once(comum, [] { QAudioOutput primeira; });
        return std::make_unique<TocadorQt>(std::move(eventos), imagens);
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
    void naoEsperaNoFim() override { FiosDosTocadores::instancia().naoEsperaNoFim(); }
};

} // namespace

} // namespace media::multimedia

extern "C" Q_DECL_EXPORT media::multimedia::Motor* trovo_motor_midia_5(QThread* trabalho, QThread* quadros)
{
    if (!media::multimedia::g_trabalho) {
        media::multimedia::g_trabalho = trabalho;
        media::multimedia::g_quadros = quadros;
    }
    static media::multimedia::MotorQt motor;
    return &motor;
}

#include "MotorMidiaQt.moc"
