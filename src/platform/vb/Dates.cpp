#include "Dates.h"

#include "VbError.h"

#include <cmath>

namespace vb {

namespace {

const QDate kDateZero(1899, 12, 30);

// The day and the second of the day that a day count names, rounded to whole seconds.
struct Split {
    qint64 day = 0;
    int second = 0;
};

Split split(double days)
{
    Split s;
    const double whole = std::trunc(days);
    qint64 secs = std::llround(std::fabs(days - whole) * 86400.0);
    s.day = static_cast<qint64>(whole);
    if (secs >= 86400) {
        ++s.day;
        secs -= 86400;
    }
    s.second = static_cast<int>(secs);
    return s;
}

double combine(qint64 day, int secondOfDay)
{
    const double fraction = secondOfDay / 86400.0;
    return day < 0 ? static_cast<double>(day) - fraction : static_cast<double>(day) + fraction;
}

} // namespace

QDate toDate(double days) { return kDateZero.addDays(split(days).day); }

QDateTime toDateTime(double days)
{
    const Split s = split(days);
    // In UTC: every day count is a valid time there, while in local time the hour skipped
    // by a change to daylight-saving time does not exist.
    return QDateTime(kDateZero.addDays(s.day), QTime(0, 0).addSecs(s.second), Qt::UTC);
}

double fromDate(const QDate& date) { return static_cast<double>(kDateZero.daysTo(date)); }

double fromDateTime(const QDateTime& dateTime)
{
    return combine(kDateZero.daysTo(dateTime.date()), dateTime.time().msecsSinceStartOfDay() / 1000);
}

double DateSerial(int year, int month, int day)
{
    if (year >= 0 && year < 30)
        year += 2000;
    else if (year >= 30 && year < 100)
        year += 1900;
    // Months run over into years, in both directions.
    const int monthIndex = month - 1;
    const int carry = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    year += carry;
    const int normalMonth = monthIndex - carry * 12 + 1;
    if (year < 100 || year > 9999)
        raise(ErrInvalidCall);
    const double result = fromDate(QDate(year, normalMonth, 1)) + (day - 1);
    const int resultYear = toDate(result).year();
    if (resultYear < 100 || resultYear > 9999)
        raise(ErrInvalidCall);
    return result;
}

double TimeSerial(int hour, int minute, int second)
{
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

int Year(double days) { return toDate(days).year(); }
int Month(double days) { return toDate(days).month(); }
int Day(double days) { return toDate(days).day(); }
int Hour(double days) { return split(days).second / 3600; }
int Minute(double days) { return split(days).second / 60 % 60; }
int Second(double days) { return split(days).second % 60; }

Value Now() { return Value::date(fromDateTime(QDateTime::currentDateTime())); }
Value Today() { return Value::date(fromDate(QDate::currentDate())); }
Value Time() { return Value::date(QTime::currentTime().msecsSinceStartOfDay() / 1000 / 86400.0); }
float Timer() { return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay() / 1000.0); }

} // namespace vb
