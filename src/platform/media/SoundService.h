#pragma once
// Sound playback: MP3, MIDI and wave files, each kind on a player of its own (so a wave
// sound does not cut an MP3 sound short), none waiting for the end of the sound.
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace media {

namespace multimedia {
class Tocador;
}

enum class SoundKind { Mp3, Midi, Wave };

class SoundService {
public:
    virtual ~SoundService() = default;
    // Starts the file on the player of its kind, in place of what that player was playing.
    // A file that does not exist is skipped quietly; one that is there but holds nothing to
    // play (media/ArquivoMidia.h) is skipped and said on the console.
    virtual void play(const QString& file, SoundKind kind) = 0;
    // Stops every player.
    virtual void stop() = 0;
};

class Saida;

// Plays MP3 and wave files through Qt Multimedia (GStreamer here), each kind's player made
// (and Qt Multimedia's library loaded, MotorMidia.h) at its first sound, and MIDI files on
// the process's FluidSynth synthesizer (SaidaMidi.h).
class QtSoundService : public SoundService {
public:
    QtSoundService();
    ~QtSoundService() override;

    void play(const QString& file, SoundKind kind) override;
    void stop() override;

    // The player of the MP3 or the wave kind, for callers that follow its state; null until
    // that kind's first sound, or when Qt Multimedia's library is missing (MIDI has no media
    // player: see midi()).
    multimedia::Tocador* player(SoundKind kind) const;
    // The output MIDI files play on.
    Saida& midi();

private:
    std::map<SoundKind, std::unique_ptr<multimedia::Tocador>> m_channels;
    std::unique_ptr<Saida> m_midi;
};

// For tests: records what it was asked to play and how often it was stopped; plays
// nothing and checks no file.
class RecordingSoundService : public SoundService {
public:
    struct Played {
        QString file;
        SoundKind kind;
        bool operator==(const Played&) const = default;
    };

    void play(const QString& file, SoundKind kind) override { m_played.push_back({file, kind}); }
    void stop() override { ++m_stops; }

    const std::vector<Played>& played() const { return m_played; }
    int stops() const { return m_stops; }

private:
    std::vector<Played> m_played;
    int m_stops = 0;
};

} // namespace media
