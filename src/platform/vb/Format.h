#pragma once
// The platform's Format for the patterns the player writes with: numbers ("000000",
// "0000", "###0.00", "#,##0", "0.00", "0.0") and dates ("dd/mm/yyyy", "hh:mm:ss").
#include "Value.h"

#include <QLocale>
#include <QString>

namespace vb {

// Numbers: "0" is a digit always written, "#" a digit written only when it counts, "."
// the decimal separator (written whenever the pattern has one), "," between digit places
// groups thousands, "%" multiplies by 100; every other character (letters included), text
// in double quotes and a character after "\" is written where it stands, before, between or
// after the digits. The number is rounded half away from zero on its fifteen significant
// digits; a minus sign goes in front of everything, and a number that rounds to zero has
// none. A number that is not finite raises 6.
// Sections split by ";" (outside quotes): positive;negative;zero;null. With two or more,
// a negative number takes the second one and is written without its sign, zero the third;
// an empty or missing section falls back to the first. Null gives the fourth section's
// text, or "" without one.
// Dates (a pattern with no "0" or "#"): d, dd, m, mm, y (day of the year), yy, yyyy, h,
// hh, n, nn, s, ss; "m" right after an hour or right before a second is the minute. Other
// characters are written as they stand.
// The separators are those of `locale` (the C locale writes "." and ","); pass the
// machine's locale where the player writes "the machine's number format".
// A text that is no number (nor a date, for a date pattern) is returned unchanged; an
// empty pattern gives the value's own text.
QString Format(const Value& value, const QString& pattern, const QLocale& locale = QLocale::c());

} // namespace vb
