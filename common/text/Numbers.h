#pragma once

#include <string>

/**
 * Numbers as files and messages hold them, independent of the user's locale: integers in decimal,
 * reals in C's "%g" form; reading takes the leading number of a text the way _wtoi and _wtof do.
 */

/** The real formatted "%g": six significant digits, trailing zeros dropped, exponent form when needed. */
std::string FormatG(double value);

/** The integer in decimal. */
std::string FormatInt(int value);

/** Leading blanks, an optional sign and decimal digits; 0 when there are none; saturates at the int range. */
int ParseLeadingInt(const char* text);

/**
 * Leading blanks and a decimal real (with optional sign and exponent); 0 when there is none.
 * Only decimal forms are taken: "inf" and "nan" read as 0. A number too large gives infinity.
 */
double ParseLeadingDouble(const char* text);
