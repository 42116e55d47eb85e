// The animated GIF control plays a lesson's movie only when its frames are within bounds: a
// small file whose header declares a huge picture, honest or not, is refused before any
// frame is decoded, and named on the console.
#include "platform/controls/AnimatedGif.h"
#include "support/GeradorFiguras.h"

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
    const struct {
        const char* nome;
        QByteArray bytes;
        bool toca;
    } casos[] = {
        {"pequena.gif", animacao(120, 80), true},
        {"tela.gif", animacao(1920, 1080), true},
        {"grande.gif", animacao(2100, 2100), false},
        {"mente.gif", geradorfiguras::gifDeUmCodigo(5000, 5000), false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.bytes));
        controls::AnimatedGif gif;
        gif.resize(100, 100);
        gif.setAnimatedGif(arquivo);
        EXPECT_EQ(gif.quadros() > 0, caso.toca);
        EXPECT_EQ(!gif.quadroAtual().isNull(), caso.toca);
        gif.Play();
        EXPECT_EQ(gif.tocando(), caso.toca);
    }
}
