#pragma once
// The voice that speaks texts: asynchronously, each text after the one before it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QBuffer;

namespace media::multimedia {
class SaidaPcm;
}

namespace speech {

class Voz {
public:
    virtual ~Voz() = default;
    // Queues the text; the call returns at once.
    virtual void fala(const QString& texto) = 0;
};

// espeak-ng's Brazilian Portuguese voice, played on the default sound output (Qt
// Multimedia's library, loaded at the first text: MotorMidia.h).
class VozEspeak : public QObject, public Voz {
    Q_OBJECT
public:
    explicit VozEspeak(QObject* pai = nullptr);
    ~VozEspeak() override;

    void fala(const QString& texto) override;
    // Nothing queued and nothing playing.
    bool calada() const;

signals:
    // A text has been played to its end (or could not be played).
    void terminou();

private:
    void proxima();
    void aoMudarEstado();

    QStringList m_fila;
    bool m_sintetizando = false;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<media::multimedia::SaidaPcm> m_saida;
};

} // namespace speech
