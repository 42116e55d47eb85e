#pragma once
// Sound, film, speech output and capture on Qt Multimedia. Qt Multimedia is not linked into
// the player: it brings PulseAudio and a dozen codec libraries whose loading slowed every
// start, and the first screen of most lessons plays nothing. Its objects live in a library
// of their own (libtrovomidia.so), loaded at the first sound, film, MIDI sound, spoken
// text, capture or question about the sound devices. The player talks to the library
// through the abstract classes below, made by the one function it exports; they carry
// plain callbacks rather than Qt signals, so no class is compiled into both sides.
#include <QImage>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

class QIODevice;
class QObject;

namespace media::multimedia {

// What a media player tells its owner, on the thread it was made on.
struct EventosTocador {
    // The file played to its end.
    std::function<void()> terminou;
    // The file's length or its metadata became known, or the file was loaded.
    std::function<void()> carregado;
    // The file cannot be played; the reason.
    std::function<void(const QString& motivo)> falhou;
    // A new picture of the film (players made with a picture sink only).
    std::function<void(const QImage& imagem)> quadro;
};

enum class EstadoTocador { Parado, Tocando, Pausado };

// A media player (QMediaPlayer) with its sound output and, for films, the sink of its
// pictures. Positions are milliseconds. The player itself lives on a thread of its own and
// carries out the orders there, so none waits for its pipeline; what it is asked is answered
// at once, from what it last reported or, while orders are on their way, from what they make
// of it (told to play, it plays). Deleting it lets it go without waiting for it: no more of
// its events come, and on its own thread it is silenced at once, emptied (its pipeline taken
// to NULL) and deleted, each of which waits for the pipeline, now and then for seconds.
class Tocador {
public:
    virtual ~Tocador() = default;
    virtual void defineFonte(const QUrl& fonte) = 0;
    virtual QUrl fonte() const = 0;
    virtual void toca() = 0;
    virtual void pausa() = 0;
    virtual void para() = 0;
    virtual void posiciona(int64_t ms) = 0;
    virtual int64_t posicaoMs() const = 0;
    virtual int64_t duracaoMs() const = 0;
    // Pictures per second of the video stream; 0 while it is not known.
    virtual double quadrosPorSegundo() const = 0;
    virtual void silencia(bool mudo) = 0;
    virtual EstadoTocador estado() const = 0;
    // The last error's text; empty when there was none.
    virtual QString erro() const = 0;
    // The picture sink (a QVideoSink, living on a thread of its own), for a test that
    // follows the pictures; null for a player without one.
    virtual QObject* sinkDeImagens() const = 0;
};

// Sound samples (16 bits) played on the default output device (QAudioSink).
enum class EstadoSaidaPcm { Ativa, Suspensa, Parada, Ociosa };

class SaidaPcm {
public:
    virtual ~SaidaPcm() = default;
    // Plays what `fonte` gives, read as the device asks for it.
    virtual void inicia(QIODevice* fonte) = 0;
    virtual void suspende() = 0;
    virtual void retoma() = 0;
    virtual void para() = 0;
    virtual EstadoSaidaPcm estado() const = 0;
    // Whether the device reported an error.
    virtual bool comErro() const = 0;
    // The device's buffer, in bytes.
    virtual qsizetype tamanhoBuffer() const = 0;
    // Microseconds of sound played since the start: what the sound server has played,
    // not what the output has handed to it (the server holds up to a buffer more).
    virtual qint64 tocadoUs() const = 0;
};

// Capture from the default input device, 16-bit mono samples.
class FontePcm {
public:
    virtual ~FontePcm() = default;
    // Where the samples arrive (its readyRead signal).
    virtual QIODevice* dispositivo() const = 0;
};

// The library's one object.
class Motor {
public:
    // A media player; with `imagens`, its pictures go to a sink of their own and reach
    // `eventos.quadro`. `eventos` is called on the calling thread.
    virtual std::unique_ptr<Tocador> criaTocador(EventosTocador eventos, bool imagens) = 0;
    // An output of `canais` channels at `taxa` samples a second on the default output;
    // `mudou` is called at each change of its state, on the calling thread.
    virtual std::unique_ptr<SaidaPcm> criaSaidaPcm(int taxa, int canais, std::function<void()> mudou) = 0;
    // Capture of mono samples at `taxa`, started; null when there is no input device, it
    // does not take that format, or it cannot be opened.
    virtual std::unique_ptr<FontePcm> criaFontePcm(int taxa) = 0;
    virtual bool existeEntrada() = 0;
    virtual bool existeSaida() = 0;
    // The application's end no longer waits for the players still being let go (each waits
    // for its pipeline, together up to a second or more): the process ends right after it.
    virtual void naoEsperaNoFim() = 0;

protected:
    ~Motor() = default;
};

} // namespace media::multimedia

// The library's exported function: its engine, made at the first call, given the player's
// worker and the films' pictures' thread (platform/fios), both made at the start: the engine
// makes the threads its players live on on the worker, and the caller's thread makes none. Its name carries the version of the classes above, so a library
// of another build is not taken for this one.
#define TROVO_MOTOR_MIDIA_FUNCAO "trovo_motor_midia_5"
class QThread;
extern "C" {
using TrovoMotorMidiaFuncao = media::multimedia::Motor* (*)(QThread* trabalho, QThread* quadros);
}

namespace media {

// The engine, loaded at the first call; null when the library is not there or cannot be
// loaded (said once as a warning: sounds, films and speech then fail as with no device).
multimedia::Motor* motorMidia();

// Whether the library has been loaded in this process (without loading it).
bool motorMidiaCarregado();

// Where the library is, without loading it: the file named by TROVO_BIBLIOTECA_MIDIA when
// that is set (the only place looked at then), else lib/libtrovomidia.so beside the
// program's folder (the installed layout), else the one of the build tree. "" when none.
QString bibliotecaMidia();

// Loads the engine from `arquivo`, every call anew: null with the reason in `erro` when the
// file is missing, cannot be loaded or lacks the function. motorMidia() uses it once.
multimedia::Motor* carregaMotorMidia(const QString& arquivo, QString* erro);

// The default devices, through the engine; false without it.
bool existeEntradaAudio();
bool existeSaidaAudio();

// Said by a program whose application is about to end and whose process ends right after it
// (terminaProcesso): the application's end then does not wait for the sound and film
// players still being let go, so that a window closed on a playing film is gone at once. A
// program that never loaded the library loads nothing.
void naoEsperaTocadoresNoFim();

// Ends the process with `codigo`; called by a program's main once its application and
// windows are gone. Once the library was loaded, the libraries' own teardown at exit is
// skipped: Qt Multimedia's audio engine then disconnects from PulseAudio without holding the
// lock of the loop whose thread still runs, which now and then corrupts that loop and aborts
// the process at its very end. Nothing of the player is left to that teardown; the standard
// streams are flushed first.
[[noreturn]] void terminaProcesso(int codigo);

} // namespace media
