/*
 * Exercises EventsList on real events.xml files: loading, the checks on folder names, sorting and
 * saving. IsEventListModified tells whether currentEvents differs from savedEvents, the state of
 * the file, so sorting or a corrected folder name can make a freshly loaded list count as
 * modified. SaveEvents sorts, writes and brings the saved copy up to date. The tests prepare
 * folders and XML with the helpers below, and read results from the list or through xmllint, which
 * does not depend on the code being tested.
 */
#include "events/EventsList.h"
#include "events/EventsXml.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QString makeRoot(const QString& name)
{
    const QString root = TestEnvironment::home() + QStringLiteral("/events-lists/") + name;
    // Wiped first, so that leftovers of an earlier run cannot decide a test. The path has no final
    // slash, while EventsList keeps its root folder with one.
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    return root;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves this helper, not the calling test. The file is closed, and so written
    // out, when the function returns.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray listEntry(const char* title, const char* eventInfo, const char* description = "")
{
    // The arguments go into the XML as they are, without escaping. Spaces in them are kept, which
    // lets a test check that loading trims them.
    return QByteArray("<event id=\"x\"><title>") + title + "</title><description>" + description
        + "</description><eventMarlinGalleryId>g</eventMarlinGalleryId><event_info>" + eventInfo
        + "</event_info></event>";
}

QByteArray eventsFile(const QByteArray& entries)
{
    return "<?xml version=\"1.0\"?><quillon_ravaz version=\"1.5\"><events>" + entries + "</events></quillon_ravaz>";
}

QStringList titles(const QList<CEventInfo>& events)
{
    QStringList result;
    for (const CEventInfo& event : events)
        result.append(event.title);
    return result;
}

QString xpath(const QString& file, const QString& expression)
{
    QByteArray output;
    // xmllint exits with an error if a path selects no nodes, so the callers use count() and
    // string(), which give a value even then.
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file}, &output), 0)
        << output.toStdString();
    return QString::fromUtf8(output).trimmed();
}

CEventInfo listEvent(const QString& root, const QString& title, const QString& folder)
{
    CEventInfo event;
    // The final slash matches what loading stores. No folder is made on disk for such an event.
    event.eventsRoot = root + u'/';
    event.folderName = folder;
    event.title = title;
    return event;
}

TEST(EventsListTest, ListEntriesNameTheirFolderAndLegacyEntriesCarryTheWholeEvent)
{
    const QString root = makeRoot(QStringLiteral("forms"));
    // Without this folder the report would hold an error for Party and not be empty.
    QDir(root).mkdir(QStringLiteral("Party"));
    // A legacy entry holds its profiles itself and has no event_info, so there is no folder name
    // to take from it.
    const QByteArray legacy = "<event id=\"y\"><title> Old one </title><description>d</description>"
                              "<password>abcd</password><profiles default=\"1\" initial=\"1\"><profile id=\"1\">"
                              "<landscape>Old/l/settings.xml</landscape></profile></profiles></event>";
    writeFile(root + QStringLiteral("/events.xml"),
              eventsFile(listEntry(" Party ", " Party/event_info.xml ", " fun ") + legacy));

    EventsList list;
    QString error;
    QString report;
    ASSERT_TRUE(list.LoadEventsFile(root + QStringLiteral("/events.xml"), &error, &report)) << error.toStdString();
    EXPECT_TRUE(report.isEmpty()) << report.toStdString();
    ASSERT_EQ(list.currentEvents.size(), 2);
    // First here although second in the file: loading sorts by title, and Old one comes before
    // Party.
    const CEventInfo& old = list.currentEvents[0];
    EXPECT_EQ(old.title, QStringLiteral("Old one"));
    EXPECT_TRUE(old.legacy);
    EXPECT_TRUE(old.folderName.isEmpty());
    EXPECT_EQ(old.password, QStringLiteral("abcd"));
    ASSERT_EQ(old.profiles.size(), 1);
    const CEventInfo& party = list.currentEvents[1];
    EXPECT_FALSE(party.legacy);
    EXPECT_EQ(party.folderName, QStringLiteral("Party"));
    EXPECT_EQ(party.description, QStringLiteral("fun"));
    EXPECT_EQ(party.galleryId, QStringLiteral("g"));
    EXPECT_EQ(party.eventsRoot, root + u'/');
    EXPECT_EQ(list.eventsRootFolder, root + u'/');
    EXPECT_EQ(list.eventsPathname, root + QStringLiteral("/events.xml"));
    // The file held the legacy event second: sorted, the list differs from the one loaded.
    EXPECT_TRUE(list.IsEventListModified());

    ASSERT_TRUE(list.SaveEvents(&error));
    EXPECT_FALSE(list.IsEventListModified());
    const QString file = list.eventsPathname;
    EXPECT_EQ(xpath(file, QStringLiteral("string(/quillon_ravaz/@version)")), QStringLiteral("1.5"));
    EXPECT_EQ(xpath(file, QStringLiteral("count(/quillon_ravaz/events/event)")), QStringLiteral("2"));
    // The legacy event is written back with its profiles inside and no event_info, the other one
    // with event_info and no profiles.
    EXPECT_EQ(xpath(file, QStringLiteral("count(//event[1]/profiles/profile)")), QStringLiteral("1"));
    EXPECT_EQ(xpath(file, QStringLiteral("count(//event[1]/event_info)")), QStringLiteral("0"));
    EXPECT_EQ(xpath(file, QStringLiteral("string(//event[2]/event_info)")), QStringLiteral("Party/event_info.xml"));
    EXPECT_EQ(xpath(file, QStringLiteral("count(//event[2]/profiles)")), QStringLiteral("0"));

    EventsList again;
    ASSERT_TRUE(again.LoadEventsFile(file, &error, &report));
    // The saved file is already sorted, so a second load finds nothing to change.
    EXPECT_TRUE(again.currentEvents == list.currentEvents);
    EXPECT_FALSE(again.IsEventListModified());
}

TEST(EventsListTest, FolderNamesMustBeOnePlainComponent)
{
    const QString root = makeRoot(QStringLiteral("names"));
    // The parent and the root itself exist on disk, so the entries up and here are refused for
    // their names, not for a missing folder.
    for (const char* folder : {"Good", "..", "."})
        QDir(root).mkpath(QString::fromUtf8(folder));
    // Apart from good, the entries try a parent, the root itself, a nested path, backslashes, an
    // empty name and no folder part. The backslash is refused like a separator, even where the
    // file system allows it in a name.
    writeFile(root + QStringLiteral("/events.xml"),
              eventsFile(listEntry("good", "Good/event_info.xml") + listEntry("up", "../event_info.xml")
                         + listEntry("here", "./event_info.xml") + listEntry("deep", "Good/sub/event_info.xml")
                         + listEntry("back", "a\\..\\..\\x/event_info.xml") + listEntry("root", "/event_info.xml")
                         + listEntry("bare", "event_info.xml")));
    EventsList list;
    QString error;
    QString report;
    ASSERT_TRUE(list.LoadEventsFile(root + QStringLiteral("/events.xml"), &error, &report));
    // Refused entries are left out and named in the report, but the load as a whole still
    // succeeds.
    EXPECT_EQ(titles(list.currentEvents), QStringList{QStringLiteral("good")});
    for (const char* title : {"up", "here", "deep", "back", "root", "bare"})
        EXPECT_TRUE(report.contains(QStringLiteral("'%1'").arg(QString::fromUtf8(title)))) << title;
    EXPECT_FALSE(report.contains(QStringLiteral("'good'")));

    // Dots are allowed within a name: one or two dots alone are refused, while three make an
    // ordinary name.
    for (const char* name : {"Party", "Party One", "a.b", "..."})
        EXPECT_TRUE(EventsXml::IsPlainFolderName(QString::fromUtf8(name))) << name;
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "/a"})
        EXPECT_FALSE(EventsXml::IsPlainFolderName(QString::fromUtf8(name))) << name;
}

TEST(EventsListTest, FolderNamesAreCheckedAgainstTheDisk)
{
    const QString root = makeRoot(QStringLiteral("check"));
    QDir(root).mkdir(QStringLiteral("Wedding"));
    QDir(root).mkdir(QStringLiteral("Exact"));
    // Wedding differs from its folder in case and is corrected to the name on disk with a warning.
    // Gone has no folder, which is reported as an error, but it stays in the list.
    writeFile(root + QStringLiteral("/events.xml"),
              eventsFile(listEntry("Exact", "Exact/event_info.xml") + listEntry("Wedding", "wedding/event_info.xml")
                         + listEntry("Gone", "Gone/event_info.xml")));
    EventsList list;
    QString error;
    QString report;
    ASSERT_TRUE(list.LoadEventsFile(root + QStringLiteral("/events.xml"), &error, &report));
    // In the order of the file.
    EXPECT_EQ(report, QStringLiteral("WARNING: Event 'Wedding' subfolder updated (upper/lower case mismatch)\n"
                                     "ERROR: Event 'Gone' subfolder not found: Gone"));
    ASSERT_EQ(titles(list.currentEvents), QStringList({QStringLiteral("Exact"), QStringLiteral("Gone"), QStringLiteral("Wedding")}));
    EXPECT_EQ(list.currentEvents[2].folderName, QStringLiteral("Wedding"));
    // Two things differ from the file: the corrected folder name and the sorted order, in which
    // Gone moves before Wedding.
    EXPECT_TRUE(list.IsEventListModified());
}

TEST(EventsListTest, AFailedLoadLeavesEverythingAsItWas)
{
    const QString root = makeRoot(QStringLiteral("fail"));
    QDir(root).mkdir(QStringLiteral("A"));
    writeFile(root + QStringLiteral("/events.xml"), eventsFile(listEntry("A", "A/event_info.xml")));
    writeFile(root + QStringLiteral("/broken.xml"), "<quillon_ravaz><events>");
    writeFile(root + QStringLiteral("/other.xml"), "<settings><events/></settings>");
    EventsList list;
    QString error;
    QString report;
    ASSERT_TRUE(list.LoadEventsFile(root + QStringLiteral("/events.xml"), &error, &report));
    // The unsaved event makes currentEvents and savedEvents different, so a failed load that
    // replaced or reset either of them would show.
    list.currentEvents.append(listEvent(root, QStringLiteral("B"), QStringLiteral("B")));
    const EventsList before = list;

    struct Case
    {
        QString path;
        QString error;
    };
    // Broken XML and a missing file give the same kind of message; well-formed XML with another
    // root tag has its own, which names that tag.
    const Case cases[] = {
        {root + QStringLiteral("/broken.xml"), QStringLiteral("Error loading XML file:\n") + root + QStringLiteral("/broken.xml")},
        {root + QStringLiteral("/missing.xml"), QStringLiteral("Error loading XML file:\n") + root + QStringLiteral("/missing.xml")},
        {root + QStringLiteral("/other.xml"), QStringLiteral("Error: <quillon_ravaz> tag not found\nRoot tag: settings")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(list.LoadEventsFile(c.path, &error, &report));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(list.currentEvents == before.currentEvents);
        EXPECT_TRUE(list.savedEvents == before.savedEvents);
        EXPECT_EQ(list.eventsPathname, before.eventsPathname);
        EXPECT_EQ(list.eventsRootFolder, before.eventsRootFolder);
    }
}

TEST(EventsListTest, AFileWithoutEventsElementIsAnEmptyList)
{
    const QString root = makeRoot(QStringLiteral("empty"));
    // A missing events element is no error: the load succeeds with an empty list, and nothing
    // counts as modified.
    writeFile(root + QStringLiteral("/events.xml"), "<quillon_ravaz version=\"1.0\"/>");
    EventsList list;
    QString error;
    QString report;
    ASSERT_TRUE(list.LoadEventsFile(root + QStringLiteral("/events.xml"), &error, &report));
    EXPECT_TRUE(list.currentEvents.isEmpty());
    EXPECT_TRUE(report.isEmpty());
    EXPECT_FALSE(list.IsEventListModified());
}

TEST(EventsListTest, SortingIgnoresCaseAndKeepsEqualTitlesInOrder)
{
    const QString root = makeRoot(QStringLiteral("sort"));
    EventsList list;
    // The digits record the starting places, so the order of equal titles can be checked: Alpha 2,
    // alpha 3 and ALPHA 6 must come out as 2, 3, 6.
    for (const auto& [title, folder] : {std::pair{"beta", "1"}, {"Alpha", "2"}, {"alpha", "3"}, {"Beta", "4"},
                                        {"_under", "5"}, {"ALPHA", "6"}, {"gamma", "7"}})
        list.currentEvents.append(listEvent(root, QString::fromUtf8(title), QString::fromUtf8(folder)));
    list.SortEvents();
    QStringList folders;
    for (const CEventInfo& event : list.currentEvents)
        folders.append(event.folderName);
    // "_" lies between upper and lower case letters: with letters taken as lower case, it comes first.
    EXPECT_EQ(folders, QStringList({QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6"),
                                    QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("7")}));
}

TEST(EventsListTest, SavingWritesOnlyAModifiedListAndCreatingWritesAnEmptyOne)
{
    const QString root = makeRoot(QStringLiteral("save"));
    EventsList list;
    QString error;
    // Creating writes the file at once and also sets the path and root folder that later saves
    // use.
    ASSERT_TRUE(list.CreateEventsFile(root + QStringLiteral("/events.xml"), &error));
    EXPECT_EQ(list.eventsRootFolder, root + u'/');
    EXPECT_EQ(xpath(list.eventsPathname, QStringLiteral("count(/quillon_ravaz/events)")), QStringLiteral("1"));
    EXPECT_EQ(xpath(list.eventsPathname, QStringLiteral("count(/quillon_ravaz/events/*)")), QStringLiteral("0"));

    // Unchanged: nothing is written, even over a file changed behind the editor's back.
    writeFile(list.eventsPathname, "changed elsewhere");
    ASSERT_TRUE(list.SaveEvents(&error));
    QFile untouched(list.eventsPathname);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), "changed elsewhere");

    // Added in reverse order: saving sorts, so Ann comes first both in savedEvents and in the
    // file.
    list.currentEvents.append(listEvent(root, QStringLiteral("Zed"), QStringLiteral("Zed")));
    list.currentEvents.append(listEvent(root, QStringLiteral("Ann"), QStringLiteral("Ann")));
    ASSERT_TRUE(list.SaveEvents(&error));
    EXPECT_EQ(titles(list.savedEvents), QStringList({QStringLiteral("Ann"), QStringLiteral("Zed")}));
    EXPECT_EQ(xpath(list.eventsPathname, QStringLiteral("string(//event[1]/event_info)")), QStringLiteral("Ann/event_info.xml"));

    EventsList failing;
    const QString nowhere = root + QStringLiteral("/no/such/folder/events.xml");
    EXPECT_FALSE(failing.CreateEventsFile(nowhere, &error));
    EXPECT_EQ(error, QStringLiteral("Error saving events file:\n") + nowhere);
    // The path is kept even though writing failed, so the following SaveEvents tries the same
    // place and fails too.
    EXPECT_EQ(failing.eventsPathname, nowhere);
    failing.currentEvents.append(listEvent(root, QStringLiteral("A"), QStringLiteral("A")));
    EXPECT_FALSE(failing.SaveEvents(&error));
    // A failed save must not update savedEvents, or the change would look saved and be lost.
    EXPECT_TRUE(failing.IsEventListModified());
}

} // namespace
