/*
 * Checks how PictureBox turns mouse events into clicked and doubleClicked, and when it paints. The
 * mouse tests spy on a box and on the form around it, so a click that reaches the wrong one is
 * noticed. The painting tests count the painted signal and read pixels back from a grab.
 */
#include "platform/forms/PictureBox.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The box covers form points 50 to 149 each way, so form point (10, 10) misses it. The form owns
// the box as its child and deletes it.
struct Boxes {
    PictureBox form;
    PictureBox* box;
    Boxes()
    {
        form.resize(200, 200);
        box = new PictureBox(&form);
        box->setGeometry(50, 50, 100, 100);
        // Shown after the box is created, because a child added to a visible parent stays hidden
        // until shown itself.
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
    // x = 150 lies beyond the box's width of 100, so the count stays at 2.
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
    // Two presses and two releases give one click: the release ending the double click must not
    // add another.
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
    // A plain QLabel ignores the press, so Qt passes it to the parent. The box must stop it there,
    // or the form would count a click too.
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

TEST(PictureBox, TheSamePictureAgainRepaintsNothingAndAnotherOneRepaintsTheBox)
{
    Boxes b;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.form));
    // Runs the paints left over from showing the form, so that they are not counted below.
    QCoreApplication::processEvents();
    QSignalSpy paints(b.box, &PictureBox::painted);

    QImage vermelha(20, 20, QImage::Format_RGB32);
    vermelha.fill(Qt::red);
    QImage azul(20, 20, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    // Tells whether setting the picture caused a paint. A repaint may only be queued by the call,
    // so events are run before counting.
    const auto repinta = [&](const QImage& figura) {
        paints.clear();
        b.box->setPicture(figura);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return paints.count() > 0;
    };
    // The box starts with no picture: none again (a screen without a background after
    // another) changes nothing.
    EXPECT_FALSE(repinta(QImage()));
    EXPECT_TRUE(repinta(vermelha));
    EXPECT_FALSE(repinta(vermelha));                  // the same picture
    EXPECT_FALSE(repinta(QImage(vermelha)));          // a copy of it
    EXPECT_TRUE(repinta(azul));
    EXPECT_EQ(b.box->grab().toImage().pixelColor(5, 5), QColor(Qt::blue));
    // The copy shares azul's pixels until setPixelColor detaches it; one differing pixel out of
    // 400 must be enough to repaint.
    QImage mudada = azul;
    mudada.setPixelColor(0, 0, Qt::green);            // the same picture changed since
    EXPECT_TRUE(repinta(mudada));
    EXPECT_TRUE(repinta(QImage()));
    EXPECT_EQ(b.box->grab().toImage().pixelColor(5, 5), b.box->backColor());
}
