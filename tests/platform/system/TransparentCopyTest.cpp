/*
 * Copies small pictures onto a plain destination and looks at single pixels to see which were
 * written. The destination's colour occurs in none of the pictures, so a pixel that still has it
 * was left alone. The tests cover the match with the transparent colour, the rounding of position
 * and size, and the limits set by the rectangle and by the picture.
 */
#include "platform/system/TransparentCopy.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace sys;

namespace {

// Red sits in the low byte here, while in a QRgb that byte is blue. If the two orders were mixed
// up, the blue column below would be left out instead of the red one.
constexpr int32_t kRed = 0x0000FF;   // &HBBGGRR
const QRgb kBackground = qRgb(10, 20, 30);

QImage destination()
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
}

} // namespace

TEST(CopiaTransparente, LeavesOutTheTransparentColour)
{
    // A 3x2 picture: red (transparent) in the middle column, blue and green elsewhere.
    QImage picture(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        picture.setPixel(0, y, qRgb(0, 0, 255));
        picture.setPixel(1, y, qRgb(255, 0, 0));
        picture.setPixel(2, y, qRgb(0, 255, 0));
    }
    picture.setPixel(2, 1, qRgb(255, 0, 1));   // near red is not red
    // QImage shares its pixels until one side writes, so this copy keeps the old contents even if
    // the call were to change the picture.
    const QImage before = picture;
    QImage dest = destination();
    double w = 3.9, h = 2.2;
    // w and h are passed as variables because they come back changed, as 3 and 2. Both positions
    // become 2, halves going to the even number, so picture pixel (0, 0) lands on (2, 2) and (2,
    // 1) on (4, 3).
    CopiaTransparente(dest, picture, 2.5, 1.5, w, h, kRed);   // x 2.5 -> 2, y 1.5 -> 2
    EXPECT_EQ(w, 3.0);
    EXPECT_EQ(h, 2.0);
    EXPECT_EQ(picture, before);

    EXPECT_EQ(dest.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(dest.pixel(3, 2), kBackground);
    EXPECT_EQ(dest.pixel(4, 2), qRgb(0, 255, 0));
    EXPECT_EQ(dest.pixel(3, 3), kBackground);
    EXPECT_EQ(dest.pixel(4, 3), qRgb(255, 0, 1));
    EXPECT_EQ(dest.pixel(1, 2), kBackground);   // outside the rectangle
    EXPECT_EQ(dest.pixel(5, 2), kBackground);
    EXPECT_EQ(dest.pixel(2, 4), kBackground);
}

TEST(CopiaTransparente, SingleColourPictures)
{
    struct Case { QRgb fill; bool changes; };
    const Case cases[] = {{qRgb(255, 0, 0), false}, {qRgb(0, 128, 0), true}};
    for (const auto& c : cases) {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(c.fill);
        QImage dest = destination();
        double w = 2, h = 3;
        CopiaTransparente(dest, picture, 1, 1, w, h, kRed);
        for (int y = 0; y < dest.height(); ++y)
            for (int x = 0; x < dest.width(); ++x) {
                // From (1, 1) with size 2 by 3: columns 1 and 2, rows 1 to 3. The picture is 4 by
                // 4, so here the rectangle is what limits the copy.
                const bool inside = c.changes && x >= 1 && x < 3 && y >= 1 && y < 4;
                EXPECT_EQ(dest.pixel(x, y), inside ? c.fill : kBackground) << x << "," << y;
            }
    }
}

TEST(CopiaTransparente, DrawsOnlyWhatLiesInsideThePicture)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 200));
    QImage dest = destination();
    // Larger than the 2 by 2 picture yet within the 8 by 6 destination, so only the picture's own
    // edge can stop the drawing.
    double w = 5, h = 5;
    CopiaTransparente(dest, picture, 0, 0, w, h, kRed);
    EXPECT_EQ(dest.pixel(1, 1), qRgb(0, 0, 200));
    EXPECT_EQ(dest.pixel(2, 1), kBackground);
    EXPECT_EQ(dest.pixel(1, 2), kBackground);
}
