#pragma once
// Audio in from the default capture device, as 16-bit mono samples at the recogniser's
// rate, handed to a receiver as they arrive.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

class QAudioSource;
class QIODevice;

namespace speech {

class EntradaAudio : public QObject {
    Q_OBJECT
public:
    explicit EntradaAudio(std::function<void(const QByteArray&)> receptor, int taxa, QObject* pai = nullptr);
    ~EntradaAudio() override;

    // Whether the machine has a capture device.
    static bool existeDispositivo();
    // Starts capturing; false when there is no capture device or it cannot be opened.
    bool inicia();
    void para();

private:
    std::function<void(const QByteArray&)> m_receptor;
    int m_taxa;
    std::unique_ptr<QAudioSource> m_fonte;
    QIODevice* m_dispositivo = nullptr;
};

} // namespace speech
