// A clip-art of 16 bits whose ground is a transparent colour, put through an object's turning
// function (at no angle, so that its pixels stay where ImageMagick's are) at its own size and
// at twice it, shows its ground transparent and its picture as ImageMagick renders the file.
#include "animation/basRotate.h"

#include "platform/controls/CacheFiguras.h"
#include "support/ClipArtTransparente.h"
#include "support/EscalaImageMagick.h"
#include "support/ExigeX11.h"
#include "support/Psnr.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace cliparttransparente;

TEST(GiroCorTransparente, AClipArtOf16BitsTurnsWithItsGroundTransparentAtItsOwnSizeAndLarger)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("clipart.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, clipArt(16, 2, false)));
    for (const int vezes : {1, 2}) {
        SCOPED_TRACE(QStringLiteral("%1 times its size").arg(vezes).toStdString());
        controls::CacheFiguras::instancia().esvazia();
        const QSize tamanho(kLargura * vezes, kAltura * vezes);
        QWidget alvo;
        QImage girada;
        rotacionaFigura(0, alvo, 15 * tamanho.width(), 15 * tamanho.height(), arquivo, vb::Twips{}, true, 0, nullptr,
                        [&](const QImage& f) { girada = f; });
        ASSERT_EQ(girada.size(), tamanho);
        EXPECT_EQ(qAlpha(girada.pixel(tamanho.width() / 2, tamanho.height() / 2)), 0);
        const QImage ref = escalaimagemagick::escala(arquivo, tamanho, pasta.filePath(QStringLiteral("ref.png")));
        // Larger, the turn scales it smoothly where ImageMagick repeats each pixel.
        EXPECT_GE(psnr(escalaimagemagick::sobreBranco(girada), escalaimagemagick::sobreBranco(ref)),
                  vezes == 1 ? 38.0 : 30.0);
    }
}
