/*
 * Checks how a Value converts to VB's whole numbers, Doubles, texts, Booleans and dates, and how
 * two Values compare. Conversions to whole numbers round first and check the range afterwards, so
 * the edge cases depend on which way a half goes. Failures are VbErrors told apart by number: 6
 * for overflow, 13 for a text that cannot be read as the type, 94 for Null.
 */
#include "platform/vb/Conversions.h"
#include "platform/vb/Value.h"

#include <cmath>
#include <optional>
#include <gtest/gtest.h>

using namespace vb;

TEST(Rounding, IntegerConversionsRoundHalfToEven)
{
    struct Case { double in; int16_t out; };
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2. 32767.4 is above the largest
    // Integer but rounds back into range.
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}};
    for (const auto& c : cases)
        EXPECT_EQ(CInt(c.in), c.out) << c.in;
    EXPECT_EQ(CLng(1e9 + 0.5), 1000000000);
    EXPECT_EQ(CByte(254.5), 254);
}

TEST(Rounding, OverflowRaisesError6)
{
    // 32767.5 rounds to the even 32768, one too many. The negative case needs .6, because -32768.5
    // would round to the even -32768, which still fits.
    const double overflowingInts[] = {32767.5, -32768.6, 40000.0};
    for (double x : overflowingInts) {
        try {
            CInt(x);
            ADD_FAILURE() << "no overflow for " << x;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, 6);
        }
    }
    // Rounds to -1, below the lowest Byte.
    EXPECT_THROW(CByte(-0.6), VbError);
    EXPECT_EQ(CByte(-0.5), 0);   // rounds to 0 first
    // The tie goes to the even 2147483648, one past the largest Long.
    EXPECT_THROW(CLng(2147483647.5), VbError);
}

TEST(ValueConversion, TextsAndNulls)
{
    EXPECT_DOUBLE_EQ(Value(" 12.5 ").toDouble(), 12.5);
    EXPECT_EQ(Value("&HFF").toLong(), 255);
    EXPECT_EQ(Value("&HFFFF").toLong(), -1);          // four hex digits: a signed Integer
    EXPECT_EQ(Value("&H8000000F").toLong(), static_cast<int32_t>(0x8000000F));
    EXPECT_EQ(Value().toLong(), 0);                     // Empty is 0
    // Val reads 12 from this same text; a conversion wants the whole text to be a number and
    // raises a type mismatch.
    try { Value("12abc").toDouble(); FAIL(); } catch (const VbError& e) { EXPECT_EQ(e.number, 13); }
    try { Value::null().toLong(); FAIL(); } catch (const VbError& e) { EXPECT_EQ(e.number, 94); }
    EXPECT_EQ(Value(int16_t(7)).toString(), "7");
    EXPECT_EQ(Value(2.5).toString(), "2.5");
    // Written with a Single's seven digits; fifteen digits of the widened number would give
    // 0.100000001490116.
    EXPECT_EQ(Value(0.1f).toString(), "0.1");
    EXPECT_EQ(Value(1e6).toString(), "1000000");
    EXPECT_TRUE(Value("true").toBool());
    EXPECT_EQ(Value::boolean(true).toInteger(), -1);
}

TEST(ValueConversion, WholeNumbersConvertAsTheirDoubleWouldIncludingOverflow)
{
    // Byte, Integer and Long values at and past each target's edges: the result, or
    // error 6, is what the conversion of the same number as a Double gives.
    const Value valores[] = {Value::byte(0),        Value::byte(255),       Value(int16_t(-32768)),
                             Value(int16_t(-1)),    Value(int16_t(256)),    Value(int16_t(32767)),
                             Value(int32_t(-32769)), Value(int32_t(32768)), Value(int32_t(2147483647)),
                             Value(int32_t(-2147483647 - 1))};
    // An overflow becomes nullopt, so two conversions that both overflow compare equal. The error
    // number is checked here because the comparison no longer sees it.
    const auto resultado = [](auto converte) -> std::optional<int64_t> {
        try {
            return converte();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, 6);
            return std::nullopt;
        }
    };
    for (const Value& v : valores) {
        // A Double holds every Byte, Integer and Long exactly, so this detour changes no value and
        // the two results can be compared directly.
        const Value comoDouble(v.toDouble());
        EXPECT_EQ(resultado([&] { return int64_t(v.toLong()); }), resultado([&] { return int64_t(comoDouble.toLong()); }))
            << v.toDouble();
        EXPECT_EQ(resultado([&] { return int64_t(v.toInteger()); }),
                  resultado([&] { return int64_t(comoDouble.toInteger()); }))
            << v.toDouble();
        EXPECT_EQ(resultado([&] { return int64_t(v.toByte()); }), resultado([&] { return int64_t(comoDouble.toByte()); }))
            << v.toDouble();
    }
    // Fixed expectations too, as the loop would pass if both ways were wrong alike.
    EXPECT_THROW(Value(int16_t(-1)).toByte(), VbError);
    EXPECT_THROW(Value(int32_t(32768)).toInteger(), VbError);
    EXPECT_EQ(Value(int32_t(-32768)).toInteger(), -32768);
}

TEST(ValueConversion, DatesAreDaysSince1899_12_30)
{
    // A count without a fraction is written as the date alone; 45000.5 adds noon to the text.
    EXPECT_EQ(Value::date(0).toString(), "30/12/1899");
    EXPECT_EQ(Value::date(2).toString(), "01/01/1900");
    EXPECT_EQ(Value::date(45000.5).toString(), "15/03/2023 12:00:00");
    EXPECT_DOUBLE_EQ(Value("15/03/2023").toDate(), 45000.0);
    EXPECT_DOUBLE_EQ(Value("15/03/2023 06:00").toDate(), 45000.25);
    double days = 0;
    // Parsing refuses a day the month lacks, whereas DateSerial carries it into the next month.
    EXPECT_FALSE(parseDateText("31/02/2023", days));
}

TEST(ValueConversion, CDateHoldsTheYears100To9999)
{
    // Two-digit years are in 1930-2029; a longer year below 100 is no date (13), and a
    // number outside the years a Date holds overflows (6).
    EXPECT_DOUBLE_EQ(Value("01/01/50").toDate(), Value("01/01/1950").toDate());
    EXPECT_DOUBLE_EQ(Value("01/01/100").toDate(), -657434.0);
    // Still inside the first day: the fraction runs forwards, so this is noon of 01/01/100. A
    // plain lower limit of -657434 would wrongly refuse it.
    EXPECT_DOUBLE_EQ(Value::date(-657434.5).toDate(), -657434.5);
    EXPECT_DOUBLE_EQ(Value(-657434.5).toDate(), -657434.5);    // 01/01/100 12:00
    EXPECT_DOUBLE_EQ(Value(2958465.75).toDate(), 2958465.75);  // 31/12/9999 18:00
    struct Case { Value value; int error; };
    // The kind of text decides the error: "-700000" reads as a number and then overflows, while
    // "01/01/0050" is refused as a date. Four digits keep the year 50 from being taken as 1950.
    // NaN counts as overflow.
    const Case cases[] = {
        {Value("01/01/0050"), ErrTypeMismatch}, {Value("31/12/099"), ErrTypeMismatch},
        {Value("01/01/0000"), ErrTypeMismatch}, {Value("amanhã"), ErrTypeMismatch},
        {Value(-657435.0), ErrOverflow},        {Value(2958466.0), ErrOverflow},
        {Value("-700000"), ErrOverflow},        {Value(std::nan("")), ErrOverflow},
    };
    for (const auto& c : cases) {
        try {
            c.value.toDate();
            ADD_FAILURE() << "accepted: " << c.value.toString().toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, c.error) << c.value.toString().toStdString();
        }
    }
}

TEST(ValueComparison, VariantEquality)
{
    // A number and a numeric text compare by value. Empty equals both "" and 0, while Null equals
    // nothing, not even another Null. A text that is no number is simply unequal to a number and
    // raises no type mismatch.
    EXPECT_TRUE(Value("abc").vbEquals(Value("abc")));
    EXPECT_FALSE(Value("abc").vbEquals(Value("ABC")));   // texts compare with letter case
    EXPECT_TRUE(Value(int32_t(3)).vbEquals(Value(3.0)));
    EXPECT_TRUE(Value("3").vbEquals(Value(int16_t(3))));
    EXPECT_TRUE(Value().vbEquals(Value("")));
    EXPECT_TRUE(Value().vbEquals(Value(int16_t(0))));
    EXPECT_FALSE(Value::null().vbEquals(Value::null()));
    EXPECT_FALSE(Value("x").vbEquals(Value(int16_t(0))));
}
