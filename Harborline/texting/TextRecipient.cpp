/*
 * Turns the recipient text of a request into a dialable number and hides the end of a confidential
 * one wherever it is shown.
 */
#include "texting/TextRecipient.h"

#include "crypto/StoredSecretCipher.h"

namespace {

constexpr qsizetype kMaskedLength = 5;

} // namespace

QString TextRecipient::ForLog() const
{
    if (!confidential || number.isEmpty())
        return number;
    // A number too short to keep a visible part is hidden whole.
    const QString mask(kMaskedLength, u'*');
    if (number.size() <= kMaskedLength)
        return mask;
    // "+15550123" has nine characters, so the first four stay and the result is "+155*****".
    return number.left(number.size() - kMaskedLength) + mask;
}

QString TextRecipient::Masked(const QString& text) const
{
    // The empty check matters beyond speed: replacing an empty string would insert the mask
    // between all characters.
    if (!confidential || number.isEmpty())
        return text;
    QString masked = text;
    return masked.replace(number, ForLog());
}

TextRecipient NormaliseTextNumber(const QString& toText, const QString& countryPrefix)
{
    TextRecipient recipient;
    QString number = toText.trimmed();
    // Read before deciphering, because the marker is what shows that the number was enciphered.
    recipient.confidential = number.startsWith(u':');
    number = DecryptMarkedText(number).trimmed();
    if (number.startsWith(u'0'))
        number.remove(0, 1);
    number.remove(u' ');
    if (number.isEmpty())
        return recipient;
    if (!number.startsWith(u'+'))
        number.prepend(countryPrefix);
    // Blanks are removed again because the prefix may have brought some. With prefix "+43", "0664
    // 123" becomes "664 123", "664123" and then "+43664123".
    recipient.number = number.remove(u' ');
    return recipient;
}
