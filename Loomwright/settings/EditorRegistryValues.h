#pragma once

#include <QString>

class RegistryKey;

/**
 * Every value the editor keeps under kRegistryKey, one member per value named after it. Read once
 * at start-up over the defaults and written once at close; the values of the setup wizard
 * ("wizard." names) under the same key are never touched. The passwords hold stored-secret
 * ciphertext.
 */
struct EditorRegistryValues
{
    static const QString kRegistryKey;

    /**
     * The defaults at time now (seconds since 1970): the events root is the documents folder's
     * "Quillon Ruvaz for iPad/events" when that exists; secureCodePasswordCipher is the default
     * secure-code password as stored-secret ciphertext.
     */
    static EditorRegistryValues Defaults(qint64 now, const QString& secureCodePasswordCipher);

    /**
     * Reads every value present with its type over what this object holds. The events root is taken
     * only when it names an existing folder, the events file only when the path exists.
     */
    void read(const RegistryKey& key);
    /** Writes every value but imageEditorCommandLine: texts as strings, flags and choices as DWORDs, times as QWORDs. */
    void write(RegistryKey& key) const;

    QString imageEditorCommandLine; // read only, never written
    QString eventsRootFolder;
    QString eventsPathname;
    QString qrCaption;
    QString QRcodeUsername;
    QString QRcodeOverlay;
    QString QRcodePassword;
    QString QRcodeBaseUrl;
    QString QRcodeSyncUrl;
    QString QRcodeVendorId;
    QString QRcodePostPassword;
    int QRcodeQuality = 1;
    int QRcodeSyncMethod = 0;
    bool QRcodeAutoRun = true;
    bool QRcodeExpiry = false;
    qint64 QRcodeExpiryTime = 0;
    bool TopLeftPhotoPos = true;
    int SecureQRcodeQuality = 1;
    QString SecureQRcodePassword;
    QString SecureQRcodeC1 = QStringLiteral("switchToStillsAndStart");
    QString SecureQRcodeBaseUrl;
    QString SecureQRcodeVendorId;
    QString SecureQRcodeAutoEmail;
    QString SecureQRcodeAutoText;
    qint64 SecureQRcodeExpiryTime = 0;
    int SyncPort = 8080;
    bool RunLocalSyncServer = false;

    bool operator==(const EditorRegistryValues&) const = default;
};
