/*
 * Loads and saves the program's settings under one registry-style key, with load and save using
 * the same value names. A value that is missing or of another type leaves its member as it was, so
 * the defaults survive a first run. The post password is plain text in memory only: save encrypts
 * it and load reverses that.
 */
#include "core/LenswardenSettings.h"

#include "crypto/StoredSecretCipher.h"
#include "platform/RegistryKey.h"

const QString CLenswardenSettings::kKeyPath =
    QStringLiteral("SOFTWARE\\QuillonSystems\\QuillonRavazForiPadLenswarden\\100");

namespace {

void readFlag(const RegistryKey& key, const char* name, bool& value)
{
    // Any number but 0 counts as true; save writes 1 or 0.
    if (const auto stored = key.dwordValue(QLatin1String(name)))
        value = *stored != 0;
}

void readText(const RegistryKey& key, const char* name, QString& value)
{
    if (const auto stored = key.stringValue(QLatin1String(name)))
        value = *stored;
}

} // namespace

void CLenswardenSettings::load()
{
    const RegistryKey key(kKeyPath);
    readFlag(key, "enableCameraConnection", enableCameraConnection);
    readFlag(key, "logErrorsAndWarningsToFile", logErrorsAndWarningsToFile);
    readText(key, "screenshotRefreshInterval", screenshotRefreshInterval);
    readText(key, "method", method);
    readText(key, "getUrl", getUrl);
    readText(key, "postUrl", postUrl);
    readText(key, "postPassword", postPassword);
    // Must follow the read, which leaves the stored form in the member.
    postPassword = DecryptMarkedText(postPassword);
    readText(key, "dropboxPrefix", dropboxPrefix);
}

bool CLenswardenSettings::save() const
{
    RegistryKey key(kKeyPath);
    key.setDword(QStringLiteral("enableCameraConnection"), enableCameraConnection ? 1 : 0);
    key.setDword(QStringLiteral("logErrorsAndWarningsToFile"), logErrorsAndWarningsToFile ? 1 : 0);
    key.setString(QStringLiteral("screenshotRefreshInterval"), screenshotRefreshInterval);
    key.setString(QStringLiteral("method"), method);
    key.setString(QStringLiteral("getUrl"), getUrl);
    key.setString(QStringLiteral("postUrl"), postUrl);
    // The colon marks the text as encrypted for DecryptMarkedText.
    key.setString(QStringLiteral("postPassword"), QLatin1Char(':') + EncryptStoredSecret(postPassword));
    key.setString(QStringLiteral("dropboxPrefix"), dropboxPrefix);
    return key.sync();
}
