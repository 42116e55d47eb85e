/*
 * Changes the flags of real windows and checks both the flags and what the window then does.
 * Changing window flags in Qt hides the window, so the tests also check that it is still visible
 * afterwards. Each test keeps one window through all its steps, so every call starts from the
 * state the one before left.
 */
#include "platform/system/WindowServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

using namespace sys;

TEST(JanelaSempreVisivel, OnlyTrueMakesTheWindowTopmost)
{
    struct Case { int16_t flag; int32_t result; bool topmost; };
    // The order counts: 1 follows -1, so it must take the topmost flag away and not just fail to
    // set it, and the second -1 must bring it back.
    const Case cases[] = {{-1, 1, true}, {1, 0, false}, {0, 0, false}, {-1, 1, true}, {5, 0, false}};
    QWidget window;
    window.setGeometry(40, 50, 200, 100);
    window.show();
    for (const auto& c : cases) {
        EXPECT_EQ(JanelaSempreVisivel(&window, c.flag), c.result) << c.flag;
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.topmost) << c.flag;
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.size(), QSize(200, 100));
    }
    // A bool true is accepted although the number 1 is not, so the two must stay distinct: turned
    // into an int16_t, true would be 1 and give 0.
    EXPECT_EQ(JanelaSempreVisivel(&window, true), 1);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(JanelaSempreVisivel(nullptr, true), 0);
}

TEST(HabilitaFechar, SwitchesTheCloseButtonAndBlocksSystemCloseRequests)
{
    QWidget window;
    window.show();
    QWidget child(&window);
    EXPECT_EQ(HabilitaFechar(nullptr, false), -1);
    EXPECT_EQ(HabilitaFechar(&child, false), -1);   // not a window

    // An event built by hand is not marked as spontaneous, the mark that tells a request of the
    // window system from the program's own. Sending the event only asks: it does not hide the
    // window, so the question can be repeated.
    auto systemClose = [&window] {
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(&window, &event);   // as the window system delivers it
        return event.isAccepted();
    };
    EXPECT_TRUE(systemClose());

    EXPECT_EQ(HabilitaFechar(&window, false), 0);
    const Qt::WindowFlags disabled = window.windowFlags();
    EXPECT_FALSE(disabled.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(disabled.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(systemClose());

    EXPECT_EQ(HabilitaFechar(&window, false), 0);   // already disabled: nothing changes
    EXPECT_EQ(window.windowFlags(), disabled);
    EXPECT_FALSE(systemClose());

    EXPECT_EQ(HabilitaFechar(&window, true), 0);
    EXPECT_TRUE(systemClose());
    // This flag makes Qt follow the individual title bar hints; enabling must drop it so that the
    // window has its default buttons again.
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_EQ(HabilitaFechar(&window, true), 0);   // already enabled

    // The program itself can still close a window whose Close button is off.
    HabilitaFechar(&window, false);
    // close() sends an event that is not spontaneous, so the block does not apply to it.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}
