#pragma once

#include <QString>

#include <functional>

class CGMailAccessToken;

/** What the test mail is sent with: copies of the values on the settings dialog's screen. */
struct TestMailValues
{
    QString host;
    int port = 587;
    QString username;
    QString password; // plain text
    QString fromAddress;
    QString testAddress;
    QString picturePath; // "email_test.jpg" in the program's folder; may be missing
};

/**
 * Sends the test mail by SMTP, or through Gmail's send call with the holder's token when the
 * host is Gmail, and reports every step as one line. Runs on its own thread; it uses only what
 * it is given. The holder is needed only for a Gmail host.
 */
void SendTestEmail(const TestMailValues& values, CGMailAccessToken* gmail, const std::function<void(const QString&)>& line);

/**
 * The settings dialog's address check: blanks around it ignored, an "@" that is not first, and
 * after it a non-empty part without another "@", holding a "." that is neither first nor last.
 */
bool IsValidEmailAddress(const QString& text);
