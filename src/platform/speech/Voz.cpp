#include "platform/speech/Voz.h"

#include "platform/media/MotorMidia.h"
#include "platform/speech/Sintetizador.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QTimer>

#include <algorithm>
#include <QtConcurrent/QtConcurrentRun>

namespace speech {

namespace {

// How often the end of a text is looked for, and how long past the time that the sound
// server's buffer takes to play the output waits at most for it to say it has played all.
constexpr int kIntervaloVigiaMs = 10;
constexpr qint64 kFolgaFimMs = 1000;

} // namespace

VozEspeak::VozEspeak(QObject* pai) : QObject(pai)
{
    m_vigia.setInterval(kIntervaloVigiaMs);
    connect(&m_vigia, &QTimer::timeout, this, &VozEspeak::vigiaFim);
}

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
        m_taxa = a.taxa;
        m_duracaoUs = qint64(a.amostras.size()) * 1000000 / a.taxa;
        m_esvaziando = false;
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
    if (estado == media::multimedia::EstadoSaidaPcm::Ociosa && !m_saida->comErro()) {
        // Idle: the output has handed the whole text to the sound server, which has yet to
        // play what its buffer holds. Stopping now would cut the text's end: the output
        // stays open until the server has played it all.
        if (!m_esvaziando) {
            m_esvaziando = true;
            m_desdeOcioso.start();
            m_vigia.start();
            vigiaFim();
        }
        return;
    }
    // Stopped, or an error: the output failed. The next text.
    encerraSaida();
}

void VozEspeak::vigiaFim()
{
    if (!m_saida || !m_esvaziando) {
        m_vigia.stop();
        return;
    }
    // A server that never tells is not waited for beyond its buffer's time and a margin.
    const qint64 bufferMs = qint64(m_saida->tamanhoBuffer()) / 2 * 1000 / std::max(1, m_taxa);
    if (m_saida->tocadoUs() >= m_duracaoUs || m_desdeOcioso.elapsed() > bufferMs + kFolgaFimMs)
        encerraSaida();
}

void VozEspeak::encerraSaida()
{
    m_vigia.stop();
    m_esvaziando = false;
    if (!m_saida)
        return;
    // The output goes once this call, which may come from its own signal, is over.
    media::multimedia::SaidaPcm* feita = m_saida.release();
    feita->para();
    QTimer::singleShot(0, QCoreApplication::instance(), [feita] { delete feita; });
    m_buffer.reset();
    emit terminou();
    proxima();
}

} // namespace speech
