// MIDI sounds on the process's FluidSynth synthesizer: the file checker against damaged
// files, and real plays on the machine's audio output (in the suite, a PulseAudio null
// sink) through the window's players and the sound service.
#include "GeradorDemo.h"
#include "platform/media/Reprodutor.h"
#include "platform/media/SaidaMidi.h"
#include "platform/media/SoundService.h"
#include "support/MensagensGravadas.h"
#include "support/SaidaAudio.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace media;

namespace {

constexpr int kLimiteMs = 30000;

QString grava(const QTemporaryDir& dir, const QString& nome, const QByteArray& conteudo)
{
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

// A standard MIDI file of one track holding `eventos` (a header of 480 ticks a quarter).
QByteArray smf(const QByteArray& eventos, quint16 divisao = 480)
{
    QByteArray midi = QByteArray::fromHex("4d54686400000006" "0000" "0001");
    midi += char(divisao >> 8);
    midi += char(divisao & 0xFF);
    midi += "MTrk";
    const quint32 n = qToBigEndian<quint32>(eventos.size());
    midi += QByteArray(reinterpret_cast<const char*>(&n), 4);
    return midi + eventos;
}

// The MIDI data inside a RIFF "RMID" file, after a chunk the reader skips.
QByteArray rmid(const QByteArray& dados)
{
    const auto le32 = [](quint32 v) {
        v = qToLittleEndian(v);
        return QByteArray(reinterpret_cast<const char*>(&v), 4);
    };
    const QByteArray info = "INFO" + le32(3) + "abc" + QByteArray(1, '\0');
    QByteArray corpo = "RMID" + info + "data" + le32(dados.size()) + dados;
    return "RIFF" + le32(corpo.size()) + corpo;
}

bool semSaidaDeAudio()
{
    return QMediaDevices::audioOutputs().isEmpty();
}

#define PRECISA_DE_AUDIO()                                                                                 \
    do {                                                                                                   \
        EXIGE_SAIDA_AUDIO(semSaidaDeAudio());                                                              \
        if (MotorMidi::fonteSonora().isEmpty())                                                            \
            GTEST_SKIP() << "no General MIDI sound font (fluid-soundfont-gm)";                             \
    } while (0)

} // namespace

TEST(AnalisaMidi, ReadsTheLengthOfGoodFilesByTheirTempoMap)
{
    const QByteArray demo = EscreveMidi({60, 64, 67}, 300);   // 3 notes of 288 ticks at 120 bpm
    QByteArray rapido = demo;
    rapido.replace(QByteArray("\xFF\x51\x03\x07\xA1\x20", 6), QByteArray("\xFF\x51\x03\x03\xD0\x90", 6));   // 240 bpm
    // Two tempos: 480 ticks at 120 bpm (500 ms), then 480 at 60 bpm (1000 ms); running
    // status carries the second note-on.
    const QByteArray doisTempos = smf(QByteArray::fromHex("00ff510307a120"
                                                          "00903c64" "83603e64"
                                                          "00ff51030f4240"
                                                          "8360803c00" "00ff2f00"));
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        int64_t duracaoMs;
    };
    const Caso casos[] = {
        {"demo writer", demo, 900},
        {"faster tempo", rapido, 450},
        {"tempo change and running status", doisTempos, 1500},
        {"RIFF RMID", rmid(demo), 900},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto midi = analisaMidi(c.conteudo);
        ASSERT_TRUE(midi.has_value());
        EXPECT_EQ(midi->duracaoMs, c.duracaoMs);
        EXPECT_TRUE(midi->smf.startsWith("MThd"));
    }
}

TEST(AnalisaMidi, RefusesDamagedFiles)
{
    const QByteArray bom = EscreveMidi({60, 64}, 200);
    QByteArray lixo = "MThd";
    std::mt19937 aleatorio(7);
    for (int i = 0; i < 200; ++i)
        lixo += char(aleatorio());
    QByteArray smpte = bom;
    smpte[12] = char(0xE7);   // -25 frames a second
    struct Caso {
        const char* nome;
        QByteArray conteudo;
    };
    const Caso casos[] = {
        {"empty", {}},
        {"garbage after MThd", lixo},
        {"a wave file", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16)},
        {"no track", QByteArray::fromHex("4d546864000000060000000001e0")},
        {"track length past the end", bom.left(bom.size() - 1)},
        {"longer header than the reader takes", QByteArray::fromHex("4d5468640000000800000001 01e0 0000") + bom.mid(14)},
        {"SMPTE time base", smpte},
        {"zero time base", smf(QByteArray::fromHex("00ff2f00"), 0)},
        {"no end of track", smf(QByteArray::fromHex("00903c64"))},
        {"running status with no status", smf(QByteArray::fromHex("003c64" "00ff2f00"))},
        {"delta time of five bytes", smf(QByteArray::fromHex("8080808000" "00ff2f00"))},
        {"tempo of two bytes", smf(QByteArray::fromHex("00ff5102a120" "00ff2f00"))},
        {"system message in a track", smf(QByteArray::fromHex("00f2" "00ff2f00"))},
        {"meta event longer than its track", smf(QByteArray::fromHex("00ff017f41"))},
        {"RMID without data", rmid({}).left(24)},
        {"RMID data past the end", rmid(bom).left(40)},
    };
    for (const Caso& c : casos)
        EXPECT_FALSE(analisaMidi(c.conteudo).has_value()) << c.nome;

    // Every truncation of a good file is refused; random damage never crashes the reader.
    for (int n = 0; n < bom.size(); ++n)
        EXPECT_FALSE(analisaMidi(bom.left(n)).has_value()) << "cut at " << n;
    for (int i = 0; i < 2000; ++i) {
        QByteArray danificado = bom;
        for (int k = 0; k < 3; ++k)
            danificado[int(aleatorio() % danificado.size())] = char(aleatorio());
        (void)analisaMidi(danificado);
    }
}

TEST(AnalisaMidi, TellsMidiFilesByTheirContent)
{
    QTemporaryDir dir;
    const QByteArray midi = EscreveMidi({60}, 100);
    EXPECT_TRUE(ehArquivoMidi(grava(dir, "musica.wav", midi)));
    EXPECT_TRUE(ehArquivoMidi(grava(dir, "musica.rmi", rmid(midi))));
    EXPECT_FALSE(ehArquivoMidi(grava(dir, "tom.mid", SintetizaTom(440.0, 440.0, 50))));
    EXPECT_FALSE(ehArquivoMidi(dir.filePath("falta.mid")));
}

// One synthesizer for the process: opening a MIDI file does not make it; the first play
// loads the sound font, and the sounds after it, on other outputs, do not load it again.
// Each sound is heard and ends with its end reported.
TEST(SaidaMidiReal, PlaysToTheEndAndLoadsTheSoundFontOnce)
{
    PRECISA_DE_AUDIO();
    QTemporaryDir dir;
    const QString mid = grava(dir, "notas.mid", EscreveMidi({60, 64, 67}, 300));   // 0.9 s
    const QString disfarcado = grava(dir, "notas.wav", EscreveMidi({72, 76}, 300));   // MIDI by content

    const bool existia = MotorMidi::existe();
    SaidaMidi saida;
    ASSERT_TRUE(saida.abre(mid));
    EXPECT_EQ(MotorMidi::existe(), existia) << "opening a sound does not make the synthesizer";
    EXPECT_EQ(saida.duracaoMs(), 900);

    for (int vez = 1; vez <= 2; ++vez) {   // the second play starts again from the start
        SCOPED_TRACE(vez);
        QSignalSpy fim(&saida, &Saida::terminou);
        QElapsedTimer relogio;
        relogio.start();
        saida.toca();
        EXPECT_TRUE(saida.tocando());
        ASSERT_TRUE(fim.wait(kLimiteMs)) << "no end reported";
        EXPECT_GE(relogio.elapsed(), 900 * 3 / 4);
        EXPECT_FALSE(saida.tocando());
        EXPECT_EQ(saida.posicaoMs(), 900);
        EXPECT_GT(MotorMidi::instancia()->pico(), 1000) << "the notes were heard";
    }
    EXPECT_EQ(MotorMidi::carregamentosFonte(), 1);

    // The window's players: the MCI sequencer and the MP3 player choose the synthesizer by
    // the file's content.
    MciPlayer mci(QStringLiteral("Tegomm1"), novaSaidaQt);
    QSignalSpy feito(&mci, &MciPlayer::Done);
    mci.DeviceType = QStringLiteral("sequencer");
    mci.setCommand(QStringLiteral("open ") + mid);
    ASSERT_EQ(mci.Error(), 0);
    EXPECT_EQ(mci.Length(), 900);
    mci.setCommand(QStringLiteral("play"));
    ASSERT_TRUE(feito.wait(kLimiteMs));
    EXPECT_EQ(mci.Mode(), MciPlayer::kModoParado);

    Mp3Player mp3(QStringLiteral("Mp3Play1"), novaSaidaQt);
    QSignalSpy acabou(&mp3, &Mp3Player::PlayEnd);
    ASSERT_EQ(mp3.Open(disfarcado, QString()), 0);
    mp3.Play();
    EXPECT_EQ(mp3.GetStatus(), 2);
    ASSERT_TRUE(acabou.wait(kLimiteMs));
    EXPECT_EQ(mp3.GetStatus(), 0);
    EXPECT_GT(MotorMidi::instancia()->pico(), 1000);

    // The sound service's MIDI kind plays on the same synthesizer.
    QtSoundService som;
    QSignalSpy fimSom(&som.midi(), &Saida::terminou);
    som.play(mid, SoundKind::Midi);
    EXPECT_TRUE(som.midi().tocando());
    ASSERT_TRUE(fimSom.wait(kLimiteMs));
    EXPECT_EQ(MotorMidi::carregamentosFonte(), 1);
}

// A damaged MIDI file is refused by every player, as a missing file is, and nothing plays.
TEST(SaidaMidiReal, DamagedFilesAreRefused)
{
    PRECISA_DE_AUDIO();
    QTemporaryDir dir;
    const QByteArray bom = EscreveMidi({60, 64}, 200);
    QByteArray lixo = "MThd";
    for (int i = 0; i < 64; ++i)
        lixo += char(0xA5 ^ (i * 37));
    for (const QByteArray& conteudo : {bom.left(bom.size() / 2), lixo}) {
        const QString arquivo = grava(dir, "estragado.mid", conteudo);
        SaidaMidi saida;
        EXPECT_FALSE(saida.abre(arquivo));
        saida.toca();
        EXPECT_FALSE(saida.tocando());
        EXPECT_EQ(saida.duracaoMs(), 0);

        Mp3Player mp3(QStringLiteral("Mp3Play1"), novaSaidaQt);
        EXPECT_EQ(mp3.Open(arquivo, QString()), -1);
        MciPlayer mci(QStringLiteral("Tegomm1"), novaSaidaQt);
        mci.DeviceType = QStringLiteral("sequencer");
        mci.setCommand(QStringLiteral("open ") + arquivo);
        EXPECT_EQ(mci.Error(), MciPlayer::kErroArquivo);
        QtSoundService som;
        som.play(arquivo, SoundKind::Midi);
        EXPECT_FALSE(som.midi().tocando());
    }
}

// Stopping, closing or dropping a playing output returns at once and reports no end; a
// new sound replaces the one playing, whose output learns it stopped; after all that a
// sound still plays to its end.
TEST(SaidaMidiReal, StopCloseAndReplaceReturnPromptly)
{
    PRECISA_DE_AUDIO();
    QTemporaryDir dir;
    const QString longo = grava(dir, "longo.mid", EscreveMidi({60, 62, 64, 65, 67, 69, 71, 72}, 1000));   // 8 s
    const QString curto = grava(dir, "curto.mid", EscreveMidi({72}, 300));

    const auto tocaAteOuvir = [&](SaidaMidi& s) {
        s.toca();
        return QTest::qWaitFor([&] { return s.posicaoMs() > 100; }, kLimiteMs);
    };
    struct Caso {
        const char* nome;
        std::function<void(SaidaMidi&)> corta;
        int64_t duracaoDepois;
    };
    const Caso casos[] = {
        {"stop", [](SaidaMidi& s) { s.para(); }, 8000},
        {"close", [](SaidaMidi& s) { s.fecha(); }, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SaidaMidi saida;
        QSignalSpy fim(&saida, &Saida::terminou);
        ASSERT_TRUE(saida.abre(longo));
        ASSERT_TRUE(tocaAteOuvir(saida));
        QElapsedTimer relogio;
        relogio.start();
        c.corta(saida);
        EXPECT_LT(relogio.elapsed(), 50);
        EXPECT_FALSE(saida.tocando());
        EXPECT_EQ(saida.posicaoMs(), 0);
        EXPECT_EQ(saida.duracaoMs(), c.duracaoDepois);
        EXPECT_EQ(fim.count(), 0);
    }

    // Replaced: the first output learns it no longer plays, without an end.
    SaidaMidi primeira;
    SaidaMidi segunda;
    QSignalSpy fimPrimeira(&primeira, &Saida::terminou);
    QSignalSpy fimSegunda(&segunda, &Saida::terminou);
    ASSERT_TRUE(primeira.abre(longo));
    ASSERT_TRUE(segunda.abre(curto));
    ASSERT_TRUE(tocaAteOuvir(primeira));
    segunda.toca();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !primeira.tocando(); }, kLimiteMs));
    ASSERT_TRUE(fimSegunda.wait(kLimiteMs));
    EXPECT_EQ(fimPrimeira.count(), 0);

    // Dropped while playing: its sound stops, and the next one plays to its end.
    {
        auto solta = std::make_unique<SaidaMidi>();
        ASSERT_TRUE(solta->abre(longo));
        ASSERT_TRUE(tocaAteOuvir(*solta));
        QElapsedTimer relogio;
        relogio.start();
        solta.reset();
        EXPECT_LT(relogio.elapsed(), 50);
    }
    QSignalSpy fimDeNovo(&segunda, &Saida::terminou);
    segunda.toca();
    ASSERT_TRUE(fimDeNovo.wait(kLimiteMs));
    EXPECT_EQ(fimPrimeira.count(), 0);
}

// Without a sound font MIDI sounds are skipped as missing files are, with one warning.
TEST(SaidaMidiReal, WithoutASoundFontMidiIsSkippedWithOneWarning)
{
    QTemporaryDir dir;
    const QString mid = grava(dir, "notas.mid", EscreveMidi({60}, 200));
    MotorMidi::defineCandidatas({dir.filePath("nenhuma.sf2")});
    {
        MensagensGravadas<QtWarningMsg> avisos;
        SaidaMidi saida;
        EXPECT_FALSE(saida.abre(mid));
        Mp3Player mp3(QStringLiteral("Mp3Play1"), novaSaidaQt);
        EXPECT_EQ(mp3.Open(mid, QString()), -1);
        QtSoundService som;
        som.play(mid, SoundKind::Midi);
        EXPECT_FALSE(som.midi().tocando());
        EXPECT_EQ(avisos.linhas.filter(QStringLiteral("sound font")).size(), 1) << avisos.linhas.join('\n').toStdString();
    }
    MotorMidi::defineCandidatas({});
}
