/*
 * Decides about the text message dialog from plain strings and numbers, without touching a widget.
 */
#include "pages/TextMessageCheck.h"

TextMessageVerdict CheckTextMessage(const QString& message)
{
    // 150 characters still pass, 151 ask. QString counts UTF-16 units, so many emoji count as two.
    if (message.size() > 150)
        return TextMessageVerdict::AskLong;
    if (message.isEmpty())
        return TextMessageVerdict::Empty;
    return TextMessageVerdict::Accept;
}

QString LongTextMessageQuestion(int length)
{
    return QStringLiteral("Warning SMS messages are limited to 160 characters. The message text is %1 characters long "
                          "and may increase if a URL is added or tokens are used.\nDo you wish to save this message?")
        .arg(length);
}

bool TextMessageEditsPhotoSize(const QString& caption)
{
    // The search starts at 1 and yields -1 for no match: "Text Photos" gives 5, so true.
    return caption.indexOf(QStringLiteral("Photos"), 1) > 0;
}
