#include "platform/speech/Voz.h"

#include "platform/media/MotorMidia.h"
#include "platform/speech/Sintetizador.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace speech {

VozEspeak::VozEspeak(QObject* pai) : QObject(pai) {}

VozEspeak::~VozEspeak()
{
    // The output stops without telling this voice any more.
    m_saida.reset();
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
        // The default output, on Qt Multimedia's library (loaded by the first text spoken if
        // no sound loaded it before).
        media::multimedia::Motor* motor = a.amostras.empty() ? nullptr : media::motorMidia();
        if (!motor || !motor->existeSaida()) {
            emit terminou();
            proxima();
            return;
        }
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(reinterpret_cast<const char*>(a.amostras.data()), qsizetype(a.amostras.size() * 2));
        m_buffer->open(QIODevice::ReadOnly);
        m_saida = motor->criaSaidaPcm(a.taxa, 1, [this] { aoMudarEstado(); });
        m_saida->inicia(m_buffer.get());
        if (m_saida->comErro())
            aoMudarEstado();
    });
    vigia->setFuture(QtConcurrent::run(sintetiza, m_fila.takeFirst()));
}

void VozEspeak::aoMudarEstado()
{
    if (!m_saida)
        return;
    const media::multimedia::EstadoSaidaPcm estado = m_saida->estado();
    if (estado == media::multimedia::EstadoSaidaPcm::Ativa || estado == media::multimedia::EstadoSaidaPcm::Suspensa)
        return;
    // Idle: the buffer has been played; stopped: the output failed. Either way the next text.
    // The output goes once this call, which may come from its own signal, is over.
    media::multimedia::SaidaPcm* feita = m_saida.release();
    feita->para();
    QTimer::singleShot(0, QCoreApplication::instance(), [feita] { delete feita; });
    m_buffer.reset();
    emit terminou();
    proxima();
}

} // namespace speech
