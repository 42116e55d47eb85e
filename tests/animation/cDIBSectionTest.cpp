/*
 * Checks a pixel buffer of three bytes per pixel: its layout in memory, its resampling, its raster
 * operations to and from a QImage, its random filling and its copy to the clipboard. One helper
 * builds sections of known greys and another reads the raw bytes back, so expected values can be
 * worked out by hand. Rows count from the bottom in the buffer but from the top in a QImage, so
 * row numbers flip between the two. Resample takes the height before the width.
 */
#include "animation/cDIBSection.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Pixel x of row y (row 0 = bottom) as blue, green, red.
std::vector<int> pixel(const cDIBSection& s, int x, int y)
{
    // Rows are stepped by the padded length, not by 3 times the width. Nothing is checked here:
    // the section must not be empty, since its pointer is then null, and x and y must lie inside
    // it.
    const uint8_t* p = s.DIBSectionBitsPtr() + y * s.BytesPerScanLine() + 3 * x;
    return {p[0], p[1], p[2]};
}

// A section whose bottom row holds the given grey values, the other rows black.
cDIBSection linhaCinza(const std::vector<int>& valores, int altura = 1)
{
    cDIBSection s;
    // An ASSERT macro returns without a value, so it cannot be used in a function that returns a
    // section.
    EXPECT_TRUE(s.Create(int(valores.size()), altura));
    // Each row receives the same greys, so mixing rows changes nothing and a test that also alters
    // the height still reads the effect of the columns alone.
    for (int r = 0; r < altura; ++r)
        for (size_t x = 0; x < valores.size(); ++x)
            for (int c = 0; c < 3; ++c)
                s.DIBSectionBitsPtr()[r * s.BytesPerScanLine() + 3 * x + c] = uint8_t(valores[x]);
    return s;
}

} // namespace

TEST(cDIBSection, RowsArePaddedToFourBytes)
{
    // Three bytes per pixel, rounded up to a multiple of four: 5 pixels take 15 bytes and so 16,
    // while 4 pixels take exactly 12.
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
    // The section is filled first, so the refusal below must also drop a buffer that already
    // exists.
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
    // The top row of the picture is row 1 of the buffer, and (10, 20, 30) is stored as 30, 20, 10.
    // The image taken back from the section has the top row first again.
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
    // Three pixels use 9 of the 12 bytes in a row, so these 24 bytes include the padding, which
    // must match as well.
    EXPECT_EQ(0, std::memcmp(copia->DIBSectionBitsPtr(), s.DIBSectionBitsPtr(), size_t(2 * s.BytesPerScanLine())));
}

TEST(cDIBSection, WideningBlackThenWhiteGivesTheQuarterSteps)
{
    cDIBSection s = linhaCinza({0, 255}, 2);
    // The sampling step is (source - 1) / target, here 1 / 4, so the columns sample 0, 0.25, 0.5
    // and 0.75. The values 63.75, 127.5 and 191.25 give 64, 128 and 191; the full 255 is not
    // reached.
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
    // Only an unchanged height and width together give a plain copy. With the height changed, the
    // kept width is still sampled in steps of 3 / 4.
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
    // With one source pixel the step is 0, so each target pixel samples position 0 and the grey
    // must come through undimmed.
    const auto grande = um.Resample(3, 5);
    ASSERT_NE(grande, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel(*grande, x, y)[1], 77);
    // The bottom row of the source stays the bottom row of the target.
    cDIBSection s;
    ASSERT_TRUE(s.Create(2, 2));
    // Six bytes are the two pixels of the bottom row. The 187.5 below, 0.75 x 250, also relies on
    // Create leaving the top row at zero.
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
    // The 5 x 5 asked for is larger than the 2 x 1 source: only the source's pixels are painted,
    // so column 3 stays red although it lies within the requested width.
    s.PaintPicture(destino, 1, 2, 5, 5, 0, 0);
    EXPECT_EQ(destino.pixel(1, 2), qRgb(30, 30, 30));
    EXPECT_EQ(destino.pixel(2, 2), qRgb(60, 60, 60));
    EXPECT_EQ(destino.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_EQ(destino.pixel(1, 1), qRgb(255, 0, 0));
}

TEST(cDIBSection, RasterOperationsCombineSourceAndDestinationBytes)
{
    struct Caso {
        uint32_t rop;
        int esperado; // for source 0xCC and destination 0xAA
    };
    const Caso casos[] = {
        {vbSrcCopy, 0xCC},     {vbSrcPaint, 0xEE},    {vbSrcAnd, 0x88},     {vbSrcInvert, 0x66},
        {vbSrcErase, 0x44},    {vbNotSrcCopy, 0x33},  {vbNotSrcErase, 0x11}, {vbMergePaint, 0xBB},
        {vbDstInvert, 0x55},   {vbBlackness, 0x00},   {vbWhiteness, 0xFF},  {vbPatCopy, 0xFF},
        {vbPatInvert, 0x55},   {vbMergeCopy, 0xCC},   {vbPatPaint, 0xFF},
    };
    // With source bits 11001100 and destination bits 10101010 an operation without a
    // pattern gives its own table byte; the pattern is the white brush, all ones.
    for (const Caso& c : casos)
        EXPECT_EQ(aplicaRop(c.rop, 0xCC, 0xAA), c.esperado) << std::hex << c.rop;

    // Through both transfers.
    cDIBSection s = linhaCinza({0xCC, 0x0F});
    QImage destino(2, 1, QImage::Format_ARGB32);
    destino.setPixel(0, 0, qRgba(0xAA, 0xAA, 0xAA, 200));
    destino.setPixel(1, 0, qRgba(0xF0, 0x00, 0xFF, 255));
    // A size of -1 takes the whole extent. The second pixel checks the channels apart: 0x0F
    // against 0xF0, 0x00 and 0xFF gives 0xFF, 0x0F and 0xF0.
    s.PaintPicture(destino, 0, 0, -1, -1, 0, 0, vbSrcInvert);
    EXPECT_EQ(destino.pixel(0, 0), qRgba(0x66, 0x66, 0x66, 200)) << "the destination's transparency is kept";
    EXPECT_EQ(destino.pixel(1, 0), qRgba(0xFF, 0x0F, 0xF0, 255));
    QImage origem(2, 1, QImage::Format_RGB32);
    origem.fill(qRgb(0x0F, 0x0F, 0x0F));
    // The opposite direction: the image is the source and the section the destination, so 0xCC or
    // 0x0F leaves 0xCF in the section.
    s.LoadPictureBlt(origem, 0, 0, -1, -1, vbSrcPaint);
    EXPECT_EQ(pixel(s, 0, 0), (std::vector<int>{0xCF, 0xCF, 0xCF}));
    EXPECT_EQ(pixel(s, 1, 0), (std::vector<int>{0x0F, 0x0F, 0x0F}));
    s.LoadPictureBlt(origem, 0, 0, 1, -1, vbSrcAnd);
    EXPECT_EQ(pixel(s, 0, 0), (std::vector<int>{0x0F, 0x0F, 0x0F}));
}

TEST(cDIBSection, RandomiseBitsFillsGreysRowByRowOrGreensAndRedsColumnByColumn)
{
    // A source that counts its draws: 0, 1/255, 2/255, ...
    int sorteios = 0;
    // Multiplied by 255, draw n gives the byte n, so each byte tells which draw filled it.
    const auto contador = [&sorteios] { return double(sorteios++) / 255.0; };
    cDIBSection s;
    ASSERT_TRUE(s.Create(3, 2));
    s.RandomiseBits(true, contador);
    // Grey takes one draw for each of the 6 pixels; the colour mode below takes two, for green and
    // then red.
    EXPECT_EQ(sorteios, 6);
    EXPECT_EQ(pixel(s, 0, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(s, 2, 0), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(pixel(s, 0, 1), (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(s.DIBSectionBitsPtr()[9], 0) << "the row's padding is not written";

    sorteios = 0;
    s.RandomiseBits(false, contador);
    EXPECT_EQ(sorteios, 12);
    // Columns outermost: column 0 takes draws 0 to 3 (rows 0 and 1), column 1 draws 4 to 7.
    EXPECT_EQ(pixel(s, 0, 0), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(pixel(s, 0, 1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(pixel(s, 1, 0), (std::vector<int>{0, 4, 5}));
    // Column 2 takes draws 8 to 11, and its upper row the last two. Blue held 5 after the grey
    // pass, so the 0 shows that it is cleared.
    EXPECT_EQ(pixel(s, 2, 1), (std::vector<int>{0, 10, 11}));

    // A half rounds to even: 0.5 / 255 of 255 is 0.5, 1.5 gives 2.
    const double metades[] = {0.5 / 255.0, 1.5 / 255.0};
    int i = 0;
    cDIBSection um;
    ASSERT_TRUE(um.Create(1, 2));
    // Two pixels make two draws, exactly the length of the array. Rounding halves up would give 1
    // for the first.
    um.RandomiseBits(true, [&] { return metades[i++]; });
    EXPECT_EQ(pixel(um, 0, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pixel(um, 0, 1), (std::vector<int>{2, 2, 2}));

    // With the clock's generator every byte is drawn: a 64 x 64 grey is not all one value.
    cDIBSection grande;
    ASSERT_TRUE(grande.Create(64, 64));
    grande.RandomiseBits(true);
    std::set<int> valores;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            valores.insert(pixel(grande, x, y)[0]);
    // The draws are random, so the bound is loose: 4096 of them over 256 possible values.
    EXPECT_GT(valores.size(), 100u);
}

TEST(cDIBSection, CopyToClipboardPutsThePictureThereAndRefusesADib)
{
    cDIBSection s = linhaCinza({10, 200}, 2);
    QStringList mensagens;
    const auto msgBox = [&mensagens](const QString& m) { mensagens << m; };
    // Emptied first, so that the null image after the refusal cannot be confused with earlier
    // contents.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(s.CopyToClipboard(true, msgBox));
    EXPECT_EQ(mensagens, QStringList{kMsgDibNaAreaTransferencia});
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull()) << "a refused copy places nothing";

    EXPECT_TRUE(s.CopyToClipboard(false, msgBox));
    // Still the one message from the refusal: a successful copy says nothing.
    EXPECT_EQ(mensagens.size(), 1);
    const QImage copia = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copia.size(), QSize(2, 2));
    // A QColor built from a pixel ignores its alpha, so only the colours are compared.
    EXPECT_EQ(QColor(copia.pixel(0, 1)), QColor(10, 10, 10));
    EXPECT_EQ(QColor(copia.pixel(1, 0)), QColor(200, 200, 200));

    cDIBSection vazia;
    EXPECT_FALSE(vazia.CopyToClipboard(false, msgBox));
}
