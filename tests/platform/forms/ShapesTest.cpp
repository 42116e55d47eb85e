/*
 * Checks the pixels that Line and Shape leave on a green parent. Each test sets up a figure,
 * renders parent and child together through renderOnGreen, and samples chosen points: green means
 * that the figure painted nothing there.
 */
#include "platform/forms/Shapes.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The parent painted green with the figure over it.
QImage renderOnGreen(QWidget& parent)
{
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 0));
    parent.setPalette(pal);
    // RGB32 pixels read back with full alpha, so they compare exactly with qRgb values.
    return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(Line, CoversItsPointsAndDrawsBetweenThem)
{
    QWidget parent;
    parent.resize(100, 100);
    auto* line = new Line(&parent);
    // The first point is to the right of the second, and x1 must still read 80: the ends are not
    // swapped.
    line->setPoints(QPoint(80, 10), QPoint(20, 70));
    line->setBorderWidth(3);
    line->setBorderColor(QColor(255, 0, 0));
    EXPECT_TRUE(line->geometry().contains(QPoint(80, 10)));
    EXPECT_TRUE(line->geometry().contains(QPoint(20, 70)));
    EXPECT_EQ(line->x1(), 80);
    EXPECT_EQ(line->y2(), 70);
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));

    const QImage img = renderOnGreen(parent);
    // Every point of this line has x + y = 90, as 50 + 40 does; (25, 15) adds up to 40, well clear
    // of the 3-pixel stroke.
    EXPECT_EQ(img.pixel(50, 40), qRgb(255, 0, 0));   // on the line
    EXPECT_EQ(img.pixel(25, 15), qRgb(0, 128, 0));   // beside it, inside its box

    line->setBorderStyle(0);
    EXPECT_EQ(renderOnGreen(parent).pixel(50, 40), qRgb(0, 128, 0));
}

TEST(Shape, FillAndBackStylesDecideWhatShowsInside)
{
    struct Case {
        int fillStyle;
        int backStyle;
        QRgb centre;
    };
    // The back style shows only when the fill style is 1; with fill style 0 the centre is blue
    // either way.
    const Case cases[] = {
        {1, 0, qRgb(0, 128, 0)},     // transparent: the parent shows through
        {1, 1, qRgb(255, 255, 255)}, // back colour
        {0, 0, qRgb(0, 0, 255)},     // solid fill
        {0, 1, qRgb(0, 0, 255)},     // solid fill over the back colour
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(60, 60);
        auto* shape = new Shape(&parent);
        shape->setGeometry(10, 10, 40, 40);
        shape->setFillColor(QColor(0, 0, 255));
        shape->setBackColor(QColor(255, 255, 255));
        shape->setBorderColor(QColor(255, 0, 0));
        shape->setFillStyle(c.fillStyle);
        shape->setBackStyle(c.backStyle);
        const QImage img = renderOnGreen(parent);
        EXPECT_EQ(img.pixel(30, 30), c.centre) << c.fillStyle << " " << c.backStyle;
        // The shape starts at x = 10, so this pixel is on its left edge, red in all four cases.
        EXPECT_EQ(img.pixel(10, 30), qRgb(255, 0, 0)) << "border";
    }
}

TEST(Shape, RoundFiguresLeaveTheCornersUnpainted)
{
    QWidget parent;
    parent.resize(80, 60);
    auto* shape = new Shape(&parent);
    shape->setGeometry(0, 0, 80, 40);
    shape->setFillStyle(0);
    shape->setFillColor(QColor(0, 0, 255));
    shape->setShape(Shape::Circle);
    // The circle takes the shorter side, 40, and is centred across the width: (80 - 40) / 2 = 20.
    EXPECT_EQ(shape->figureRect(), QRect(20, 0, 40, 40));
    const QImage img = renderOnGreen(parent);
    EXPECT_EQ(img.pixel(40, 20), qRgb(0, 0, 255));
    // Inside figureRect but about 27 pixels from the centre (40, 20), beyond the radius of 20.
    EXPECT_EQ(img.pixel(21, 1), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(5, 20), qRgb(0, 128, 0)); // outside the centred circle
}
