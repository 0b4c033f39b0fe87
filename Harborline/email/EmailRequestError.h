#pragma once

#include <QString>

/** Why one email request ended before or instead of being sent, and what becomes of it. */
struct EmailRequestError
{
    enum class Outcome {
        Rejected,   // nothing written; examined again after a restart
        RetryLater, // stays pending for a later pass
        Refused,    // an "error: " status is written, so the file tells why it was not sent
    };

    QString text;
    Outcome outcome = Outcome::Rejected;
};
