// Photos and clip-art saved as PNG, shown smaller than they are: each shows whole and as
// sharp as ImageMagick's scaling of it (the row filters a PNG writer chooses, a transparent
// ground, ratios that are not whole numbers), and a phone's photo of 48 million pixels is
// read within a second's work of the reading thread.
#include "platform/controls/CacheFiguras.h"
#include "platform/controls/PngReduzido.h"
#include "support/EscalaImageMagick.h"
#include "support/ExigeX11.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"
#include "support/PngEscrito.h"
#include "support/Psnr.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <zlib.h>

using namespace controls;
using escalaimagemagick::sobreBranco;

namespace {

// A photo's light and colour: smooth shading, edges, fine detail and grain, so that a
// writer's adaptive filters pick every kind of filter over its rows. `dezesseisBits`: its
// samples of 16 bits, the grain finer than a step of 8 bits, as a raw converter saves them.
QImage fotoDe(int largura, int altura, bool transparente, bool dezesseisBits = false)
{
    QImage f(largura, altura,
             dezesseisBits ? (transparente ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                           : (transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32));
    const int escala = dezesseisBits ? 257 : 1;
    std::minstd_rand grao(5);
    for (int y = 0; y < altura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(f.scanLine(y));
        auto* linha64 = reinterpret_cast<QRgba64*>(f.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            const int ruido = dezesseisBits ? int(grao() % 3300) - 1650 : (int(grao() % 13) - 6);
            const int r = int((120 + 90 * std::sin(x * 0.004)) * escala + ruido);
            const int g = int((110 + 80 * std::cos(y * 0.006) + ((x / 97 + y / 61) % 2) * 30) * escala - ruido);
            const int b = ((x + y) * 200 / (largura + altura) + 30) * escala + ruido;
            // A clip-art's figure on a transparent ground, its edge softened.
            const double d = std::hypot(x - largura / 2.0, y - altura / 2.0) / (std::min(largura, altura) * 0.4);
            const int cheio = 255 * escala;
            const int a = transparente ? std::clamp(int((1.1 - d) * 10 * cheio), 0, cheio) : cheio;
            if (dezesseisBits)
                linha64[x] = qRgba64(quint16(std::clamp(r, 0, cheio)), quint16(std::clamp(g, 0, cheio)),
                                     quint16(std::clamp(b, 0, cheio)), quint16(a));
            else
                linha[x] = qRgba(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), a);
        }
    }
    return f;
}

// The reading thread's CPU (ms) to inflate the picture data of the PNG at `arquivo` alone,
// into as many bytes as its rows hold: the floor of any reading of it.
qint64 cpuDoInflarMs(const QString& arquivo, qsizetype bytesDasLinhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray png = f.readAll();
    QByteArray dados;
    for (qsizetype i = 8; i + 12 <= png.size();) {
        const quint32 tamanho = qFromBigEndian<quint32>(png.constData() + i);
        if (png.mid(i + 4, 4) == "IDAT")
            dados += png.mid(i + 8, tamanho);
        i += 12 + qsizetype(tamanho);
    }
    QByteArray linhas(bytesDasLinhas, Qt::Uninitialized);
    uLongf saida = uLongf(linhas.size());
    const Medida medida;
    const int resultado = ::uncompress(reinterpret_cast<Bytef*>(linhas.data()), &saida,
                                       reinterpret_cast<const Bytef*>(dados.constData()), uLong(dados.size()));
    const qint64 cpu = medida.cpuFioMs();
    return resultado == Z_OK ? cpu : -1;
}

// A case of a photo or clip-art written as PNG and shown in a box.
struct Caso {
    const char* nome;
    QSize tamanho;
    bool transparente;
    QSize caixa;
    bool medeCpu; // the reading thread's own CPU within 1.5 times the inflating alone
};

// Writes the case's picture as a PNG in `pasta` (its samples of 16 bits when asked) and shows
// it in its box through the pictures' cache: of the box's size, as sharp as ImageMagick's
// scaling of the file (`referencia`, given back with the file's name).
void mostraComoImageMagick(const Caso& caso, bool dezesseisBits, const QTemporaryDir& pasta, QString& arquivo,
                           QImage& referencia)
{
    CacheFiguras& cache = CacheFiguras::instancia();
    cache.esvazia();
    arquivo = pasta.filePath(QStringLiteral("figura.png"));
    {
        // Written at zlib's fastest level, as a quick writer does; its row filters
        // chosen as any writer chooses them.
        QImageWriter escrita(arquivo);
        escrita.setQuality(80);
        ASSERT_TRUE(escrita.write(fotoDe(caso.tamanho.width(), caso.tamanho.height(), caso.transparente, dezesseisBits)));
    }
    referencia = escalaimagemagick::escala(arquivo, caso.caixa, pasta.filePath(QStringLiteral("ref.png")));
    ASSERT_FALSE(referencia.isNull());
    const Medida medida;
    const FiguraDecodificada lida = cache.figura(arquivo, caso.caixa, Encaixe::Esticada);
    const qint64 cpu = medida.cpuFioMs();
    ASSERT_EQ(lida.figura.size(), caso.caixa);
    EXPECT_EQ(lida.original, caso.tamanho);
    EXPECT_EQ(lida.figura.hasAlphaChannel(), caso.transparente);
    EXPECT_GE(psnr(sobreBranco(lida.figura), sobreBranco(referencia)), 40.0);
    if (caso.medeCpu) {
        const qsizetype bytesPorPixel = (caso.transparente ? 4 : 3) * (dezesseisBits ? 2 : 1);
        const qsizetype bytesDasLinhas =
            qsizetype(caso.tamanho.height()) * (1 + qsizetype(caso.tamanho.width()) * bytesPorPixel);
        const qint64 inflar = cpuDoInflarMs(arquivo, bytesDasLinhas);
        ASSERT_GT(inflar, 0);
        EXPECT_LT(double(cpu), 1.5 * double(inflar)) << "inflating alone " << inflar << " ms, wall " << medida.ms() << " ms";
    }
    cache.esvazia();
}

} // namespace

// A phone's photo of 48 million pixels saved as PNG by an ordinary writer, shown in a box:
// its reading thread spent about 1.0 s of its own CPU on it on an idle machine (Qt's reader
// inflating, unfiltering and scaling its rows one after another, about twice the inflating
// alone); 0.5 s now, the unfiltering and scaling on another thread, about the inflating
// alone. Measured against the inflating on the same machine at the same moment, so that a
// busy machine weighs on both alike.
TEST(PngReduzido, PhotosAndClipArtShowAsSharpAsImageMagicksScalingAndA48MpxPhotoWithinASecond)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    QTemporaryDir pasta;
    const Caso casos[] = {
        {"phone photo of 48 million pixels", {8000, 6000}, false, {800, 600}, true},
        {"photo, odd ratio", {2400, 1800}, false, {333, 217}, false},
        {"clip-art with a transparent ground", {1200, 1200}, true, {150, 150}, false},
        {"clip-art, odd ratio", {1200, 1000}, true, {97, 131}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString arquivo;
        QImage referencia;
        mostraComoImageMagick(caso, false, pasta, arquivo, referencia);
    }
}

// A photo or a clip-art saved with 16-bit samples (a raw converter's or a scanner's PNG) is
// read by the same row reader, each sample rounded to 8 bits as it is averaged: the photo
// of 12 million pixels within 1.5 times the inflating of its rows, as sharp as ImageMagick's
// scaling of the 16-bit file. Qt's reader read it whole into 16-bit pixels and scaled them:
// about 0.7 s of the reading thread for that photo, 1.5 to 1.7 times the inflating, and the
// clip-art at 27 dB. One cut short, or whose header declares more rows than its stream
// holds, gives nothing from the row reader.
TEST(PngReduzido, PhotosWith16BitSamplesShowThroughTheRowReaderAsSharpAsImageMagicksScaling)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    QTemporaryDir pasta;
    const Caso casos[] = {
        {"16-bit photo of 12 million pixels", {4000, 3000}, false, {400, 300}, true},
        {"16-bit photo, odd ratio", {2400, 1800}, false, {333, 217}, false},
        {"16-bit clip-art with a transparent ground, odd ratio", {1200, 1000}, true, {97, 131}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QString arquivo;
        QImage referencia;
        mostraComoImageMagick(caso, true, pasta, arquivo, referencia);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        QFile png(arquivo);
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        const QByteArray bytes = png.readAll();
        // The file as written holds 16-bit samples of RGB or RGBA.
        ASSERT_EQ(int(uchar(bytes[24])), 16);
        ASSERT_EQ(int(uchar(bytes[25])), caso.transparente ? 6 : 2);
        // Read by the row reader itself, not by Qt's.
        png.seek(0);
        const QImage direta = lePngReduzido(png, caso.caixa);
        ASSERT_EQ(direta.size(), caso.caixa);
        EXPECT_GE(psnr(sobreBranco(direta), sobreBranco(referencia)), 40.0);

        // Hostile twins: the file cut in half; the header declaring twice the rows its
        // stream holds (its checksum left as it was, which the reader does not compute).
        QByteArray mentirosa = bytes;
        qToBigEndian<quint32>(quint32(caso.tamanho.height() * 2), mentirosa.data() + 20);
        for (const QByteArray& hostil : {bytes.left(bytes.size() / 2), mentirosa}) {
            QBuffer buffer;
            buffer.setData(hostil);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            EXPECT_TRUE(lePngReduzido(buffer, caso.caixa).isNull());
        }
    }
}

// An RGB clip-art whose ground is one colour its file names transparent (a tRNS chunk), of 8
// or 16 bits a sample, shown smaller keeps its ground transparent and its colours, as
// ImageMagick shows it. The row reader drew it opaque, its ground in that colour; Qt's
// reader gives a 16-bit one its channels shifted.
TEST(PngReduzido, AnRgbClipArtWithATransparentColourShowsItsGroundTransparent)
{
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    for (const int bits : {8, 16})
        for (const bool entrelacada : {false, true}) {
            SCOPED_TRACE(bits);
            SCOPED_TRACE(entrelacada ? "interlaced" : "plain");
            const int largura = 1600, altura = 1200;
            // A red disc on a white ground.
            QByteArray png = pngescrito::png(bits, largura, altura, 2, entrelacada, [&](int x, int y, int k) {
                const bool disco = std::hypot(x - largura / 2.0, y - altura / 2.0) < 400;
                const int v = disco ? (k == 0 ? 200 : 30) : 255;
                return quint16(bits == 16 ? v * 257 : v);
            });
            // The transparent colour, white, right after the header.
            QByteArray chave, trns;
            for (int k = 0; k < 3; ++k)
                chave.append(char(bits == 16 ? 0xFF : 0)).append(char(0xFF));
            geradorfiguras::detalhe::pedacoPng(trns, "tRNS", chave);
            png.insert(33, trns);
            const QString arquivo = pasta.filePath(QStringLiteral("chave%1%2.png").arg(bits).arg(entrelacada));
            ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, png));

            cache.esvazia();
            const FiguraDecodificada lida = cache.figura(arquivo, {160, 120}, Encaixe::Esticada);
            ASSERT_EQ(lida.figura.size(), QSize(160, 120));
            EXPECT_EQ(qAlpha(lida.figura.pixel(2, 2)), 0);
            const QRgb centro = lida.figura.pixel(80, 60);
            EXPECT_EQ(qAlpha(centro), 255);
            EXPECT_NEAR(qRed(centro), 200, 2);
            EXPECT_NEAR(qGreen(centro), 30, 2);
        }
    cache.esvazia();
}

// A photo or clip-art saved interlaced (Adam7, as some editors and web exporters save it), of
// 8 or 16 bits a sample, is read by the same row reader, each pass's rows added as they come
// into the sums of the shown pixels: as sharp as ImageMagick's scaling of it, and the reading
// thread's CPU within 1.2 times the inflating of its rows (0.85 times now: the inflating
// alone, without its checksum). libpng's reading did it all on that thread, 1.5 to 1.7 times
// the inflating, and a picture a few pixels wide came out at 32 dB (each file's pixel given
// wholly to one shown pixel).
TEST(PngReduzido, AnInterlacedPhotoIsReadByTheRowReaderAsSharpAsImageMagicksScaling)
{
    EXIGE(!QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty(),
          "ImageMagick's convert is missing (package imagemagick)");
    QTemporaryDir pasta;
    CacheFiguras& cache = CacheFiguras::instancia();
    const struct {
        const char* nome;
        int bits, cor;
        QSize tamanho, caixa;
        bool medeCpu;
    } casos[] = {
        {"RGBA clip-art of 12 million pixels", 8, 6, {4000, 3000}, {400, 300}, true},
        {"RGB photo of 12 million pixels", 8, 2, {4000, 3000}, {133, 100}, true},
        {"16-bit RGB photo, odd ratio", 16, 2, {2400, 1800}, {333, 217}, false},
        {"16-bit RGBA clip-art, odd ratio", 16, 6, {1200, 1000}, {97, 131}, false},
        {"smaller than a pass's step", 8, 2, {7, 5}, {3, 2}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const int largura = caso.tamanho.width(), altura = caso.tamanho.height();
        const QString arquivo = pasta.filePath(QStringLiteral("entrelacada.png"));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(
            arquivo, pngescrito::png(caso.bits, largura, altura, caso.cor, true,
                                     pngescrito::fotoDe(largura, altura, caso.cor, caso.bits))));
        const QImage referencia = escalaimagemagick::escala(arquivo, caso.caixa, pasta.filePath(QStringLiteral("ref.png")));
        ASSERT_FALSE(referencia.isNull());
        cache.esvazia();
        const Medida medida;
        const FiguraDecodificada lida = cache.figura(arquivo, caso.caixa, Encaixe::Esticada);
        const qint64 cpu = medida.cpuFioMs();
        ASSERT_EQ(lida.figura.size(), caso.caixa);
        EXPECT_EQ(lida.original, caso.tamanho);
        EXPECT_GE(psnr(sobreBranco(lida.figura), sobreBranco(referencia)), 40.0);
        if (caso.medeCpu) {
            // The seven passes hold a filter byte for each of their rows, under two a row.
            const qsizetype bytesDasLinhas =
                qsizetype(altura) * (2 + qsizetype(largura) * pngescrito::amostrasDe(caso.cor) * caso.bits / 8);
            const qint64 inflar = cpuDoInflarMs(arquivo, bytesDasLinhas);
            ASSERT_GT(inflar, 0);
            EXPECT_LT(double(cpu), 1.2 * double(inflar)) << "inflating alone " << inflar << " ms, wall " << medida.ms() << " ms";
        }
    }
    cache.esvazia();
}
