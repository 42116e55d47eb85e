/*
 * Checks Format, which writes a Value by a VB pattern. The tests cover digit places, letters among
 * them, sections split by semicolons, and date parts. Texts that read as a number or date are
 * converted first and others come back unchanged, while numbers that are not finite raise overflow
 * under number and date patterns alike. Expected texts have a point for decimals and a comma for
 * thousands unless a QLocale is passed.
 */
#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vb;

TEST(Format, NumberPatterns)
{
    struct Case { Value value; const char* pattern; const char* text; };
    // Zeros set the least number of digits, not the most, so 1234567 passes whole through
    // "000000". A "#" writes nothing for a zero that is not needed, but the point stays: 5 under
    // "#.##" is "5.". The percent sign multiplies by 100. A minus goes before the whole text, as
    // in "-R$ 5.00", and is left out when the rounded number is zero, as for -0.001. Boolean True
    // counts as -1.
    const Case cases[] = {
        {Value(int32_t(5)), "000000", "000005"},
        {Value(int32_t(1234567)), "000000", "1234567"},
        {Value(int16_t(3)), "0000", "0003"},
        {Value(int16_t(7)), "00", "07"},
        {Value(2.5), "###0.00", "2.50"},
        {Value(0.5), "###0.00", "0.50"},
        {Value(1234.567), "###0.00", "1234.57"},
        {Value(1234567.891), "#,##0", "1,234,568"},
        {Value(999.5), "#,##0", "1,000"},
        {Value(0.0), "#,##0", "0"},
        {Value(1.005), "0.00", "1.01"},     // rounded on fifteen significant digits
        {Value(0.125), "0.00", "0.13"},     // halves away from zero
        {Value(-2.345), "0.00", "-2.35"},
        {Value(-0.001), "0.00", "0.00"},
        {Value(99.96), "0.0", "100.0"},
        {Value(int32_t(75)), "0.0", "75.0"},
        {Value(5.0), "#.##", "5."},
        {Value(0.5), "#.##", ".5"},
        {Value(0.0), "#", ""},
        {Value(0.756), "0.0%", "75.6%"},
        {Value(-5.0), "R$ 0.00", "-R$ 5.00"},
        {Value(3.0), "0\" pts\"", "3 pts"},
        {Value("12"), "000", "012"},
        {Value("abc"), "000", "abc"},
        {Value::boolean(true), "0", "-1"},
        {Value::null(), "0.00", ""},
        {Value(2.5), "", "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern << " " << c.text;
}

TEST(Format, LettersInANumberPatternAreWrittenAsTheyStand)
{
    // "s", "h", "n" or "d" beside a digit place are no date parts.
    struct Case { Value value; const char* pattern; const char* text; };
    // Digits fill the places from the right, across the letters: 1234 under "00h00" puts 34 after
    // the "h" and 12 before it. The leftmost place takes the digits left over, so "x#y" holds all
    // of 42.
    const Case cases[] = {
        {Value(7.0), "0 pontos", "7 pontos"},
        {Value(3.5), "0.0 dias", "3.5 dias"},
        {Value(1234.0), "00h00", "12h34"},
        {Value(5.0), "Nota: 00", "Nota: 05"},
        {Value(123456.0), "#,##0 kms", "123,456 kms"},
        {Value(42.0), "x#y", "x42y"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(Format, SectionsForPositiveNegativeZeroAndNull)
{
    struct Case { Value value; const char* pattern; const char* text; };
    // Sections are for positive, negative, zero and Null, in that order. A missing or empty zero
    // section falls back to the first, but Null without a section of its own gives an empty text.
    // The sign is judged after conversion, so the text "-4" and the date -1 both take the second
    // section.
    const Case cases[] = {
        {Value(5.0), "0.0;(0.0)", "5.0"},
        {Value(-5.0), "0.0;(0.0)", "(5.0)"},      // the negative section writes no sign
        {Value(0.0), "0.0;(0.0)", "0.0"},          // two sections: zero is positive
        {Value(0.0), "0;-0;\"zero\"", "zero"},
        {Value(-2.0), "0;;\"zero\"", "-2"},      // an empty section: the first one, with its sign
        {Value(0.0), "0;(0);", "0"},
        {Value(3.0), "0\";\"0", "0;3"},            // a quoted ";" splits nothing
        {Value(3.0), "0\\;0", "0;3"},
        {Value::null(), "0;-0;\"zero\";\"nada\"", "nada"},
        {Value::null(), "0;-0;\"zero\"", ""},
        {Value("-4"), "0;[0]", "[4]"},
        {Value::date(-1.0), "dd/mm/yyyy;\"antes\"", "antes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
}

TEST(Format, NumbersThatAreNotFiniteOverflow)
{
    const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (const double v : values) {
        // A number, a date and a sectioned pattern, so that each kind is seen to refuse the value.
        for (const char* pattern : {"0.00", "dd/mm/yyyy", "0;-0"}) {
            try {
                Format(Value(v), pattern);
                ADD_FAILURE() << v << " with " << pattern;
            } catch (const VbError& e) {
                EXPECT_EQ(e.number, ErrOverflow) << v << " with " << pattern;
            }
        }
    }
    EXPECT_THROW(Format(Value(std::numeric_limits<float>::infinity()), "0"), VbError);
}

TEST(Format, SeparatorsOfTheGivenLocale)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // The pattern keeps its point and comma in their VB roles; only the characters written follow
    // the locale. 75.25 is an exact half and rounds away from zero to 75,3.
    EXPECT_EQ(Format(Value(75.25), "0.0", brazil), "75,3");
    EXPECT_EQ(Format(Value(1234567.891), "#,##0.00", brazil), "1.234.567,89");
    EXPECT_EQ(Format(Value(12.5), "###0.00", brazil), "12,50");
}

TEST(Format, DatePatterns)
{
    // Day, month, hour, minute and second are all different single digits, so swapped parts and
    // missing padding both show.
    const Value when = Value::date(DateSerial(2023, 3, 5) + TimeSerial(6, 7, 9));
    struct Case { const char* pattern; const char* text; };
    // "mm" is the minute after an hour or before a second, and the month elsewhere; "dd/mm/yyyy
    // hh:mm" uses both meanings. The day of the year is 31 + 28 + 5 = 64.
    const Case cases[] = {
        {"dd/mm/yyyy", "05/03/2023"},
        {"hh:mm:ss", "06:07:09"},
        {"d/m/yy h:n", "5/3/23 6:7"},
        {"dd/mm/yyyy hh:mm", "05/03/2023 06:07"},
        {"mm:ss", "07:09"},          // before a second, "mm" is the minute
        {"yyyy-mm-dd", "2023-03-05"},
        {"y", "64"},                 // day of the year
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(when, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text)) << c.pattern;
    // The text is read day first. A text that is no date is returned as it stands and raises no
    // error.
    EXPECT_EQ(Format(Value("15/03/2023"), "yyyy/mm/dd"), "2023/03/15");
    EXPECT_EQ(Format(Value("amanhã"), "dd/mm/yyyy"), QString::fromUtf8("amanhã"));
}
