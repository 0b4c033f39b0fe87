/*
 * Checks how the hub's settings pass to and from the registry, and what happens when the stored
 * file cannot be parsed. The fixture removes the file first, so a test writes its own starting
 * values, reads them into a fresh HubSettings and may write them back to see the stored form. The
 * last test goes through HubController, which loads the settings while it is constructed.
 */
#include "core/HubSettings.h"

#include "core/HubController.h"
#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// GoogleTest calls SetUp before each test, so values saved by one do not reach the next.
class HubSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey)); }
};

// Every member changed away from its default.
HubSettings changedSettings()
{
    // A member left at its default would still compare equal if read or write forgot it.
    // map2QuillonRavaz is left alone because write does not store it.
    HubSettings s;
    s.stayOnTop = false;
    s.print = true;
    s.resizeToFit = true;
    s.autoBleed = true;
    s.printCopiesAsSeparateDocs = true;
    s.suppressPrintingWhenQuotaUsed = true;
    s.logPrintStatusInXmlSummaryFile = false;
    s.printWaitForOutputFileTimeout = 61;
    s.printFolder = QStringLiteral("/prints");
    s.maxAgeForPrintingInHours = 49;
    s.enableScanningForPrints = true;
    s.txPort = 6500;
    s.rxPort = 6501;
    s.syncPort = 6502;
    s.pingInterval = 6;
    // A letter outside ASCII shows that text survives the trip through the file unchanged.
    s.serverName = QStringLiteral("Booth \u00e9");
    s.downloadDir = QStringLiteral("{documents}\\dl\\{iPadName}");
    s.password = QStringLiteral("A1B2");
    s.runCommandOnDownloadedFiles = true;
    s.cmdline = QStringLiteral("convert \"{path}\"");
    s.enableSyncService = false;
    s.sendEmailsAndTextsAtStartup = true;
    s.emailAutoRotateJpegs = false;
    s.sendEmails = true;
    s.emailServer = QStringLiteral("smtp.example.org");
    s.emailPort = 465;
    s.emailUsername = QStringLiteral("user");
    s.emailPassword = QStringLiteral("C3D4");
    s.emailFromAddr = QStringLiteral("booth@example.org");
    s.emailFolder = QStringLiteral("/mail");
    s.sendTexts = true;
    s.MmsTwilioFrom = QStringLiteral("+15550100");
    s.MmsTwilioAccountSID = QStringLiteral("AC00");
    s.MmsTwilioAuthToken = QStringLiteral("E5F6");
    s.MmsCountryPrefix = QStringLiteral("+44");
    s.textFolder = QStringLiteral("/texts");
    s.sharingDir = QStringLiteral("/sharing");
    s.statsDir = QStringLiteral("/stats");
    s.surveyDir = QStringLiteral("/survey");
    s.surveyIncludeQRStrings = true;
    s.logStatusMsgs = true;
    s.statusLogPath = QStringLiteral("{documents}\\log_{dateLess8h}.log");
    s.purgeFiles = true;
    s.purgeAgeInHours = 12;
    s.purgeBaseDir = QStringLiteral("/purge");
    s.Printer2Filter = QStringLiteral("4x6");
    s.Printer3Filter = QStringLiteral("2x6");
    // The third and fourth numbers are width and height, while the registry holds edges: 10 + 700
    // gives WindowRight 710 and 20 + 500 gives WindowBottom 520. QRect::right() would be 709.
    s.window = QRect(10, 20, 700, 500);
    s.columnWidths = {1, 2, 3, 4, 5, 6, 7};
    return s;
}

} // namespace

TEST_F(HubSettingsTest, FirstRunKeepsDefaultsAndWritesEveryValue)
{
    HubSettings settings;
    // read() answers false when nothing is stored and leaves the defaults in place; true means
    // there was something to read.
    EXPECT_FALSE(settings.read(RegistryKey(HubSettings::kRegistryKey)));
    EXPECT_EQ(settings, HubSettings());
    EXPECT_EQ(settings.sharingDir, KnownFolders::documents());
    EXPECT_EQ(settings.statsDir, KnownFolders::documents());
    EXPECT_EQ(settings.surveyDir, KnownFolders::documents());
    EXPECT_FALSE(settings.window);

    {
        RegistryKey key(HubSettings::kRegistryKey);
        settings.write(key);
    }
    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.dwordValue(QStringLiteral("txPort")), 5500u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("stayOnTop")), 1u);
    // Column names count from zero, so Col6Width is the last of the seven.
    EXPECT_EQ(key.dwordValue(QStringLiteral("Col6Width")), 150u);
    EXPECT_EQ(key.stringValue(QStringLiteral("statusLogPath")),
              QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\status_log_{dateLess8h}.log"));
    EXPECT_EQ(key.stringValue(QStringLiteral("password")), QString());
    // 47 settings and 7 column widths; no window rectangle yet, and map2QuillonRavaz is never written.
    EXPECT_EQ(key.valueNames().size(), 56);
    EXPECT_EQ(key.type(QStringLiteral("map2QuillonRavaz")), RegistryKey::Type::None);
}

TEST_F(HubSettingsTest, EverySettingRoundTrips)
{
    const HubSettings written = changedSettings();
    {
        RegistryKey key(HubSettings::kRegistryKey);
        written.write(key);
        // write() leaves this name out, so it is set by hand; 7 shows that a nonzero number reads
        // as true.
        key.setDword(QStringLiteral("map2QuillonRavaz"), 7);
    }
    HubSettings read;
    ASSERT_TRUE(read.read(RegistryKey(HubSettings::kRegistryKey)));
    EXPECT_TRUE(read.map2QuillonRavaz);
    // Put back to the default so that the comparison covers the values that write() stored.
    read.map2QuillonRavaz = false;
    EXPECT_EQ(read, written);

    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.dwordValue(QStringLiteral("WindowLeft")), 10u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("WindowRight")), 710u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("WindowTop")), 20u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("WindowBottom")), 520u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("enableSyncService")), 0u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("print")), 1u);
}

TEST_F(HubSettingsTest, WrongTypesAndPartialValuesKeepDefaults)
{
    {
        RegistryKey key(HubSettings::kRegistryKey);
        key.setString(QStringLiteral("txPort"), QStringLiteral("6000"));
        key.setDword(QStringLiteral("serverName"), 3);
        key.setDword(QStringLiteral("print"), 42);
        // 0x10020 is 65568; only its low 16 bits are kept, 0x20, so the column ends up 32 wide.
        key.setDword(QStringLiteral("Col2Width"), 0x10020);
        key.setDword(QStringLiteral("WindowLeft"), 1);
        key.setDword(QStringLiteral("WindowRight"), 500);
        // WindowBottom has no value here, and three edges do not make a rectangle, so the window
        // stays unset.
        key.setDword(QStringLiteral("WindowTop"), 2);
    }
    HubSettings settings;
    ASSERT_TRUE(settings.read(RegistryKey(HubSettings::kRegistryKey)));
    EXPECT_EQ(settings.txPort, 5500);
    EXPECT_EQ(settings.serverName, QStringLiteral("{computerName}"));
    EXPECT_TRUE(settings.print);
    EXPECT_EQ(settings.columnWidths[2], 32);
    EXPECT_FALSE(settings.window);

    {
        RegistryKey key(HubSettings::kRegistryKey);
        settings.write(key);
    }
    const RegistryKey key(HubSettings::kRegistryKey);
    // Writing back replaces the stored type: the text "6000" gives way to the number 5500, and the
    // 42 for print becomes 1.
    EXPECT_EQ(key.type(QStringLiteral("txPort")), RegistryKey::Type::Dword);
    EXPECT_EQ(key.dwordValue(QStringLiteral("txPort")), 5500u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("print")), 1u);
    EXPECT_EQ(key.stringValue(QStringLiteral("serverName")), QStringLiteral("{computerName}"));
}

TEST_F(HubSettingsTest, UnreadableSettingsFileIsKeptAsideAndTheLogSaysWhere)
{
    const QString path = RegistryKey::filePathFor(HubSettings::kRegistryKey);
    const QByteArray garbage = "serverName: Booth 9\npingInterval: 7\n";
    {
        // The block closes the file, which flushes the text to disk before the hub reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    HubController hub;
    EXPECT_EQ(hub.settings(), HubSettings());
    const QFileInfoList aside =
        QFileInfo(path).dir().entryInfoList({QFileInfo(path).fileName() + QStringLiteral(".bad-*")});
    // Exactly one copy is expected, which is why the test deletes it at the end; the fixture
    // removes only the settings file itself.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(aside.first().filePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    // The hub has not been started, so the line is still waiting in its state.
    const QStringList log = hub.state()->TakeLogLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().contains(QStringLiteral("could not be read; it was kept as ") + aside.first().filePath()))
        << log.first().toStdString();
    QFile::remove(aside.first().filePath());
}
