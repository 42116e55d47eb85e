#include "animation/cDIBSection.h"

#include <QColor>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Pixel x of row y (row 0 = bottom) as blue, green, red.
std::vector<int> pixel(const cDIBSection& s, int x, int y)
{
    const uint8_t* p = s.DIBSectionBitsPtr() + y * s.BytesPerScanLine() + 3 * x;
    return {p[0], p[1], p[2]};
}

// A section whose bottom row holds the given grey values, the other rows black.
cDIBSection linhaCinza(const std::vector<int>& valores, int altura = 1)
{
    cDIBSection s;
    EXPECT_TRUE(s.Create(int(valores.size()), altura));
    for (int r = 0; r < altura; ++r)
        for (size_t x = 0; x < valores.size(); ++x)
            for (int c = 0; c < 3; ++c)
                s.DIBSectionBitsPtr()[r * s.BytesPerScanLine() + 3 * x + c] = uint8_t(valores[x]);
    return s;
}

} // namespace

TEST(cDIBSection, RowsArePaddedToFourBytes)
{
    const struct { int largura, bytes; } casos[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {100, 300}};
    for (const auto& caso : casos) {
        cDIBSection s;
        ASSERT_TRUE(s.Create(caso.largura, 3));
        EXPECT_EQ(s.BytesPerScanLine(), caso.bytes) << caso.largura;
        EXPECT_EQ(s.Width(), caso.largura);
        EXPECT_EQ(s.Height(), 3);
    }
}

TEST(cDIBSection, CreateRefusesAnEmptySizeAndLeavesTheObjectEmpty)
{
    cDIBSection s;
    ASSERT_TRUE(s.Create(2, 2));
    EXPECT_FALSE(s.Create(0, 5));
    EXPECT_TRUE(s.vazio());
    EXPECT_EQ(s.DIBSectionBitsPtr(), nullptr);
    EXPECT_FALSE(s.Create(5, 0));
    EXPECT_EQ(s.Resample(0, 3), nullptr);
}

TEST(cDIBSection, AnEmptySectionResamplesToNothing)
{
    cDIBSection nunca;
    EXPECT_EQ(nunca.Resample(4, 3), nullptr);
    cDIBSection deFiguraNula;
    deFiguraNula.CreateFromPicture(QImage());
    EXPECT_TRUE(deFiguraNula.vazio());
    EXPECT_EQ(deFiguraNula.Resample(4, 3), nullptr);
}

TEST(cDIBSection, PictureBytesAreBottomUpBlueGreenRed)
{
    QImage figura(2, 2, QImage::Format_RGB32);
    figura.setPixel(0, 0, qRgb(10, 20, 30)); // top left
    figura.setPixel(1, 0, qRgb(40, 50, 60));
    figura.setPixel(0, 1, qRgb(70, 80, 90)); // bottom left
    figura.setPixel(1, 1, qRgb(100, 110, 120));
    cDIBSection s;
    s.CreateFromPicture(figura);
    EXPECT_EQ(pixel(s, 0, 0), (std::vector<int>{90, 80, 70}));
    EXPECT_EQ(pixel(s, 1, 0), (std::vector<int>{120, 110, 100}));
    EXPECT_EQ(pixel(s, 0, 1), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(s.imagem().pixel(1, 0), qRgb(40, 50, 60));
}

TEST(cDIBSection, ResampleToTheSameSizeIsByteIdentical)
{
    QImage figura(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            figura.setPixel(x, y, qRgb(x * 70 + y, 200 - x * 30, y * 90 + 7));
    cDIBSection s;
    s.CreateFromPicture(figura);
    const auto copia = s.Resample(2, 3);
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(0, std::memcmp(copia->DIBSectionBitsPtr(), s.DIBSectionBitsPtr(), size_t(2 * s.BytesPerScanLine())));
}

TEST(cDIBSection, WideningBlackThenWhiteGivesTheQuarterSteps)
{
    cDIBSection s = linhaCinza({0, 255}, 2);
    const auto larga = s.Resample(2, 4);
    ASSERT_NE(larga, nullptr);
    for (int y = 0; y < 2; ++y) {
        const std::vector<int> esperado[] = {{0, 0, 0}, {64, 64, 64}, {128, 128, 128}, {191, 191, 191}};
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(*larga, x, y), esperado[x]) << x << "," << y;
    }
}

TEST(cDIBSection, KeptWidthIsResampledTooAndDownsamplingTakesTheMean)
{
    // Width kept at 4, height changed: the columns sample 0, 0.75, 1.5 and 2.25.
    cDIBSection s = linhaCinza({0, 100, 200, 40}, 2);
    const auto alta = s.Resample(3, 4);
    ASSERT_NE(alta, nullptr);
    EXPECT_EQ(pixel(*alta, 0, 0)[0], 0);
    EXPECT_EQ(pixel(*alta, 1, 0)[0], 75);  // 0.25 x 0 + 0.75 x 100
    EXPECT_EQ(pixel(*alta, 2, 0)[0], 150); // between 100 and 200
    EXPECT_EQ(pixel(*alta, 3, 0)[0], 160); // 0.75 x 200 + 0.25 x 40
    // Four pixels down to two sample 0 and 1.5: the second is the mean of pixels 1 and 2.
    cDIBSection q = linhaCinza({9, 101, 202, 40}, 2);
    const auto estreita = q.Resample(2, 2);
    ASSERT_NE(estreita, nullptr);
    EXPECT_EQ(pixel(*estreita, 0, 0)[0], 9);
    EXPECT_EQ(pixel(*estreita, 1, 0)[0], 152); // 151.5 rounds to the even 152
}

TEST(cDIBSection, OnePixelSourceAndRowOrder)
{
    // One pixel wide and high: its missing neighbours weigh nothing.
    cDIBSection um = linhaCinza({77}, 1);
    const auto grande = um.Resample(3, 5);
    ASSERT_NE(grande, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel(*grande, x, y)[1], 77);
    // The bottom row of the source stays the bottom row of the target.
    cDIBSection s;
    ASSERT_TRUE(s.Create(2, 2));
    std::fill_n(s.DIBSectionBitsPtr(), 6, uint8_t(250)); // bottom row white
    const auto r = s.Resample(4, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(pixel(*r, 0, 0)[2], 250);
    EXPECT_EQ(pixel(*r, 0, 1)[2], 188); // 0.25 of the way up: 187.5 rounds to 188
    EXPECT_EQ(r->imagem().pixel(0, 3), qRgb(250, 250, 250));
}

TEST(cDIBSection, PaintPictureCopiesWithoutStretching)
{
    cDIBSection s = linhaCinza({30, 60}, 1);
    QImage destino(4, 3, QImage::Format_RGB32);
    destino.fill(Qt::red);
    s.PaintPicture(destino, 1, 2, 5, 5, 0, 0);
    EXPECT_EQ(destino.pixel(1, 2), qRgb(30, 30, 30));
    EXPECT_EQ(destino.pixel(2, 2), qRgb(60, 60, 60));
    EXPECT_EQ(destino.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(destino.pixel(1, 1), qRgb(255, 0, 0));
}
