#pragma once
// Audio in from the default capture device, as 16-bit mono samples at the recogniser's
// rate, handed to a receiver as they arrive.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

namespace media::multimedia {
class FontePcm;
}

namespace speech {

class EntradaAudio : public QObject {
    Q_OBJECT
public:
    explicit EntradaAudio(std::function<void(const QByteArray&)> receptor, int taxa, QObject* pai = nullptr);
    ~EntradaAudio() override;

    // Whether the machine has a capture device (asking loads Qt Multimedia's library and
    // starts its sound server's client: not a question for the player's start).
    static bool existeDispositivo();
    // Starts capturing; false when there is no capture device or it cannot be opened.
    bool inicia();
    void para();
    // Whether it is capturing.
    bool ativa() const { return m_fonte != nullptr; }

private:
    std::function<void(const QByteArray&)> m_receptor;
    int m_taxa;
    std::unique_ptr<media::multimedia::FontePcm> m_fonte;
};

} // namespace speech
