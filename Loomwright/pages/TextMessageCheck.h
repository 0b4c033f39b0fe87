#pragma once

#include <QString>

/** What OK of the text message dialog does with a message. */
enum class TextMessageVerdict {
    Accept,
    /** Longer than 150 characters: the user is asked whether to keep it. */
    AskLong,
    /** Empty: refused, nothing would be sent. */
    Empty,
};

TextMessageVerdict CheckTextMessage(const QString& message);

/** The question for a long message of that many characters. */
QString LongTextMessageQuestion(int length);

/** Whether the dialog of that caption edits the maximum photo size: "Photos" after the first character. */
bool TextMessageEditsPhotoSize(const QString& caption);
