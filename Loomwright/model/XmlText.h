#pragma once

#include <QString>

#include <string>

/** A copy of text without the characters U+0000 to U+001F other than tab, line feed and carriage return. */
QString XmlSafeText(const QString& text);

/**
 * The UTF-8 form of text as it goes into an XML document. Characters that XML 1.0 cannot carry at all
 * (the control characters that XmlSafeText removes, U+FFFE, U+FFFF and unpaired surrogates) are left
 * out, so every document the editor writes stays well-formed, whatever a text holds.
 */
std::string XmlUtf8(const QString& text);

/** The text of a UTF-8 value read from an XML document. */
QString FromXmlUtf8(const char* utf8);
