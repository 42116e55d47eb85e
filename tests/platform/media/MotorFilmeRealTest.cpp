// The film engine on Qt Multimedia (GStreamer): it plays local files only, and a file it
// cannot play is reported and left closed.
#include "platform/media/MotorFilme.h"
#include "support/ServidorHttp.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

} // namespace

TEST(MotorFilmeReal, StreamingPlaylistsFetchNothingAndAreReportedAsNotPlayable)
{
    if (semSaidaDeSom()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "no audio output: the suite starts a PulseAudio null sink (scripts/audio-sink.sh)";
        GTEST_SKIP() << "no audio output (start a PulseAudio null sink, see scripts/audio-sink.sh)";
    }
    ServidorHttp servidor;
    ASSERT_TRUE(servidor.ativo());
    ServidorHttp::Resposta segmento;
    segmento.corpo = QByteArray(188 * 64, '\0');
    segmento.cabecalhos = {{"Content-Type", "video/mp2t"}};
    servidor.responde("/seg0.ts", segmento);
    ServidorHttp::Resposta lista;
    lista.corpo = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + servidor.url("/seg0.ts").toUtf8() + "\n";
    servidor.responde("/lista.m3u8", lista);

    QTemporaryDir dir;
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
