#pragma once

#include <string>

/**
 * Numbers as the editor's XML files hold them, independent of the user's locale:
 * integers in decimal, reals in C's "%g" form; reading takes the leading number of a text.
 */
namespace XmlNumbers {

/** The real formatted "%g": six significant digits, trailing zeros dropped, exponent form when needed. */
std::string FormatReal(double value);

std::string FormatInt(int value);

/** Leading blanks, an optional sign and decimal digits; 0 when there are none; saturates at the int range. */
int ReadLeadingInt(const char* text);

/** Leading blanks and a decimal real (with optional sign and exponent); 0 when there is none. */
double ReadLeadingReal(const char* text);

} // namespace XmlNumbers
