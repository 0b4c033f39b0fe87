/*
 * Round-trips settings objects through bytes: written serializes an object and has the bytes
 * checked by xmllint and a Python script, and readInto or readNew parse them back. Results are
 * compared with operator== and with differingKeys, which names the keys that differ, while some
 * tests compare the bytes themselves. Other tests feed hand-written documents to pin how
 * malformed, partial, older or foreign input is read. The writer may adjust the object it writes,
 * so written takes it by reference and some tests look at it afterwards. Both outside programs
 * must be available to run.
 */
#include "model/AppStateNames.h"
#include "model/PhotoboothSettings.h"
#include "model/ProgramVersion.h"
#include "model/SettingsKeyTable.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cmath>
#include <stdexcept>

// Lets failures show texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every written document is also checked by two outside readers: xmllint for well-formedness and
// Python's xml.etree for the order of sections, keys and attributes.
void expectOutsideReadersAccept(const QByteArray& bytes, SettingsDocumentKind kind)
{
    static int count = 0;
    const QString path = TestEnvironment::home() + QStringLiteral("/written%1.xml").arg(++count);
    {
        // The block ends before the programs start, which closes the file and hands over its
        // buffered bytes.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray output;
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, &output), 0)
        << output.constData();
    // The script learns the document kind as a number, so the order of SettingsDocumentKind and
    // the script's reading of it must agree.
    const QStringList arguments{QStringLiteral(QUILLON_SOURCE_DIR "/tests/Loomwright/settings_xml_order.py"),
                                TestEnvironment::fixture(QStringLiteral("Loomwright/settings_keys.tsv")), path,
                                QString::number(static_cast<int>(kind))};
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"), arguments, &output), 0) << output.constData();
}

QByteArray written(CPhotoboothSettings& settings, SettingsDocumentKind kind = SettingsDocumentKind::Settings)
{
    pugi::xml_document document;
    WriteSettingsXml(settings, document, kind);
    const QByteArray bytes = XmlFile::Serialize(document);
    expectOutsideReadersAccept(bytes, kind);
    return bytes;
}

// Keys that bytes lacks keep what settings already holds, apart from those with a preset.
// Exceptions from ReadSettingsXml pass through, which EXPECT_THROW relies on.
void readInto(CPhotoboothSettings& settings, const QByteArray& bytes)
{
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Parse(bytes, document));
    ReadSettingsXml(settings, document);
}

CPhotoboothSettings readNew(const QByteArray& bytes)
{
    CPhotoboothSettings settings;
    readInto(settings, bytes);
    return settings;
}

// The names of the keys whose members differ between a and b.
QStringList differingKeys(const CPhotoboothSettings& a, const CPhotoboothSettings& b)
{
    // Including SettingsKeys.def here turns each entry into one comparison; the preset form drops
    // its preset and reuses the plain form. Names come out in the order of the .def entries, and
    // the test of partial documents depends on that order when it compares them with keysOf. Lists
    // such as print_captions need comparisons of their own.
    QStringList keys;
#define QUILLON_SETTING(group, kind, name, ...) \
    if (!(a.name == b.name))                    \
        keys << QStringLiteral(#name);
#define QUILLON_SETTING_PRESET(group, kind, name, preset, ...) QUILLON_SETTING(group, kind, name, __VA_ARGS__)
#include "model/SettingsKeys.def"
#undef QUILLON_SETTING
#undef QUILLON_SETTING_PRESET
    return keys;
}

QStringList keysOf(SettingsGroup wanted)
{
    QStringList keys;
    for (const SettingKey& key : SettingsKeyTable::kKeys) {
        if (key.group == wanted)
            keys << QString::fromLatin1(key.name);
    }
    return keys;
}

// A small settings document of the current version around the given sections.
QByteArray document(const QByteArray& sections, const QByteArray& version = ProgramVersionText().toUtf8())
{
    // general_settings is there because the reader refuses a document without it.
    return "<quillon_ravaz version=\"" + version + "\"><general_settings/>" + sections + "</quillon_ravaz>";
}

// The fixture says version 1.5, while the writer puts in the program's version. Swapping it lets
// the rewritten bytes match the fixture exactly.
QByteArray changedFixture()
{
    return readFile(TestEnvironment::fixture(QStringLiteral("Loomwright/settings_all_changed.xml")))
        .replace("version=\"1.5\"", "version=\"" + ProgramVersionText().toUtf8() + "\"");
}

} // namespace

TEST(SettingsXmlTest, NewSettingsReadBackEqual)
{
    CPhotoboothSettings original;
    const QByteArray bytes = written(original);

    // The default of 2/3 reads back as 0.666667, which is a different double, so the expected
    // object must hold the rounded value for the comparison to succeed.
    CPhotoboothSettings expected;
    expected.videoPresetEffectStart = 0.666667; // "%g" keeps six significant digits
    const CPhotoboothSettings read = readNew(bytes);
    EXPECT_EQ(differingKeys(read, expected), QStringList());
    EXPECT_TRUE(read == expected);
    CPhotoboothSettings again = read;
    EXPECT_EQ(written(again), bytes);
}

TEST(SettingsXmlTest, EveryChangedKeyReadsBackExactly)
{
    const QByteArray fixture = changedFixture();
    const CPhotoboothSettings defaults;
    CPhotoboothSettings read = readNew(fixture);

    QStringList unchanged;
    // Starts with the name of every table key and strikes off those that differ from the default.
    // Names that remain were either not read or hold the default in the fixture, and the failure
    // lists them.
    for (const SettingKey& key : SettingsKeyTable::kKeys)
        unchanged << QString::fromLatin1(key.name);
    for (const QString& key : differingKeys(read, defaults))
        unchanged.removeOne(key);
    EXPECT_EQ(unchanged, QStringList());
    ASSERT_EQ(read.print_layout.size(), 2);
    ASSERT_EQ(read.print_captions.size(), 1);
    EXPECT_EQ(read.print_QR_codes.size(), 1);
    EXPECT_EQ(read.touch_screen_settings.size(), 2);
    ASSERT_EQ(read.simple_email_insertions.size(), 2);
    EXPECT_EQ(read.videoEditList.size(), 1);
    EXPECT_EQ(read.bluetoothCommands.value(QStringLiteral("App settings")), QStringLiteral("A1"));

    // A few values spelled out, beyond the byte-exact rewrite below.
    EXPECT_EQ(read.printsFolder, QString::fromUtf8("changed printsFolder \u00e9\u20ac\U0001F600"));
    EXPECT_EQ(read.countdownInSecsFirstPhoto, -11);
    EXPECT_EQ(read.print_captions[0].text, QStringLiteral("Anna & Ben\r\n2026/12/21"));
    EXPECT_EQ(read.simple_email_insertions[1].value, QStringLiteral("Thanks for coming!\nSee you \"soon\""));
    EXPECT_EQ(read.print_layout[1].overlayFile, QStringLiteral("frame overlay.PNG"));

    const QByteArray rewritten = written(read);
    EXPECT_EQ(rewritten, fixture);
}

TEST(SettingsXmlTest, TextsKeepWhitespaceMarkupAndLineEnds)
{
    CPhotoboothSettings settings;
    // The default of 2/3 would not read back exactly; 0.5 does, which lets the whole object be
    // compared below.
    settings.videoPresetEffectStart = 0.5;
    // pugixml by default drops text made up of white space alone, so these blanks survive only if
    // the parser is told to keep them.
    settings.printsFolder = QStringLiteral("   ");
    // An XML reader turns a raw CR LF into a single LF, so the CR has to be written as a character
    // reference. The entity inside the text must come back as typed, not as a bare ampersand.
    settings.emailMsgHtmlPhotos = QStringLiteral("<p>Hi &amp; welcome</p>\r\n<p>]]> \"x\"</p>\n");
    settings.downloadFolder = QStringLiteral(" leading and trailing ");
    settings.print_captions.append(CCaption{});
    settings.print_captions[0].text = QStringLiteral("two\nlines");
    // In an attribute value a raw line break or tab is read as a space, so such characters have to
    // be escaped there.
    settings.print_captions[0].fontName = QStringLiteral("Font\nwith\r\nbreaks\tand tab");
    settings.SetSimpleEmailTokenValue(QStringLiteral("{{main_text}}"), QStringLiteral("a\r\nb"));
    const QByteArray bytes = written(settings);
    const CPhotoboothSettings read = readNew(bytes);
    EXPECT_EQ(differingKeys(read, settings), QStringList());
    EXPECT_EQ(read.print_captions, settings.print_captions);
    EXPECT_EQ(read.simple_email_insertions, settings.simple_email_insertions);
    EXPECT_TRUE(read == settings);
}

TEST(SettingsXmlTest, CharactersXmlCannotCarryAreLeftOut)
{
    CPhotoboothSettings settings;
    settings.printerId = QStringLiteral("a\u0007\tb");
    settings.sharingQRCodeText = QStringLiteral("https://x.example/\u0001?q=1");
    // U+FFFF, half a surrogate pair and NUL are not XML characters and are dropped one by one; the
    // complete pair for U+1F600 is legal and stays, which leaves x, y, z and the emoji. The tab in
    // printerId is legal too.
    settings.emailFromAddress = QStringLiteral("x\uFFFFy") + QChar(0xD800) + u'z' + QChar(0) + QStringLiteral("\U0001F600");
    settings.print_captions.append(CCaption{});
    settings.print_captions[0].fontName = QStringLiteral("F\u001Bont");
    settings.bluetoothCommands.insert(QStringLiteral("App settings"), QStringLiteral("\u0002A1"));
    const QByteArray bytes = written(settings);

    const CPhotoboothSettings read = readNew(bytes);
    EXPECT_EQ(read.printerId, QStringLiteral("a\tb"));
    EXPECT_EQ(read.sharingQRCodeText, QStringLiteral("https://x.example/?q=1"));
    EXPECT_EQ(read.emailFromAddress, QStringLiteral("xyz\U0001F600"));
    EXPECT_EQ(read.print_captions[0].fontName, QStringLiteral("Font"));
    EXPECT_EQ(read.bluetoothCommands.value(QStringLiteral("App settings")), QStringLiteral("A1"));
}

TEST(SettingsXmlTest, PartialDocumentsHoldOnlyTheirSections)
{
    // In this fixture every table key differs from its default, so a key that reads back as
    // default was not in the document.
    CPhotoboothSettings changed = readNew(changedFixture());
    const CPhotoboothSettings defaults;

    const QByteArray sharing = written(changed, SettingsDocumentKind::Sharing);
    const CPhotoboothSettings sharingRead = readNew(sharing);
    QStringList sharingKeys = keysOf(SettingsGroup::Sharing) + keysOf(SettingsGroup::SimpleSharingHead)
                              + keysOf(SettingsGroup::SimpleSharingTail);
    // Works in both directions: a sharing key left out or a foreign key let in would break the
    // equality.
    EXPECT_EQ(differingKeys(sharingRead, defaults), sharingKeys);
    EXPECT_EQ(sharingRead.simple_email_insertions, changed.simple_email_insertions);
    EXPECT_TRUE(sharingRead.touch_screen_settings.isEmpty());
    EXPECT_TRUE(sharingRead.print_layout.isEmpty());

    const QByteArray bluetooth = written(changed, SettingsDocumentKind::Bluetooth);
    // A tag name cannot hold a space, so the state App settings is written with an underscore.
    EXPECT_TRUE(bluetooth.contains("<App_settings>A1</App_settings>"));

    const QByteArray editList = written(changed, SettingsDocumentKind::VideoEditList);
    EXPECT_FALSE(editList.contains("videoEnable"));
    EXPECT_TRUE(editList.contains("<clip "));

    // Only a document with general_settings can be read back whole.
    CPhotoboothSettings untouched = changed;
    EXPECT_THROW(readInto(untouched, bluetooth), std::runtime_error);
    EXPECT_THROW(readInto(untouched, editList), std::runtime_error);
    // The refusal must come before the first assignment, or the object would be left half read.
    EXPECT_TRUE(untouched == changed);
}

TEST(SettingsXmlTest, NotASettingsFileIsRefusedAndChangesNothing)
{
    const CPhotoboothSettings original = readNew(changedFixture());
    // The first has the right root but no general_settings, the second has general_settings under
    // another root; both parts are needed.
    for (const QByteArray& bytes : {QByteArray("<quillon_ravaz version=\"1.5\"><photo_settings/></quillon_ravaz>"),
                                    QByteArray("<quillon_systems_photobooth><general_settings/>"
                                               "</quillon_systems_photobooth>")}) {
        CPhotoboothSettings settings = original;
        pugi::xml_document parsed;
        ASSERT_TRUE(XmlFile::Parse(bytes, parsed));
        try {
            ReadSettingsXml(settings, parsed);
            ADD_FAILURE() << bytes.constData();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "XML file is not a photo booth settings file");
        }
        EXPECT_TRUE(settings == original);
    }
}

TEST(SettingsXmlTest, AdvancedSharingOfOlderFilesDefaultsOn)
{
    const struct
    {
        const char* root;
        bool advanced;
    } cases[] = {
        {"<quillon_ravaz version=\"1.4.4.3\">", true},
        {"<quillon_ravaz version=\"1.10\">", true},
        {"<quillon_ravaz>", true},
        {"<quillon_ravaz version=\"\">", true},
        {"<quillon_ravaz version=\"1.4.4.4\">", false},
        {"<quillon_ravaz version=\"2.0\">", false},
    };
    for (const auto& item : cases) {
        CPhotoboothSettings settings;
        // Starting from the opposite value shows that the reader sets the member and does not just
        // leave it.
        settings.advancedSharingSettings = !item.advanced;
        readInto(settings, QByteArray(item.root) + "<general_settings/></quillon_ravaz>");
        EXPECT_EQ(settings.advancedSharingSettings, item.advanced) << item.root;
    }
    EXPECT_FALSE(IsLegacySettingsVersion(ProgramVersionText()));
    EXPECT_TRUE(IsLegacySettingsVersion(QString()));
}

TEST(SettingsXmlTest, MalformedValuesReadLikeTheBoothApp)
{
    // Numbers are read from the front, after leading blanks, up to the first character that does
    // not fit: "  -12s" gives -12, "1.5e2x" gives 150, and text with no number at its start, such
    // as abc or x1, gives 0. 99999999999 does not fit an int and ends at the upper limit
    // 2147483647.
    CPhotoboothSettings settings;
    settings.jpegQuality = 0.5;
    readInto(settings, "<quillon_ravaz version=\"1.5\"><general_settings>"
                       "<sharePhotos>True</sharePhotos><shareGifs> true\n</shareGifs>"
                       "<jpegQuality></jpegQuality><menuTimeout>abc</menuTimeout>"
                       "<inactivityTimeout>  -12s</inactivityTimeout><paymentTimeout>99999999999</paymentTimeout>"
                       "<skinSmoothingAmount>1.5e2x</skinSmoothingAmount><overlayFadeTime>x1</overlayFadeTime>"
                       "<evfRect x=\"\" y=\"7\"/><mirrorStyle/><screenAspectRatio>-3</screenAspectRatio>"
                       "<menuTimeout>5</menuTimeout>"
                       "<evfStyle>a<![CDATA[]]]]><![CDATA[>b]]><!-- note -->c</evfStyle>"
                       "</general_settings></quillon_ravaz>");
    // The capital T makes this false, whereas the blank and line end around the next value are
    // ignored.
    EXPECT_FALSE(settings.sharePhotos);
    EXPECT_TRUE(settings.shareGifs);
    // An empty number element leaves the member alone, unlike one with unreadable text, which
    // gives 0.
    EXPECT_EQ(settings.jpegQuality, 0.5);
    EXPECT_EQ(settings.menuTimeout, 0); // the first element of a name counts
    EXPECT_EQ(settings.inactivityTimeout, -12);
    EXPECT_EQ(settings.paymentTimeout, 2147483647);
    EXPECT_EQ(settings.skinSmoothingAmount, 150);
    EXPECT_EQ(settings.overlayFadeTime, 0);
    // An empty attribute reads as 0; w and h, which the element lacks, come out as 100.
    EXPECT_EQ(settings.evfRect, (CGRect{0, 7, 100, 100}));
    EXPECT_EQ(settings.mirrorStyle, QStringLiteral("off"));
    EXPECT_EQ(settings.screenAspectRatio, -3);
    EXPECT_EQ(settings.evfStyle, QStringLiteral("a]]>bc")); // a text in pieces is read whole
}

TEST(SettingsXmlTest, VideoPlaybackIsClampedWhenReadAndWritten)
{
    CPhotoboothSettings read;
    readInto(read, document("<video_settings><videoLoops>0</videoLoops>"
                            "<videoPlaybackSpeed>50</videoPlaybackSpeed></video_settings>"));
    EXPECT_EQ(read.videoLoops, 1);
    EXPECT_EQ(read.videoPlaybackSpeed, 10);

    // Loops are held to 1 to 10 and speed to 0.1 to 10: 25 becomes 10, -3 becomes 1, 1e9 becomes
    // 10. NaN compares false with both limits, so its outcome hangs on how the clamp is written;
    // 10 is the value expected.
    const struct
    {
        int loops;
        double speed;
        int writtenLoops;
        const char* writtenSpeed;
    } cases[] = {{0, 0, 1, "0.1"}, {25, NAN, 10, "10"}, {4, 2.5, 4, "2.5"}, {-3, 1e9, 1, "10"}};
    for (const auto& item : cases) {
        CPhotoboothSettings settings;
        settings.videoLoops = item.loops;
        settings.videoPlaybackSpeed = item.speed;
        const QByteArray bytes = written(settings);
        EXPECT_TRUE(bytes.contains("<videoLoops>" + QByteArray::number(item.writtenLoops) + "</videoLoops>"));
        EXPECT_TRUE(bytes.contains("<videoPlaybackSpeed>" + QByteArray(item.writtenSpeed) + "</videoPlaybackSpeed>"));
        // The writer puts the clamped values into the object as well, so object and file agree.
        EXPECT_EQ(settings.videoLoops, item.writtenLoops);
        EXPECT_EQ(QByteArray::number(settings.videoPlaybackSpeed), QByteArray(item.writtenSpeed));
    }
    // The edit list export leaves the object alone.
    CPhotoboothSettings exported;
    exported.videoLoops = 25;
    written(exported, SettingsDocumentKind::VideoEditList);
    EXPECT_EQ(exported.videoLoops, 25);
}

TEST(SettingsXmlTest, QrCodesAreWrittenSquare)
{
    CPhotoboothSettings settings;
    CQRCode code;
    // The side of the square is the mean of width and height, (10 + 40) / 2 = 25, while x and y
    // stay. The object is changed along with the file.
    code.rect = CGRect{1, 2, 10, 40};
    settings.print_QR_codes.append(code);
    const QByteArray bytes = written(settings);
    EXPECT_TRUE(bytes.contains("<QR_code x=\"1\" y=\"2\" w=\"25\" h=\"25\" angle=\"0\" />"));
    EXPECT_EQ(settings.print_QR_codes[0].rect, (CGRect{1, 2, 25, 25}));
}

TEST(SettingsXmlTest, BluetoothCommandsAreReplacedByTheFile)
{
    CPhotoboothSettings settings;
    settings.bluetoothCommands.insert(QStringLiteral("App settings"), QStringLiteral("A1"));
    settings.bluetoothCommands.insert(QStringLiteral("gifReady"), QString());
    // From here on come names that make no valid or portable tag: one starts with a digit, others
    // hold a colon, markup, half a surrogate pair or letters that not all readers take in a name.
    // They are left out whole rather than rewritten; menu-2.b is valid and stays.
    settings.bluetoothCommands.insert(QStringLiteral("1st state"), QStringLiteral("not a tag"));
    settings.bluetoothCommands.insert(QStringLiteral("a:b"), QStringLiteral("no prefix"));
    settings.bluetoothCommands.insert(QStringLiteral("x<y"), QStringLiteral("no markup"));
    settings.bluetoothCommands.insert(QStringLiteral("a\u00b5"), QStringLiteral("a letter XML names lack"));
    settings.bluetoothCommands.insert(QStringLiteral("x") + QChar(0xD800), QStringLiteral("half a pair"));
    settings.bluetoothCommands.insert(QStringLiteral("Caf\u00e9 \U00010400"), QStringLiteral("not in every reader"));
    settings.bluetoothCommands.insert(QStringLiteral("menu-2.b"), QStringLiteral("M2"));
    const QByteArray bytes = written(settings, SettingsDocumentKind::Bluetooth);
    EXPECT_FALSE(bytes.contains("gifReady"));

    CPhotoboothSettings read = readNew(written(settings));
    EXPECT_EQ(read.bluetoothCommands, (QMap<QString, QString>{{QStringLiteral("App settings"), QStringLiteral("A1")},
                                                              {QStringLiteral("menu-2.b"), QStringLiteral("M2")}}));

    // A document with no commands empties the map instead of keeping the old entries, unlike the
    // lists in MissingSectionsKeepTheirMembers.
    readInto(read, document(""));
    EXPECT_TRUE(read.bluetoothCommands.isEmpty());
}

TEST(SettingsXmlTest, EveryAppStateKeepsItsCommand)
{
    CPhotoboothSettings settings;
    for (const QString& state : AppStateNames())
        settings.bluetoothCommands.insert(state, QStringLiteral("cmd ") + state);
    const QByteArray bytes = written(settings, SettingsDocumentKind::Bluetooth);
    EXPECT_TRUE(bytes.contains("<App_settings>cmd App settings</App_settings>"));
    EXPECT_TRUE(bytes.contains("<Camera_settings>"));
    // Spaces become underscores on the way out and return on the way in, so this equality also
    // fails if two states end up with the same tag.
    EXPECT_EQ(readNew(written(settings)).bluetoothCommands, settings.bluetoothCommands);
    EXPECT_EQ(settings.bluetoothCommands.size(), kAppStateCount);
}

TEST(SettingsXmlTest, MissingSectionsKeepTheirMembers)
{
    CPhotoboothSettings settings = readNew(changedFixture());
    const CPhotoboothSettings before = settings;
    readInto(settings, "<quillon_ravaz version=\"1.5\"><general_settings><menuTimeout>9</menuTimeout>"
                       "</general_settings></quillon_ravaz>");
    // Sharing keys may change too because they live in general_settings, the one section this
    // document has.
    QStringList expected = keysOf(SettingsGroup::General) + keysOf(SettingsGroup::Sharing);
    // Every general key but the read one and those with a preset still holds its value.
    QStringList changed = differingKeys(settings, before);
    EXPECT_TRUE(changed.contains(QStringLiteral("menuTimeout")));
    for (const QString& key : changed)
        EXPECT_TRUE(expected.contains(key)) << key.toStdString();
    EXPECT_EQ(settings.print_layout, before.print_layout);
    EXPECT_EQ(settings.touch_screen_settings, before.touch_screen_settings);
    EXPECT_EQ(settings.videoEditList, before.videoEditList);
    EXPECT_TRUE(settings.bluetoothCommands.isEmpty());
}

TEST(SettingsXmlTest, FilesAreSavedWholeAndReadBack)
{
    CPhotoboothSettings settings = readNew(changedFixture());
    pugi::xml_document document;
    WriteSettingsXml(settings, document);
    const QString path = TestEnvironment::home() + QStringLiteral("/profile/settings.xml");
    QDir().mkpath(TestEnvironment::home() + QStringLiteral("/profile"));
    ASSERT_TRUE(XmlFile::Save(document, path));

    pugi::xml_document loaded;
    ASSERT_TRUE(XmlFile::Load(path, loaded));
    CPhotoboothSettings read;
    ReadSettingsXml(read, loaded);
    EXPECT_TRUE(read == settings);
    // One entry in the folder means that saving left no other visible file behind, such as a
    // temporary one.
    EXPECT_EQ(QDir(TestEnvironment::home() + QStringLiteral("/profile")).entryList(QDir::Files),
              QStringList{QStringLiteral("settings.xml")});
}

TEST(SettingsXmlTest, FilesWithByteOrderMarkAndWindowsLineEndsReadTheSame)
{
    const QByteArray fixture = changedFixture();
    QByteArray windows = fixture;
    // Puts a UTF-8 byte order mark in front and turns the raw line ends into CR LF. The parser
    // must skip the mark and read CR LF as LF again, while line ends escaped in the fixture are
    // not touched.
    windows.replace("\n", "\r\n").prepend("\xEF\xBB\xBF");
    EXPECT_TRUE(readNew(windows) == readNew(fixture));
}
