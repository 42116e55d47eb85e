/*
 * Pins down how VB colour Longs and twips turn into Qt values. The colour tests take a Long to a
 * QColor and back, then look up system colours in a palette filled by the test itself. The twips
 * tests convert lengths and a rectangle at the standard density and at a given one.
 */
#include "platform/vb/Colors.h"
#include "platform/vb/Twips.h"
#include "platform/vb/VbError.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vb;

TEST(Colors, RgbPutsRedInTheLowestByte)
{
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FF);
    // Blue * 65536 + green * 256 + red: 15 is 0x0F, 128 is 0x80 and 64 is 0x40, hence 0x0F8040.
    EXPECT_EQ(RGB(64, 128, 15), 0x0F8040);
    EXPECT_EQ(RGB(300, 0, 256), 0xFF00FF);   // parts above 255 count as 255
    EXPECT_THROW(RGB(-1, 0, 0), VbError);
}

TEST(Colors, LongsToQColorAndBack)
{
    struct Case { int32_t color; QColor qt; };
    const Case cases[] = {
        {0x000000, QColor(0, 0, 0)},       {0xFFFFFF, QColor(255, 255, 255)},
        {0x0000FF, QColor(255, 0, 0)},     {0x808040, QColor(64, 128, 128)},
        {0xC0C0C0, QColor(192, 192, 192)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toQColor(c.color), c.qt) << std::hex << c.color;
        EXPECT_EQ(fromQColor(c.qt), c.color) << std::hex << c.color;
    }
    EXPECT_EQ(toQColor(0x02FF0000), QColor(0, 0, 255));   // only the three low bytes count
    // The alpha of 10 is dropped, as the Long has no place for it.
    EXPECT_EQ(fromQColor(QColor(1, 2, 3, 10)), 0x030201);
}

TEST(Colors, SystemColorsComeFromThePalette)
{
    // Each role gets a colour of its own, so two roles mixed up show as a wrong colour.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(4, 5, 6));
    palette.setColor(QPalette::Text, QColor(7, 8, 9));
    palette.setColor(QPalette::ButtonText, QColor(10, 11, 12));
    palette.setColor(QPalette::Highlight, QColor(13, 14, 15));
    palette.setColor(QPalette::ToolTipBase, QColor(16, 17, 18));
    struct Case { int32_t color; QColor qt; };
    const Case cases[] = {
        {vbButtonFace, QColor(1, 2, 3)},     {vbWindowBackground, QColor(4, 5, 6)},
        {vbWindowText, QColor(7, 8, 9)},     {vbButtonText, QColor(10, 11, 12)},
        {vbHighlight, QColor(13, 14, 15)},   {vbInfoBackground, QColor(16, 17, 18)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(isSystemColor(c.color));
        EXPECT_EQ(toQColor(c.color, palette), c.qt) << std::hex << c.color;
    }
    // A system colour index without a palette role gives an invalid QColor, which a caller can
    // tell from black.
    EXPECT_FALSE(toQColor(static_cast<int32_t>(0x80000019), palette).isValid());
    EXPECT_FALSE(isSystemColor(0xFFFFFF));
    EXPECT_EQ(toQColor(vbButtonFace), QGuiApplication::palette().color(QPalette::Button));
}

TEST(Twips, FifteenPerPixelUnlessTold)
{
    const Twips standard;
    struct Case { double twips; int pixels; };
    // Halves go to the even pixel: 22.5 / 15 = 1.5 gives 2, but 7.5 / 15 = 0.5 gives 0.
    const Case cases[] = {{1500, 100}, {0, 0}, {22.5, 2}, {7.5, 0}, {-15, -1}, {14, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(standard.toPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(standard.toTwips(100), 1500);
    EXPECT_DOUBLE_EQ(standard.toPixelsF(22.5), 1.5);
    EXPECT_EQ(standard.toPixels(150, 300, 1500, 750), QRect(10, 20, 100, 50));

    const Twips dense{12};
    EXPECT_EQ(dense.toPixels(1440), 120);
    EXPECT_EQ(dense.toTwips(10), 120);
}
