/*
 * Checks when a VbTimer ticks, using real waits on Qt's event loop with a QSignalSpy counting the
 * ticks. Enabled state and interval are set separately, and the timer runs only while it is
 * enabled and the interval is above zero. Expected ticks get a generous ten-second limit that ends
 * at the first tick, while absent ticks are checked by waiting several intervals.
 */
#include "platform/forms/VbTimer.h"
#include "platform/vb/VbError.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

TEST(VbTimer, RunsOnlyWhenEnabledWithAnIntervalAboveZero)
{
    struct Case {
        bool enabled;
        int interval;
        bool running;
    };
    const Case cases[] = {
        {true, 0, false}, // interval 0: never ticks, unlike QTimer
        {false, 0, false},
        {false, 20, false},
        {true, 20, true},
    };
    for (const Case& c : cases) {
        VbTimer timer(c.enabled, c.interval);
        QSignalSpy ticks(&timer, &VbTimer::tick);
        EXPECT_EQ(timer.isRunning(), c.running) << c.enabled << " " << c.interval;
        if (c.running) {
            EXPECT_TRUE(ticks.wait(10000)) << c.enabled << " " << c.interval;
        } else {
            // Long enough for three ticks at 20 ms, so a disabled timer that still ran would be
            // caught.
            QTest::qWait(70);
            EXPECT_EQ(ticks.count(), 0) << c.enabled << " " << c.interval;
        }
    }
}

TEST(VbTimer, NewTimerIsEnabledWithIntervalZero)
{
    VbTimer timer;
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 0);
    EXPECT_FALSE(timer.isRunning());
}

TEST(VbTimer, DisablingStopsAndEnablingStartsTheCountAgain)
{
    VbTimer timer(true, 25);
    QSignalSpy ticks(&timer, &VbTimer::tick);
    ASSERT_TRUE(ticks.wait(10000));
    timer.setEnabled(false);
    // Ticks may already have come before the stop, so the later check compares with this count,
    // not with zero.
    const auto counted = ticks.count();
    QTest::qWait(80);
    EXPECT_EQ(ticks.count(), counted);

    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    ASSERT_TRUE(ticks.wait(10000));
    // The bound sits 5 ms under the 25 ms interval, leaving room for timer rounding.
    EXPECT_GE(clock.elapsed(), 20);
}

TEST(VbTimer, IntervalZeroStopsAnEnabledTimer)
{
    VbTimer timer(true, 20);
    timer.setInterval(0);
    QSignalSpy ticks(&timer, &VbTimer::tick);
    QTest::qWait(70);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(timer.enabled());
}

TEST(VbTimer, NewIntervalRestartsTheCount)
{
    // Only lower bounds on the clock: a busy machine makes the tick later, never earlier.
    VbTimer timer(true, 1000);
    QSignalSpy ticks(&timer, &VbTimer::tick);
    QTest::qWait(500);
    ASSERT_EQ(ticks.count(), 0);
    QElapsedTimer sinceNewInterval;
    sinceNewInterval.start();
    // The value is unchanged, so this also shows that setting the same interval restarts the
    // count.
    timer.setInterval(1000); // the count starts again from here
    ASSERT_TRUE(ticks.wait(10000));
    // Without the new start the tick would have come about 500 ms after the new interval.
    EXPECT_GE(sinceNewInterval.elapsed(), 900);
}

TEST(VbTimer, TakesIntervalsFrom0To65535AndRefusesOthersKeepingItsOwn)
{
    VbTimer timer;
    timer.setInterval(40);
    // Cut to 16 bits these would become 65535, 0, 4464 and 54464, all within range, so the check
    // must come before any narrowing.
    for (int interval : {-1, 65536, 70000, 120000}) {
        try {
            timer.setInterval(interval);
            ADD_FAILURE() << interval << " was accepted";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number, 380) << interval;
        }
        EXPECT_EQ(timer.interval(), 40) << interval;
        EXPECT_TRUE(timer.isRunning()) << interval;
    }
    for (int interval : {0, 1, 65535}) {
        timer.setInterval(interval);
        EXPECT_EQ(timer.interval(), interval);
    }
}
