// The animated GIF control plays a lesson's movie only when its frames are within bounds: a
// small file whose header declares a huge picture, honest or not, is refused before any
// frame is decoded, and named on the console.
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/CacheFiguras.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/MensagensGravadas.h"

#include <QFile>
#include <QTemporaryDir>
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
