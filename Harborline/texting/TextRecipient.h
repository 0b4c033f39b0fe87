#pragma once

#include <QString>

/**
 * The recipient of one text: the number the messaging service gets and whether it is
 * confidential (the request held it enciphered). A confidential number never appears in a log
 * line in full: ForLog and Masked put "*****" in place of its last five characters.
 */
struct TextRecipient
{
    QString number;
    bool confidential = false;

    /** The number as log lines and status texts show it. */
    QString ForLog() const;
    /** The text with every occurrence of a confidential number shown as ForLog does. */
    QString Masked(const QString& text) const;
};

/**
 * The number of a request's `to` text: trimmed, deciphered when it begins with ':', trimmed
 * again; one leading '0' dropped; the country prefix put in front unless it begins with '+';
 * every blank removed. The number is empty when nothing is left before the prefix would go in.
 */
TextRecipient NormaliseTextNumber(const QString& toText, const QString& countryPrefix);
