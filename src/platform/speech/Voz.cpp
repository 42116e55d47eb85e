#include "platform/speech/Voz.h"

#include "platform/speech/Sintetizador.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFutureWatcher>
#include <QMediaDevices>
#include <QtConcurrent/QtConcurrentRun>

namespace speech {

VozEspeak::VozEspeak(QObject* pai) : QObject(pai) {}

VozEspeak::~VozEspeak()
{
    if (m_saida)
        m_saida->stop();
}

bool VozEspeak::calada() const
{
    return m_fila.isEmpty() && !m_sintetizando && !m_saida;
}

void VozEspeak::fala(const QString& texto)
{
    m_fila << texto;
    if (!m_sintetizando && !m_saida)
        proxima();
}

void VozEspeak::proxima()
{
    if (m_fila.isEmpty())
        return;
    // The synthesis runs beside the user interface: a long text takes a moment.
    m_sintetizando = true;
    auto* vigia = new QFutureWatcher<Audio>(this);
    connect(vigia, &QFutureWatcher<Audio>::finished, this, [this, vigia] {
        vigia->deleteLater();
        m_sintetizando = false;
        const Audio a = vigia->result();
        QAudioFormat formato;
        formato.setSampleRate(a.taxa);
        formato.setChannelCount(1);
        formato.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice saida = QMediaDevices::defaultAudioOutput();
        if (a.amostras.empty() || saida.isNull()) {
            emit terminou();
            proxima();
            return;
        }
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(reinterpret_cast<const char*>(a.amostras.data()), qsizetype(a.amostras.size() * 2));
        m_buffer->open(QIODevice::ReadOnly);
        m_saida = std::make_unique<QAudioSink>(saida, formato);
        connect(m_saida.get(), &QAudioSink::stateChanged, this, &VozEspeak::aoMudarEstado);
        m_saida->start(m_buffer.get());
        if (m_saida->error() != QAudio::NoError)
            aoMudarEstado();
    });
    vigia->setFuture(QtConcurrent::run(sintetiza, m_fila.takeFirst()));
}

void VozEspeak::aoMudarEstado()
{
    if (!m_saida)
        return;
    const QAudio::State estado = m_saida->state();
    if (estado == QAudio::ActiveState || estado == QAudio::SuspendedState)
        return;
    // Idle: the buffer has been played; stopped: the output failed. Either way the next text.
    QAudioSink* feita = m_saida.release();
    feita->disconnect(this);
    feita->stop();
    feita->deleteLater();
    m_buffer.reset();
    emit terminou();
    proxima();
}

} // namespace speech
