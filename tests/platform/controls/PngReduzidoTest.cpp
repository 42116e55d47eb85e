// Photos and clip-art saved as PNG, shown smaller than they are: each shows whole and as
// sharp as ImageMagick's scaling of it (the row filters a PNG writer chooses, a transparent
// ground, ratios that are not whole numbers), and a phone's photo of 48 million pixels is
// read within a second's work of the reading thread.
#include "platform/controls/CacheFiguras.h"
#include "support/ExigeX11.h"
#include "support/Medida.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

double psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 0;
    double soma = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                soma += double(d) * d;
        }
    const double media = soma / (3.0 * a.width() * a.height());
    return media == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / media);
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
// its reading thread spent about 1.0 s of its own CPU on it on an idle machine, 1.1 to 1.4 s
// on a busy one (Qt's reader inflating, unfiltering and scaling its rows one after
// another); 0.5 s and 0.6 to 0.8 s now, the unfiltering and scaling on another thread.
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
        qint64 cpuMs; // the bound of the reading thread's own CPU; 0: none
    } casos[] = {
        {"phone photo of 48 million pixels", {8000, 6000}, false, {800, 600}, 850},
        {"photo, odd ratio", {2400, 1800}, false, {333, 217}, 0},
        {"clip-art with a transparent ground", {1200, 1200}, true, {150, 150}, 0},
        {"clip-art, odd ratio", {1200, 1000}, true, {97, 131}, 0},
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
        if (caso.cpuMs > 0) {
            EXPECT_LT(cpu, caso.cpuMs) << "wall " << medida.ms() << " ms";
        }
    }
    cache.esvazia();
}
