/*
 * Checks how CEventInfo reads, converts, saves and reloads an event, along with the helpers that
 * derive an event id and a manifest path. The helpers in the unnamed namespace build XML in memory
 * or on disk, pass it to the record and hand back the result, so that the tests compare whole
 * records, whole files or whole messages. Files go below TestEnvironment::home(), where each test
 * that needs them uses folder names of its own. A record needs its folderName before it is loaded,
 * and its events root and existing folder before it is saved.
 */
#include "event/EventId.h"
#include "event/EventInfo.h"
#include "event/ManifestPath.h"
#include "model/ProgramVersion.h"
#include "model/XmlFile.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

// An empty path and a missing element are two different inputs: QString() gives an element without
// text, "-" gives no element.
struct ProfileRow {
    QString id;       // attribute value; empty: no attribute
    QString portrait; // element text; "-": no element
    QString landscape;
};

// Texts are put in without escaping, so a row must not hold & or <. The root attributes are the
// same for every call, and the trailing note element has to be skipped by the reader.
QByteArray profilesXml(const QList<ProfileRow>& rows)
{
    QByteArray xml = "<profiles default=\"2\" initial=\"3x\">";
    for (const ProfileRow& row : rows) {
        xml += "<profile" + (row.id.isEmpty() ? QByteArray() : " id=\"" + row.id.toUtf8() + "\"") + ">";
        // Landscape is written first, as in a saved file, although the row lists portrait first.
        if (row.landscape != u"-")
            xml += "<landscape>" + row.landscape.toUtf8() + "</landscape>";
        if (row.portrait != u"-")
            xml += "<portrait>" + row.portrait.toUtf8() + "</portrait>";
        xml += "</profile>";
    }
    return xml + "<note>ignored</note></profiles>";
}

// Folder and root together give home()/Party, the folder against which the profile paths are
// judged. Without a refused list the dropped paths are simply not reported to the caller.
CEventInfo readProfiles(const QList<ProfileRow>& rows, QStringList* refused = nullptr)
{
    pugi::xml_document document;
    EXPECT_TRUE(XmlFile::Parse("<event>" + profilesXml(rows) + "</event>", document));
    CEventInfo event;
    event.folderName = QStringLiteral("Party");
    event.ReadEventElement(document.child("event"), TestEnvironment::home() + u'/', refused);
    return event;
}

// A file that cannot be opened is recorded as a failure and read as empty. It cannot be an ASSERT,
// because those need a function that returns void.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The ASSERT leaves this helper only; the calling test goes on after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // The path must hold a slash: without one, lastIndexOf gives -1, left(-1) returns the whole
    // string, and the file name itself would be made a folder.
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An independent parser judges the saved file, so xmllint has to be installed where the tests run.
// Its output is shown only when the exit code is not 0.
void expectXmllintAccepts(const QString& path)
{
    QByteArray output;
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, &output), 0)
        << output.constData();
}

// An empty result means that nothing was thrown; the return value of the load is not looked at.
// Exceptions other than runtime_error pass through to the test framework.
QString loadError(CEventInfo& event, const QString& root)
{
    try {
        event.LoadEventInfo(root);
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace

TEST(EventInfoTest, ProfilesAreReadByTheirRules)
{
    struct Case {
        const char* what;
        QList<ProfileRow> rows;
        // CProfile is filled in the order id, portrait, landscape.
        QList<CProfile> expected;
    };
    const QString p = QStringLiteral("portrait/settings.xml");
    const QString l = QStringLiteral("landscape/settings.xml");
    // In the second case the later row with id 2 is lost even though it could have filled the
    // missing landscape: rows are not merged. The first row with id 3 has only blanks, so it is
    // dropped without claiming the id, and the next one counts. In the last case " 4th" gives 4,
    // while "0x5" stops at the x, gives 0 and falls out of range.
    const QList<Case> cases = {
        {"ids outside 1 to 10 or missing",
         {{{}, p, l}, {QStringLiteral("0"), p, l}, {QStringLiteral("11"), p, l}, {QStringLiteral("-1"), p, l},
          {QStringLiteral("10"), p, l}},
         {{10, p, l}}},
        {"the first of an id wins, a profile without paths is dropped",
         {{QStringLiteral("2"), p, QStringLiteral("-")}, {QStringLiteral("2"), l, l},
          {QStringLiteral("3"), QStringLiteral("  "), QStringLiteral("-")}, {QStringLiteral("3"), QString(), l}},
         {{2, p, QString()}, {3, QString(), l}}},
        {"paths trimmed, with forward slashes",
         {{QStringLiteral("1"), QStringLiteral("  profile1\\portrait\\settings.xml \n"),
           QStringLiteral("\tprofile1/landscape\\settings.xml")}},
         {{1, QStringLiteral("profile1/portrait/settings.xml"), QStringLiteral("profile1/landscape/settings.xml")}}},
        {"an id read as a decimal number",
         {{QStringLiteral(" 4th"), p, l}, {QStringLiteral("0x5"), p, l}},
         {{4, p, l}}},
    };
    for (const Case& test : cases) {
        const CEventInfo event = readProfiles(test.rows);
        EXPECT_EQ(event.profiles, test.expected) << test.what;
        // The default stays 2 and "3x" is read as 3 even where no profile with that id is kept, as
        // in the first case, which leaves only profile 10.
        EXPECT_EQ(event.defaultProfile, 2) << test.what;
        EXPECT_EQ(event.initialProfile, 3) << test.what;
    }
}

TEST(EventInfoTest, ProfilePathsOutsideTheEventFolderAreReportedAndDropped)
{
    QDir().mkpath(TestEnvironment::home() + QStringLiteral("/Party"));
    // The link leads out of the event folder without any ".." in the path, so out/etc/settings.xml
    // is refused only if links are resolved. QFile::link does not replace an existing entry, so
    // the name must still be free.
    ASSERT_TRUE(QFile::link(QDir::rootPath(), TestEnvironment::home() + QStringLiteral("/Party/out")));
    const QString good = QStringLiteral("p/settings.xml");
    const QStringList bad = {QStringLiteral("../Other/settings.xml"), QStringLiteral("/etc/settings.xml"),
                             QStringLiteral("C:\\x\\settings.xml"), QStringLiteral("p/../../settings.xml"),
                             QStringLiteral("out/etc/settings.xml"), QStringLiteral("p//settings.xml")};
    QList<ProfileRow> rows;
    // The ids run from 1 to 6, all in the valid range, so a row can only be lost through its
    // paths. Row 1 also has a good landscape path, which shows that a refused path empties its own
    // field and not the whole profile.
    for (int i = 0; i < bad.size(); ++i)
        rows.append({QString::number(i + 1), bad[i], i == 0 ? good : QStringLiteral("-")});

    QStringList refused;
    const CEventInfo event = readProfiles(rows, &refused);

    EXPECT_EQ(event.profiles, (QList<CProfile>{{1, QString(), good}}));
    ASSERT_EQ(refused.size(), bad.size());
    // Refusals arrive in row order, one for each bad path, and show the path after its slashes
    // were converted: C:\x\settings.xml is reported as C:/x/settings.xml.
    for (int i = 0; i < bad.size(); ++i) {
        // QString::replace changes the string in place, hence the copy.
        QString shown = bad[i];
        EXPECT_EQ(refused[i], QStringLiteral("Settings path outside the event folder ignored:\n") + shown.replace(u'\\', u'/'));
    }
}

TEST(EventInfoTest, LegacyEventTakesTheFolderOfItsFirstPath)
{
    struct Case {
        QList<CProfile> profiles;
        QString folder;
        QList<CProfile> converted;
    };
    // The first part is cut from every path without being compared to the chosen folder:
    // Other/p2/settings.xml becomes p2/settings.xml although the event now belongs to Party. In
    // the second case L is chosen, and the portrait path still loses its P.
    const QList<Case> cases = {
        {{{1, QStringLiteral("Party/portrait/settings.xml"), QStringLiteral("Party/landscape/settings.xml")},
          {2, QStringLiteral("Other/p2/settings.xml"), QString()}},
         QStringLiteral("Party"),
         {{1, QStringLiteral("portrait/settings.xml"), QStringLiteral("landscape/settings.xml")},
          {2, QStringLiteral("p2/settings.xml"), QString()}}},
        // The landscape path is looked at first; a path without a folder keeps its form.
        {{{1, QStringLiteral("P/portrait/settings.xml"), QStringLiteral("L/settings.xml")},
          {2, QStringLiteral("settings.xml"), QStringLiteral("/abs/settings.xml")}},
         QStringLiteral("L"),
         {{1, QStringLiteral("portrait/settings.xml"), QStringLiteral("settings.xml")},
          {2, QStringLiteral("settings.xml"), QStringLiteral("/abs/settings.xml")}}},
    };
    for (const Case& test : cases) {
        CEventInfo event;
        event.legacy = true;
        event.profiles = test.profiles;
        event.ConvertLegacyEvent();
        EXPECT_EQ(event.folderName, test.folder);
        EXPECT_EQ(event.profiles, test.converted);
        EXPECT_FALSE(event.legacy);
    }

    // Without the legacy flag the call changes nothing. As a conversion clears the flag, a second
    // call cannot cut another part from the paths.
    CEventInfo notLegacy;
    notLegacy.profiles = cases[0].profiles;
    notLegacy.ConvertLegacyEvent();
    EXPECT_TRUE(notLegacy.folderName.isEmpty());
    EXPECT_EQ(notLegacy.profiles, cases[0].profiles);
}

TEST(EventInfoTest, EventIdIsTheMd5OfTitleAndDescriptionInTheAnsiCodePage)
{
    // Expected digests computed with Python's hashlib over the cp1252 bytes ('?' for what it cannot hold).
    const struct {
        QString title, description;
        const char* id;
    } cases[] = {
        {QString(), QString(), "d41d8cd98f00b204e9800998ecf8427e"},
        {QStringLiteral("Party"), QStringLiteral("Birthday"), "c621016e1aeb57d0e7643abbeed47989"},
        {QStringLiteral("Café"), QStringLiteral(" Noël"), "248297eb7626a5fb1549bdfe4d660ef6"},
        {QStringLiteral("Ω"), QStringLiteral("€"), "3bb1b235a7fe86c815f1e92d4f94ed13"},
    };
    // The first case is the MD5 of empty input, so nothing is added between or after the two
    // texts. In the last one Ω is hashed as '?', whereas € has a byte of its own in cp1252; titles
    // that differ only in characters outside the code page therefore share an id.
    for (const auto& test : cases)
        EXPECT_EQ(EventIdFor(test.title, test.description), QString::fromLatin1(test.id));
}

TEST(EventInfoTest, ManifestPathLiesBesideTheSettings)
{
    // The file name is replaced and the folder kept, with forward slashes and without a drive
    // letter. An empty path stays empty, so an orientation without settings gets no manifest.
    const struct {
        const char* settings;
        const char* manifest;
    } cases[] = {
        {"", ""},
        {"profile1/portrait/settings.xml", "profile1/portrait/manifest.xml"},
        {"profile1\\landscape\\settings.xml", "profile1/landscape/manifest.xml"},
        {"settings.xml", "manifest.xml"},
        {"C:\\x\\settings.xml", "/x/manifest.xml"},
        {"C:settings.xml", "manifest.xml"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ManifestPathFor(QString::fromUtf8(test.settings)), QString::fromUtf8(test.manifest)) << test.settings;
}

TEST(EventInfoTest, SavedFileHoldsEveryElementInOrderAndReadsBack)
{
    CEventInfo event;
    event.eventsRoot = TestEnvironment::home() + QStringLiteral("/events/");
    event.folderName = QStringLiteral("Wedding");
    event.legacy = true;
    // The \a is a control character that XML 1.0 does not allow, so it is left out of the file,
    // while & and < are escaped.
    event.title = QStringLiteral("Anna & Ben\a");
    event.description = QStringLiteral("<June>");
    event.password = QStringLiteral("9F3A");
    event.defaultProfile = 1;
    event.initialProfile = 2;
    // Profile 1 uses one file for both orientations and so has its manifest listed twice. Profile
    // 2 has no portrait: it adds no manifest for it but still gets an empty portrait element.
    event.profiles = {{1, QStringLiteral("p1/settings.xml"), QStringLiteral("p1/settings.xml")},
                      {2, QString(), QStringLiteral("p2/landscape/settings.xml")}};
    // Saving does not create the event folder, so it has to exist first.
    ASSERT_TRUE(QDir().mkpath(event.GetEventFolder()));

    ASSERT_TRUE(event.SaveEventInfo());
    EXPECT_FALSE(event.legacy);

    const QString path = TestEnvironment::home() + QStringLiteral("/events/Wedding/event_info.xml");
    EXPECT_EQ(event.GetEventInfoPath(), path);
    expectXmllintAccepts(path);
    // The expected id is worked out from the title in memory, which still holds the \a, and not
    // from the title as written.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<quillon_ravaz version=\"" + ProgramVersionText().toUtf8() + "\">\n"
                                "\t<event_info>\n"
                                "\t\t<event id=\"" + EventIdFor(event.title, event.description).toUtf8() + "\">\n"
                                "\t\t\t<title>Anna &amp; Ben</title>\n"
                                "\t\t\t<description>&lt;June&gt;</description>\n"
                                "\t\t\t<eventMarlinGalleryId />\n"
                                "\t\t\t<password>9F3A</password>\n"
                                "\t\t\t<passwordHint />\n"
                                "\t\t\t<manifests>\n"
                                "\t\t\t\t<manifest>p1/manifest.xml</manifest>\n"
                                "\t\t\t\t<manifest>p1/manifest.xml</manifest>\n"
                                "\t\t\t\t<manifest>p2/landscape/manifest.xml</manifest>\n"
                                "\t\t\t</manifests>\n"
                                "\t\t\t<profiles default=\"1\" initial=\"2\">\n"
                                "\t\t\t\t<profile id=\"1\">\n"
                                "\t\t\t\t\t<landscape>p1/settings.xml</landscape>\n"
                                "\t\t\t\t\t<portrait>p1/settings.xml</portrait>\n"
                                "\t\t\t\t</profile>\n"
                                "\t\t\t\t<profile id=\"2\">\n"
                                "\t\t\t\t\t<landscape>p2/landscape/settings.xml</landscape>\n"
                                "\t\t\t\t\t<portrait />\n"
                                "\t\t\t\t</profile>\n"
                                "\t\t\t</profiles>\n"
                                "\t\t</event>\n"
                                "\t</event_info>\n"
                                "</quillon_ravaz>\n";
    EXPECT_EQ(readFile(path), expected);

    // The folder name is not stored in the file, so it is set by hand; it is also needed to find
    // the file. Profile 7 must be replaced by the loaded ones and not kept beside them.
    CEventInfo read;
    read.folderName = event.folderName;
    read.profiles = {{7, QStringLiteral("old/settings.xml"), QString()}};
    ASSERT_TRUE(read.LoadEventInfo(event.eventsRoot));
    // The title is the one field that does not survive the round trip unchanged, because of the
    // dropped \a.
    CEventInfo expectedRecord = event;
    expectedRecord.title = QStringLiteral("Anna & Ben");
    EXPECT_EQ(read, expectedRecord);
}

TEST(EventInfoTest, LoadKeepsWhatTheFileLacksAndTrimsEveryText)
{
    const QString root = TestEnvironment::home() + QStringLiteral("/partial/");
    writeFile(root + QStringLiteral("E/event_info.xml"),
              "<quillon_ravaz><event_info><event><title>  New title \n</title></event></event_info></quillon_ravaz>");
    // Fields without an element keep their value but are trimmed all the same, as "  kept  "
    // shows. Profiles are the exception: the list is emptied even when the file has no profiles
    // element.
    CEventInfo event;
    event.folderName = QStringLiteral("E");
    event.description = QStringLiteral("  kept  ");
    event.defaultProfile = 4;
    event.profiles = {{1, QStringLiteral("a/settings.xml"), QString()}};
    ASSERT_TRUE(event.LoadEventInfo(root));
    EXPECT_EQ(event.title, QStringLiteral("New title"));
    EXPECT_EQ(event.description, QStringLiteral("kept"));
    EXPECT_EQ(event.defaultProfile, 4);
    EXPECT_TRUE(event.profiles.isEmpty());
    EXPECT_FALSE(event.legacy);
    EXPECT_EQ(event.eventsRoot, root);
}

TEST(EventInfoTest, LoadFailuresNameTheFile)
{
    const QString root = TestEnvironment::home() + QStringLiteral("/bad/");
    const struct {
        const char* folder;
        QByteArray content; // empty: no file
        const char* text;
    } cases[] = {
        {"missing", {}, "Error loading XML file:\n"},
        {"broken", "<quillon_ravaz><event_info>", "Error loading XML file:\n"},
        {"case", "<Quillon_Ravaz><event_info><event/></event_info></Quillon_Ravaz>",
         "XML file is not a Quillon Ruvaz XML file:\n"},
        {"noinfo", "<quillon_ravaz><event/></quillon_ravaz>", "XML file is not an event info file:\n"},
        {"noevent", "<quillon_ravaz><event_info><events/></event_info></quillon_ravaz>",
         "event info doesn't contain any event information:\n"},
    };
    // Each message ends with the full path on a line of its own. The title set beforehand must
    // survive, so a failed load leaves it as it was. Root names are compared with their letter
    // case, which is why Quillon_Ravaz is refused.
    for (const auto& test : cases) {
        CEventInfo event;
        event.folderName = QString::fromLatin1(test.folder);
        event.title = QStringLiteral("before");
        if (!test.content.isEmpty())
            writeFile(root + event.folderName + QStringLiteral("/event_info.xml"), test.content);
        EXPECT_EQ(loadError(event, root),
                  QString::fromLatin1(test.text) + root + event.folderName + QStringLiteral("/event_info.xml"));
        EXPECT_EQ(event.title, QStringLiteral("before"));
    }
}

TEST(EventInfoTest, SaveWithoutAFolderWritesNothing)
{
    // With no root and no folder the path would be a bare event_info.xml in the working directory,
    // so that is where the test looks. The legacy flag may be cleared only once the file is
    // written.
    CEventInfo noFolder;
    noFolder.legacy = true;
    EXPECT_FALSE(noFolder.SaveEventInfo());
    EXPECT_TRUE(noFolder.legacy);
    EXPECT_FALSE(QFile::exists(QStringLiteral("event_info.xml")));

    CEventInfo missingFolder;
    missingFolder.eventsRoot = TestEnvironment::home() + QStringLiteral("/nowhere/");
    missingFolder.folderName = QStringLiteral("E");
    QString error;
    EXPECT_FALSE(missingFolder.SaveEventInfo(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QDir(missingFolder.GetEventFolder()).exists());
}

TEST(EventInfoTest, ListEntryHasTheFolderInPlaceOfTheDetails)
{
    CEventInfo event;
    event.folderName = QStringLiteral("Sub\\Party");
    event.title = QStringLiteral("T");
    event.password = QStringLiteral("AB");
    event.profiles = {{1, QStringLiteral("p/settings.xml"), QString()}};
    pugi::xml_document document;
    // With false the short form for the event list is written: password and profiles are left out,
    // and a path to the event's own file takes their place. The backslash in the folder name
    // becomes a forward slash there.
    event.WriteEventElement(document.append_child("events"), false);
    EXPECT_EQ(XmlFile::Serialize(document),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<events>\n"
              "\t<event id=\"" + EventIdFor(QStringLiteral("T"), QString()).toUtf8() + "\">\n"
              "\t\t<title>T</title>\n"
              "\t\t<description />\n"
              "\t\t<eventMarlinGalleryId />\n"
              "\t\t<event_info>Sub/Party/event_info.xml</event_info>\n"
              "\t</event>\n"
              "</events>\n");
}
