#pragma once
// Dates of the platform: a Date is a count of days since 30/12/1899, the fraction being
// the time of day. Before that day the whole part counts backwards while the fraction
// still runs forwards: -1.25 is 29/12/1899 06:00.
#include "Value.h"

#include <QDate>
#include <QDateTime>

namespace vb {

// Conversions between day counts and Qt's dates, in whole seconds. A day count is a
// calendar date and a clock time, not an instant: toDateTime gives it in UTC, and
// fromDateTime takes the date and time as the QDateTime shows them.
QDateTime toDateTime(double days);
QDate toDate(double days);
double fromDateTime(const QDateTime& dateTime);
double fromDate(const QDate& date);

// DateSerial: the day of a year, month and day that may run over (month 13 is January of
// the next year, day 0 the last day of the month before). Years 0-29 are 2000-2029 and
// 30-99 are 1930-1999. Raises 5 when the result falls outside the years 100 to 9999.
double DateSerial(int year, int month, int day);
// TimeSerial: the fraction of a day of a time that may run over (minute 90 is 1:30).
double TimeSerial(int hour, int minute, int second);

// Parts of a day count, as the platform's Year, Month, Day, Hour, Minute and Second.
int Year(double days);
int Month(double days);
int Day(double days);
int Hour(double days);
int Minute(double days);
int Second(double days);

// The clock: Now (date and time), Today (the platform's Date: midnight of today), Time
// (the time of day only) as Date values, and Timer (seconds since midnight).
Value Now();
Value Today();
Value Time();
float Timer();

} // namespace vb
