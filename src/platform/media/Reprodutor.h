#pragma once
// One sound player and the two player controls the window's sound roles are built on:
// the MP3 player (open, play, two halts, a status) and the MCI multimedia player, driven
// by MCI command strings ("open", "Play", "stop", "close", ...) with a device type, a file
// name, the error of the last command, a mode, a position and a length.
//
// A player does its work through a Saida (a sound output): the real one plays through
// Qt Multimedia, or FluidSynth for MIDI, and is created when a sound first opens on it,
// not before; tests use the recording one, which plays nothing and ends when told to.
#include "GravacaoMidia.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace media {

// A sound output: one file at a time.
class Saida : public QObject {
    Q_OBJECT
public:
    // Opens a file; false when it cannot be opened (missing file).
    virtual bool abre(const QString& arquivo) = 0;
    virtual void toca() = 0;
    virtual void para() = 0;   // stops and goes back to the start; the file stays open
    virtual void fecha() = 0;  // stops and lets the file go
    virtual bool tocando() const = 0;
    virtual int64_t posicaoMs() const = 0;
    virtual int64_t duracaoMs() const = 0;

signals:
    // The sound played to its end by itself.
    void terminou();
};

// Makes the output of a player when it first opens a sound; `nome` names the player.
using FabricaSaida = std::function<std::unique_ptr<Saida>(const QString& nome)>;

// The real output: a MIDI file (by its content) plays on the process's FluidSynth
// synthesizer (SaidaMidi.h), any other sound through Qt Multimedia (GStreamer).
std::unique_ptr<Saida> novaSaidaQt(const QString& nome);

// For tests: records each action as "<nome> <acao> [arquivo]" into a shared log, plays
// nothing, refuses files that do not exist, and ends when terminaAgora() is called.
class SaidaGravada : public Saida, private GravacaoMidia {
    Q_OBJECT
public:
    SaidaGravada(QString nome, std::shared_ptr<QStringList> registro);
    bool abre(const QString& arquivo) override;
    void toca() override;
    void para() override;
    void fecha() override;
    bool tocando() const override { return m_tocando; }
    int64_t posicaoMs() const override { return m_posicao; }
    int64_t duracaoMs() const override { return m_aberto ? 1000 : 0; }
    // The sound reaches its end.
    void terminaAgora();
    const QString& arquivo() const { return m_arquivo; }
};

// The MP3 player control.
class Mp3Player : public QObject {
    Q_OBJECT
public:
    Mp3Player(QString nome, FabricaSaida fabrica, QObject* parent = nullptr);

    // Opens a file (the second argument is not used); 0, or -1 when it cannot be opened.
    int Open(const QString& arquivo, const QString& extra);
    void Play();
    // The first halt: stops the sound, the file stays open. The second: stops and closes.
    // After either the status is 0.
    void Stop();
    void Close();
    // 0 idle, 1 open and stopped, 2 playing. After a sound ends by itself the status is 0.
    int16_t GetStatus() const;

    QString Tag;
    const QString& nome() const { return m_nome; }
    // Whether its output exists yet (it is made by the first Open).
    bool temSaida() const { return m_saida != nullptr; }
    Saida* saida() const { return m_saida.get(); }

signals:
    void PlayEnd();

private:
    QString m_nome;
    FabricaSaida m_fabrica;
    std::unique_ptr<Saida> m_saida;
    bool m_aberto = false;
};

// One MCI command string taken apart: the command word in lower case, its operands, and
// the flags "wait" and "notify".
struct ComandoMci {
    QString acao;
    QStringList argumentos;
    bool wait = false;
    bool notify = false;
};
ComandoMci interpretaComandoMci(const QString& comando);

// The MCI multimedia control. Setting Command runs it at once. Device types: "waveaudio"
// and "sequencer" (MIDI), and "PCSpeaker", which plays the file as wave audio; any other
// type fails "open" with error 263.
class MciPlayer : public QObject {
    Q_OBJECT
public:
    static constexpr int32_t kModoParado = 525;
    static constexpr int32_t kModoTocando = 526;
    static constexpr int16_t kErroDispositivo = 263;
    static constexpr int16_t kErroArquivo = 275;
    static constexpr int16_t kErroComando = 261;
    static constexpr int16_t kErroNaoAberto = 262;

    MciPlayer(QString nome, FabricaSaida fabrica, QObject* parent = nullptr);

    QString DeviceType;
    QString FileName;
    QString Tag;
    void setCommand(const QString& comando);
    int16_t Error() const { return m_erro; }
    // 0 while no device is open; 525 stopped, 526 playing.
    int32_t Mode() const;
    int32_t Position() const;
    int32_t Length() const;
    const QString& nome() const { return m_nome; }
    bool temSaida() const { return m_saida != nullptr; }
    Saida* saida() const { return m_saida.get(); }

signals:
    // The completion notification: the sound played to its end.
    void Done();

private:
    QString m_nome;
    FabricaSaida m_fabrica;
    std::unique_ptr<Saida> m_saida;
    bool m_aberto = false;
    int16_t m_erro = 0;
};

} // namespace media
