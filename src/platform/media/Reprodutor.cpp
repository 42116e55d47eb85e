#include "platform/media/Reprodutor.h"
#include "platform/media/ArquivoMidia.h"
#include "platform/media/MotorMidia.h"
#include "platform/media/SaidaMidi.h"

#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace media {

namespace {

// The Qt Multimedia player behind the output is made when a sound first starts, at the
// next turn of the event loop: the first sound of a screen (and the loading of Qt
// Multimedia and the start of GStreamer with it, a few tenths of a second) then comes after
// the screen has been painted. Until it exists the output stands open or playing by its
// own account. Without Qt Multimedia's library the sound is said to end at once.
class SaidaQt : public Saida {
public:
    bool abre(const QString& arquivo) override
    {
        const QFileInfo info(arquivo);
        if (!info.isFile())
            return false;
        m_tocando = false;
        m_inicioPendente = false;
        m_fonte = QUrl::fromLocalFile(info.absoluteFilePath());
        if (m_player) {
            m_player->para();
            m_player->defineFonte(m_fonte);
        }
        return true;
    }
    void toca() override
    {
        m_tocando = true;
        if (m_player) {
            m_player->posiciona(0);
            m_player->toca();
            return;
        }
        if (m_inicioPendente)
            return;
        m_inicioPendente = true;
        QTimer::singleShot(0, this, [this] {
            if (!m_inicioPendente)
                return;
            m_inicioPendente = false;
            if (!cria()) {
                m_tocando = false;
                emit terminou();
                return;
            }
            m_player->defineFonte(m_fonte);
            m_player->toca();
        });
    }
    void para() override
    {
        m_tocando = false;
        m_inicioPendente = false;
        if (m_player)
            m_player->para();
    }
    void fecha() override
    {
        m_tocando = false;
        m_inicioPendente = false;
        m_fonte = QUrl();
        // Lets the sound's player go, to be stopped and emptied on its own thread; the
        // next sound makes a player anew.
        m_player.reset();
    }
    bool tocando() const override { return m_tocando; }
    int64_t posicaoMs() const override { return m_player ? m_player->posicaoMs() : 0; }
    int64_t duracaoMs() const override { return m_player ? m_player->duracaoMs() : 0; }

private:
    bool cria()
    {
        multimedia::Motor* motor = motorMidia();
        if (!motor)
            return false;
        multimedia::EventosTocador eventos;
        eventos.terminou = [this] {
            if (m_tocando) {
                m_tocando = false;
                emit terminou();
            }
        };
        // A sound its player cannot play is said once and its player let go; it ends there,
        // so that what waits for its end goes on. The file stays open: played again, it is
        // tried again and ends again.
        eventos.falhou = [this](const QString& motivo) {
            paths::avisaMidiaRecusada(paths::TipoArquivo::Som, motivoDaFalha(m_fonte, motivo));
            const bool tocava = m_tocando;
            m_tocando = false;
            m_inicioPendente = false;
            m_player.reset();
            if (tocava)
                emit terminou();
        };
        m_player = motor->criaTocador(std::move(eventos), false);
        return true;
    }

    std::unique_ptr<multimedia::Tocador> m_player;
    QUrl m_fonte;
    bool m_tocando = false;
    bool m_inicioPendente = false;
};

// Chooses by each file's content: a MIDI file plays on the process's synthesizer, any other
// sound through Qt Multimedia. Each of the two is made when a file first needs it.
class SaidaEscolhida : public Saida {
public:
    bool abre(const QString& arquivo) override
    {
        if (!aceitaArquivoMidia(ehNomeMidi(arquivo) ? paths::TipoArquivo::Midi : paths::TipoArquivo::Som, arquivo))
            return false;
        Saida& alvo = ehArquivoMidi(arquivo) ? escolhe(m_midi) : escolhe(m_qt);
        if (m_atual && m_atual != &alvo)
            m_atual->fecha();
        m_atual = &alvo;
        return alvo.abre(arquivo);
    }
    void toca() override
    {
        if (m_atual)
            m_atual->toca();
    }
    void para() override
    {
        if (m_atual)
            m_atual->para();
    }
    void fecha() override
    {
        if (m_atual)
            m_atual->fecha();
    }
    bool tocando() const override { return m_atual && m_atual->tocando(); }
    int64_t posicaoMs() const override { return m_atual ? m_atual->posicaoMs() : 0; }
    int64_t duracaoMs() const override { return m_atual ? m_atual->duracaoMs() : 0; }

private:
    template <typename T>
    Saida& escolhe(std::unique_ptr<T>& saida)
    {
        if (!saida) {
            saida = std::make_unique<T>();
            Saida* s = saida.get();
            connect(s, &Saida::terminou, this, [this, s] {
                if (s == m_atual)
                    emit terminou();
            });
        }
        return *saida;
    }

    std::unique_ptr<SaidaQt> m_qt;
    std::unique_ptr<SaidaMidi> m_midi;
    Saida* m_atual = nullptr;
};

} // namespace

std::unique_ptr<Saida> novaSaidaQt(const QString&)
{
    return std::make_unique<SaidaEscolhida>();
}

SaidaGravada::SaidaGravada(QString nome, std::shared_ptr<QStringList> registro)
    : GravacaoMidia(std::move(nome), std::move(registro))
{
}

bool SaidaGravada::abre(const QString& arquivo)
{
    return abreGravado(arquivo);
}

void SaidaGravada::toca()
{
    m_tocando = true;
    m_posicao = 0;
    m_registro->append(m_nome + QStringLiteral(" toca"));
}

void SaidaGravada::para()
{
    m_tocando = false;
    m_registro->append(m_nome + QStringLiteral(" para"));
}

void SaidaGravada::fecha()
{
    m_tocando = false;
    m_aberto = false;
    m_registro->append(m_nome + QStringLiteral(" fecha"));
}

void SaidaGravada::terminaAgora()
{
    m_tocando = false;
    m_posicao = 1000;
    emit terminou();
}

// --- MP3 player ---

Mp3Player::Mp3Player(QString nome, FabricaSaida fabrica, QObject* parent)
    : QObject(parent), m_nome(std::move(nome)), m_fabrica(std::move(fabrica))
{
}

int Mp3Player::Open(const QString& arquivo, const QString&)
{
    if (!m_saida) {
        m_saida = m_fabrica(m_nome);
        connect(m_saida.get(), &Saida::terminou, this, [this] { emit PlayEnd(); });
    }
    m_aberto = m_saida->abre(arquivo);
    return m_aberto ? 0 : -1;
}

void Mp3Player::Play()
{
    if (m_saida && m_aberto)
        m_saida->toca();
}

void Mp3Player::Stop()
{
    if (m_saida)
        m_saida->para();
}

void Mp3Player::Close()
{
    if (m_saida)
        m_saida->fecha();
    m_aberto = false;
}

int16_t Mp3Player::GetStatus() const
{
    if (!m_saida || !m_aberto)
        return 0;
    return m_saida->tocando() ? 2 : 0;
}

// --- MCI ---

ComandoMci interpretaComandoMci(const QString& comando)
{
    ComandoMci c;
    QStringList palavras = comando.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.isEmpty())
        return c;
    c.acao = palavras.takeFirst().toLower();
    for (const QString& p : palavras) {
        const QString minuscula = p.toLower();
        if (minuscula == QLatin1String("wait"))
            c.wait = true;
        else if (minuscula == QLatin1String("notify"))
            c.notify = true;
        else
            c.argumentos.append(p);
    }
    return c;
}

MciPlayer::MciPlayer(QString nome, FabricaSaida fabrica, QObject* parent)
    : QObject(parent), m_nome(std::move(nome)), m_fabrica(std::move(fabrica))
{
}

int32_t MciPlayer::Mode() const
{
    if (!m_aberto)
        return 0;
    return m_saida && m_saida->tocando() ? kModoTocando : kModoParado;
}

int32_t MciPlayer::Position() const
{
    return m_aberto && m_saida ? static_cast<int32_t>(m_saida->posicaoMs()) : 0;
}

int32_t MciPlayer::Length() const
{
    return m_aberto && m_saida ? static_cast<int32_t>(m_saida->duracaoMs()) : 0;
}

void MciPlayer::setCommand(const QString& comando)
{
    const ComandoMci c = interpretaComandoMci(comando);
    m_erro = 0;
    const QString tipo = DeviceType.toLower();
    if (c.acao == QLatin1String("open")) {
        if (tipo != QLatin1String("waveaudio") && tipo != QLatin1String("sequencer")
            && tipo != QLatin1String("pcspeaker")) {
            m_erro = kErroDispositivo;
            return;
        }
        if (!m_saida) {
            m_saida = m_fabrica(m_nome);
            connect(m_saida.get(), &Saida::terminou, this, [this] { emit Done(); });
        }
        m_aberto = m_saida->abre(c.argumentos.isEmpty() ? FileName : c.argumentos.front());
        if (!m_aberto)
            m_erro = kErroArquivo;
    } else if (c.acao == QLatin1String("play")) {
        if (!m_aberto) {
            m_erro = kErroNaoAberto;
            return;
        }
        m_saida->toca();
    } else if (c.acao == QLatin1String("stop") || c.acao == QLatin1String("pause")) {
        if (m_aberto)
            m_saida->para();
    } else if (c.acao == QLatin1String("close")) {
        if (m_saida)
            m_saida->fecha();
        m_aberto = false;
    } else if (c.acao == QLatin1String("seek")) {
        if (m_aberto)
            m_saida->para();
    } else {
        m_erro = kErroComando;
    }
}

} // namespace media
