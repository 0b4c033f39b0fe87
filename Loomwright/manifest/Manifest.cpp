/*
 * Writes a folder's manifest and checks whether an existing one still matches. Both sides take
 * their names from ManifestListedFiles, so they agree on which files belong. Writing reads each
 * file afresh and leaves its digest in the cache, which lets a later check skip unchanged files.
 * The XML is built in memory and saved only after every file has been digested.
 */
#include "manifest/Manifest.h"

#include "manifest/FileMd5Cache.h"
#include "model/XmlFile.h"
#include "text/SortStringArray.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>

#include <array>

namespace {

// Extensions without the dot, as isListed compares the part after it.
constexpr std::array<QLatin1StringView, 7> kListedExtensions{
    QLatin1StringView("jpg"), QLatin1StringView("png"), QLatin1StringView("gif"), QLatin1StringView("xml"),
    QLatin1StringView("mp3"), QLatin1StringView("mp4"), QLatin1StringView("mov")};

bool isListed(const QString& name)
{
    if (name.compare(u"manifest.xml", Qt::CaseInsensitive) == 0)
        return false;
    const qsizetype dot = name.lastIndexOf(u'.');
    // ".hidden.jpg" is skipped: its name without extension begins with a dot.
    if (dot < 0 || (name.startsWith(u'.') && dot > 0))
        return false;
    // A file named just ".jpg" gets here with dot at 0 and is listed, since nothing precedes its
    // extension. "a.b.PNG" gives "PNG".
    const QStringView extension = QStringView(name).mid(dot + 1);
    for (const QLatin1StringView listed : kListedExtensions) {
        if (extension.compare(listed, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString folderOf(const QString& file)
{
    return QFileInfo(file).absolutePath();
}

QString manifestPathIn(const QString& folder)
{
    return folder + QStringLiteral("/manifest.xml");
}

} // namespace

QStringList ManifestListedFiles(const QString& folder)
{
    CSortStringArray names;
    // Hidden is needed for names such as ".jpg" to reach isListed at all. The order is left to
    // Sort below.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // Only regular files (or links to them): reading a pipe or a device could block or never end.
        if (entry.isFile() && isListed(entry.fileName()))
            names.append(entry.fileName());
    }
    names.Sort();
    return names;
}

bool WriteManifest(const QString& file, QString* error)
{
    // Taken once, so the date and the time belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = folderOf(file);

    pugi::xml_document document;
    pugi::xml_node root = document.append_child("quillonsoft_photobooth");
    root.append_attribute("version") = "1.0";
    pugi::xml_node manifest = root.append_child("manifest");
    manifest.append_attribute("folder") = ".";
    manifest.append_attribute("date") = now.toString(QStringLiteral("yyyy/MM/dd")).toUtf8().constData();
    manifest.append_attribute("time") = now.toString(QStringLiteral("HH:mm:ss")).toUtf8().constData();

    for (const QString& name : ManifestListedFiles(folder)) {
        const QString md5 = FileMd5Cache::FreshMd5Hex(folder + u'/' + name);
        if (md5.isEmpty()) {
            if (error)
                *error = QStringLiteral("Unable to read file: ") + folder + u'/' + name;
            // Returning before the save leaves an earlier manifest as it was.
            return false;
        }
        const QByteArray utf8Name = name.toUtf8();
        pugi::xml_node entry = manifest.append_child("file");
        // The name is written twice, as the element's text and as src; IsManifestStale reads the
        // text.
        entry.append_child(pugi::node_pcdata).set_value(utf8Name.constData());
        entry.append_attribute("src") = utf8Name.constData();
        entry.append_attribute("md5") = md5.toLatin1().constData();
    }
    return XmlFile::Save(document, manifestPathIn(folder), error);
}

bool IsManifestStale(const QString& file)
{
    const QString folder = folderOf(file);
    pugi::xml_document document;
    if (!XmlFile::Load(manifestPathIn(folder), document))
        return true;
    const pugi::xml_node root = document.document_element();
    // The view compares characters, not pointers. A document without a root gives an empty name
    // and so counts as stale.
    if (std::string_view(root.name()) != "quillonsoft_photobooth")
        return true;

    // Keyed by file name; a name listed twice keeps its last digest and counts once.
    QHash<QString, QString> stored;
    for (const pugi::xml_node entry : root.child("manifest").children("file"))
        stored.insert(QString::fromUtf8(entry.child_value()), QString::fromUtf8(entry.attribute("md5").value()));

    const QStringList listed = ManifestListedFiles(folder);
    // Equal counts together with every listed name being found prove that both sets are the same,
    // so entries for deleted files need no search of their own. With a and b stored but a and c
    // listed, the counts agree and the look-up of c fails.
    if (listed.size() != stored.size())
        return true;
    for (const QString& name : listed) {
        const auto found = stored.constFind(name);
        if (found == stored.constEnd())
            return true;
        const QString md5 = FileMd5Cache::Md5Hex(folder + u'/' + name);
        // The empty digest is tested separately, as it would equal a stored entry that has no md5.
        if (md5.isEmpty() || md5 != *found)
            return true;
    }
    return false;
}
