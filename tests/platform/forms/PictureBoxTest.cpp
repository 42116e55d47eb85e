#include "platform/forms/PictureBox.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

struct Boxes {
    PictureBox form;
    PictureBox* box;
    Boxes()
    {
        form.resize(200, 200);
        box = new PictureBox(&form);
        box->setGeometry(50, 50, 100, 100);
        form.show();
    }
};

} // namespace

TEST(PictureBox, ClickIsAPressAndReleaseOverTheBoxAlone)
{
    Boxes b;
    QSignalSpy boxClicks(b.box, &PictureBox::clicked);
    QSignalSpy formClicks(&b.form, &PictureBox::clicked);

    QTest::mouseClick(b.box, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(b.box, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(boxClicks.count(), 2);
    EXPECT_EQ(formClicks.count(), 0);

    QTest::mouseClick(&b.form, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(formClicks.count(), 1);
    EXPECT_EQ(boxClicks.count(), 2);

    // Released outside the box: no click.
    QTest::mousePress(b.box, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b.box, Qt::LeftButton, {}, QPoint(150, 10));
    EXPECT_EQ(boxClicks.count(), 2);
}

TEST(PictureBox, DoubleClickFollowsOneClick)
{
    Boxes b;
    QSignalSpy clicks(b.box, &PictureBox::clicked);
    QSignalSpy doubles(b.box, &PictureBox::doubleClicked);
    // As a double click arrives: press, release, the second press as a double click,
    // release.
    QTest::mouseClick(b.box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(b.box, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(b.box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(PictureBox, ClicksOnAnIgnoringChildReachTheBox)
{
    Boxes b;
    auto* label = new QLabel("x", b.box);
    label->setGeometry(0, 0, 30, 30);
    label->show();
    QSignalSpy clicks(b.box, &PictureBox::clicked);
    QSignalSpy formClicks(&b.form, &PictureBox::clicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(formClicks.count(), 0);
}

TEST(PictureBox, PaintsItsBackColourAndReportsEachPaint)
{
    Boxes b;
    b.box->setBackColor(QColor(0, 0, 0));
    EXPECT_EQ(b.box->backColor(), QColor(0, 0, 0));
    QSignalSpy paints(b.box, &PictureBox::painted);
    const QImage img = b.box->grab().toImage();
    EXPECT_GE(paints.count(), 1);
    EXPECT_EQ(img.pixelColor(50, 50), QColor(0, 0, 0));
}
