#include "platform/vb/Conversions.h"
#include "platform/vb/Value.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vb;

namespace {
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
    EXPECT_EQ(errorNumberOf([] { Val("&H123456789"); }), ErrOverflow);
    EXPECT_EQ(errorNumberOf([] { Val("1e999"); }), ErrOverflow);
}

TEST(Str, LeadingBlankForNonNegativeNumbers)
{
    struct Case { Value value; const char* text; };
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

TEST(NumberText, ExponentsInCapitals)
{
    EXPECT_EQ(Value(1e20).toString(), "1E+20");
    EXPECT_EQ(Value(1.5e-7).toString(), "1.5E-07");
    EXPECT_EQ(Value(123456789012345.0).toString(), "123456789012345");
}
