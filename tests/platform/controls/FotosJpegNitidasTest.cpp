// A JPEG photo, what teachers mostly bring, shows in a picture control as sharp as
// ImageMagick's scaling of the same file: its decoder works at the largest of a half, a
// quarter or an eighth of its size not smaller than the place shown, and the rest is scaled
// smoothly, upright as its camera noted.
#include "platform/controls/CacheFiguras.h"
#include "support/EscalaImageMagick.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Psnr.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace controls;

TEST(FotosJpegNitidas, AJpegPhotoShowsAsSharpAsAProperScalingAtEverySize)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    CacheFiguras& cache = CacheFiguras::instancia();
    QTemporaryDir pasta;
    const struct {
        const char* nome;
        QSize sensor;       // as the file holds it
        quint16 orientacao; // 0: no EXIF orientation
    } fotos[] = {
        {"paisagem.jpg", {800, 600}, 0},
        {"deitada.jpg", {800, 600}, 6},
    };
    // Sizes for the photo lying wide (turned for one standing): Qt's reader asked for them
    // had its decoder work at five, three and six eighths of the size.
    const struct {
        const char* nome;
        QSize pedido;
        Encaixe encaixe;
    } casos[] = {
        {"stretched over a box", {500, 375}, Encaixe::Esticada},
        {"in its proportions", {300, 300}, Encaixe::Proporcional},
        {"a large box", {600, 450}, Encaixe::Esticada},
        // Read whole, not scaled up.
        {"wider than the photo", {1000, 350}, Encaixe::Esticada},
    };
    for (const auto& f : fotos) {
        SCOPED_TRACE(f.nome);
        const QString arquivo = pasta.filePath(QLatin1String(f.nome));
        const QImage sensor = geradorfiguras::fotoDetalhada(f.sensor.width(), f.sensor.height());
        ASSERT_TRUE(f.orientacao ? geradorfiguras::gravaArquivo(arquivo, geradorfiguras::jpegComOrientacao(sensor, f.orientacao))
                                 : sensor.save(arquivo, "JPEG", 95));
        const QSize dePe = f.orientacao ? f.sensor.transposed() : f.sensor;
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.nome);
            cache.esvazia();
            const QSize pedido = f.orientacao ? caso.pedido.transposed() : caso.pedido;
            const FiguraDecodificada d = cache.figura(arquivo, pedido, caso.encaixe);
            ASSERT_FALSE(d.figura.isNull());
            EXPECT_EQ(d.original, dePe);
            const QSize esperado = caso.encaixe == Encaixe::Proporcional
                ? dePe.scaled(pedido, Qt::KeepAspectRatio)
                : pedido.boundedTo(dePe);
            ASSERT_EQ(d.figura.size(), esperado);
            const QImage referencia = escalaimagemagick::escala(arquivo, esperado, pasta.filePath(QStringLiteral("ref.png")),
                                                                f.orientacao != 0);
            ASSERT_FALSE(referencia.isNull());
            EXPECT_GE(psnr(d.figura, referencia), 40.0);
        }
    }
    cache.esvazia();
}
