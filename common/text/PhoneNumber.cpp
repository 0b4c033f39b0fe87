/*
 * Strips spaces, then checks each character against '0' to '9', so digits of other scripts fail.
 */
#include "text/PhoneNumber.h"

bool IsValidPhoneNumber(const QString& text)
{
    QString number = text.trimmed();
    number.remove(u' ');
    if (number.size() < 2 || number.front() != u'+')
        return false;
    for (qsizetype i = 1; i < number.size(); ++i) {
        if (number[i] < u'0' || number[i] > u'9')
            return false;
    }
    return true;
}
