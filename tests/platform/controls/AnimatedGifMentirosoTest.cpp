// An animated GIF whose screen declares 65,535 × 65,535 pixels over one true frame of
// 400 × 400: the control refuses it before any frame is decoded and names it on the console
// once, as every other place that meets the file does, and shows the sign it is given for
// such a file; an honest GIF beside it plays.
#include "platform/controls/AnimatedGif.h"
#include "platform/controls/CacheFiguras.h"
#include "platform/paths/ArquivoAusente.h"
#include "support/GeradorFiguras.h"
#include "support/MensagensGravadas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An honest GIF of one colour whose logical screen is made to declare `largura` × `altura`.
QByteArray telaQueDiz(quint16 largura, quint16 altura)
{
    QByteArray gif = geradorfiguras::gifDeUmaCor(400, 400);
    gif[6] = char(largura & 0xFF);
    gif[7] = char(largura >> 8);
    gif[8] = char(altura & 0xFF);
    gif[9] = char(altura >> 8);
    return gif;
}

} // namespace

TEST(AnimatedGifMentiroso, AScreenThatLiesIsRefusedAndNamedOnce)
{
    QTemporaryDir pasta;
    controls::CacheFiguras::instancia().esvazia();
    paths::esqueceArquivosDitos();
    // The sign of a picture that cannot be shown.
    QImage sinal(8, 8, QImage::Format_RGB32);
    sinal.fill(Qt::magenta);
    const struct {
        const char* nome;
        QByteArray bytes;
        bool mostra;
    } casos[] = {
        {"mente.gif", telaQueDiz(65535, 65535), false},
        {"honesta.gif", telaQueDiz(400, 400), true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.bytes));
        const MensagensGravadas<QtWarningMsg> avisos;
        for (int vez = 0; vez < 2; ++vez) {
            controls::AnimatedGif gif;
            gif.resize(100, 100);
            gif.setSinalRecusada(sinal);
            gif.setAnimatedGif(arquivo);
            EXPECT_EQ(gif.recusada(), !caso.mostra);
            ASSERT_FALSE(gif.quadroAtual().isNull());
            EXPECT_EQ(gif.quadroAtual() == sinal, !caso.mostra);
        }
        const QStringList linhas =
            avisos.linhas.filter(QStringLiteral("Figura da aula não mostrada: %1 (").arg(arquivo));
        EXPECT_EQ(linhas.size(), caso.mostra ? 0 : 1) << avisos.linhas.join(QLatin1Char('\n')).toStdString();
    }
    paths::esqueceArquivosDitos();
    controls::CacheFiguras::instancia().esvazia();
}
