#include "animation/basRotate.h"

#include "model/Animacoes.h"
#include "platform/controls/CacheFiguras.h"
#include "support/GeradorFiguras.h"
#include "support/Medida.h"

#include "platform/vb/VbError.h"

#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr double kGrau = 3.14159 / 180.0;

QImage xadrez(int largura, int altura)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            img.setPixel(x, y, qRgb(x * 40, y * 40, 100));
    return img;
}

} // namespace

TEST(rotacionaBitmap, ZeroDegreesCopiesEveryPixelInPlace)
{
    const QImage origem = xadrez(3, 2);
    int32_t w = 3, h = 2;
    const QImage r = rotacionaBitmap(origem, w, h, 0.0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(r, origem.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST(rotacionaBitmap, NinetyDegreesExchangesTheSides)
{
    const QImage origem = xadrez(3, 2);
    int32_t w = 3, h = 2;
    const QImage r = rotacionaBitmap(origem, w, h, 90 * kGrau);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    // Clockwise: the new pixel (x, y) samples the source (y, 2 - x), rounded; the column
    // that samples outside the source is transparent.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(r.pixel(1, y), origem.pixel(y, 1)) << y;
        EXPECT_EQ(r.pixel(0, y), qRgba(0, 0, 0, 0)) << y;
    }
}

TEST(rotacionaBitmap, FortyFiveDegreesGrowsToTheBoundingBox)
{
    int32_t w = 200, h = 150;
    const QImage r = rotacionaBitmap(xadrez(200, 150), w, h, 45 * kGrau);
    EXPECT_EQ(w, 247);
    EXPECT_EQ(h, 247);
    EXPECT_EQ(r.pixel(0, 0), qRgba(0, 0, 0, 0));
    EXPECT_EQ(r.pixel(246, 246), qRgba(0, 0, 0, 0));
}

TEST(rotacionaImagem, TheOutlineIsTheRotatedRectangle)
{
    const vb::Twips twips;
    struct Caso {
        double angulo;
        QSize tamanho;
        QPolygon contorno;
    } casos[] = {
        {0, {20, 10}, QPolygon({{0, 10}, {0, 0}, {20, 0}, {20, 10}})},
        {90, {10, 20}, QPolygon({{0, 0}, {10, 0}, {10, 20}, {0, 20}})},
        {180, {20, 10}, QPolygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}})},
        {45, {21, 21}, QPolygon({{0, 7}, {7, 0}, {21, 14}, {14, 21}})},
    };
    for (const Caso& caso : casos) {
        const FiguraRotacionada r = rotacionaImagem(xadrez(4, 4), caso.angulo, 300, 150, twips);
        EXPECT_EQ(r.figura.size(), caso.tamanho) << caso.angulo;
        EXPECT_EQ(r.contorno, caso.contorno) << caso.angulo;
    }
}

TEST(rotacionaFigura, GrowsTheControlSetsItsRegionAndItsPicture)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("seta.png"));
    ASSERT_TRUE(xadrez(20, 10).save(arquivo));
    QWidget alvo;
    alvo.setGeometry(7, 8, 200, 150);
    QImage recebida;
    rotacionaFigura(45, alvo, 3000, 2250, arquivo, vb::Twips{}, true, 0, nullptr,
                    [&](const QImage& f) { recebida = f; });
    EXPECT_EQ(alvo.pos(), QPoint(7, 8)); // grows to the right and downwards
    EXPECT_EQ(alvo.size(), QSize(247, 247));
    EXPECT_EQ(recebida.size(), QSize(247, 247));
    EXPECT_EQ(recebida.pixel(0, 0), qRgba(0, 0, 0, 0));
    const QRegion mascara = alvo.mask();
    EXPECT_TRUE(mascara.contains(QPoint(123, 123)));
    EXPECT_FALSE(mascara.contains(QPoint(2, 2)));
    EXPECT_FALSE(mascara.contains(QPoint(244, 244)));

    // An animation frame receives the picture; without the flag the region stays.
    FigurasAnim quadros;
    quadros.Add(1, arquivo, nullptr);
    quadros.Add(2, arquivo, nullptr);
    rotacionaFigura(90, alvo, 3000, 2250, arquivo, vb::Twips{}, false, 2, &quadros, {});
    ASSERT_NE(quadros.Item(2)->figura, nullptr);
    EXPECT_EQ(quadros.Item(2)->figura->size(), QSize(150, 200));
    EXPECT_EQ(quadros.Item(1)->figura, nullptr);
    EXPECT_EQ(alvo.size(), QSize(150, 200));
    EXPECT_EQ(alvo.mask(), mascara);

    EXPECT_THROW(rotacionaFigura(10, alvo, 300, 300, pasta.filePath(QStringLiteral("falta.png")), vb::Twips{},
                                 true, 0, nullptr, {}),
                 vb::VbError);
}

// Objects far larger than any screen are turned at a bounded size: the control gets a
// real picture, in bounded time and memory, never a write through a picture that could
// not be allocated.
TEST(rotacionaFigura, AHugeObjectIsTurnedAtABoundedSize)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("grande.png"));
    ASSERT_TRUE(xadrez(40, 30).save(arquivo));
    struct Caso {
        double angulo;
        int32_t largura, altura; // twips
    } casos[] = {
        {45, 3000000, 3000000},
        {90, 3000000, 150},
        {30, 150, 3000000},
    };
    for (const Caso& caso : casos) {
        QWidget alvo;
        QImage recebida;
        const Medida medida;
        rotacionaFigura(caso.angulo, alvo, caso.largura, caso.altura, arquivo, vb::Twips{}, true, 0, nullptr,
                        [&](const QImage& f) { recebida = f; });
        EXPECT_LT(medida.ms(), 20000) << caso.angulo;
        EXPECT_LT(medida.picoMb(), 400) << caso.angulo;
        ASSERT_FALSE(recebida.isNull()) << caso.angulo;
        EXPECT_LE(std::max(recebida.width(), recebida.height()), 4400) << caso.angulo;
        EXPECT_EQ(alvo.size(), recebida.size()) << caso.angulo;
    }
}

// The picture turned is read within the bounds of every lesson's picture: a small file that
// declares more pixels than a picture may hold, or a header whose data are not there, is
// refused before it is decoded, as a file that holds no picture.
TEST(rotacionaFigura, AFileThatDeclaresAHugePictureIsRefusedBeforeItIsDecoded)
{
    QTemporaryDir pasta;
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"grande.png", geradorfiguras::pngDeUmaCor(4500, 4500, false)},
        {"mente.jpg", geradorfiguras::jpegQueDiz(9000, 9000)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(geradorfiguras::gravaArquivo(arquivo, caso.bytes));
        QWidget alvo;
        bool recebeu = false;
        EXPECT_THROW(rotacionaFigura(30, alvo, 3000, 3000, arquivo, vb::Twips{}, true, 0, nullptr,
                                     [&](const QImage&) { recebeu = true; }),
                     vb::VbError);
        EXPECT_FALSE(recebeu);
    }
}

// Each click turns the picture from its file again, but the file is decoded once, at the
// object's size, while the control keeps it: a photo of 12 million pixels saved as PNG is
// not inflated whole at every click.
TEST(rotacionaFigura, ClicksAfterTheFirstTakeThePictureDecodedForTheObject)
{
    controls::CacheFiguras& cache = controls::CacheFiguras::instancia();
    cache.esvazia();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(geradorfiguras::gravaFiguraDeUmaCor(arquivo, 2000, 1500, qRgb(30, 90, 160)));
    QWidget alvo;
    const qint64 antes = cache.decodificacoes();
    for (const double angulo : {15.0, 30.0, 45.0, 60.0}) {
        QImage recebida;
        rotacionaFigura(angulo, alvo, 3000, 2250, arquivo, vb::Twips{}, true, 0, nullptr,
                        [&](const QImage& f) { recebida = f; });
        ASSERT_FALSE(recebida.isNull()) << angulo;
        EXPECT_EQ(recebida.pixel(recebida.width() / 2, recebida.height() / 2), qRgb(30, 90, 160)) << angulo;
    }
    EXPECT_EQ(cache.decodificacoes() - antes, 1);
    // Decoded at the object's size (200 x 150 pixels), not at the file's.
    EXPECT_LE(cache.pixelsEmUso(), 200 * 150);
    cache.esvazia();
}

// Clip art with a transparent ground, saved with a palette or with an alpha channel, keeps
// its ground transparent when an object function turns it, so the screen shows through as
// it did before the turn; the drawn part keeps its colour.
TEST(rotacionaFigura, ATransparentGroundStaysTransparentThroughTheTurn)
{
    // 40 x 40 pixels: a red square in the middle (10..29) on a transparent ground.
    QImage rgba(40, 40, QImage::Format_ARGB32);
    rgba.fill(Qt::transparent);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            rgba.setPixel(x, y, qRgb(220, 20, 20));
    QImage paleta = rgba.convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(paleta.hasAlphaChannel());

    QTemporaryDir pasta;
    const struct {
        const char* nome;
        const QImage& figura;
    } arquivos[] = {{"clip_rgba.png", rgba}, {"clip_pal.png", paleta}};
    for (const auto& caso : arquivos) {
        const QString arquivo = pasta.filePath(QString::fromLatin1(caso.nome));
        ASSERT_TRUE(caso.figura.save(arquivo));
        for (const double angulo : {45.0, 90.0, 180.0}) {
            SCOPED_TRACE(testing::Message() << caso.nome << " " << angulo);
            QWidget alvo;
            QImage recebida;
            // 600 twips = 40 pixels: the picture is turned at its own size.
            rotacionaFigura(angulo, alvo, 600, 600, arquivo, vb::Twips{}, true, 0, nullptr,
                            [&](const QImage& f) { recebida = f; });
            ASSERT_FALSE(recebida.isNull());
            const QPoint centro(recebida.width() / 2, recebida.height() / 2);
            EXPECT_EQ(recebida.pixel(centro), caso.figura.pixel(20, 20));
            // 16 pixels below the centre lies inside the turned picture but outside the
            // square, on its ground, at every one of these angles.
            const QPoint chao = centro + QPoint(0, 16);
            ASSERT_TRUE(alvo.mask().contains(chao));
            EXPECT_EQ(qAlpha(recebida.pixel(chao)), 0);
        }
    }
}
