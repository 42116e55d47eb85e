#include "MediaPlayer.h"

#include "platform/vb/Colors.h"

namespace controls {

MediaPlayer::MediaPlayer(QWidget* parent) : TelaFilme(parent) {}

void MediaPlayer::motorCriado(media::MotorFilme& m)
{
    connect(&m, &media::MotorFilme::carregado, this, [this] { aoCarregar(); });
    connect(&m, &media::MotorFilme::terminou, this, [this] { aoFim(); });
    // Falhou comes first, while PlayState still tells whether a StateChange to 0 follows.
    connect(&m, &media::MotorFilme::falhou, this, [this] {
        emit Falhou();
        mudaEstado(Parado);
        mudaPronto(Vazio);
    });
}

void MediaPlayer::mudaEstado(int novo)
{
    if (novo == m_estado)
        return;
    const int antigo = m_estado;
    m_estado = novo;
    emit StateChange(antigo, novo);
}

void MediaPlayer::mudaPronto(int novo)
{
    if (novo == m_pronto)
        return;
    m_pronto = novo;
    emit ReadyStateChange(novo);
}

void MediaPlayer::setFileName(const QString& arquivo)
{
    m_arquivo = arquivo;
    if (temMotor())
        motor().fecha();
    mudaEstado(Parado);
    mudaPronto(Vazio);
    if (arquivo.isEmpty() || !motor().abre(arquivo))
        return;
    mudaPronto(Carregando);
    // An engine that knows the film at once has it ready as soon as the events run, as a
    // player that reads its file in the background would.
    if (motor().duracaoMs() > 0)
        QMetaObject::invokeMethod(this, [this] { aoCarregar(); }, Qt::QueuedConnection);
}

void MediaPlayer::aoCarregar()
{
    if (m_pronto != Carregando || motor().duracaoMs() <= 0)
        return;
    mudaPronto(Pronto);
    if (AutoStart && m_estado != Tocando)
        Play();
}

void MediaPlayer::Play()
{
    if (m_pronto == Vazio)
        return;
    motor().toca();
    mudaEstado(Tocando);
}

void MediaPlayer::Pause()
{
    if (m_pronto == Vazio)
        return;
    motor().pausa();
    mudaEstado(Pausado);
}

void MediaPlayer::Stop()
{
    if (m_pronto == Vazio)
        return;
    motor().pausa();
    motor().posiciona(0);
    mudaEstado(Parado);
}

void MediaPlayer::aoFim()
{
    if (AutoRewind)
        motor().posiciona(0);
    mudaEstado(Parado);
    emit PlayEnd();
}

int32_t MediaPlayer::VideoBorderColor() const { return vb::fromQColor(corBorda()); }
void MediaPlayer::setVideoBorderColor(int32_t cor) { setCorBorda(vb::toQColor(cor)); }

} // namespace controls
