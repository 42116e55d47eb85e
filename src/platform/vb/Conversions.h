#pragma once
// The platform's numeric conversions: CByte/CInt/CLng round half to even and raise
// overflow (6); texts are read with "." as the decimal separator.
#include <QString>
#include <cstdint>

namespace vb {

// Half-to-even rounding, as the platform's integer conversions do (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double x);

uint8_t CByte(double x);
int16_t CInt(double x);
int32_t CLng(double x);

// A whole text that is a number ("12", " -3.5 ", "1e3", "&HFF"): true and its value.
// Anything else ("", "12abc") is false.
bool parseNumericText(const QString& text, double& value);

// The text of a number as CStr writes it: at most `digits` significant digits, no
// trailing zeros, "." as the decimal point.
QString numberText(double value, int digits);

// Dates: days since 1899-12-30. The text is "dd/mm/yyyy", followed by " hh:mm:ss" when
// the time of day is not midnight.
QString dateText(double days);
bool parseDateText(const QString& text, double& days);

} // namespace vb
