#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <optional>

class RegistryKey;

/**
 * Every stored setting of the hub, one member per registry value under kRegistryKey,
 * each named after its value and initialised to its default. Texts with braces are
 * placeholder templates, kept as they are and expanded only where they are used.
 */
struct HubSettings
{
    static const QString kRegistryKey;
    static constexpr int kColumnCount = 7;
    static constexpr std::array<int, kColumnCount> kDefaultColumnWidths{260, 100, 200, 100, 100, 300, 150};

    /** The defaults; the three report folders are the user's documents folder. */
    HubSettings();

    /**
     * Reads every value that is present with the right type; the others keep what this object holds.
     * Returns false, leaving everything as it is, when the key does not exist yet.
     */
    bool read(const RegistryKey& key);
    /** Writes every value but the read-only map2QuillonRavaz; DWORDs as numbers, booleans as 0 or 1. */
    void write(RegistryKey& key) const;

    bool stayOnTop = true;
    bool print = false;
    bool resizeToFit = false;
    bool autoBleed = false;
    bool printCopiesAsSeparateDocs = false;
    bool suppressPrintingWhenQuotaUsed = false;
    bool logPrintStatusInXmlSummaryFile = true;
    int printWaitForOutputFileTimeout = 60;
    QString printFolder = QStringLiteral("{documents}\\Quillon Ruvaz for iPad");
    int maxAgeForPrintingInHours = 48;
    bool enableScanningForPrints = false;
    int txPort = 5500;
    int rxPort = 5501;
    int syncPort = 5502;
    int pingInterval = 5;
    int maxSyncConnections = 64; // file transfers received at once; more wait to be accepted
    int maxFileMessageMB = 4096; // largest file message taken, in megabytes
    bool map2QuillonRavaz = false;
    QString serverName = QStringLiteral("{computerName}");
    QString downloadDir = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads\\{iPadName}");
    QString password; // stored-secret ciphertext, deciphered where it is used
    bool runCommandOnDownloadedFiles = false;
    QString cmdline;
    bool enableSyncService = true;
    bool sendEmailsAndTextsAtStartup = false;
    bool emailAutoRotateJpegs = true;
    bool sendEmails = false;
    QString emailServer;
    int emailPort = 587;
    QString emailUsername;
    QString emailPassword; // stored-secret ciphertext
    QString emailFromAddr;
    QString emailFolder = QStringLiteral("{documents}\\Quillon Ruvaz for iPad");
    bool sendTexts = false;
    QString MmsTwilioFrom;
    QString MmsTwilioAccountSID;
    QString MmsTwilioAuthToken; // stored-secret ciphertext
    QString MmsCountryPrefix = QStringLiteral("+1");
    QString textFolder = QStringLiteral("{documents}\\Quillon Ruvaz for iPad");
    QString sharingDir;
    QString statsDir;
    QString surveyDir;
    bool surveyIncludeQRStrings = false;
    bool logStatusMsgs = false;
    QString statusLogPath = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\status_log_{dateLess8h}.log");
    bool purgeFiles = false;
    int purgeAgeInHours = 24;
    QString purgeBaseDir = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads");
    QString Printer2Filter;
    QString Printer3Filter;

    /** WindowLeft, WindowTop, WindowRight, WindowBottom; only set when all four were stored. */
    std::optional<QRect> window;
    /** Col0Width to Col6Width: the devices list's column widths. */
    std::array<int, kColumnCount> columnWidths = kDefaultColumnWidths;

    bool operator==(const HubSettings&) const = default;
};
