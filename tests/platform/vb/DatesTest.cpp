/*
 * Checks dates held as a Double that counts days from 30/12/1899, with the time of day as its
 * fraction. Counts are built by DateSerial and TimeSerial, taken apart by Year to Second, and sent
 * through QDateTime and text and back to the same number. A count names a clock time without a
 * zone, which is why the QDateTime values expected from toDateTime are in UTC.
 */
#include "platform/vb/Conversions.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"
#include "support/EnvGuard.h"

#include <ctime>
#include <gtest/gtest.h>

using namespace vb;

TEST(Dates, DateSerialRunsOverMonthsAndDays)
{
    struct Case { int y, m, d; double days; };
    // Years 23 and 99 are read as 2023 and 1999. Months and days out of range carry over: month 0
    // of 2023 is December 2022, so month -11 is January 2022, and day 0 is the last day of the
    // month before.
    const Case cases[] = {
        {2023, 3, 15, 45000},  {23, 3, 15, 45000},   {1899, 12, 30, 0}, {1899, 12, 29, -1},
        {1900, 1, 1, 2},       {2023, 13, 1, DateSerial(2024, 1, 1)},   {2023, 3, 0, DateSerial(2023, 2, 28)},
        {2023, 0, 1, DateSerial(2022, 12, 1)},         {2023, -11, 1, DateSerial(2022, 1, 1)},
        {2024, 2, 30, DateSerial(2024, 3, 1)},         {99, 1, 1, DateSerial(1999, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DateSerial(c.y, c.m, c.d), c.days) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(toDate(DateSerial(2024, 2, 30)), QDate(2024, 3, 1));
    try {
        DateSerial(10000, 1, 1);
        FAIL() << "year 10000 accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number, ErrInvalidCall);
    }
}

TEST(Dates, TimesAndParts)
{
    EXPECT_DOUBLE_EQ(TimeSerial(6, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0), TimeSerial(1, 30, 0));
    const double when = DateSerial(2023, 3, 15) + TimeSerial(13, 45, 30);
    EXPECT_EQ(Year(when), 2023);
    EXPECT_EQ(Month(when), 3);
    EXPECT_EQ(Day(when), 15);
    EXPECT_EQ(Hour(when), 13);
    EXPECT_EQ(Minute(when), 45);
    EXPECT_EQ(Second(when), 30);
    EXPECT_EQ(toDateTime(when), QDateTime(QDate(2023, 3, 15), QTime(13, 45, 30), Qt::UTC));
    // This QDateTime is in local time, yet it gives the same count: the date and time are taken as
    // they read, with no shift to UTC.
    EXPECT_DOUBLE_EQ(fromDateTime(QDateTime(QDate(2023, 3, 15), QTime(13, 45, 30))), when);
}

TEST(Dates, BeforeTheZeroDayTheTimeRunsForwards)
{
    const QDateTime morning(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC);
    // The whole part -1 names the day 29/12, and the fraction .25 is added to it as 06:00, not
    // taken away.
    EXPECT_EQ(toDateTime(-1.25), morning);
    EXPECT_DOUBLE_EQ(fromDateTime(morning), -1.25);
    EXPECT_EQ(dateText(-1.25), "29/12/1899 06:00:00");
    // With a whole part of 0 the sign makes no difference: -0.5 is noon of the zero day, as 0.5
    // is.
    EXPECT_EQ(toDateTime(-0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0), Qt::UTC));
    double days = 0;
    ASSERT_TRUE(parseDateText("29/12/1899 06:00", days));
    EXPECT_DOUBLE_EQ(days, -1.25);
}

TEST(Dates, ATimeSkippedByDaylightSavingIsStillADate)
{
    // In Brazil the clocks went from 00:00 to 01:00 on 04/11/2018: 00:30 never happened
    // there, yet it is a valid day count.
    struct LocalZone {
        EnvGuard tz{"TZ", "America/Sao_Paulo"};
        LocalZone() { tzset(); }
        ~LocalZone() { tzset(); }   // after the guard has put TZ back
    } zone;
    // If the zone were not in force this time would be valid, and the checks below would prove
    // nothing.
    ASSERT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 30)).isValid());   // the gap is there

    const double when = DateSerial(2018, 11, 4) + TimeSerial(0, 30, 0);
    const QDateTime dt = toDateTime(when);
    ASSERT_TRUE(dt.isValid());
    EXPECT_EQ(dt.date(), QDate(2018, 11, 4));
    EXPECT_EQ(dt.time(), QTime(0, 30));
    EXPECT_DOUBLE_EQ(fromDateTime(dt), when);
    EXPECT_EQ(dateText(when), "04/11/2018 00:30:00");
    EXPECT_EQ(Hour(when), 0);
    EXPECT_EQ(Minute(when), 30);
    EXPECT_EQ(Format(Value::date(when), "dd/mm/yyyy hh:nn"), "04/11/2018 00:30");
    double parsed = 0;
    ASSERT_TRUE(parseDateText("04/11/2018 00:30", parsed));
    EXPECT_DOUBLE_EQ(parsed, when);
}

TEST(Dates, TimeRoundedIntoTheNextDay)
{
    // The fraction lies less than a ten-thousandth of a second before midnight. Rounding to a
    // whole second must carry into the date too, or the text would show midnight of the wrong day.
    EXPECT_EQ(dateText(45000.999999999), "16/03/2023");
    EXPECT_EQ(Hour(45000.999999999), 0);
}

TEST(Dates, ClockValuesAreDates)
{
    // The readings before and after bracket Now(), so the check needs no tolerance.
    const double before = fromDateTime(QDateTime::currentDateTime());
    const Value now = Now();
    const double after = fromDateTime(QDateTime::currentDateTime());
    ASSERT_EQ(now.type(), VarType::Date);
    EXPECT_GE(now.toDate(), before);
    EXPECT_LE(now.toDate(), after);

    const Value today = Today();
    ASSERT_EQ(today.type(), VarType::Date);
    EXPECT_EQ(today.toDate(), std::floor(today.toDate()));
    EXPECT_GE(today.toDate(), std::floor(before));
    // Midnight may pass between the reading of after and the call of Today(), hence the extra day.
    EXPECT_LE(today.toDate(), std::floor(after) + 1);

    const Value time = Time();
    ASSERT_EQ(time.type(), VarType::Date);
    EXPECT_GE(time.toDate(), 0.0);
    EXPECT_LT(time.toDate(), 1.0);
    // Only the range is checked, since a comparison with an earlier reading would fail across
    // midnight.
    const float timer = Timer();
    EXPECT_GE(timer, 0.0f);
    EXPECT_LT(timer, 86400.0f);
}
