// A photo inside a rich text is drawn smoothly at the size it is shown, in the player's text
// box and so in the editor (the same box): an RTF's photo shown at its goal size and an
// HTML `<img>` shown at its width and height come out as a proper scaling of the photo does,
// not jagged by a stretch of its pixels.
#include "platform/controls/TextoRico.h"
#include "support/GeradorFiguras.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using controls::TextoRico;

namespace {

// A photo of gradients, grain and fine waves, no pixel white (the box's ground is).
using geradorfiguras::fotoDetalhada;

QByteArray jpeg(const QImage& f)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    f.save(&buffer, "JPEG", 95);
    return bytes;
}

// The smallest rectangle that holds every pixel not of the ground's colour.
QRect desenhado(const QImage& tela, QRgb chao)
{
    QRect r;
    for (int y = 0; y < tela.height(); ++y)
        for (int x = 0; x < tela.width(); ++x)
            if (tela.pixel(x, y) != chao)
                r |= QRect(x, y, 1, 1);
    return r;
}

double psnr(const QImage& a, const QImage& b)
{
    double soma = 0;
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                soma += double(d) * d;
                ++n;
            }
        }
    return soma == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / (soma / double(n)));
}

} // namespace

TEST(FigurasSuaves, APhotoInATextIsScaledSmoothlyToTheSizeItShows)
{
    QTemporaryDir pasta;
    const QImage retrato = fotoDetalhada(1200, 1600);
    ASSERT_TRUE(retrato.save(pasta.filePath(QStringLiteral("retrato.jpg")), "JPEG", 95));
    const QImage paisagem = fotoDetalhada(1600, 1200);
    const QByteArray rtf = "{\\rtf1\\ansi {\\pict\\jpegblip\\picw1600\\pich1200\\picwgoal4800\\pichgoal3600 "
                           + jpeg(paisagem).toHex() + "}}";
    const struct {
        const char* nome;
        QByteArray texto;
        int formato;
        QString arquivo; // the picture as its file holds it
        QSize mostrada;
    } casos[] = {
        {"RTF", rtf, controls::formatoRtf, {}, {320, 240}},
        {"HTML", "<html><body><img src=\"retrato.jpg\" width=\"150\" height=\"200\"></body></html>",
         controls::formatoHtml, pasta.filePath(QStringLiteral("retrato.jpg")), {150, 200}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TextoRico caixa;
        caixa.resize(500, 400);
        caixa.setBackColorVb(0xFFFFFF);
        caixa.setLocalizaFigura([&](const QString& nome) { return pasta.filePath(nome); });
        ASSERT_TRUE(caixa.LoadFromMemory(caso.texto, caso.formato));
        const QImage tela = caixa.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect lugar = desenhado(tela, qRgb(255, 255, 255));
        ASSERT_EQ(lugar.size(), caso.mostrada);
        // The reference: the photo as read, scaled with smoothing to the place it shows in;
        // a pixel's border at each side is left out, where the drawing meets the ground.
        const QImage original = caso.arquivo.isEmpty() ? QImage::fromData(jpeg(paisagem)) : QImage(caso.arquivo);
        const QImage referencia =
            original.scaled(lugar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        const QRect dentro = QRect(QPoint(1, 1), lugar.size()).adjusted(0, 0, -2, -2);
        EXPECT_GT(psnr(tela.copy(dentro.translated(lugar.topLeft())), referencia.copy(dentro)), 38.0);
    }
}
