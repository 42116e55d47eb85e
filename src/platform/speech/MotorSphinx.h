#pragma once
// Speech recognition with PocketSphinx and its American English acoustic model. One
// engine serves the whole player (the shared recogniser): it decodes on a thread of its
// own, finds where speech starts and ends in the audio it is fed, and decodes each
// utterance against the grammar of every active context; each context gets its result
// as an event on the user-interface thread.
#include "platform/speech/Reconhecedor.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <memory>

namespace speech {

class Decodificador;

// The folder of the acoustic model and the sample rate the engine expects (mono, 16 bits).
QString pastaModeloPadrao();
inline constexpr int kTaxaReconhecimento = 16000;

class MotorSphinx : public QObject {
    Q_OBJECT
public:
    // An engine on the model in `pastaModelo`; null (and the reason in erro) when the
    // model is not there. The decoder itself loads on the engine's thread.
    static std::unique_ptr<MotorSphinx> cria(const QString& pastaModelo, QString* erro = nullptr);
    ~MotorSphinx() override;

    // A new context of this engine, with no grammar yet.
    std::unique_ptr<Reconhecedor> novoContexto(QObject* pai = nullptr);

    // Audio in: 16-bit mono samples at kTaxaReconhecimento, from any thread.
    void alimenta(const QByteArray& pcm);
    // The audio has ended: an utterance still open is decoded now, and then `audioDecodificado`
    // is emitted (after every context's result of the audio fed before).
    void fimDoAudio();

    // Called on the engine's thread by the contexts (through queued calls).
    Decodificador* decodificador() const;

signals:
    // The audio fed up to the last fimDoAudio has been decoded, and the contexts' results of
    // it have been sent before this signal.
    void audioDecodificado();

private:
    explicit MotorSphinx(const QString& pastaModelo);
    QThread m_thread;
    QPointer<QObject> m_decodificador; // the Decodificador, on the engine's thread
    int m_proximoId = 1;
};

} // namespace speech
