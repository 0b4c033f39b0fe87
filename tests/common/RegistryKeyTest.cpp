/*
 * Stores registry-style values in .reg text files below the user's config folder and checks the
 * file as well as the values read back. A RegistryKey loads its file, keeps changes in memory and
 * writes them on sync, on update or when it is destroyed, so inner blocks end a key's life before
 * the file is examined. Several tests write the file by hand first, to cover other encodings,
 * damaged content and value types the store does not interpret. The tests share one key path, and
 * the fixture removes its file before each of them.
 */
#include "platform/RegistryKey.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\QuillonSystems\\TestProgram\\100");

// Reads the bytes as stored, without text conversion, so encoding marks and line ends stay
// visible. A file that cannot be opened gives an empty array.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Replaces the whole file. The folder must exist already, as QFile does not create it. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Starts each test without a stored key, so values from an earlier test cannot make it pass. Files
// set aside under a .bad- name are not removed here.
class RegistryKeyTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(RegistryKey::filePathFor(kKey)); }
};

} // namespace

TEST_F(RegistryKeyTest, KeyPathMapsBelowConfigFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The leading SOFTWARE is dropped, the middle parts become folders and the last part names the
    // file.
    EXPECT_EQ(RegistryKey::filePathFor(QStringLiteral("SOFTWARE\\QuillonSystems\\QuillonHub\\100")),
              config + QStringLiteral("/QuillonSystems/QuillonHub/100.reg"));
    EXPECT_EQ(RegistryKey::filePathFor(QStringLiteral("SOFTWARE\\QuillonSystems\\Event Info")),
              config + QStringLiteral("/QuillonSystems/Event Info.reg"));
    // The ".." parts are left out rather than resolved, so the result stays in the QuillonSystems
    // folder and does not climb two levels.
    EXPECT_EQ(RegistryKey::filePathFor(QStringLiteral("SOFTWARE\\QuillonSystems\\..\\..\\x")),
              config + QStringLiteral("/QuillonSystems/x.reg"));
}

TEST_F(RegistryKeyTest, EveryTypeRoundTripsThroughAnotherReader)
{
    const QString multiLine = QStringLiteral("line one\r\nline \"two\" with \\ and \u00e9\u20ac");
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    const QByteArray binary("\x00\x01\xfe\xff", 4);
    {
        RegistryKey key(kKey);
        key.setString(QStringLiteral("text"), QStringLiteral("{documents}\\Quillon \"Ruvaz\""));
        key.setString(QStringLiteral("multi"), multiLine);
        key.setString(QStringLiteral("empty"), QString());
        key.setDword(QStringLiteral("txPort"), 5500);
        key.setDword(QStringLiteral("max"), 0xffffffffu);
        key.setQword(QStringLiteral("big"), 0x0102030405060708ull);
        key.setBinary(QStringLiteral("blob"), binary);
        // Once the block ends, the values exist only in the file, so the reader below has to parse
        // them from there.
        ASSERT_TRUE(key.sync());
    }
    const QByteArray text = readFile(RegistryKey::filePathFor(kKey));
    // The file uses bare line feeds and names the full key path in its section line.
    EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\n\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonSystems\\TestProgram\\100]\n"));
    // 5500 is 0x157c, written as eight hex digits. A qword is written as bytes with the lowest
    // first, so 0x0102030405060708 begins with 08.
    EXPECT_TRUE(text.contains("\"txPort\"=dword:0000157c\n"));
    EXPECT_TRUE(text.contains("\"big\"=hex(b):08,07,06,05,04,03,02,01\n"));
    EXPECT_TRUE(text.contains("\"blob\"=hex:00,01,fe,ff\n"));
    // Backslashes and quotes inside a string are each written with a backslash in front, as the
    // reader needs to find the closing quote.
    EXPECT_TRUE(text.contains("\"text\"=\"{documents}\\\\Quillon \\\"Ruvaz\\\"\"\n"));

    RegistryKey reader(kKey);
    EXPECT_EQ(reader.stringValue(QStringLiteral("text")), QStringLiteral("{documents}\\Quillon \"Ruvaz\""));
    EXPECT_EQ(reader.stringValue(QStringLiteral("multi")), multiLine);
    // An empty string counts as present: the optional holds an empty text, unlike a missing value,
    // which holds nothing.
    EXPECT_EQ(reader.stringValue(QStringLiteral("empty")), QString());
    EXPECT_EQ(reader.dwordValue(QStringLiteral("txPort")), 5500u);
    EXPECT_EQ(reader.dwordValue(QStringLiteral("max")), 0xffffffffu);
    EXPECT_EQ(reader.qwordValue(QStringLiteral("big")), 0x0102030405060708ull);
    EXPECT_EQ(reader.binaryValue(QStringLiteral("blob")), binary);
}

TEST_F(RegistryKeyTest, WrongTypeAndOverlongStringReadAsAbsent)
{
    {
        // There is no sync call here, so it is the destructor that writes these values.
        RegistryKey key(kKey);
        key.setString(QStringLiteral("txPort"), QStringLiteral("5500"));
        key.setDword(QStringLiteral("name"), 7);
        // The limit itself is already too long: kStringBufferChars characters read as absent, and
        // one character less is returned.
        key.setString(QStringLiteral("long"), QString(RegistryKey::kStringBufferChars, u'x'));
        key.setString(QStringLiteral("fits"), QString(RegistryKey::kStringBufferChars - 1, u'x'));
    }
    RegistryKey key(kKey);
    // Types are not converted. The text "5500" is not read as a number, and the dword called name
    // is read neither as a string nor as binary.
    EXPECT_FALSE(key.dwordValue(QStringLiteral("txPort")).has_value());
    EXPECT_FALSE(key.qwordValue(QStringLiteral("txPort")).has_value());
    EXPECT_FALSE(key.stringValue(QStringLiteral("name")).has_value());
    EXPECT_FALSE(key.binaryValue(QStringLiteral("name")).has_value());
    EXPECT_FALSE(key.stringValue(QStringLiteral("missing")).has_value());
    EXPECT_FALSE(key.stringValue(QStringLiteral("long")).has_value());
    EXPECT_TRUE(key.stringValue(QStringLiteral("fits")).has_value());
}

TEST_F(RegistryKeyTest, ReadsHandWrittenExportWithContinuationsAndExpandStrings)
{
    const QString path = RegistryKey::filePathFor(kKey);
    // This export has a UTF-8 mark, CR LF line ends and data that runs on after a backslash with
    // an indented next line. The bytes 25 00 41 00 42 00 are "%AB" in UTF-16 with the low byte
    // first, and the last two zeros end the string.
    writeFile(path,
              "\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonSystems\\TestProgram\\100]\r\n"
              "\"expand\"=hex(2):25,00,41,00,\\\r\n  42,00,00,00\r\n"
              "\"blob\"=hex:01,02,\\\r\n  03\r\n"
              "\"rxPort\"=dword:0000157d\r\n"
              "\"broken\"=dword:zz\r\n"
              "\"multi\"=hex(7):41,00,00,00,00,00\r\n");
    RegistryKey key(kKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("expand")), QStringLiteral("%AB"));
    EXPECT_EQ(key.binaryValue(QStringLiteral("blob")), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("rxPort")), 5501u);
    // A dword with bad digits and a multi-string both report type None, and neither stops the
    // other values from being read.
    EXPECT_EQ(key.type(QStringLiteral("broken")), RegistryKey::Type::None);
    EXPECT_EQ(key.type(QStringLiteral("multi")), RegistryKey::Type::None);
}

TEST_F(RegistryKeyTest, FileIsPrivateAndReadingCreatesNothing)
{
    {
        // Asking for a missing value changes nothing, so this key has nothing to write when it is
        // destroyed.
        RegistryKey reader(kKey);
        EXPECT_FALSE(reader.stringValue(QStringLiteral("x")).has_value());
    }
    EXPECT_FALSE(QFileInfo::exists(RegistryKey::filePathFor(kKey)));
    {
        RegistryKey key(kKey);
        key.setString(QStringLiteral("password"), QStringLiteral("A1B2"));
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(RegistryKey::filePathFor(kKey)).constData(), &info), 0);
    // The mask removes the file type bits. What remains must be read and write for the owner
    // alone, because keys can hold passwords.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(RegistryKeyTest, SyncSeesAnotherWriterAndUpdateIsOneStep)
{
    // This key stays open through the whole test, so its copy in memory is out of date as soon as
    // another key writes.
    RegistryKey first(kKey);
    first.setDword(QStringLiteral("PrintCounter"), 10);
    ASSERT_TRUE(first.sync());

    {
        RegistryKey second(kKey);
        second.setString(QStringLiteral("EventName"), QStringLiteral("Gala"));
    }
    // Nothing is pending in first, yet sync must also read the file again to pick up the event
    // name.
    ASSERT_TRUE(first.sync());
    EXPECT_EQ(first.stringValue(QStringLiteral("EventName")), QStringLiteral("Gala"));

    RegistryKey other(kKey);
    // The turns go other, first, other, and take the counter from 10 to 9, 8 and 7. Each update
    // has to read the file again before it calls the function: if first counted from its old copy
    // of 10, one step would be lost and the end would be 8.
    for (int i = 0; i < 3; ++i) {
        RegistryKey& key = i % 2 ? first : other;
        ASSERT_TRUE(key.update([](RegistryKey& k) {
            k.setDword(QStringLiteral("PrintCounter"), k.dwordValue(QStringLiteral("PrintCounter")).value_or(0) - 1);
        }));
    }
    // The last step was made through other, so first needs a sync before it can see 7.
    ASSERT_TRUE(first.sync());
    EXPECT_EQ(first.dwordValue(QStringLiteral("PrintCounter")), 7u);
}

namespace {

// Writes each UTF-16 unit with its low byte first and adds no byte order mark. For example, U+20AC
// becomes AC 20.
QByteArray utf16Le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

const QString kExport = QStringLiteral(
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonSystems\\TestProgram\\100]\r\n"
    "\"serverName\"=\"Booth \u00e9\u20ac 7\"\r\n"
    "\"txPort\"=dword:00001770\r\n"
    "\"expand\"=hex(2):25,00,41,00,00,00\r\n"
    "\"blob\"=hex:01,02,\\\r\n  03\r\n\r\n");

} // namespace

TEST_F(RegistryKeyTest, RegistryEditorExportsAreReadInUtf16AndWrittenBackInUtf8)
{
    const QString path = RegistryKey::filePathFor(kKey);
    // The same export in four forms: UTF-16 with and without its mark, then UTF-8 with and
    // without. The forms without a mark have to be recognised from their content.
    const QByteArray forms[] = {"\xff\xfe" + utf16Le(kExport), utf16Le(kExport), "\xef\xbb\xbf" + kExport.toUtf8(),
                                kExport.toUtf8()};
    for (const QByteArray& form : forms) {
        writeFile(path, form);
        {
            RegistryKey key(kKey);
            EXPECT_EQ(key.stringValue(QStringLiteral("serverName")), QStringLiteral("Booth \u00e9\u20ac 7"));
            EXPECT_EQ(key.dwordValue(QStringLiteral("txPort")), 6000u);
            EXPECT_EQ(key.stringValue(QStringLiteral("expand")), QStringLiteral("%A"));
            EXPECT_EQ(key.binaryValue(QStringLiteral("blob")), QByteArray("\x01\x02\x03"));
            // Changing a value makes sync write the file again, so the lines below show the form
            // that is written.
            key.setDword(QStringLiteral("rxPort"), 5501);
            ASSERT_TRUE(key.sync());
        }
        const QByteArray written = readFile(path);
        // Whatever form was read, the result starts directly with the header, without a mark, and
        // its lines end in a bare line feed.
        EXPECT_TRUE(written.startsWith("Windows Registry Editor Version 5.00\n"));
        EXPECT_TRUE(written.contains(QStringLiteral("\"serverName\"=\"Booth \u00e9\u20ac 7\"\n").toUtf8()));
        EXPECT_TRUE(written.contains("\"txPort\"=dword:00001770\n"));
        EXPECT_TRUE(written.contains("\"rxPort\"=dword:0000157d\n"));
        // A file set aside here would mean that one of the forms was taken for damaged.
        EXPECT_TRUE(QFileInfo(path).dir().entryList({QStringLiteral("100.reg.bad-*")}).isEmpty());
    }
}

TEST_F(RegistryKeyTest, UnreadableFileIsKeptAsideAndNeverWrittenOver)
{
    QStringList reported;
    // The reporter is set for the class and not for one key, so it also receives lines from the
    // keys created in the loop.
    RegistryKey::setReporter([&reported](const QString& line) { reported.append(line); });
    const QString path = RegistryKey::filePathFor(kKey);
    const QDir folder = QFileInfo(path).dir();
    // These files are refused as a whole for different reasons: binary data, a missing header, a
    // line that is no value, bytes that are not UTF-8, and UTF-16 with an odd byte at the end. The
    // length 10 keeps the leading zero byte in the first one.
    const QByteArray files[] = {
        QByteArray("\x00\x01\x02 binary", 10),
        "txPort=5500\n",
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\x]\nnot a value line\n",
        "Windows Registry Editor Version 5.00\n\n\"name\"=\"\xff\xfe text\"\n",
        "\xff\xfe" + utf16Le(kExport) + "x",
        // Found by fuzzing: a lone surrogate cannot be written back as it was read.
        readFile(TestEnvironment::fixture(QStringLiteral("common/registry/lone-surrogate-utf16le.reg"))),
    };
    for (const QByteArray& bytes : files) {
        // Clearing the files set aside by the previous case lets the count of one below belong to
        // this case.
        for (const QFileInfo& old : folder.entryInfoList({QStringLiteral("100.reg.bad-*")}))
            QFile::remove(old.filePath());
        reported.clear();
        writeFile(path, bytes);
        {
            RegistryKey key(kKey);
            // The key behaves as if it were empty. Even a txPort that could be made out in the
            // damaged text is not returned.
            EXPECT_FALSE(key.dwordValue(QStringLiteral("txPort")).has_value());
            key.setDword(QStringLiteral("rxPort"), 5501);
            // Saving must still work, but into a new file, with the old content under the other
            // name.
            ASSERT_TRUE(key.sync());
        }
        const QFileInfoList aside = folder.entryInfoList({QStringLiteral("100.reg.bad-*")});
        ASSERT_EQ(aside.size(), 1) << bytes.toHex().toStdString();
        // The copy has to match byte for byte, since it is all that is left of the user's
        // settings.
        EXPECT_EQ(readFile(aside.first().filePath()), bytes);
        ASSERT_EQ(reported.size(), 1);
        // The reported line names the copy, so that a user can find it.
        EXPECT_TRUE(reported.first().contains(aside.first().filePath())) << reported.first().toStdString();
        EXPECT_TRUE(readFile(path).contains("\"rxPort\"=dword:0000157d\n"));
    }
    RegistryKey::setReporter(nullptr);
}

TEST_F(RegistryKeyTest, StringBytesWithoutTheirZeroCharacterReadAsAbsentAndAreKept)
{
    const QString path = RegistryKey::filePathFor(kKey);
    // A string needs its two-byte zero at the end. "odd" has three bytes and "open" ends after B,
    // so both read as absent. "empty" has no bytes at all and reads as an empty string, and
    // "closed" reads as "A".
    const QByteArray values = "\"odd\"=hex(1):41,00,42\n"
                              "\"open\"=hex(2):41,00,42,00\n"
                              "\"empty\"=hex(1):\n"
                              "\"closed\"=hex(1):41,00,00,00\n"
                              "\"multi\"=hex(7):41,00,00,00,00,00\n"
                              "\"broken\"=dword:zz\n";
    // The section names another key than kKey, and its values are still read: the file's location
    // decides which key it belongs to.
    writeFile(path, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\x]\n" + values);
    {
        RegistryKey key(kKey);
        EXPECT_FALSE(key.stringValue(QStringLiteral("odd")).has_value());
        EXPECT_FALSE(key.stringValue(QStringLiteral("open")).has_value());
        EXPECT_EQ(key.stringValue(QStringLiteral("empty")), QString());
        EXPECT_EQ(key.stringValue(QStringLiteral("closed")), QStringLiteral("A"));
        // An unrelated change forces the file to be written, which puts the values that were not
        // understood to the test.
        key.setDword(QStringLiteral("rxPort"), 5501);
        ASSERT_TRUE(key.sync());
    }
    const QByteArray written = readFile(path);
    for (const QByteArray& line : values.split('\n')) {
        // These two were understood as strings and may be written in another form. The other lines
        // must come back exactly as they were.
        if (!line.startsWith("\"empty\"") && !line.startsWith("\"closed\"")) {
            EXPECT_TRUE(written.contains(line + '\n')) << line.toStdString();
        }
    }
}

TEST_F(RegistryKeyTest, ValuesTheStoreDoesNotReadSurviveBeingWrittenBack)
{
    // Found by fuzzing: data ending in a backslash took the next value along when written back,
    // and a value without data was dropped.
    const QString path = RegistryKey::filePathFor(kKey);
    writeFile(path, readFile(TestEnvironment::fixture(QStringLiteral("common/registry/backslash-and-empty-value.reg"))));
    QStringList names;
    {
        RegistryKey key(kKey);
        // The names are taken before rxPort is added, and it is appended to the list afterwards
        // for the comparison.
        names = key.valueNames();
        key.setDword(QStringLiteral("rxPort"), 5501);
        ASSERT_TRUE(key.sync());
    }
    EXPECT_EQ(names.size(), 4);
    names.append(QStringLiteral("rxPort"));
    // Both lists are sorted because the order of the names is not part of what is checked.
    names.sort();
    RegistryKey reader(kKey);
    QStringList after = reader.valueNames();
    after.sort();
    EXPECT_EQ(after, names);
    // Correct names are not enough: a neighbour's data that ran into the next line would show up
    // in these values.
    EXPECT_EQ(reader.stringValue(QStringLiteral("serverName")), QStringLiteral("{computerName}"));
    EXPECT_EQ(reader.dwordValue(QStringLiteral("txPort")), 5500u);
}
