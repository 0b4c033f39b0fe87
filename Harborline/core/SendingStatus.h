#pragma once

#include <QString>

/** What the Start/Stop button and the sending status text show for the sending settings. */
struct SendingStatus
{
    QString buttonText;
    QString statusText;
    bool buttonEnabled = true;
    /** The sending flag after the rule: forced off when neither emails nor texts are sent. */
    bool sendingEnabled = false;

    static SendingStatus of(bool sendEmails, bool sendTexts, bool sendingEnabled);

    /** The sending flag after the Start/Stop button was pressed. */
    static bool toggled(bool sendEmails, bool sendTexts, bool sendingEnabled);
};
