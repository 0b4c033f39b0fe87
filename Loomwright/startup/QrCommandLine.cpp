/*
 * Turns the argument list into options and the options into the text of a QR code. Parse collects
 * problems in errors instead of stopping the program, and when an option is repeated the last one
 * wins. QrText then picks the secure or the admin form from the command alone and copies over only
 * the fields that form uses.
 */
#include "startup/QrCommandLine.h"

#include "qr/QrDefaults.h"
#include "qr/QrPayloads.h"

#include <QFile>

#include <map>

namespace {

// A decimal integer, blanks around it allowed; anything else is refused rather than read as no expiry.
bool parseExpiry(const QString& text, qint64& value)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    // Zero and negative numbers mean no expiry, so "-5" succeeds with 0. On failure, as for an
    // empty or overflowing number, value keeps what it held.
    if (ok)
        value = number > 0 ? number : 0;
    return ok;
}

// The content of a password file, without the line end an editor or "echo" puts after it.
bool readPasswordFile(const QString& path, QString& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    // Removes one line end only: "abc\r\n" gives "abc", but "abc\n\n" keeps its first line feed.
    if (text.endsWith(u'\n'))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    password = text;
    return true;
}

} // namespace

QrCommandLine QrCommandLine::Parse(const QStringList& arguments)
{
    QrCommandLine options;
    options.baseUrl = QrDefaults::CommandLineBaseUrl();
    // The map points into options, so options must stay in place while the loop runs.
    const std::map<QString, QString*> texts = {
        {QStringLiteral("-qr_username"), &options.userName},
        {QStringLiteral("-qr_vendor_id"), &options.vendorId},
        {QStringLiteral("-qr_password"), &options.password},
        {QStringLiteral("-qr_cmd"), &options.command},
        {QStringLiteral("-qr_auto_email"), &options.autoEmail},
        {QStringLiteral("-qr_sync_method"), &options.syncMethod},
        {QStringLiteral("-qr_sync_url"), &options.syncUrl},
        {QStringLiteral("-qr_post_password"), &options.postPassword},
        {QStringLiteral("-qr_dropbox_prefix"), &options.dropboxPrefix},
        {QStringLiteral("-qr_base_url"), &options.baseUrl},
        {QStringLiteral("-qr_path"), &options.path},
        {QStringLiteral("-qr_logo_path"), &options.logoPath},
    };
    const QString expiry = QStringLiteral("-qr_expiry");
    const QString passwordFile = QStringLiteral("-qr_password_file");
    const QString qrPath = QStringLiteral("-qr_path");

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& token = arguments[i];
        if (token == u"-qr_auto_run") {
            options.autoRun = true;
            continue;
        }
        const auto text = texts.find(token);
        // Only the unknown token is skipped; the one after it is examined as a possible option.
        if (text == texts.end() && token != expiry && token != passwordFile)
            continue;
        if (i + 1 == arguments.size()) {
            options.errors << QStringLiteral("Option %1 needs a value").arg(token);
            // A "-qr_path" without its value still selects the headless run, which then reports
            // the error.
            options.m_headless = options.m_headless || token == qrPath;
            break;
        }
        // Moves past the value so it is not read as an option: "-qr_cmd -qr_auto_run" sets the
        // command and leaves autoRun false.
        const QString& value = arguments[++i];
        if (text != texts.end()) {
            *text->second = value;
        } else if (token == expiry) {
            if (!parseExpiry(value, options.expiry))
                options.errors << QStringLiteral("Option -qr_expiry needs a time in seconds since 1970, not \"%1\"")
                                      .arg(value);
        } else if (!readPasswordFile(value, options.password)) {
            options.errors << QStringLiteral("Unable to read the password file:\n") + value;
        }
    }
    options.m_headless = options.m_headless || !options.path.isEmpty();
    return options;
}

QString QrCommandLine::QrText(qint64 now) const
{
    if (!command.isEmpty()) {
        SecureQrFields fields;
        fields.baseUrl = baseUrl;
        fields.command = command;
        fields.vendorId = vendorId;
        fields.autoEmail = autoEmail;
        fields.password = password.isEmpty() ? QrDefaults::SecureCodePassword() : password;
        // Without an expiry a secure code lasts one day: now 1000 gives 87400.
        fields.expiryTime = expiry > 0 ? expiry : now + 86400;
        return BuildSecureQrUrl(fields, QrMemberOrder::CommandLine);
    }
    AdminQrFields fields;
    fields.baseUrl = baseUrl;
    fields.userName = userName;
    fields.password = password;
    // Case is ignored. Any other method, including the default "get", leaves the field's own sync
    // method in place and uses syncUrl; the Dropbox form puts its prefix there instead.
    if (syncMethod.compare(u"POST", Qt::CaseInsensitive) == 0) {
        fields.syncMethod = QrSyncMethod::HttpPost;
        fields.syncUrl = syncUrl;
        fields.postPassword = postPassword;
    } else if (syncMethod.compare(u"Dropbox", Qt::CaseInsensitive) == 0) {
        fields.syncMethod = QrSyncMethod::Dropbox;
        fields.syncUrl = dropboxPrefix;
    } else {
        fields.syncUrl = syncUrl;
    }
    fields.autoRun = autoRun;
    fields.vendorId = vendorId;
    fields.expiryEnabled = expiry > 0;
    fields.expiryTime = expiry;
    return BuildAdminQrUrl(fields, QrMemberOrder::CommandLine);
}
