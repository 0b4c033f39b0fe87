/*
 * Checks that manifests are written, judged stale and produced in a run over several folders,
 * using real files below the test home. Helpers build a folder and read results back through
 * xmllint and md5sum, so the writer is not measured against its own code. The functions under test
 * take the path of a file such as settings.xml and work on the folder that holds it. Staleness
 * tests start from a good manifest or a handmade one and change one thing at a time.
 */
#include "manifest/Manifest.h"
#include "manifest/ManifestRun.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <utime.h>

namespace {

// Removes what an earlier call or run left under the same name, so a folder can be reused for case
// after case and still start empty.
QString makeFolder(const QString& name)
{
    const QString folder = TestEnvironment::home() + QStringLiteral("/manifests/") + name;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Replaces any earlier content, and closes the file on return so the next reader sees all the
// bytes. A failed open ends only this helper; the calling test carries on with the failure
// recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A non-zero exit is recorded with the program's output as the message, and the trimmed output is
// still returned for the caller to compare.
QString run(const QString& program, const QStringList& arguments)
{
    QByteArray output;
    EXPECT_EQ(TestEnvironment::runProgram(program, arguments, &output), 0) << output.toStdString();
    return QString::fromUtf8(output).trimmed();
}

QString xpath(const QString& file, const QString& expression)
{
    return run(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file});
}

QString md5sum(const QString& file)
{
    // The tool prints the digest, then the file name; the part before the first space is the
    // digest.
    return run(QStringLiteral("md5sum"), {file}).section(u' ', 0, 0);
}

TEST(ManifestTest, ListsTheFolderOwnMediaAndXmlFilesSortedIgnoringCase)
{
    const QString folder = makeFolder(QStringLiteral("listing"));
    // The rejected names cover a hidden file, other extensions (.txt, .jpeg, .bak), no extension,
    // and the manifest itself in either case. Accepted extensions appear in mixed case as well.
    for (const char* name : {"b.PNG", "a.jpg", ".hidden.jpg", "notes.txt", "manifest.xml", "MANIFEST.XML", "C.gif",
                             "settings.xml", "clip.MOV", "x.Mp3", "y.mp4", "noext", "photo.jpeg", "z.xml.bak"})
        writeFile(folder + u'/' + QString::fromUtf8(name), name);
    QDir().mkpath(folder + QStringLiteral("/sub"));
    // A folder with a listed extension must not be taken for a file.
    QDir().mkpath(folder + QStringLiteral("/folder.jpg"));
    writeFile(folder + QStringLiteral("/sub/deep.jpg"), "deep");
    // A link to a regular file counts like the file itself.
    QFile::link(folder + QStringLiteral("/a.jpg"), folder + QStringLiteral("/link.jpg"));
    // A pipe has a fitting name but is no regular file, and opening it for reading would block
    // until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.jpg")).constData(), 0600), 0);

    // Plain character order would put C.gif ahead of a.jpg and b.PNG; ignoring case puts it third.
    EXPECT_EQ(ManifestListedFiles(folder),
              QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.PNG"), QStringLiteral("C.gif"),
                           QStringLiteral("clip.MOV"), QStringLiteral("link.jpg"), QStringLiteral("settings.xml"),
                           QStringLiteral("x.Mp3"), QStringLiteral("y.mp4")}));
}

TEST(ManifestTest, TheWrittenManifestNamesEachFileWithItsMd5)
{
    const QString folder = makeFolder(QStringLiteral("write"));
    writeFile(folder + QStringLiteral("/settings.xml"), "<quillon_ravaz/>");
    // The name needs both UTF-8 and XML escaping, and the content is long, while the next file is
    // empty and must still get an entry with a digest.
    writeFile(folder + QStringLiteral("/Über & <Photo>.jpg"), QByteArray(300000, 'x'));
    writeFile(folder + QStringLiteral("/empty.png"), "");
    writeFile(folder + QStringLiteral("/notes.txt"), "no");

    QString error;
    ASSERT_TRUE(WriteManifest(folder + QStringLiteral("/settings.xml"), &error)) << error.toStdString();
    const QString manifest = folder + QStringLiteral("/manifest.xml");
    // Only parses the file; malformed XML gives a non-zero exit, which run() reports.
    run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), manifest});
    EXPECT_EQ(xpath(manifest, QStringLiteral("string(/quillonsoft_photobooth/@version)")), QStringLiteral("1.0"));
    EXPECT_EQ(xpath(manifest, QStringLiteral("string(/quillonsoft_photobooth/manifest/@folder)")), QStringLiteral("."));
    // Date and time change from run to run, so only their shape is compared.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d$"))
                    .match(xpath(manifest, QStringLiteral("string(//manifest/@date)")))
                    .hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(xpath(manifest, QStringLiteral("string(//manifest/@time)")))
                    .hasMatch());
    // Three entries: notes.txt is left out, and so is the manifest.
    EXPECT_EQ(xpath(manifest, QStringLiteral("count(//manifest/*)")), QStringLiteral("3"));
    const QStringList names{QStringLiteral("empty.png"), QStringLiteral("settings.xml"), QStringLiteral("Über & <Photo>.jpg")};
    for (int i = 0; i < names.size(); ++i) {
        // XPath counts from 1, so names[0] is compared with file[1].
        const QString entry = QStringLiteral("//manifest/file[%1]").arg(i + 1);
        EXPECT_EQ(xpath(manifest, QStringLiteral("string(%1)").arg(entry)), names[i]);
        EXPECT_EQ(xpath(manifest, QStringLiteral("string(%1/@src)").arg(entry)), names[i]);
        EXPECT_EQ(xpath(manifest, QStringLiteral("string(%1/@md5)").arg(entry)), md5sum(folder + u'/' + names[i]));
        // Pins the order of the attributes too, with src written ahead of md5.
        EXPECT_EQ(xpath(manifest, QStringLiteral("name(%1/@*[1])").arg(entry)), QStringLiteral("src"));
    }
    // No file called "anything" exists here: only the folder part of the path matters.
    EXPECT_FALSE(IsManifestStale(folder + QStringLiteral("/anything")));
}

TEST(ManifestTest, AFileThatCannotBeReadFailsTheManifestWithItsName)
{
    const QString folder = makeFolder(QStringLiteral("unreadable"));
    writeFile(folder + QStringLiteral("/settings.xml"), "<quillon_ravaz/>");
    // A regular file by its status whose reading fails at once, whoever runs the test.
    QFile::link(QStringLiteral("/proc/self/mem"), folder + QStringLiteral("/broken.jpg"));
    QString error;
    EXPECT_FALSE(WriteManifest(folder + QStringLiteral("/settings.xml"), &error));
    EXPECT_EQ(error, QStringLiteral("Unable to read file: ") + folder + QStringLiteral("/broken.jpg"));
    // A failed write leaves no partial manifest behind, so the folder still counts as stale.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/manifest.xml")));
    EXPECT_TRUE(IsManifestStale(folder + QStringLiteral("/settings.xml")));

    EXPECT_FALSE(WriteManifest(TestEnvironment::home() + QStringLiteral("/no/such/folder/settings.xml"), &error));
}

// One change to a folder whose manifest has just been written, and whether the manifest must then
// count as stale.
struct StaleCase
{
    const char* what;
    std::function<void(const QString& folder)> change;
    bool stale;
};

TEST(ManifestTest, AManifestIsStaleExactlyWhenItNoLongerDescribesTheFolder)
{
    // Keeps only the pointer to the text, which works because the callers pass string literals
    // that live as long as the program.
    const auto replaceManifest = [](const char* text) {
        return [text](const QString& folder) { writeFile(folder + QStringLiteral("/manifest.xml"), text); };
    };
    const StaleCase cases[] = {
        {"nothing changed", [](const QString&) {}, false},
        {"a listed file's bytes", [](const QString& f) { writeFile(f + QStringLiteral("/a.jpg"), "AAAA"); }, true},
        {"bytes changed, size and time kept",
         [](const QString& f) {
             // "aaaa" becomes "bbbb", still four bytes, and the old times are put back in whole
             // seconds. A check by size and time in seconds would see no change, so this case
             // passes only if the content is compared.
             const QString path = f + QStringLiteral("/a.jpg");
             struct stat before{};
             ::stat(QFile::encodeName(path).constData(), &before);
             writeFile(path, "bbbb");
             const utimbuf times{before.st_atime, before.st_mtime};
             ::utime(QFile::encodeName(path).constData(), &times);
         },
         true},
        {"a listed file added", [](const QString& f) { writeFile(f + QStringLiteral("/new.png"), "n"); }, true},
        {"a listed file removed", [](const QString& f) { QFile::remove(f + QStringLiteral("/b.PNG")); }, true},
        {"a text file added", [](const QString& f) { writeFile(f + QStringLiteral("/read me.txt"), "t"); }, false},
        {"a hidden file added", [](const QString& f) { writeFile(f + QStringLiteral("/.cache.jpg"), "h"); }, false},
        {"a file added below", [](const QString& f) { QDir(f).mkdir(QStringLiteral("sub")); writeFile(f + QStringLiteral("/sub/x.jpg"), "x"); }, false},
        {"no manifest", [](const QString& f) { QFile::remove(f + QStringLiteral("/manifest.xml")); }, true},
        {"not XML", replaceManifest("<quillonsoft_photobooth>"), true},
        {"another root", replaceManifest("<quillon_ravaz><manifest/></quillon_ravaz>"), true},
        {"upper-case digests",
         [](const QString& f) {
             QFile file(f + QStringLiteral("/manifest.xml"));
             file.open(QIODevice::ReadOnly);
             QByteArray text = file.readAll();
             file.close();
             // Digests are compared with case: the same value in capitals must count as different.
             const QRegularExpression md5(QStringLiteral("md5=\"([0-9a-f]{32})\""));
             QString changed = QString::fromUtf8(text);
             // The iterator keeps its own copy of the subject string, so changing the text inside
             // the loop does not disturb the matches still to come.
             for (const auto& match : md5.globalMatch(changed))
                 changed.replace(match.captured(1), match.captured(1).toUpper());
             writeFile(f + QStringLiteral("/manifest.xml"), changed.toUtf8());
         },
         true},
    };
    for (const StaleCase& c : cases) {
        const QString folder = makeFolder(QStringLiteral("stale"));
        writeFile(folder + QStringLiteral("/a.jpg"), "aaaa");
        writeFile(folder + QStringLiteral("/b.PNG"), "bb");
        writeFile(folder + QStringLiteral("/settings.xml"), "<quillon_ravaz/>");
        ASSERT_TRUE(WriteManifest(folder + QStringLiteral("/settings.xml")));
        // Proves the starting point is fresh, so a stale result further down comes from the change
        // alone.
        ASSERT_FALSE(IsManifestStale(folder + QStringLiteral("/settings.xml"))) << c.what;
        c.change(folder);
        EXPECT_EQ(IsManifestStale(folder + QStringLiteral("/settings.xml")), c.stale) << c.what;
    }
}

TEST(ManifestTest, StoredEntriesAreReadByTheirContentAndTheLastOfANameCounts)
{
    const QString folder = makeFolder(QStringLiteral("stored"));
    writeFile(folder + QStringLiteral("/a.jpg"), "aaaa");
    const QString md5 = md5sum(folder + QStringLiteral("/a.jpg"));
    // Places the given entries in the first manifest element and adds a second one with a correct
    // entry for a.jpg. The stale results for a wrong last digest and for a File element show that
    // this second element is not read, since it would otherwise supply the right digest.
    const auto staleWith = [&](const QString& files) {
        writeFile(folder + QStringLiteral("/manifest.xml"),
                  QStringLiteral("<quillonsoft_photobooth version=\"1.0\"><manifest>%1</manifest>"
                                 "<manifest><file md5=\"%2\">a.jpg</file></manifest></quillonsoft_photobooth>")
                      .arg(files, md5)
                      .toUtf8());
        return IsManifestStale(folder + QStringLiteral("/x"));
    };
    // The name is the element's text; a src naming another file makes no difference.
    EXPECT_FALSE(staleWith(QStringLiteral("<file src=\"other.jpg\" md5=\"%1\">a.jpg</file>").arg(md5)));
    // The wrong digest comes first and the right one last, with an unknown element skipped between
    // them. The next line reverses the two and must be stale.
    EXPECT_FALSE(staleWith(QStringLiteral("<file md5=\"0\">a.jpg</file><note/><file md5=\"%1\">a.jpg</file>").arg(md5)));
    EXPECT_TRUE(staleWith(QStringLiteral("<file md5=\"%1\">a.jpg</file><file md5=\"0\">a.jpg</file>").arg(md5)));
    // Element names and file names are both matched with case.
    EXPECT_TRUE(staleWith(QStringLiteral("<File md5=\"%1\">a.jpg</File>").arg(md5)));
    EXPECT_TRUE(staleWith(QStringLiteral("<file md5=\"%1\">A.jpg</file>").arg(md5)));

    // With no file to list, a root without any entries describes the folder correctly.
    const QString empty = makeFolder(QStringLiteral("empty"));
    writeFile(empty + QStringLiteral("/manifest.xml"), "<quillonsoft_photobooth/>");
    EXPECT_FALSE(IsManifestStale(empty + QStringLiteral("/settings.xml")));
}

TEST(ManifestTest, ARunWritesEachFolderUntilAStopIsAskedFor)
{
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        const QString folder = makeFolder(QStringLiteral("run%1").arg(i));
        writeFile(folder + QStringLiteral("/settings.xml"), "<quillon_ravaz/>");
        paths.append(folder + QStringLiteral("/settings.xml"));
    }
    // This folder is never created, so its turn in the run must fail without ending the run.
    const QString missing = TestEnvironment::home() + QStringLiteral("/manifests/missing/settings.xml");

    ManifestRun whole;
    // Marking comes before Run, and Run clears the mark when it ends, as checked below and again
    // after a stopped run.
    whole.MarkRunning();
    QStringList lines;
    whole.Run(paths + QStringList{missing}, [&](const QString& line) { lines.append(line); });
    EXPECT_FALSE(whole.IsRunning());
    // Four folder lines, one error for the missing folder and the closing line make six. The error
    // follows its folder's line, so a folder is announced before it is written.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QFileInfo(paths[0]).path());
    EXPECT_EQ(lines[3], QFileInfo(missing).path());
    EXPECT_FALSE(lines[4].isEmpty());
    EXPECT_EQ(lines[5], QStringLiteral("Finished creating manifest files"));
    for (const QString& path : paths)
        EXPECT_FALSE(IsManifestStale(path));

    // Takes away the first run's manifests, so one found later can only come from the second run.
    for (const QString& path : paths)
        QFile::remove(QFileInfo(path).path() + QStringLiteral("/manifest.xml"));
    ManifestRun stopped;
    stopped.MarkRunning();
    lines.clear();
    // The stop is asked for while the first folder is being announced. That folder is still
    // finished, the second is not begun, and the closing line comes all the same.
    stopped.Run(paths, [&](const QString& line) {
        lines.append(line);
        stopped.RequestStop();
    });
    EXPECT_EQ(lines, QStringList({QFileInfo(paths[0]).path(), QStringLiteral("Finished creating manifest files")}));
    EXPECT_TRUE(QFile::exists(QFileInfo(paths[0]).path() + QStringLiteral("/manifest.xml")));
    EXPECT_FALSE(QFile::exists(QFileInfo(paths[1]).path() + QStringLiteral("/manifest.xml")));
    EXPECT_FALSE(stopped.IsRunning());
}

} // namespace
