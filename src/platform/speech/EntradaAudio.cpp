#include "platform/speech/EntradaAudio.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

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
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool EntradaAudio::inicia()
{
    if (m_fonte)
        return true;
    const QAudioDevice dispositivo = QMediaDevices::defaultAudioInput();
    if (dispositivo.isNull())
        return false;
    QAudioFormat formato;
    formato.setSampleRate(m_taxa);
    formato.setChannelCount(1);
    formato.setSampleFormat(QAudioFormat::Int16);
    if (!dispositivo.isFormatSupported(formato))
        return false;
    m_fonte = std::make_unique<QAudioSource>(dispositivo, formato);
    m_dispositivo = m_fonte->start();
    if (!m_dispositivo || m_fonte->error() != QAudio::NoError) {
        m_fonte.reset();
        m_dispositivo = nullptr;
        return false;
    }
    connect(m_dispositivo, &QIODevice::readyRead, this, [this] {
        const QByteArray dados = m_dispositivo->readAll();
        if (!dados.isEmpty() && m_receptor)
            m_receptor(dados);
    });
    return true;
}

void EntradaAudio::para()
{
    if (m_fonte)
        m_fonte->stop();
    m_fonte.reset();
    m_dispositivo = nullptr;
}

} // namespace speech
