#pragma once

#include <QString>

/** The program's eight settings, kept under the user's key of the settings store. */
struct CLenswardenSettings
{
    static const QString kKeyPath;

    bool enableCameraConnection = true;
    bool logErrorsAndWarningsToFile = false;
    QString screenshotRefreshInterval = QStringLiteral("never");
    QString method;
    QString getUrl;
    QString postUrl;
    QString postPassword; // plain text here; stored as ":" + cipher text
    QString dropboxPrefix;

    /** Reads every value found with the right type; the others keep their defaults. */
    void load();
    /** Writes all eight values; false when the key cannot be written. */
    bool save() const;
};
