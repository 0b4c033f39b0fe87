#pragma once

#include <QString>

#include <optional>

/**
 * The texts of the QR codes that configure a tablet.
 *
 * Payloads are compact JSON objects whose members come in a fixed order; "event", "autorun" and "expiry"
 * are JSON integers ("expiry" in seconds since 1970, 64-bit).
 */

/** How the tablet syncs its events, as the admin dialog's list numbers them. */
enum class QrSyncMethod { HttpGet = 0, HttpPost = 1, Dropbox = 2 };

/** The dialogs put "id" after the sync members and "autoemail" before it; the command line the other way. */
enum class QrMemberOrder { Dialog, CommandLine };

struct AdminQrFields
{
    QString baseUrl;
    QrSyncMethod syncMethod = QrSyncMethod::HttpGet;
    QString syncUrl;       // the folder prefix for Dropbox
    QString postPassword;  // plain; the whole payload is enciphered
    bool autoRun = false;
    QString userName;
    QString password;      // plain
    QString vendorId;
    bool expiryEnabled = false;
    qint64 expiryTime = 0;
};

struct SecureQrFields
{
    QString baseUrl;
    QString command;       // "c1"
    QString autoEmail;
    QString autoText;
    QString vendorId;
    QString password;      // signs the payload; never part of the text
    qint64 expiryTime = 0;
};

/**
 * "quillonbooth:?c=" and the enciphered {"sync": "http://address[:port]", "event": index}; no port for 80,
 * no "event" for all events.
 */
QString BuildSyncQrText(const QString& localIpAddress, int syncPort, std::optional<int> eventIndex);

/** The admin payload: account, sync method, options. */
QString AdminQrPayload(const AdminQrFields& fields, QrMemberOrder order = QrMemberOrder::Dialog);
/** The base URL, "?c=" and the enciphered admin payload. */
QString BuildAdminQrUrl(const AdminQrFields& fields, QrMemberOrder order = QrMemberOrder::Dialog);

/** The secure payload: commands and their expiry. */
QString SecureQrPayload(const SecureQrFields& fields, QrMemberOrder order = QrMemberOrder::Dialog);
/** The base URL, "?auth=" and the SHA-1 of payload and password, "&j=" and the payload. */
QString BuildSecureQrUrl(const SecureQrFields& fields, QrMemberOrder order = QrMemberOrder::Dialog);
