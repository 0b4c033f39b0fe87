#include "text/Numbers.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

const char* skipBlanks(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
        ++text;
    return text;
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
    if (result.ec == std::errc::result_out_of_range) {
        // As strtod does: a number too large gives infinity, one too small gives 0.
        const std::string_view number(text, static_cast<size_t>(result.ptr - text));
        const size_t exponent = number.find_first_of("eE");
        const bool tiny = (exponent != std::string_view::npos && number.substr(exponent + 1).starts_with('-'))
                          || number.substr(0, number.find_first_of(".eE")).find_first_not_of('0')
                                 == std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}
