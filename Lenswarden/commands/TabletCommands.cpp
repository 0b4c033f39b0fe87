/*
 * Builds the tablet's command texts as compact JSON, with members in the order written here and
 * passwords encrypted on the way in.
 */
#include "commands/TabletCommands.h"

#include "core/LenswardenSettings.h"
#include "crypto/StoredSecretCipher.h"
#include "link/JsonText.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

QString text(const Json& json)
{
    return JsonText(json);
}

} // namespace

namespace TabletCommands {

QString logout()
{
    // A list of pairs that each start with a string becomes an object, here {"cmd":"logout"}.
    return text({{"cmd", "logout"}});
}

QString login(const QString& user, const QString& password)
{
    return text({{"cmd", "login"}, {"user", user.toStdString()}, {"pw", EncryptStoredSecret(password).toStdString()}});
}

QString sync(const CLenswardenSettings& settings)
{
    // The match is exact, so "get" would fall through to the empty result; the message itself
    // carries the lower-case word.
    if (settings.method == QLatin1String("Get"))
        return text({{"cmd", "sync"}, {"method", "get"}, {"eventSyncServer", settings.getUrl.toStdString()}});
    if (settings.method == QLatin1String("Post"))
        return text({{"cmd", "sync"},
                     {"method", "post"},
                     {"eventSyncServer", settings.postUrl.toStdString()},
                     {"eventSyncServerPostPassword", EncryptStoredSecret(settings.postPassword).toStdString()}});
    if (settings.method == QLatin1String("Dropbox"))
        return text({{"cmd", "sync"}, {"method", "dropbox"}, {"dropboxPrefix", settings.dropboxPrefix.toStdString()}});
    return {};
}

} // namespace TabletCommands
