// The animated GIF control plays a lesson's movie when its frames are within bounds, each held
// at the control's size: a small file whose header declares a huge picture it does not hold
// is refused before any frame is decoded, one too large to play shows still, and both are
// named on the console.
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/vb/FalhasDaAula.h"
#include "platform/paths/ArquivoAusente.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// `quadros` frames of a GIF of `largura` × `altura`, black and white in turn (the white ones
// with a colour table of their own).
QByteArray animacao(quint32 largura, quint32 altura, int quadros = 2)
{
    QByteArray gif = geradorfiguras::gifDeUmaCor(largura, altura);
    // The first frame's image block, between the screen's descriptor (6 + 7 bytes) with its
    // two colours (6) and the trailer.
    const qsizetype inicio = 19;
    const QByteArray preto = gif.mid(inicio, gif.size() - 1 - inicio);
    QByteArray branco = preto;
    branco[9] = char(0x80);
    branco.insert(10, QByteArray("\xff\xff\xff\0\0\0", 6));
    QByteArray resto;
    for (int i = 1; i < quadros; ++i)
        resto += i % 2 ? branco : preto;
    gif.insert(gif.size() - 1, resto);
    return gif;
}

} // namespace

TEST(AnimatedGif, AScreenRecordingPlaysAtTheControlsSizeAndAMovieTooLargeToPlayShowsStillAndSaysWhy)
{
    QTemporaryDir pasta;
    controls::CacheFiguras::instancia().esvazia();
    paths::esqueceArquivosDitos();
    // Screen recordings of a phone and of a laptop play, each frame held at the control's
    // size; a screen past what an animation may have, or frames that together pass what a
    // round may decode, show the first frame still, at the control's size, with a line on
    // the console; a file without the data it declares shows nothing.
    const struct {
        const char* nome;
        QByteArray bytes;
        bool toca;
        bool mostra;
    } casos[] = {
        {"pequena.gif", animacao(120, 80), true, true},
        {"tela.gif", animacao(1920, 1080), true, true},
        {"gravacao.gif", animacao(1940, 1100, 8), true, true},
        {"telefone.gif", animacao(1080, 2400, 40), true, true},
        {"portatil.gif", animacao(2560, 1600, 4), true, true},
        {"grande.gif", animacao(2100, 2100), false, true},
        {"milquadros.gif", animacao(1920, 1080, 300), false, true},
        {"mente.gif", geradorfiguras::gifDeUmCodigo(5000, 5000), false, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.bytes));
        const MensagensGravadas<QtWarningMsg> avisos;
        controls::AnimatedGif gif;
        gif.resize(100, 100);
        gif.setAnimatedGif(arquivo);
        EXPECT_EQ(gif.quadros() > 0, caso.mostra);
        ASSERT_EQ(!gif.quadroAtual().isNull(), caso.mostra);
        if (caso.mostra) {
            EXPECT_EQ(gif.quadroAtual().size(), QSize(100, 100));
            EXPECT_EQ(gif.quadroAtual().pixelColor(50, 50), QColor(Qt::black));
        }
        gif.Play();
        EXPECT_EQ(gif.tocando(), caso.toca);
        if (caso.toca) {
            // Its second frame comes, at the control's size.
            EXPECT_TRUE(QTest::qWaitFor([&] { return gif.quadroAtual().pixelColor(50, 50) == QColor(Qt::white); },
                                        5000));
            EXPECT_EQ(gif.quadroAtual().size(), QSize(100, 100));
        }
        const QStringList parada = avisos.linhas.filter(
            QStringLiteral("Animação da aula mostrada parada no seu primeiro quadro: %1 (").arg(arquivo));
        EXPECT_EQ(parada.size(), caso.mostra && !caso.toca ? 1 : 0) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
    paths::esqueceArquivosDitos();
    controls::CacheFiguras::instancia().esvazia();
}

// A large file named as an animated GIF (a sparse file of 2 GiB, with or without a GIF's
// header) is refused at once, before a reader goes through it, and named on the console.
TEST(AnimatedGif, ALargeFileNamedAsAMovieIsRefusedBeforeAnyReaderGoesThroughIt)
{
    QTemporaryDir pasta;
    const struct {
        const char* nome;
        QByteArray inicio;
    } casos[] = {
        {"zeros.gif", {}},
        {"cabecalho.gif", geradorfiguras::gifDeUmaCor(100, 100).chopped(1)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.inicio));
        ASSERT_TRUE(QFile::resize(arquivo, 2LL << 30));
        const MensagensGravadas<QtWarningMsg> avisos;
        const Medida medida;
        controls::AnimatedGif gif;
        gif.resize(100, 100);
        gif.setAnimatedGif(arquivo);
        gif.Play();
        EXPECT_LT(medida.cpuFioMs(), 300);
        EXPECT_FALSE(gif.tocando());
        EXPECT_TRUE(gif.quadroAtual().isNull());
        EXPECT_EQ(avisos.linhas
                      .filter(QStringLiteral("Figura da aula não mostrada: %1 (o arquivo tem 2048 MB, mais do que uma "
                                             "figura pode ter)")
                                  .arg(arquivo))
                      .size(),
                  1)
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
}

// The stills of a screen's animated boxes are read with the screen's other pictures, at the
// size each box is placed at: a screen of phone photos saved as PNG shows every one, decoded
// off the window's thread; a screen of huge pictures reads no more than one screen's pictures
// may, shows the sign in the boxes left out and names each on the console.
TEST(AnimatedGif, TheStillsOfAScreenAreReadTogetherOffTheWindowsThreadWithinItsBound)
{
    QTemporaryDir pasta;
    const QString foto = pasta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(foto, geradorfiguras::pngDeFoto(4000, 3000)));
    const QString enorme = pasta.filePath(QStringLiteral("enorme.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(enorme, geradorfiguras::pngDeUmaCor(5600, 5600, true)));
    controls::CacheFiguras& cache = controls::CacheFiguras::instancia();
    const struct {
        const char* tela;
        const QString& modelo;
        int quantas;
        int mostradas;
    } telas[] = {
        {"eight phone photos", foto, 8, 8},
        {"thirty huge pictures", enorme, 30, int(cache.limites().lidosPorTela / (5600LL * 5600))},
    };
    QImage sinal(8, 8, QImage::Format_RGB32);
    sinal.fill(Qt::red);
    for (const auto& tela : telas) {
        SCOPED_TRACE(tela.tela);
        cache.esvazia();
        vb::novaTelaDasFalhas(QStringLiteral("anterior"));
        QWidget janela;
        std::vector<controls::AnimatedGif*> caixas;
        const MensagensGravadas<QtWarningMsg> avisos;
        double cpu = 0;
        {
            controls::LoteFiguras lote;
            for (int i = 0; i < tela.quantas; ++i) {
                const QString arquivo = pasta.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(tela.tela)).arg(i));
                ASSERT_TRUE(QFile::copy(tela.modelo, arquivo));
                caixas.push_back(new controls::AnimatedGif(&janela));
                caixas.back()->setSinalRecusada(sinal);
                // Named first, then placed, as a screen shows it.
                caixas.back()->setAnimatedGif(arquivo, &lote);
                caixas.back()->resize(200, 150);
            }
            EXPECT_EQ(caixas.front()->quadros(), 0) << "nothing is read before the screen's boxes are all named";
            const Medida medida;
            lote.le();
            cpu = medida.cpuFioMs();
        }
        // Decoding eight photos here takes seconds of this thread.
        EXPECT_LT(cpu, 250);
        int mostradas = 0;
        for (size_t i = 0; i < caixas.size(); ++i) {
            if (caixas[i]->recusada()) {
                EXPECT_EQ(caixas[i]->quadroAtual(), sinal);
                continue;
            }
            ++mostradas;
            EXPECT_LT(int(i), tela.mostradas) << "the first named are read first";
            EXPECT_EQ(caixas[i]->quadroAtual().size(), QSize(200, 150));
        }
        EXPECT_EQ(mostradas, tela.mostradas);
        const int recusadas = tela.quantas - tela.mostradas;
        EXPECT_EQ(avisos.linhas
                      .filter(QStringLiteral("(ler os seus 5600 × 5600 pontos passaria do que as figuras de uma tela "
                                             "podem ler)"))
                      .size(),
                  std::min(recusadas, 10))
            << avisos.linhas.join(QLatin1Char('\n')).toStdString();
        vb::novaTelaDasFalhas(QStringLiteral("seguinte"));
    }
    cache.esvazia();
}
