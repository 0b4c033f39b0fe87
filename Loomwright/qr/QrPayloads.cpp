/*
 * Builds the JSON payloads and wraps them into the text a QR code carries. Sync and admin payloads
 * are enciphered and then URL-encoded; the secure payload stays readable and is accompanied by a
 * digest made with the password. The JSON type keeps members in the order they are inserted, so
 * the order of the statements below is the order in the text.
 */
#include "qr/QrPayloads.h"

#include "crypto/Digests.h"
#include "crypto/StoredSecretCipher.h"
#include "text/UrlEncode.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString compact(const Json& json)
{
    // Indent -1 puts everything on one line without spaces. The replace handler substitutes
    // invalid UTF-8, where the default one would throw.
    return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

QString enciphered(const QString& payload)
{
    return UrlEncodeUtf8(EncryptStoredSecret(payload));
}

} // namespace

QString BuildSyncQrText(const QString& localIpAddress, int syncPort, std::optional<int> eventIndex)
{
    QString address = QStringLiteral("http://") + localIpAddress;
    // 80 is the default port of http, so it is left out; port 8080 appends ":8080".
    if (syncPort != 80)
        address += u':' + QString::number(syncPort);
    Json payload;
    payload["sync"] = utf8(address);
    if (eventIndex)
        payload["event"] = *eventIndex;
    return QStringLiteral("quillonbooth:?c=") + enciphered(compact(payload));
}

QString AdminQrPayload(const AdminQrFields& fields, QrMemberOrder order)
{
    // Starts as an object so that a payload without members reads "{}"; a default-constructed
    // value would give "null".
    Json payload = Json::object();
    // The account goes in only when complete: a name without a password, or the reverse, writes
    // neither member.
    if (!fields.userName.isEmpty() && !fields.password.isEmpty()) {
        payload["user"] = utf8(fields.userName);
        // The password is enciphered on its own and that text reversed, before the whole payload
        // is enciphered again.
        payload["pw"] = utf8(reversed(EncryptStoredSecret(fields.password)));
    }
    switch (fields.syncMethod) {
    case QrSyncMethod::HttpPost:
        if (!fields.syncUrl.isEmpty()) {
            payload["post"] = utf8(fields.syncUrl);
            if (!fields.postPassword.isEmpty())
                payload["post_pw"] = utf8(fields.postPassword);
        }
        break;
    case QrSyncMethod::Dropbox:
        // Written even when empty, unlike the URLs of the other two methods.
        payload["dropbox"] = utf8(fields.syncUrl);
        break;
    case QrSyncMethod::HttpGet:
        if (!fields.syncUrl.isEmpty())
            payload["sync"] = utf8(fields.syncUrl);
        break;
    }
    auto addId = [&] {
        if (!fields.vendorId.isEmpty())
            payload["id"] = utf8(fields.vendorId);
    };
    auto addAutoRun = [&] {
        if (fields.autoRun)
            payload["autorun"] = 1;
    };
    if (order == QrMemberOrder::Dialog) {
        addId();
        addAutoRun();
    } else {
        addAutoRun();
        addId();
    }
    if (fields.expiryEnabled)
        payload["expiry"] = fields.expiryTime;
    return compact(payload);
}

QString BuildAdminQrUrl(const AdminQrFields& fields, QrMemberOrder order)
{
    return fields.baseUrl + QStringLiteral("?c=") + enciphered(AdminQrPayload(fields, order));
}

QString SecureQrPayload(const SecureQrFields& fields, QrMemberOrder order)
{
    Json payload = Json::object();
    auto add = [&](const char* name, const QString& value) {
        if (!value.isEmpty())
            payload[name] = utf8(value);
    };
    add("c1", fields.command);
    if (order == QrMemberOrder::Dialog) {
        add("autoemail", fields.autoEmail);
        add("autotext", fields.autoText);
        add("id", fields.vendorId);
    } else {
        add("id", fields.vendorId);
        add("autoemail", fields.autoEmail);
        add("autotext", fields.autoText);
    }
    // Written unconditionally, so a time left at its default appears as 0.
    payload["expiry"] = fields.expiryTime;
    return compact(payload);
}

QString BuildSecureQrUrl(const SecureQrFields& fields, QrMemberOrder order)
{
    const QString payload = SecureQrPayload(fields, order);
    // The digest covers the payload before URL-encoding, followed directly by the password.
    // Whoever recomputes it has to decode "j" first and keep its bytes unchanged, member order
    // included.
    return fields.baseUrl + QStringLiteral("?auth=") + Sha1Hex(payload + fields.password) + QStringLiteral("&j=")
        + UrlEncodeUtf8(payload);
}
