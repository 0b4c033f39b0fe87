#pragma once

#include <QString>

/**
 * Upper-cases texts of 1 to 2,047 characters with the locale-independent simple case
 * mapping (one character for one, so "ß" stays); empty and longer texts come back unchanged.
 */
QString ToUpperInvariant(const QString& text);
