/*
 * The tests check how EditorRegistryValues gets its defaults, writes itself to a RegistryKey and
 * reads itself back. A test fills in values or a key, calls sync() so that the key's file is up to
 * date, and then inspects the file's text or reads it through a new key. Defaults are the starting
 * point of a read: a stored value replaces one only if it has the expected type and, for the
 * events paths, names something on disk. All tests share one key file and home folder, so both are
 * cleared before each test.
 */
#include "settings/EditorRegistryValues.h"

#include "Printers.h"
#include "TestEnvironment.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Relative to the test home. It starts with a slash because it is appended directly to that path.
const QString kEventsFolder = QStringLiteral("/Documents/Quillon Ruvaz for iPad/events");

// Returns an empty array when the file can't be opened, so a missing file fails the text checks
// instead of ending the test. Call it after sync(), because it reads the disk and not the key.
QByteArray registryFile()
{
    QFile file(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clearing happens before a test and not after it, so a run that was broken off can't influence
// the next one. The events folder has to go as well, because its existence changes the defaults.
class EditorMainWindowRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
        QDir(TestEnvironment::home() + kEventsFolder).removeRecursively();
    }
};

TEST_F(EditorMainWindowRegistryTest, DefaultsFollowTheEventsFolderOnDisk)
{
    // The time becomes both expiry times and the text becomes the secure password. The events
    // folder does not exist at this point, so its path stays empty.
    EditorRegistryValues values = EditorRegistryValues::Defaults(1700000000, QStringLiteral("c1pher"));
    EXPECT_TRUE(values.eventsRootFolder.isEmpty());
    EXPECT_EQ(values.SyncPort, 8080);
    EXPECT_FALSE(values.RunLocalSyncServer);
    EXPECT_EQ(values.QRcodeQuality, 1);
    EXPECT_EQ(values.QRcodeSyncMethod, 0);
    EXPECT_TRUE(values.QRcodeAutoRun);
    EXPECT_FALSE(values.QRcodeExpiry);
    EXPECT_TRUE(values.TopLeftPhotoPos);
    EXPECT_EQ(values.SecureQRcodeQuality, 1);
    EXPECT_EQ(values.SecureQRcodeC1, QStringLiteral("switchToStillsAndStart"));
    EXPECT_EQ(values.SecureQRcodePassword, QStringLiteral("c1pher"));
    EXPECT_EQ(values.QRcodeExpiryTime, 1700000000);
    EXPECT_EQ(values.SecureQRcodeExpiryTime, 1700000000);
    EXPECT_FALSE(values.QRcodeBaseUrl.isEmpty());
    EXPECT_EQ(values.SecureQRcodeBaseUrl, values.QRcodeBaseUrl);
    // The caption and the base address are only required to be filled in; their wording is not
    // fixed here.
    EXPECT_FALSE(values.qrCaption.isEmpty());

    // Once the folder exists, the same call finds it, so the defaults are worked out from the disk
    // on each call.
    QDir().mkpath(TestEnvironment::home() + kEventsFolder);
    values = EditorRegistryValues::Defaults(0, {});
    EXPECT_EQ(values.eventsRootFolder, TestEnvironment::home() + kEventsFolder);
}

TEST_F(EditorMainWindowRegistryTest, EveryValueIsWrittenWithItsTypeAndReadBack)
{
    // The folder and the file must really exist, because reading back ignores events paths that
    // lead nowhere. Opening for writing is enough to create an empty file.
    QDir().mkpath(TestEnvironment::home() + QStringLiteral("/elsewhere"));
    QFile(TestEnvironment::home() + QStringLiteral("/elsewhere/events.xml")).open(QIODevice::WriteOnly);

    EditorRegistryValues written = EditorRegistryValues::Defaults(0, QStringLiteral("00ff"));
    // This value is read from the key but never written to it. The text is set so that it would
    // show up in the file if it were.
    written.imageEditorCommandLine = QStringLiteral("never written");
    written.eventsRootFolder = TestEnvironment::home() + QStringLiteral("/elsewhere");
    written.eventsPathname = written.eventsRootFolder + QStringLiteral("/events.xml");
    written.qrCaption = QStringLiteral("caption");
    written.QRcodeUsername = QStringLiteral("user");
    written.QRcodeOverlay = QStringLiteral("/logo.png");
    written.QRcodePassword = QStringLiteral("a1b2");
    written.QRcodeBaseUrl = QStringLiteral("https://example.test/");
    written.QRcodeSyncUrl = QStringLiteral("http://10.0.0.5:8080");
    written.QRcodeVendorId = QStringLiteral("vendor");
    written.QRcodePostPassword = QStringLiteral("c3d4");
    written.QRcodeQuality = 3;
    written.QRcodeSyncMethod = 2;
    written.QRcodeAutoRun = false;
    written.QRcodeExpiry = true;
    // Above 2147483647, the largest signed 32-bit number, so a signed 32-bit value on the way
    // would not bring it back intact.
    written.QRcodeExpiryTime = 4102444800; // after 2038
    written.TopLeftPhotoPos = false;
    written.SecureQRcodeQuality = 0;
    written.SecureQRcodePassword = QStringLiteral("e5f6");
    written.SecureQRcodeC1 = QStringLiteral("switchToGifAndStart");
    written.SecureQRcodeBaseUrl = QStringLiteral("https://secure.example.test/");
    written.SecureQRcodeVendorId = QStringLiteral("v2");
    written.SecureQRcodeAutoEmail = QStringLiteral("guest@example.test");
    written.SecureQRcodeAutoText = QStringLiteral("+15550100");
    written.SecureQRcodeExpiryTime = 1;
    written.SyncPort = 9090;
    written.RunLocalSyncServer = true;
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        written.write(key);
        ASSERT_TRUE(key.sync());
    }

    const QByteArray file = registryFile();
    EXPECT_FALSE(file.contains("imageEditorCommandLine"));
    // A dword is written as one hexadecimal number: 9090 is 2382. A qword is written as eight
    // bytes, lowest first: 4102444800 is f4865700, which gives 00,57,86,f4 and four zero bytes.
    for (const char* line : {"\"SyncPort\"=dword:00002382", "\"RunLocalSyncServer\"=dword:00000001",
                             "\"QRcodeAutoRun\"=dword:00000000", "\"TopLeftPhotoPos\"=dword:00000000",
                             "\"QRcodeExpiryTime\"=hex(b):00,57,86,f4,00,00,00,00",
                             "\"SecureQRcodeExpiryTime\"=hex(b):01,00,00,00,00,00,00,00",
                             "\"SecureQRcodeC1\"=\"switchToGifAndStart\"", "\"QRcodePassword\"=\"a1b2\""})
        EXPECT_TRUE(file.contains(line)) << line;
    // The counts cover the 26 written values: 8 numbers and flags, 2 expiry times and 16 texts. A
    // new field, or one that changes its type, has to be reflected here.
    EXPECT_EQ(file.count("\"=dword:"), 8);
    EXPECT_EQ(file.count("\"=hex(b):"), 2);
    EXPECT_EQ(file.count("\"=\""), 16);

    // These defaults use another time and another password than the written values, so a field
    // that was not read back would differ.
    EditorRegistryValues read = EditorRegistryValues::Defaults(5, {});
    read.read(RegistryKey(EditorRegistryValues::kRegistryKey));
    // The text was never stored and the reading side is still empty, so it is removed before the
    // comparison.
    written.imageEditorCommandLine.clear();
    EXPECT_TRUE(read == written);
}

// Each stored value is wrong in one way: a text for a number, a dword for a qword, a qword for a
// dword, a dword for a text, or a path that does not exist. None of them is converted or reported;
// the default simply remains.
TEST_F(EditorMainWindowRegistryTest, ValuesOfOtherTypesOrNamingNothingLeaveTheDefaults)
{
    QDir().mkpath(TestEnvironment::home() + kEventsFolder);
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        key.setString(QStringLiteral("SyncPort"), QStringLiteral("9090"));
        key.setDword(QStringLiteral("QRcodeExpiryTime"), 7);
        key.setQword(QStringLiteral("RunLocalSyncServer"), 1);
        key.setDword(QStringLiteral("qrCaption"), 1);
        key.setString(QStringLiteral("eventsRootFolder"), TestEnvironment::home() + QStringLiteral("/gone"));
        key.setString(QStringLiteral("eventsPathname"), TestEnvironment::home() + QStringLiteral("/gone/events.xml"));
        // The one valid entry. It shows that the read goes through the key even though the others
        // are ignored.
        key.setString(QStringLiteral("imageEditorCommandLine"), QStringLiteral("gimp \"%1\""));
        ASSERT_TRUE(key.sync());
    }
    const EditorRegistryValues defaults = EditorRegistryValues::Defaults(42, {});
    EditorRegistryValues read = defaults;
    read.read(RegistryKey(EditorRegistryValues::kRegistryKey));
    EXPECT_EQ(read.imageEditorCommandLine, QStringLiteral("gimp \"%1\""));
    // Cleared after its own check, so that the rest can be compared with the defaults in one step.
    read.imageEditorCommandLine.clear();
    EXPECT_TRUE(read == defaults);
    EXPECT_EQ(read.eventsRootFolder, TestEnvironment::home() + kEventsFolder);
}

// Other values live under the same key, so write() may only set its own entries and must not empty
// the key first.
TEST_F(EditorMainWindowRegistryTest, TheWizardsValuesAndTheImageEditorAreLeftAlone)
{
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        key.setString(QStringLiteral("wizard.themeFolder"), QStringLiteral("/themes/classic"));
        key.setDword(QStringLiteral("wizard.orientation"), 2);
        key.setString(QStringLiteral("imageEditorCommandLine"), QStringLiteral("editor %1"));
        ASSERT_TRUE(key.sync());
    }
    EditorRegistryValues values = EditorRegistryValues::Defaults(0, {});
    // Differs from the stored text, so a write that included this field would be noticed below.
    values.imageEditorCommandLine = QStringLiteral("changed in memory");
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        values.write(key);
        ASSERT_TRUE(key.sync());
    }
    // A new key object is opened after the sync, so the checks don't depend on the object that did
    // the writing.
    RegistryKey key(EditorRegistryValues::kRegistryKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("wizard.themeFolder")), QStringLiteral("/themes/classic"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("wizard.orientation")), 2u);
    EXPECT_EQ(key.stringValue(QStringLiteral("imageEditorCommandLine")), QStringLiteral("editor %1"));
}

} // namespace
