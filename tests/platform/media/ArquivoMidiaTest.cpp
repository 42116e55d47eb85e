// A lesson's sound or film whose file holds nothing to play (a sparse file, an empty one, a
// folder, a named pipe, a link to one) is refused before a player sees it, at once and said
// once on the console; one whose header lies over bytes that are no stream fails once, at
// once, never loaded again; an honest file of the same kind plays.
#include "GeradorDemo.h"
#include "platform/media/ArquivoMidia.h"
#include "platform/media/MotorFilme.h"
#include "platform/media/Reprodutor.h"
#include "platform/media/SoundService.h"
#include "platform/paths/SafeRead.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/MensagensGravadas.h"
#include "support/SaidaAudio.h"

#include <QAudioDevice>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

using namespace media;

namespace {

// A loaded machine may take long to start GStreamer's pipelines.
constexpr int kLimiteMs = 30000;

bool grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

QByteArray ruido(int bytes)
{
    QByteArray dados(bytes, Qt::Uninitialized);
    QRandomGenerator gerador(7);
    for (char& c : dados)
        c = char(gerador.bounded(256));
    return dados;
}

QString juntas(const QStringList& linhas)
{
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

// What is written on the disk against the size: holes are refused only where they are most
// of a large file, so that a file of a compressing file system, or a small one, passes.
TEST(ArquivoMidia, AFileOfHolesOrOfNothingIsToldFromAStream)
{
    constexpr qint64 MB = 1 << 20;
    struct Caso {
        const char* nome;
        qint64 bytes;
        qint64 gravados;
        QString motivo;  // "": it may be read
    };
    const Caso casos[] = {
        {"a 1.2 GB film written whole", 1200 * MB, 1200 * MB + 4096, {}},
        {"a 3-minute WAV on a compressing file system", 31 * MB, 12 * MB, {}},
        {"a small file with a hole", 512 * 1024, 0, {}},
        {"16 GiB made by truncate", 16384 * MB, 0,
         QStringLiteral("O arquivo f.avi tem 16384 MB, mas só 0 MB estão gravados no disco: o resto são buracos, sem dados.")},
        {"a header over 2 GiB of holes", 2048 * MB, 8192,
         QStringLiteral("O arquivo f.avi tem 2048 MB, mas só 0 MB estão gravados no disco: o resto são buracos, sem dados.")},
        {"an empty file", 0, 0, QStringLiteral("O arquivo f.avi está vazio.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(paths::whyHollowFile(QStringLiteral("f.avi"), c.bytes, c.gravados), c.motivo);
    }
}

// Every road a sound or a film of a lesson takes to its player: each refuses the file at
// once, says it once on the console naming it (with its size where that is the reason), and
// takes an honest file.
TEST(ArquivoMidia, AFileWithNothingToPlayIsRefusedAtOnceOnEveryRoad)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Arquivo {
        QString caminho;
        QString motivo;  // the end of the line said; "" for the honest file
    };
    // The set of files in a folder of its own for each road: a line is said once in the run.
    const auto fazArquivos = [&](const QString& nome) -> std::vector<Arquivo> {
        const QString pasta = dir.filePath(nome);
        QDir().mkpath(pasta);
        const QString esparso = pasta + QStringLiteral("/esparso.avi");
        QFile f(esparso);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(16LL << 30))
            return {};
        f.close();
        const QString vazio = pasta + QStringLiteral("/vazio.wav");
        const QString subpasta = pasta + QStringLiteral("/pasta.mp3");
        const QString fifo = pasta + QStringLiteral("/fifo.ogg");
        const QString atalho = pasta + QStringLiteral("/atalho.wav");
        const QString honesto = pasta + QStringLiteral("/tom.wav");
        if (!grava(vazio, {}) || !QDir().mkpath(subpasta) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0
            || !QFile::link(fifo, atalho) || !grava(honesto, SintetizaTom(440.0, 660.0, 30000)))  // 1.3 MB written
            return {};
        // A film's header over 32 MB of zeros, written on the disk (no holes), and 20 MB of
        // compressed data, which pass.
        const QString zeros = pasta + QStringLiteral("/zeros.avi");
        QFile z(zeros);
        if (!z.open(QIODevice::WriteOnly) || z.write(QByteArray("RIFF\xf0\xff\xff\xff" "AVI LIST", 16)) != 16)
            return {};
        z.flush();
        if (::posix_fallocate(z.handle(), 16, 32 << 20) != 0 && z.write(QByteArray(32 << 20, '\0')) != (32 << 20))
            return {};
        z.close();
        const QString dados = pasta + QStringLiteral("/dados.mp3");
        if (!grava(dados, ruido(1 << 20).repeated(20)))
            return {};
        const QString noFifo = QStringLiteral("não é um arquivo comum: é um canal de comunicação (FIFO).");
        return {
            {esparso, QStringLiteral("tem 16384 MB, mas só 0 MB estão gravados no disco: o resto são buracos, sem dados.")},
            {vazio, QStringLiteral("está vazio.")},
            {subpasta, QStringLiteral("não é um arquivo comum: é uma pasta.")},
            {fifo, noFifo},
            {atalho, noFifo},
            {zeros, QStringLiteral("tem 33 MB, mas depois do seu começo só há zeros, sem som nem imagem.")},
            {honesto, {}},
            {dados, {}},
        };
    };
    struct Via {
        const char* nome;
        QString prefixo;
        std::function<bool(const QString&)> abre;
    };
    const auto mci = [](const char* dispositivo) {
        return [dispositivo](const QString& a) {
            MciPlayer x(QStringLiteral("Tegomm1"), novaSaidaQt);
            x.DeviceType = QString::fromLatin1(dispositivo);
            x.FileName = a;
            x.setCommand(QStringLiteral("open"));
            return x.Error() == 0;
        };
    };
    const QString som = QStringLiteral("Som da aula não tocado: ");
    const Via vias[] = {
        {"film", QStringLiteral("Filme da aula não mostrado: "),
         [](const QString& a) { return novoMotorFilmeQt(QStringLiteral("filme"))->abre(a); }},
        {"MP3 player", som, [](const QString& a) { return Mp3Player(QStringLiteral("Mp3Play1"), novaSaidaQt).Open(a, {}) == 0; }},
        {"MCI wave", som, mci("waveaudio")},
        {"MCI PC speaker", som, mci("PCSpeaker")},
    };
    MensagensGravadas<QtWarningMsg> avisos;
    for (const Via& v : vias) {
        // Each road's files as on a screen of their own: a screen names a few files of a kind.
        vb::novaTelaDasFalhas(QString::fromLatin1(v.nome));
        const std::vector<Arquivo> arquivos = fazArquivos(QString::fromLatin1(v.nome));
        ASSERT_FALSE(arquivos.empty()) << "the files could not be made";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(arquivos[0].caminho).constData(), &st), 0);
        if (qint64(st.st_blocks) * 512 >= (16LL << 30) / 8)
            GTEST_SKIP() << "this file system writes the blocks of a file made by resize";
        for (const Arquivo& a : arquivos) {
            SCOPED_TRACE(std::string(v.nome) + " " + a.caminho.toStdString());
            avisos.linhas.clear();
            QElapsedTimer relogio;
            relogio.start();
            EXPECT_EQ(v.abre(a.caminho), a.motivo.isEmpty());
            EXPECT_LT(relogio.elapsed(), 1000);
            // The lines of the lesson's files: the sound system's own complaints (no server
            // reached on a busy machine) are not the player's.
            const auto daAula = [&] {
                QStringList r;
                for (const QString& l : std::as_const(avisos.linhas))
                    if (l.startsWith(v.prefixo) || l.contains(a.caminho))
                        r << l;
                return r;
            };
            if (a.motivo.isEmpty()) {
                EXPECT_TRUE(daAula().isEmpty()) << juntas(avisos.linhas).toStdString();
                continue;
            }
            // The road's kind, the file and why; said once however often the screen shows it.
            const QStringList linhas = daAula();
            ASSERT_EQ(linhas.size(), 1) << juntas(avisos.linhas).toStdString();
            EXPECT_TRUE(linhas[0].startsWith(v.prefixo)) << linhas[0].toStdString();
            EXPECT_TRUE(linhas[0].contains(a.caminho)) << linhas[0].toStdString();
            EXPECT_TRUE(linhas[0].endsWith(a.motivo)) << linhas[0].toStdString();
            EXPECT_FALSE(v.abre(a.caminho));
            EXPECT_EQ(daAula().size(), 1) << juntas(avisos.linhas).toStdString();
        }
    }
    // The message box's sound: the same refusal, the same line.
    vb::novaTelaDasFalhas(QStringLiteral("caixa"));
    const std::vector<Arquivo> arquivos = fazArquivos(QStringLiteral("caixa"));
    ASSERT_FALSE(arquivos.empty());
    QtSoundService servico;
    avisos.linhas.clear();
    servico.play(arquivos[0].caminho, SoundKind::Wave);
    servico.play(arquivos[3].caminho, SoundKind::Mp3);
    EXPECT_EQ(servico.player(SoundKind::Wave), nullptr);
    EXPECT_EQ(servico.player(SoundKind::Mp3), nullptr);
    const QStringList linhas = avisos.linhas.filter(QStringLiteral("Som da aula não tocado: "));
    ASSERT_EQ(linhas.size(), 2) << juntas(avisos.linhas).toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Som da aula não tocado: O arquivo ") + arquivos[0].caminho))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(arquivos[3].motivo)) << linhas[1].toStdString();
}

// A header over bytes that hold no stream: the pipeline fails for the file, not for the
// machine, so it is reported once at once and never loaded again; a sound ends there, so
// what waits for its end goes on.
TEST(ArquivoMidia, ALyingHeaderFailsOnceAtOnceAndIsNeverLoadedAgain)
{
    EXIGE_SAIDA_AUDIO(QMediaDevices::audioOutputs().isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray dados = ruido(4 << 20);
    // A RIFF AVI header whose movie list holds noise.
    QByteArray avi = "RIFF\xf0\xff\xff\xff" "AVI LIST";
    avi += QByteArray("\x04\x00\x00\x00hdrl", 8);
    avi += QByteArray("LIST\x00\xff\xff\xffmovi", 12);
    const QString filme = dir.filePath(QStringLiteral("filme.avi"));
    ASSERT_TRUE(grava(filme, avi + dados));
    // An MPEG audio frame header followed by noise.
    const QString som = dir.filePath(QStringLiteral("som.mp3"));
    ASSERT_TRUE(grava(som, QByteArray("\xff\xfb\x90\x64", 4) + dados));

    MensagensGravadas<QtWarningMsg> avisos;
    {
        std::unique_ptr<MotorFilme> motor = novoMotorFilmeQt(QStringLiteral("filme"));
        QSignalSpy falhou(motor.get(), &MotorFilme::falhou);
        ASSERT_TRUE(motor->abre(filme));
        motor->toca();
        ASSERT_TRUE(falhou.wait(kLimiteMs) || falhou.count() > 0);
        EXPECT_FALSE(motor->aberto());
        QTest::qWait(300);
        EXPECT_EQ(falhou.count(), 1);
    }
    {
        Mp3Player x(QStringLiteral("Mp3Play1"), novaSaidaQt);
        QSignalSpy fim(&x, &Mp3Player::PlayEnd);
        ASSERT_EQ(x.Open(som, {}), 0);
        x.Play();
        ASSERT_TRUE(fim.wait(kLimiteMs) || fim.count() > 0) << "the sound never ends";
        EXPECT_EQ(x.GetStatus(), 0);
        // Played again (the screen shown again), it ends again.
        x.Play();
        ASSERT_TRUE(fim.wait(kLimiteMs) || fim.count() > 1) << "the sound played again never ends";
        EXPECT_EQ(fim.count(), 2);
    }
    const QString linhas = juntas(avisos.linhas);
    EXPECT_FALSE(linhas.contains(QStringLiteral("outra vez")) || linhas.contains(QStringLiteral("de novo")))
        << linhas.toStdString();
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("Filme da aula não mostrado: ")).filter(filme).size(), 1)
        << linhas.toStdString();
    EXPECT_EQ(avisos.linhas.filter(QStringLiteral("Som da aula não tocado: ")).filter(som).size(), 1)
        << linhas.toStdString();
}
