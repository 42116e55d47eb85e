// Photos and clip-art saved as PNG, shown smaller than they are: each shows whole and as
// sharp as ImageMagick's scaling of it (the row filters a PNG writer chooses, a transparent
// ground, ratios that are not whole numbers), and a phone's photo of 48 million pixels is
// read within a second's work of the reading thread.
#include "platform/controls/CacheFiguras.h"
#include "support/ExigeX11.h"
#include "support/Medida.h"
#include "support/Psnr.h"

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

namespace {

// A photo's light and colour: smooth shading, edges, fine detail and grain, so that a
// writer's adaptive filters pick every kind of filter over its rows.
QImage fotoDe(int largura, int altura, bool transparente)
{
    QImage f(largura, altura, transparente ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::minstd_rand grao(5);
    for (int y = 0; y < altura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(f.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            const int ruido = int(grao() % 13) - 6;
            const int r = int(120 + 90 * std::sin(x * 0.004) + ruido);
            const int g = int(110 + 80 * std::cos(y * 0.006) - ruido + ((x / 97 + y / 61) % 2) * 30);
            const int b = int((x + y) * 200 / (largura + altura) + 30 + ruido);
            // A clip-art's figure on a transparent ground, its edge softened.
            const double d = std::hypot(x - largura / 2.0, y - altura / 2.0) / (std::min(largura, altura) * 0.4);
            const int a = transparente ? std::clamp(int((1.1 - d) * 10 * 255), 0, 255) : 255;
            linha[x] = qRgba(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), a);
        }
    }
    return f;
}

// Over white, as a picture with a transparent ground shows on a white screen.
QImage sobreBranco(const QImage& f)
{
    QImage r(f.size(), QImage::Format_RGB32);
    r.fill(Qt::white);
    QPainter p(&r);
    p.drawImage(0, 0, f);
    return r;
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

// ImageMagick's scaling of `arquivo` to `tamanho` (each pixel the mean of what it covers).
QImage escalaDoImageMagick(const QString& arquivo, const QSize& tamanho, const QString& saida)
{
    QProcess convert;
    convert.start(QStringLiteral("convert"),
                  {arquivo, QStringLiteral("-scale"), QStringLiteral("%1x%2!").arg(tamanho.width()).arg(tamanho.height()),
                   QStringLiteral("PNG32:") + saida});
    if (!convert.waitForFinished(120000) || convert.exitCode() != 0)
        return QImage();
    return QImage(saida);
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
    const struct {
        const char* nome;
        QSize tamanho;
        bool transparente;
        QSize caixa;
        bool medeCpu; // the reading thread's own CPU within 1.5 times the inflating alone
    } casos[] = {
        {"phone photo of 48 million pixels", {8000, 6000}, false, {800, 600}, true},
        {"photo, odd ratio", {2400, 1800}, false, {333, 217}, false},
        {"clip-art with a transparent ground", {1200, 1200}, true, {150, 150}, false},
        {"clip-art, odd ratio", {1200, 1000}, true, {97, 131}, false},
    };
    CacheFiguras& cache = CacheFiguras::instancia();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        cache.esvazia();
        const QString arquivo = pasta.filePath(QStringLiteral("figura.png"));
        {
            // Written at zlib's fastest level, as a quick writer does; its row filters
            // chosen as any writer chooses them.
            QImageWriter escrita(arquivo);
            escrita.setQuality(80);
            ASSERT_TRUE(escrita.write(fotoDe(caso.tamanho.width(), caso.tamanho.height(), caso.transparente)));
        }
        const QImage referencia = escalaDoImageMagick(arquivo, caso.caixa, pasta.filePath(QStringLiteral("ref.png")));
        ASSERT_FALSE(referencia.isNull());
        const Medida medida;
        const FiguraDecodificada lida = cache.figura(arquivo, caso.caixa, Encaixe::Esticada);
        const qint64 cpu = medida.cpuFioMs();
        ASSERT_EQ(lida.figura.size(), caso.caixa);
        EXPECT_EQ(lida.original, caso.tamanho);
        EXPECT_EQ(lida.figura.hasAlphaChannel(), caso.transparente);
        EXPECT_GE(psnr(sobreBranco(lida.figura), sobreBranco(referencia)), 40.0);
        if (caso.medeCpu) {
            const qsizetype bytesDasLinhas =
                qsizetype(caso.tamanho.height()) * (1 + qsizetype(caso.tamanho.width()) * (caso.transparente ? 4 : 3));
            const qint64 inflar = cpuDoInflarMs(arquivo, bytesDasLinhas);
            ASSERT_GT(inflar, 0);
            EXPECT_LT(double(cpu), 1.5 * double(inflar)) << "inflating alone " << inflar << " ms, wall " << medida.ms() << " ms";
        }
    }
    cache.esvazia();
}
