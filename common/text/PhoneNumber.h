#pragma once

#include <QString>

/**
 * True for an international number: after trimming and removing every blank, a '+'
 * followed by one or more decimal digits ("+1 555 0100" passes; "+1-555", "5550100" and "+" do not).
 */
bool IsValidPhoneNumber(const QString& text);
