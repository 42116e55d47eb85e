// The film engine on Qt Multimedia (GStreamer): it plays local files only, a file it
// cannot play is reported and left closed, and closing a playing film neither holds up
// the caller nor leaves anything behind.
#include "GeradorDemo.h"
#include "platform/media/MotorFilme.h"
#include "support/ServidorHttp.h"
#include "support/SaidaAudio.h"
#include "support/ThreadsFeitos.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>
#include <gtest/gtest.h>

#include <malloc.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

using namespace media;

namespace {

// A loaded machine may take long to start GStreamer's pipelines.
constexpr int kLimiteMs = 30000;

void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

bool semSaidaDeSom()
{
    return QMediaDevices::audioOutputs().isEmpty();
}

// Whether a sound stream of this process runs on the sound server (one not corked), as
// pactl lists them; no value when pactl is not there.
std::optional<bool> somDoProcessoTocando()
{
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pactl.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(pactl, {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0)
        return std::nullopt;
    const QByteArray meuPid = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + '"';
    for (const QByteArray& bloco : p.readAllStandardOutput().split('#')) {
        if (bloco.contains(meuPid) && bloco.contains("Corked: no"))
            return true;
    }
    return false;
}

int threadsDoProcesso()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// Films are played on a machine with a sound output; `arquivo` is where a test's film goes.
class MotorFilmeReal : public ::testing::Test {
protected:
    void SetUp() override { EXIGE_SAIDA_AUDIO(semSaidaDeSom()); }

    QTemporaryDir dir;
    const QString arquivo = dir.filePath("som.avi");
};

// Writes a film of 5 s with sound into `arquivo`: the test skips where ffmpeg is missing (and
// fails under CI).
#define EXIGE_FILME(arquivo)                                                                           \
    do {                                                                                               \
        if (!GeraFilme(arquivo, 5, true)) {                                                            \
            if (emCi())                                                                                \
                FAIL() << "ffmpeg could not write the film";                                          \
            GTEST_SKIP() << "ffmpeg is not installed";                                                 \
        }                                                                                              \
    } while (0)

TEST_F(MotorFilmeReal, StreamingPlaylistsFetchNothingAndAreReportedAsNotPlayable)
{
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    ServidorHttp::Resposta segmento;
    segmento.corpo = QByteArray(188 * 64, '\0');
    segmento.cabecalhos = {{"Content-Type", "video/mp2t"}};
    servidor.responde("/seg0.ts", segmento);
    ServidorHttp::Resposta lista;
    lista.corpo = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + servidor.url("/seg0.ts").toUtf8() + "\n";
    servidor.responde("/lista.m3u8", lista);

    struct Caso {
        const char* nome;
        QByteArray conteudo;
    };
    const Caso casos[] = {
        // An HLS playlist whose segment lies on the server.
        {"filme.m3u8", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n"
                       "#EXTINF:2.0,\n" + servidor.url("/seg0.ts").toUtf8() + "\n#EXT-X-ENDLIST\n"},
        // A master playlist naming a playlist on the server.
        {"mestre.m3u8", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=100000\n" + servidor.url("/lista.m3u8").toUtf8()
                            + "\n"},
        // A DASH manifest whose segments lie on the server.
        {"filme.mpd", "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
                      "mediaPresentationDuration=\"PT2S\" minBufferTime=\"PT1S\" "
                      "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\"><BaseURL>"
                          + servidor.url("/").toUtf8()
                          + "</BaseURL><Period><AdaptationSet mimeType=\"video/mp4\"><Representation id=\"1\" "
                            "bandwidth=\"100000\" codecs=\"avc1.42c01e\" width=\"64\" height=\"48\"><BaseURL>v.mp4"
                            "</BaseURL></Representation></AdaptationSet></Period></MPD>\n"},
        // Bytes that are no film at all.
        {"ruido.avi", QByteArray(4096, '\x5A')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath(QString::fromLatin1(c.nome));
        grava(arquivo, c.conteudo);
        std::unique_ptr<MotorFilme> motor = novoMotorFilmeQt(QStringLiteral("filme"));
        QSignalSpy falhou(motor.get(), &MotorFilme::falhou);
        ASSERT_TRUE(motor->abre(arquivo));
        motor->toca();
        ASSERT_TRUE(falhou.wait(kLimiteMs) || falhou.count() > 0);
        EXPECT_FALSE(motor->aberto());
        EXPECT_FALSE(motor->tocando());
        EXPECT_TRUE(motor->imagem().isNull());
    }
    EXPECT_EQ(servidor.pedidos(), 0);
}

// Leaving a screen closes its film while it plays: the close returns at once (the window
// goes on to the next screen without a pause), the film shows nothing more, and one
// control that shows film after film keeps no threads or memory of the films it closed.
TEST_F(MotorFilmeReal, ClosingAPlayingFilmReturnsAtOnceAndKeepsNothingOfIt)
{
    EXIGE_FILME(arquivo);
    std::unique_ptr<MotorFilme> motor = novoMotorFilmeQt(QStringLiteral("filme"));
    // Plays the film a little and closes it as a screen being left does.
    const auto tocaEFecha = [&] {
        QSignalSpy quadros(motor.get(), &MotorFilme::quadro);
        ASSERT_TRUE(motor->abre(arquivo));
        motor->toca();
        ASSERT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 5; }, kLimiteMs)) << "the film does not play";
        ASSERT_TRUE(motor->tocando());
        const std::optional<bool> comPactl = somDoProcessoTocando();
        if (comPactl) {
            ASSERT_TRUE(QTest::qWaitFor([] { return somDoProcessoTocando() == true; }, kLimiteMs))
                << "the film's sound does not reach the output";
        }

        QElapsedTimer relogio;
        relogio.start();
        motor->fecha();
        EXPECT_LT(relogio.elapsed(), 100) << "closing the film held the caller up";
        // Its sound stops with it: the player is silenced and emptied on its own thread at
        // once, which the sound server sees a moment later.
        if (comPactl) {
            EXPECT_TRUE(QTest::qWaitFor([] { return somDoProcessoTocando() == false; }, 2000))
                << "the film's sound plays on after the close";
        }
        EXPECT_FALSE(motor->aberto());
        EXPECT_FALSE(motor->tocando());
        EXPECT_EQ(motor->posicaoMs(), 0);
        EXPECT_EQ(motor->duracaoMs(), 0);
        EXPECT_TRUE(motor->imagem().isNull());
        quadros.clear();
        EXPECT_FALSE(quadros.wait(300)) << "a picture came after the close";
        EXPECT_TRUE(motor->imagem().isNull());
    };
    // The heap in use (allocated and not freed), in kilobytes.
    const auto heapEmUsoKb = [] {
        const struct mallinfo2 m = mallinfo2();
        return qint64((m.uordblks + m.hblkhd) / 1024);
    };
    // The first film starts what stays for every film (GStreamer, the sound server's
    // connection); once its player has been let go, what is left is the measure.
    {
        SCOPED_TRACE("first film");
        tocaEFecha();
    }
    const int threadsComFilme = threadsDoProcesso();
    ASSERT_TRUE(QTest::qWaitFor([&] { return threadsDoProcesso() < threadsComFilme; }, 10000))
        << "the closed film's pipeline is never let go";
    const int threadsBase = threadsDoProcesso();
    const qint64 heapBaseKb = heapEmUsoKb();

    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        tocaEFecha();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return threadsDoProcesso() <= threadsBase; }, 10000))
        << threadsDoProcesso() << " threads after ten more films, " << threadsBase << " after the first";
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // A film's player holds some 10 MB of heap: none of the ten may be left behind.
    EXPECT_LT(heapEmUsoKb() - heapBaseKb, 4 * 1024) << "heap in use after ten more films, in KB";
#endif

    // The engine opens and plays a film again after all those closes; a film opened over
    // a playing one takes its place at once, on the same sink.
    QSignalSpy quadros(motor.get(), &MotorFilme::quadro);
    QVideoSink* sink = qobject_cast<QVideoSink*>(sinkDoMotor(*motor));
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        quadros.clear();
        QElapsedTimer reabre;
        reabre.start();
        ASSERT_TRUE(motor->abre(arquivo));
        EXPECT_LT(reabre.elapsed(), 100) << "opening a film over a playing one held the caller up";
        motor->toca();
        EXPECT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 5; }, kLimiteMs));
        EXPECT_EQ(sinkDoMotor(*motor), sink);
    }
    QElapsedTimer relogio;
    relogio.start();
    motor.reset();
    EXPECT_LT(relogio.elapsed(), 100) << "dropping a playing engine held the caller up";
}

// Once the first film has started what stays for every film (GStreamer, the sound server's
// connection), opening, playing and closing films makes no thread on the caller's thread:
// each player's own thread is started by the player's worker. Making a thread waits for the
// dynamic loader's lock, which a film's thread holds for seconds while it loads its
// plug-ins, and the window stood still that long entering a film's screen.
TEST_F(MotorFilmeReal, FilmsMakeNoThreadOnTheCallersThread)
{
    PULA_SEM_CONTAGEM_THREADS();
    EXIGE_FILME(arquivo);
    std::unique_ptr<MotorFilme> motor = novoMotorFilmeQt(QStringLiteral("filme"));
    const auto toca = [&] {
        QSignalSpy quadros(motor.get(), &MotorFilme::quadro);
        ASSERT_TRUE(motor->abre(arquivo));
        motor->toca();
        ASSERT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 3; }, kLimiteMs)) << "the film does not play";
    };
    toca();
    motor->fecha();

    ThreadsFeitos threads;
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        toca();
        motor->fecha();
    }
    toca();
    motor.reset();
    EXPECT_EQ(threads.feitos(), 0);
}

// A closed film's player is emptied (its pipeline taken to NULL, which now and then waits
// seconds) and deleted without the caller's thread: while that thread stands still, handling
// no events at all, the player goes, and the sink of its pictures after it. The film opened
// right after each close, while the closed one is being let go, plays.
TEST_F(MotorFilmeReal, AClosedFilmsPlayerIsLetGoWithoutTheCallersThreadAndTheNextFilmPlays)
{
    EXIGE_FILME(arquivo);
    std::unique_ptr<MotorFilme> motor = novoMotorFilmeQt(QStringLiteral("filme"));
    QSignalSpy quadros(motor.get(), &MotorFilme::quadro);
    ASSERT_TRUE(motor->abre(arquivo));
    motor->toca();
    ASSERT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 3; }, kLimiteMs)) << "the first film does not play";

    for (int vez = 0; vez < 4; ++vez) {
        SCOPED_TRACE(vez);
        // The sink goes last, on the pictures' thread, once its player has been emptied and
        // deleted: its end marks the player's.
        QObject* sink = sinkDoMotor(*motor);
        ASSERT_NE(sink, nullptr);
        const auto solto = std::make_shared<std::atomic<bool>>(false);
        QObject::connect(sink, &QObject::destroyed, [solto] { *solto = true; });

        motor->fecha();
        quadros.clear();
        ASSERT_TRUE(motor->abre(arquivo));
        motor->toca();
        EXPECT_NE(sinkDoMotor(*motor), sink);

        // This thread stands still.
        QElapsedTimer relogio;
        relogio.start();
        while (!*solto && relogio.elapsed() < kLimiteMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(*solto) << "the closed film's player waits for the caller's thread";

        EXPECT_TRUE(QTest::qWaitFor([&] { return quadros.count() >= 3; }, kLimiteMs))
            << "the film opened after a close does not play";
        EXPECT_TRUE(motor->tocando());
        EXPECT_GT(motor->posicaoMs(), 0);
    }
}
