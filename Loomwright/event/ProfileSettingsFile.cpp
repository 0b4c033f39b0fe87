/*
 * Checks, loads, compares and saves one settings file, and turns an event's profile paths into
 * files below its folder. Both checks test the root name and the photo_settings child; one throws,
 * the other returns the text. Loading and saving pass through an XML document, which the reader
 * and writer convert from and to the settings object.
 */
#include "event/ProfileSettingsFile.h"

#include "event/EventInfo.h"
#include "fs/SafePath.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"

#include <QFileInfo>

#include <stdexcept>
#include <string_view>

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QByteArray fileBytesOf(const CPhotoboothSettings& settings)
{
    // Writes from a copy, so the caller's settings stay as they are whatever the writer does to
    // its argument.
    CPhotoboothSettings written = settings;
    pugi::xml_document document;
    WriteSettingsXml(written, document);
    return XmlFile::Serialize(document);
}

} // namespace

void CheckProfileSettingsFile(const QString& path)
{
    const QString file = path.trimmed();
    if (file.isEmpty())
        return;
    pugi::xml_document document;
    if (!XmlFile::Load(file, document)) {
        // Load fails alike for a missing and a malformed file; this test picks the message.
        if (QFileInfo::exists(file))
            fail(QStringLiteral("settings file is not a valid XML file: ") + file);
        fail(QStringLiteral("settings file not found: ") + file);
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "quillon_ravaz" || !root.child("photo_settings"))
        fail(QStringLiteral("XML file is not a photo booth settings file"));
}

std::optional<QString> SettingsFileChoiceError(const QString& path)
{
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        return QStringLiteral("ERROR: settings file is not a valid XML file");
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "quillon_ravaz")
        return QStringLiteral("Error: <quillon_ravaz> tag not found\nRoot tag: ") + QString::fromUtf8(root.name());
    if (!root.child("photo_settings"))
        return QStringLiteral("Error: <photo_settings> tag not found");
    return std::nullopt;
}

CPhotoboothSettings LoadProfileSettings(const QString& path, bool landscape)
{
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        fail(QStringLiteral("settings file is not a valid XML file"));
    CPhotoboothSettings settings;
    ReadSettingsXml(settings, document);
    // Set after the read, so these two values win over anything the reader stored in them.
    settings.settingsPath = path;
    settings.isLandscape = landscape;
    return settings;
}

bool SameSettingsFile(const CPhotoboothSettings& first, const CPhotoboothSettings& second)
{
    // Unequal objects can still serialize to equal bytes, so the costlier comparison runs when the
    // first one fails.
    return first == second || fileBytesOf(first) == fileBytesOf(second);
}

bool SaveProfileSettings(CPhotoboothSettings& settings, const QString& path, QString* error)
{
    pugi::xml_document document;
    WriteSettingsXml(settings, document);
    return XmlFile::Save(document, path, error);
}

std::optional<QString> ProfileSettingsPath(const CEventInfo& event, const QString& profilePath)
{
    const QString path = profilePath.trimmed();
    if (path.isEmpty())
        return QString();
    const QString folder = event.GetEventFolder();
    if (folder.isEmpty())
        return std::nullopt;
    return ResolveSafePath(folder, path);
}

QStringList ProfileSettingsFiles(const CEventInfo& event)
{
    QStringList files;
    for (const CProfile& profile : event.profiles) {
        for (const QString* path : {&profile.landscapePath, &profile.portraitPath}) {
            if (path->trimmed().isEmpty())
                continue;
            // A refused path is skipped without a message, so the result can be shorter than the
            // number of set paths.
            if (const auto file = ProfileSettingsPath(event, *path); file && !file->isEmpty())
                files.append(*file);
        }
    }
    return files;
}
