#pragma once

#include <QString>

/**
 * Percent-encoding of text.
 *
 * UrlEncodeWide keeps Unicode letters and digits, '-' and '_', and writes every other UTF-16
 * unit as '%' with its value in upper-case hexadecimal, at least two digits ("%20", "%E9",
 * "%20AC"). It is what the hub's "{urlencode," gives.
 *
 * UrlEncodeUtf8 encodes the UTF-8 bytes: ASCII letters and digits and , - . _ ~ stay, every
 * other byte becomes '%' and two upper-case hexadecimal digits ("é" -> "%C3%A9").
 */

QString UrlEncodeWide(const QString& text);
QString UrlEncodeUtf8(const QString& text);
