/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale. The
 * parsers skip blanks, take the sign themselves, read the leading number and ignore what follows.
 * They need zero-terminated text.
 */
#include "text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

const char* skipBlanks(const char* text)
{
    // '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return. The
    // terminating zero ends the loop.
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
}

// The power of ten of a decimal number's leading digit (as in its exponent form), saturated far beyond
// the range of a double.
long long decimalExponent(std::string_view number)
{
    constexpr long long kFar = 1'000'000'000;
    const size_t exponentAt = number.find_first_of("eE");
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        const bool negative = digits.starts_with('-');
        if (digits.starts_with('-') || digits.starts_with('+'))
            digits.remove_prefix(1);
        // Capping at every digit keeps a very long exponent from overflowing.
        for (const char digit : digits)
            exponent = std::min(exponent * 10 + (digit - '0'), kFar);
        exponent = negative ? -exponent : exponent;
    }
    const std::string_view mantissa = number.substr(0, exponentAt);
    // Without a point, find() gives npos and the minimum places the point at the end.
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_not_of("0.");
    // An all-zero mantissa has no leading digit and counts as extremely small.
    if (first == std::string_view::npos)
        return -kFar;
    // "123.4" has first 0 and point 3, giving 2; "0.05" has first 3 and point 1, giving -2. With
    // "e3" appended, the latter gives 1.
    const long long leading = first < point ? static_cast<long long>(point - first - 1)
                                            : -static_cast<long long>(first - point);
    return leading + exponent;
}

} // namespace

std::string FormatG(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatInt(int value)
{
    // The longest int, -2147483648, takes 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int ParseLeadingInt(const char* text)
{
    text = skipBlanks(text);
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // One above the int maximum is still let through, because -2147483648 needs it. Stopping
        // beyond that keeps long inputs from overflowing value.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double ParseLeadingDouble(const char* text)
{
    text = skipBlanks(text);
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Only decimal forms: from_chars would also take "inf" and "nan", which no writer of our files makes.
    if (!(*text >= '0' && *text <= '9') && !(*text == '.' && text[1] >= '0' && text[1] <= '9'))
        return 0;
    double value = 0;
    const auto result = std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    // from_chars leaves value untouched here but still sets ptr behind the number, so its text can
    // be examined: "1e400" has exponent 400 and gives infinity, "1e-400" gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        // As strtod does: a number too large gives infinity, one too small gives 0.
        const std::string_view number(text, static_cast<size_t>(result.ptr - text));
        value = decimalExponent(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // Applied last, so the sign also reaches infinity: "-1e400" gives -infinity.
    return negative ? -value : value;
}
