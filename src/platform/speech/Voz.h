#pragma once
// The voice that speaks texts: asynchronously, each text after the one before it.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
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
    void vigiaFim();
    void encerraSaida();

    QStringList m_fila;
    bool m_sintetizando = false;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<media::multimedia::SaidaPcm> m_saida;
    int m_taxa = 0;             // samples a second of the text being played
    qint64 m_duracaoUs = 0;     // its length
    bool m_esvaziando = false;  // all of it is with the sound server, which still plays it
    QElapsedTimer m_desdeOcioso; // since the output took the last of the text
    QTimer m_vigia;             // looks at what the server has played meanwhile
};

} // namespace speech
