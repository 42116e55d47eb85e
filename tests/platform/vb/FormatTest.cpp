#include "platform/vb/Dates.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

using namespace vb;

TEST(Format, NumberPatterns)
{
    struct Case { Value value; const char* pattern; const char* text; };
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

TEST(Format, SeparatorsOfTheGivenLocale)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    EXPECT_EQ(Format(Value(75.25), "0.0", brazil), "75,3");
    EXPECT_EQ(Format(Value(1234567.891), "#,##0.00", brazil), "1.234.567,89");
    EXPECT_EQ(Format(Value(12.5), "###0.00", brazil), "12,50");
}

TEST(Format, DatePatterns)
{
    const Value when = Value::date(DateSerial(2023, 3, 5) + TimeSerial(6, 7, 9));
    struct Case { const char* pattern; const char* text; };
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
    EXPECT_EQ(Format(Value("15/03/2023"), "yyyy/mm/dd"), "2023/03/15");
    EXPECT_EQ(Format(Value("amanhã"), "dd/mm/yyyy"), QString::fromUtf8("amanhã"));
}
