/*
 * Checks numbers read from text by Val and parseNumericText, numbers written by Str and
 * Value::toString, and the trimming functions. Most tests walk a table of inputs and expected
 * results, and errors are compared by their VB number through errorNumberOf. One test reads texts
 * of a megabyte and more, compares each with a short spelling of the same number, and holds the
 * thread time spent against Qt's own conversion measured in the same run.
 */
#include "platform/vb/Conversions.h"
#include "platform/vb/Value.h"

#include "support/TempoDaThread.h"

#include <functional>
#include <utility>
#include <gtest/gtest.h>

using namespace vb;

namespace {
// Gives 0 when f raises nothing, so a missing error shows as a wrong number. Only VbError is
// caught; another exception goes on to the test framework.
int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number;
    }
    return 0;
}
} // namespace

TEST(Val, ReadsTheLeadingNumber)
{
    struct Case { const char* text; double value; };
    // Blanks, tabs and line breaks are skipped even inside a number, so "\t- 4\n2" is -42. Reading
    // stops at the first character that does not fit: "1.2.3" gives 1.2, and "1e" gives 1 because
    // its exponent has no digits. Hex and octal values that fit 16 bits are signed Integers, so
    // "&hffff" is -1 while "&H10000" is 65536.
    const Case cases[] = {
        {"12abc", 12},         {"  1 2 3", 123},      {"\t- 4\n2", -42},    {"+7", 7},
        {"-3.5e2x", -350},     {"1.2.3", 1.2},        {".5", 0.5},          {"5.", 5},
        {"1e", 1},             {"1d2", 100},          {"2E-1", 0.2},        {"1e+3", 1000},
        {"1 000,5", 1000},     {"", 0},               {"abc", 0},           {"-", 0},
        {"+-5", 0},            {"&HFF", 255},         {"&hffff", -1},       {"&H10000", 65536},
        {"&HFFFFFFFF", -1},    {"&H8000000F", static_cast<int32_t>(0x8000000F)},
        {"&O17", 15},          {"&o177777", -1},      {"&H1G", 1},          {"&H", 0},
        {"&HG", 0},            {"&O8", 0},            {"1\r2", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Val, TooLargeRaisesOverflow)
{
    // Nine hex digits do not fit in 32 bits, and 1e999 is past the largest Double.
    EXPECT_EQ(errorNumberOf([] { Val("&H123456789"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { Val("1e999"); }), ErrOverflow);
}

// A lesson's value of a megabyte of digits reads as the same number its short form gives,
// and in milliseconds, not in a second each.
TEST(Val, AMegabyteOfDigitsReadsAsItsShortFormAndQuickly)
{
    const qsizetype mega = qsizetype(1) << 20;
    const QString ones(mega, QLatin1Char('1'));
    const QString zeros(mega, QLatin1Char('0'));
    // The short forms follow from the digit count: 1048576 ones are about 1.1e1048575, which
    // overflows just as 1e1048575 does. In the case of "zeros taken back by the exponent", the
    // digits alone are far out of range and only the exponent brings the number back to 2, so
    // overflow can be decided only once both are known.
    const struct {
        const char* what;
        QString text;
        QString shortForm;   // the same number written short
    } cases[] = {
        {"a fraction of ones", QStringLiteral("0.") + ones, QStringLiteral("0.1111111111111111111111111")},
        {"an integer of ones", ones, QStringLiteral("1e1048575")},
        {"one and zeros", QStringLiteral("1.") + zeros, QStringLiteral("1")},
        {"zeros before a five", QStringLiteral("0.") + zeros + QStringLiteral("5"), QStringLiteral("5e-1048577")},
        {"leading zeros", QStringLiteral("-") + zeros + QStringLiteral("25"), QStringLiteral("-25")},
        {"a long exponent", QStringLiteral("1e") + zeros + QStringLiteral("2"), QStringLiteral("1e2")},
        {"a huge negative exponent", QStringLiteral("1e-") + QString(mega, QLatin1Char('9')), QStringLiteral("1e-99999999")},
        {"a huge exponent", QStringLiteral("1e") + QString(mega, QLatin1Char('9')), QStringLiteral("1e99999999")},
        {"zeros taken back by the exponent", QStringLiteral("2") + zeros + QStringLiteral("e-") + QString::number(mega),
         QStringLiteral("2")},
        {"ones far after the point", QStringLiteral("3.") + zeros + ones, QStringLiteral("3")},
        {"only zeros", zeros, QStringLiteral("0")},
    };
    // Pairs the error number with the value, so a text that overflows can be compared with a short
    // form that overflows too.
    const auto valOf = [](const QString& t) -> std::pair<int, double> {
        try {
            return {0, Val(t)};
        } catch (const VbError& e) {
            return {e.number, 0.0};
        }
    };
    const double start = segundosDaThread();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(valOf(c.text), valOf(c.shortForm));
        double longValue = -1;
        double shortValue = -1;
        const bool longOk = parseNumericText(c.text, longValue);
        EXPECT_EQ(longOk, parseNumericText(c.shortForm, shortValue));
        // What a failed parse leaves in its output is not part of the check, so the values are
        // compared only after success.
        if (longOk) {
            EXPECT_EQ(longValue, shortValue);
        }
    }
    // Fixed results as well, since the loop would also pass if the long and short forms were wrong
    // in the same way.
    EXPECT_EQ(Val(QStringLiteral("0.") + ones), 1.0 / 9.0);
    EXPECT_EQ(Val(QStringLiteral("-") + zeros + QStringLiteral("25")), -25.0);
    EXPECT_EQ(errorNumberOf([&] { Val(ones); }), ErrOverflow);
    const double spent = segundosDaThread() - start;
    // What reading all those digits as a number would cost: Qt's own reading of the fraction
    // of ones, once for each long text read (Val and parseNumericText each). The long texts
    // are read in a part of that (a tenth here), whatever the machine's speed.
    const double before = segundosDaThread();
    const double oneReading = (QStringLiteral("0.") + ones).toDouble();
    // Eleven cases read twice each make 22 readings. The limit below is half of that, which leaves
    // room for timing noise.
    const double reference = (segundosDaThread() - before) * 2 * std::size(cases);
    EXPECT_EQ(oneReading, 1.0 / 9.0);
    EXPECT_LT(spent, reference / 2) << spent << " s against " << reference << " s";
}

TEST(Str, LeadingBlankForNonNegativeNumbers)
{
    struct Case { Value value; const char* text; };
    // The blank stands where a minus sign would, and the zero before the decimal point is dropped:
    // 0.5 gives " .5" and -0.25 gives "-.25". One third shows the precision: fifteen digits for a
    // Double, seven for a Single. Empty counts as 0, and a numeric text is converted first.
    const Case cases[] = {
        {Value(int16_t(75)), " 75"},   {Value(int32_t(-3)), "-3"},  {Value(0.5), " .5"},
        {Value(-0.25), "-.25"},        {Value(75.0f), " 75"},       {Value(0.1f), " .1"},
        {Value(1.0 / 3.0), " .333333333333333"},                     {Value(1.0f / 3.0f), " .3333333"},
        {Value("12"), " 12"},          {Value(1e20), " 1E+20"},     {Value(), " 0"},
        {Value(int16_t(0)), " 0"},     {Value(1234.5), " 1234.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(Str, NullAndTextsThatAreNoNumbersFail)
{
    EXPECT_EQ(errorNumberOf([] { Str(Value::null()); }), 94);
    EXPECT_EQ(errorNumberOf([] { Str(Value("x")); }), ErrTypeMismatch);
}

TEST(Trim, RemovesBlanksButNotTabs)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
}

TEST(NumberText, FullUpToTheSignificantDigitsAndExponentsInCapitalsBeyond)
{
    // The E form is chosen on the number once rounded to its fifteen (a Single: seven)
    // significant digits: from an exponent of 15 (7) on, and below 0.0001.
    struct Case { Value value; const char* text; };
    // Rounding comes before the choice of form: 999999999999999.9 becomes 1E+15 at fifteen digits,
    // while 999999999999999.0 stays in full. 9999999.9f is already 10000000 when stored as a
    // float. Exponents have at least two digits.
    const Case cases[] = {
        {Value(1e20), "1E+20"},
        {Value(1.5e-7), "1.5E-07"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(999999999999999.0), "999999999999999"},
        {Value(999999999999999.9), "1E+15"},
        {Value(-999999999999999.9), "-1E+15"},
        {Value(1e15), "1E+15"},
        {Value(1234567890123456.0), "1.23456789012346E+15"},
        {Value(99999.99999999999), "100000"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1E-05"},
        {Value(0.000099999999999999999), "0.0001"},
        {Value(1e100), "1E+100"},
        {Value(1234567.0f), "1234567"},
        {Value(9999999.9f), "1E+07"},
        {Value(12345678.0f), "1.234568E+07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toString(), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(Str(Value(999999999999999.9)), " 1E+15");
    EXPECT_EQ(Str(Value(-0.00001)), "-1E-05");
}
