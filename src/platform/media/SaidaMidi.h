#pragma once
// MIDI sounds through one FluidSynth synthesizer for the whole process.
//
// The synthesizer, its General MIDI sound font and the audio sink it plays into live on a
// thread of their own, made at the first MIDI sound (not at start-up: libfluidsynth itself
// is opened then) and kept until the application ends: the sound font (the system's, 141 MB) is read once a run, and only the
// samples of the instruments a file uses are loaded. Each sound is a FluidSynth file player
// on that synthesizer, rendered into a Qt audio sink (44.1 kHz, stereo, 16 bits). One MIDI
// sound plays at a time: a new one replaces the one playing, whose notes are cut.
//
// The GUI thread only queues requests to that thread: opening reads and checks the file,
// and playing, stopping and closing never wait for the synthesizer.
#include "platform/media/Reprodutor.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>

class QThread;

namespace media {

// A MIDI file checked before it reaches the synthesizer: its standard MIDI data (the data
// chunk of a RIFF "RMID" file) and its length in ms by its tempo map.
struct ArquivoMidi {
    QByteArray smf;
    int64_t duracaoMs = 0;
};

// Reads a MIDI file's content: nullopt when it is not a complete standard MIDI file (a
// truncated chunk or event, an unknown event, a track without its end, a time base the
// synthesizer does not play). Lesson files are untrusted: every length is checked.
std::optional<ArquivoMidi> analisaMidi(const QByteArray& conteudo);

// Whether a file holds MIDI by its content: "MThd", or RIFF "RMID".
bool ehArquivoMidi(const QString& arquivo);
// Whether a file's name says a MIDI sound (.mid, .midi, .rmi in any letter case): what a
// missing file would have been.
bool ehNomeMidi(const QString& arquivo);

// The process's synthesizer. All its work runs on its own thread; the functions here are
// called from the GUI thread.
class MotorMidi : public QObject {
    Q_OBJECT
public:
    // The synthesizer, made at the first call; nullptr without a QCoreApplication.
    static MotorMidi* instancia();
    // Whether it has been made.
    static bool existe();
    // The General MIDI sound font to load: the first of the candidates that exists, or an
    // empty string.
    static QString fonteSonora();
    // The sound font files looked for, in order; an empty list goes back to the system's.
    // For tests.
    static void defineCandidatas(const QStringList& caminhos);
    // How many times a sound font was loaded in this process.
    static int carregamentosFonte();
    // A number for a new sound, never 0.
    static uint64_t novaSessao();

    // Plays `midi` as the sound `sessao`, in place of the one playing; `fonte` is the sound
    // font to load if none is loaded yet.
    void toca(uint64_t sessao, const QString& fonte, const ArquivoMidi& midi);
    // Stops the sound `sessao` if it is the one playing.
    void para(uint64_t sessao);
    // The samples rendered of the sound `sessao`, or -1 when it is not the one playing.
    int64_t quadros(uint64_t sessao) const;
    // The loudest sample rendered of the last sound (0 to 32767): whether it was heard.
    int pico() const { return m_pico.load(); }

    static constexpr int kTaxa = 44100;

signals:
    // The sound `sessao` is over: played to its end (completa), or stopped or replaced.
    void sessaoAcabou(quint64 sessao, bool completa);

private:
    MotorMidi();
    ~MotorMidi() override;
    static void desliga();

    struct Trabalho;
    friend struct Trabalho;
    Trabalho* m_trabalho;   // lives and is used on m_thread only
    QThread* m_thread;
    std::atomic<uint64_t> m_sessaoAtual{0};
    std::atomic<int64_t> m_quadros{0};
    std::atomic<int> m_pico{0};
};

// The output of MIDI sounds on the process's synthesizer.
class SaidaMidi : public Saida {
    Q_OBJECT
public:
    SaidaMidi();
    ~SaidaMidi() override;
    // Reads and checks the file; false when it is missing or damaged, or when no sound
    // font is installed (said once a run).
    bool abre(const QString& arquivo) override;
    void toca() override;
    void para() override;
    void fecha() override;
    bool tocando() const override { return m_sessao != 0; }
    int64_t posicaoMs() const override;
    int64_t duracaoMs() const override { return m_midi ? m_midi->duracaoMs : 0; }

private:
    void acabou(quint64 sessao, bool completa);

    std::optional<ArquivoMidi> m_midi;
    QString m_fonte;
    uint64_t m_sessao = 0;   // the sound playing, 0 when none
    int64_t m_posicao = 0;   // where the last sound stopped
    bool m_ligada = false;
};

} // namespace media
