#pragma once
// The platform's numeric conversions: CByte/CInt/CLng round half to even and raise
// overflow (6); texts are read with "." as the decimal separator.
#include <QString>
#include <cstdint>

namespace vb {

class Value;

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

// Val: the number at the start of a text. Blanks, tabs and line feeds are skipped
// anywhere; an optional sign, digits with at most one "." and an optional exponent
// (E or D) are read up to the first character that cannot continue the number; "&H" and
// "&O" read a hexadecimal or octal integer (up to four hex digits are a 16-bit Integer, so
// "&HFFFF" is -1). 0 when nothing forms a number. Raises 6 when the number is too large.
double Val(const QString& text);

// Str: the text of a number with a leading blank when it is not negative (the sign place),
// "." as decimal point and no leading zero before it (" .5", "-.25"); a Single keeps seven
// significant digits, other numbers fifteen. A numeric text is converted first (13 when
// it is not a number, 94 for Null); a Date gives its date text, a Boolean "True"/"False".
QString Str(const Value& value);

// The platform's Trim, LTrim and RTrim: they remove blanks (spaces) only, never tabs.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Dates: days since 1899-12-30. The text is "dd/mm/yyyy", followed by " hh:mm:ss" when
// the time of day is not midnight.
QString dateText(double days);
bool parseDateText(const QString& text, double& days);

} // namespace vb
