// A background of a palette over 32 million pixels whose file notes that it is to be turned
// (an eXIf orientation) is read row by row, as an unturned one is, and shown upright at the
// box's size; cut short, it is refused at once.
#include "platform/controls/CacheFiguras.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace controls;

namespace {

// As the sensor saw it, 8,000 x 6,000 of a palette: the left half red, the right half blue;
// orientation 6, to be turned a quarter clockwise: upright 6,000 x 8,000, red on top.
QByteArray paletaDeitada()
{
    namespace d = geradorfiguras::detalhe;
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr;
    d::poeBE32(ihdr, 8000);
    d::poeBE32(ihdr, 6000);
    ihdr.append(char(8)).append(char(3)).append('\0').append('\0').append('\0');
    d::pedacoPng(png, "IHDR", ihdr);
    d::pedacoPng(png, "PLTE", QByteArray("\xdc\x28\x28\x28\x28\xdc", 6));
    d::pedacoPng(png, "eXIf", d::exifComOrientacao(6));
    d::pedacoPng(png, "IDAT", d::linhasDeflacionadas(6, 8000, 6000, [](qint64, uchar* linha) {
                     std::fill_n(linha + 4000, 4000, uchar(1));
                 }));
    d::pedacoPng(png, "IEND", QByteArray());
    return png;
}

TEST(PngPaletaDeitada, ATurnedBackgroundOfAPaletteOver32MillionPixelsShowsUprightAtTheBoxsSize)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("deitada.png"));
    ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, paletaDeitada()));
    CacheFiguras& cache = CacheFiguras::instancia();
    cache.esvazia();
    const Medida medida;
    const FiguraDecodificada d = cache.figura(arquivo, QSize(150, 200), Encaixe::Esticada);
    ASSERT_FALSE(d.figura.isNull());
    EXPECT_LT(medida.picoMb(), 64);
    EXPECT_EQ(d.original, QSize(6000, 8000));
    ASSERT_EQ(d.figura.size(), QSize(150, 200));
    EXPECT_EQ(d.figura.pixel(75, 2), qRgb(220, 40, 40));
    EXPECT_EQ(d.figura.pixel(75, 197), qRgb(40, 40, 220));

    // Cut short, the same file is refused at once.
    const QString cortada = pasta.filePath(QStringLiteral("cortada.png"));
    const QByteArray inteira = paletaDeitada();
    ASSERT_TRUE(geradorfiguras::gravaArquivo(cortada, inteira.left(inteira.size() * 9 / 10)));
    const Medida outra;
    EXPECT_TRUE(cache.figura(cortada, QSize(150, 200), Encaixe::Esticada).figura.isNull());
    EXPECT_LT(outra.cpuFioMs(), 300);
    cache.esvazia();
}

} // namespace
