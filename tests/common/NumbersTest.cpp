/*
 * Checks that number text does not depend on the process locale. Formatting is compared with fixed
 * texts and with the C library's "%g" over random values, and parsing with a table that gives the
 * integer and the real reading of the same text.
 */
#include "text/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// The C library's own "%g", in the C locale whatever the process locale is.
std::string printfG(double value)
{
    // uselocale switches this thread only, so the German process locale set by the test stays in
    // force for FormatG. The previous locale is put back before c is freed, because a locale still
    // in use must not be freed.
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(c);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    uselocale(previous);
    freelocale(c);
    return buffer;
}

} // namespace

TEST(NumbersTest, RealsAreFormattedLikePrintfWhateverTheLocale)
{
    // German writes a decimal comma, so a formatter that followed the locale would give "0,95" for
    // the first case.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the German locale is needed";
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0.95, "0.95"},   {2.0 / 3.0, "0.666667"}, {1e6, "1e+06"},  {123456, "123456"}, {1e-5, "1e-05"},
                 {0.0001, "0.0001"}, {-0.0, "-0"},         {1800, "1800"},  {-2.5, "-2.5"},     {1234567, "1.23457e+06"},
                 {std::numeric_limits<double>::infinity(), "inf"}};
    for (const auto& item : cases)
        EXPECT_EQ(FormatG(item.value), item.text);

    // The fixed seed repeats the same sequence on every run, so a failing value can be found
    // again.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> exponent(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        ASSERT_EQ(FormatG(value), printfG(value)) << value;
    }
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(FormatInt(-2147483647 - 1), "-2147483648");
    std::setlocale(LC_ALL, "C");
}

TEST(NumbersTest, LeadingNumbersAreRead)
{
    // The integer reading stops at the point or exponent, so "1.5e2x" gives 1 but 150 as a real.
    // Integers out of range are held at the nearest int limit, while reals go to infinity or zero:
    // 2e-324 is less than half the smallest double and becomes 0. Text without a leading number
    // gives 0.
    const struct
    {
        const char* text;
        int integer;
        double real;
    } cases[] = {
        {"", 0, 0},
        {"abc", 0, 0},
        {" 42x", 42, 42},
        {"\t\n-7", -7, -7},
        {"+3.75", 3, 3.75},
        {"1.5e2x", 1, 150},
        {".5", 0, 0.5},
        {"-.25", 0, -0.25},
        {"3,5", 3, 3},
        {"2147483648", 2147483647, 2147483648.0},
        {"-99999999999", -2147483647 - 1, -99999999999.0},
        {"1e999", 1, std::numeric_limits<double>::infinity()},
        {"1e-999", 1, 0},
        {"2e-324", 2, 0},
        {"0.00001e-320", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e", 1, 1},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(ParseLeadingInt(item.text), item.integer) << item.text;
        EXPECT_EQ(ParseLeadingDouble(item.text), item.real) << item.text;
    }
    // Beyond the range of a double, the digits count as well as the exponent.
    const std::string large = "1" + std::string(320, '0') + "e-5";
    // The zeros and the exponent add up: small is 1e-331 times 1e5, or 1e-326, which is still too
    // small, and large is 1e320 times 1e-5, or 1e315, which is still too big.
    const std::string small = "0." + std::string(330, '0') + "1e+5";
    EXPECT_EQ(ParseLeadingDouble(large.c_str()), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseLeadingDouble(small.c_str()), 0);
    EXPECT_EQ(ParseLeadingDouble(("-" + large).c_str()), -std::numeric_limits<double>::infinity());
}
