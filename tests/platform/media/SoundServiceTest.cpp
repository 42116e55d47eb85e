/*
 * Plays small generated sounds through the real sound service and checks which player each kind
 * ends up on, then checks the recording service that only notes its requests. The two writers
 * build a wave and a MIDI file byte by byte in a temporary folder, so the playing test needs no
 * sound files of its own. That test needs an audio output and is skipped without one; the other
 * two run anywhere.
 */
#include "platform/media/SoundService.h"
#include "platform/media/MotorMidia.h"
#include "platform/media/Reprodutor.h"

#include <QDataStream>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

using namespace media;

namespace {

// One second of a 440 Hz tone as 16-bit mono PCM at 8000 Hz.
QString writeWave(const QTemporaryDir& dir)
{
    const int rate = 8000;
    QByteArray samples;
    QDataStream s(&samples, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, while wave files hold little-endian numbers; the
    // header stream below needs the same setting.
    s.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < rate; ++i)
        s << static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    QByteArray wav;
    QDataStream w(&wav, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    // Raw writes keep the chunk names bare: streaming a C string with << would put a length before
    // it and a null after it.
    w.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus 16000 bytes of samples gives 16036.
    w << quint32(36 + samples.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(samples.size());
    wav += samples;
    const QString path = dir.filePath("tom.wav");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(wav);
    return path;
}

// A format-0 MIDI file: one note of half a second.
QString writeMidi(const QTemporaryDir& dir)
{
    const QByteArray track = QByteArray::fromHex(
        "00c000"           // program change: piano
        "00903c64"         // note on, middle C
        "8360803c00"       // after 480 ticks: note off
        "00ff2f00");       // end of track
    QByteArray midi = QByteArray::fromHex("4d546864000000060000000101e0");   // MThd, 480 ticks
    midi += "MTrk";
    const quint32 n = track.size();
    // The track length is big-endian, highest byte first: these 16 bytes of events give 00 00 00
    // 10.
    midi += char(n >> 24);
    midi += char(n >> 16);
    midi += char(n >> 8);
    midi += char(n);
    midi += track;
    const QString path = dir.filePath("nota.mid");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(midi);
    return path;
}

} // namespace

TEST(QtSoundService, MissingFileIsSkippedQuietly)
{
    QtSoundService sound;
    sound.play("/nonexistent/som.wav", SoundKind::Wave);
    // No player was made for it.
    EXPECT_EQ(sound.player(SoundKind::Wave), nullptr);
}

TEST(QtSoundService, PlaysWaveAndMidiFilesOnTheirOwnPlayersAndStops)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        GTEST_SKIP() << "no audio output (start a PulseAudio null sink, see scripts/audio-sink.sh)";
    QTemporaryDir dir;
    {
        // The inner block destroys this service before the MIDI part, whose own service must start
        // with no wave player for the last check on it to mean anything.
        QtSoundService sound;
        const QString wave = writeWave(dir);
        sound.play(wave, SoundKind::Wave);
        ASSERT_NE(sound.player(SoundKind::Wave), nullptr);
        // The reference is read again after stop(), so the player has to outlive the stop.
        multimedia::Tocador& player = *sound.player(SoundKind::Wave);
        EXPECT_EQ(player.fonte(), QUrl::fromLocalFile(wave));
        // A moving position shows real playback; qWaitFor keeps the event loop running meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return player.posicaoMs() > 0; }, 20000));
        EXPECT_EQ(player.erro(), QString());
        EXPECT_EQ(sound.player(SoundKind::Mp3), nullptr);
        EXPECT_FALSE(sound.midi().tocando());
        sound.stop();
        EXPECT_EQ(player.estado(), multimedia::EstadoTocador::Parado);
    }
    // MIDI plays on the process's synthesizer, not on a media player.
    QtSoundService sound;
    sound.play(writeMidi(dir), SoundKind::Midi);
    EXPECT_TRUE(sound.midi().tocando());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.midi().posicaoMs() > 0; }, 20000));
    EXPECT_EQ(sound.player(SoundKind::Wave), nullptr);
    sound.stop();
    EXPECT_FALSE(sound.midi().tocando());
}

TEST(RecordingSoundService, RecordsWhatItWasAsked)
{
    RecordingSoundService sound;
    sound.play("a.mp3", SoundKind::Mp3);
    sound.play("b.mid", SoundKind::Midi);
    sound.stop();
    // The order of the requests counts in this comparison, and the stop is counted apart from
    // them.
    const std::vector<RecordingSoundService::Played> expected = {{"a.mp3", SoundKind::Mp3}, {"b.mid", SoundKind::Midi}};
    EXPECT_EQ(sound.played(), expected);
    EXPECT_EQ(sound.stops(), 1);
}
