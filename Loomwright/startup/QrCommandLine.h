#pragma once

#include <QString>
#include <QStringList>

/**
 * The editor's command line for QR codes made without a window. Option names are exact; a token that is
 * no option is skipped; an option with a value takes the next token, whatever it looks like.
 * A non-empty "-qr_path" selects the headless run; "-qr_cmd" makes a secure code, else an admin code.
 */
class QrCommandLine
{
public:
    QString userName;
    QString vendorId;
    QString password;
    qint64 expiry = 0;          // 0: none
    QString command;
    QString autoEmail;
    bool autoRun = false;
    QString syncMethod = QStringLiteral("get");
    QString syncUrl;
    QString postPassword;
    QString dropboxPrefix;
    QString baseUrl;
    QString path;
    QString logoPath;
    /** What was wrong with the options, one text each; the headless run refuses to go on with any. */
    QStringList errors;

    /** Reads the arguments that follow the program name. */
    static QrCommandLine Parse(const QStringList& arguments);

    /** True when the run makes a PNG file and shows no window. */
    bool Headless() const { return m_headless; }
    /** The text of the code: admin or secure, with the command line's member order. now gives the default expiry. */
    QString QrText(qint64 now) const;

private:
    bool m_headless = false;
};
