/*
 * Passes sound from the media engine's PCM source to a receiver function, block by block, as
 * readyRead announces it. Holding a source is what counts as capturing: inicia creates it and para
 * destroys it.
 */
#include "platform/speech/EntradaAudio.h"

#include "platform/media/MotorMidia.h"

#include <QIODevice>

namespace speech {

EntradaAudio::EntradaAudio(std::function<void(const QByteArray&)> receptor, int taxa, QObject* pai)
    : QObject(pai), m_receptor(std::move(receptor)), m_taxa(taxa)
{
}

EntradaAudio::~EntradaAudio()
{
    para();
}

bool EntradaAudio::existeDispositivo()
{
    return media::existeEntradaAudio();
}

bool EntradaAudio::inicia()
{
    // Keeps the running source when called again.
    if (m_fonte)
        return true;
    media::multimedia::Motor* motor = media::motorMidia();
    if (!motor)
        return false;
    m_fonte = motor->criaFontePcm(m_taxa);
    if (!m_fonte)
        return false;
    connect(m_fonte->dispositivo(), &QIODevice::readyRead, this, [this] {
        const QByteArray dados = m_fonte->dispositivo()->readAll();
        // The block is read even without a receiver, which empties the device's buffer.
        if (!dados.isEmpty() && m_receptor)
            m_receptor(dados);
    });
    return true;
}

void EntradaAudio::para()
{
    m_fonte.reset();
}

} // namespace speech
