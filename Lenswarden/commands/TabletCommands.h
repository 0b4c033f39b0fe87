#pragma once

#include <QString>

struct CLenswardenSettings;

/**
 * The JSON texts the operator sends the booth app as the value of a touch command: log out,
 * log in and sync. Passwords travel as stored-secret cipher text, which the booth app decrypts.
 */
namespace TabletCommands {

QString logout();
QString login(const QString& user, const QString& password);
/** The sync request of settings.method ("Get", "Post" or "Dropbox"); empty for any other method. */
QString sync(const CLenswardenSettings& settings);

} // namespace TabletCommands
