// The animated GIF control plays a lesson's movie only when its frames are within bounds: a
// small file whose header declares a huge picture, honest or not, is refused before any
// frame is decoded, and named on the console.
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/LoteFiguras.h"
#include "platform/vb/FalhasDaAula.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Two frames of a GIF of one colour, `largura` × `altura`.
QByteArray animacao(quint32 largura, quint32 altura)
{
    QByteArray um = geradorfiguras::gifDeUmaCor(largura, altura);
    // The second frame: the first's image block again before the trailer. The block starts
    // after the signature (6 bytes), the screen's descriptor (7) and its two colours (6).
    const qsizetype bloco = 19;
    const QByteArray imagem = um.mid(bloco, um.size() - 1 - bloco);
    um.insert(um.size() - 1, imagem);
    return um;
}

} // namespace

TEST(AnimatedGif, AMovieWhoseFramesDeclareTooManyPixelsIsRefusedBeforeItPlays)
{
    QTemporaryDir pasta;
    controls::CacheFiguras::instancia().esvazia();
    // A frame larger than a screen is shown still, its first frame at the control's size
    // (a phone's screen recording); a file without the data it declares shows nothing.
    const struct {
        const char* nome;
        QByteArray bytes;
        bool toca;
        bool mostra;
    } casos[] = {
        {"pequena.gif", animacao(120, 80), true, true},
        {"tela.gif", animacao(1920, 1080), true, true},
        {"gravacao.gif", animacao(1940, 1100), false, true},
        {"grande.gif", animacao(2100, 2100), false, true},
        {"mente.gif", geradorfiguras::gifDeUmCodigo(5000, 5000), false, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.bytes));
        controls::AnimatedGif gif;
        gif.resize(100, 100);
        gif.setAnimatedGif(arquivo);
        EXPECT_EQ(gif.quadros() > 0, caso.mostra);
        EXPECT_EQ(!gif.quadroAtual().isNull(), caso.mostra);
        if (!caso.toca && caso.mostra) {
            EXPECT_EQ(gif.quadroAtual().size(), QSize(100, 100));
        }
        gif.Play();
        EXPECT_EQ(gif.tocando(), caso.toca);
    }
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
