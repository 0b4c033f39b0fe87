/*
 * Saves the edit list part of the settings as XML and reads it back. Import goes down from the
 * root element to the list and changes settings only after those lookups succeed, so an early
 * return leaves them untouched.
 */
#include "pages/EditListFile.h"

#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlElements.h"
#include "model/XmlFile.h"

#include <string_view>

bool ExportVideoEditList(const CPhotoboothSettings& settings, const QString& path, QString* error)
{
    // The writer is given a copy, so nothing it does can reach the caller's settings.
    CPhotoboothSettings copy = settings;
    pugi::xml_document document;
    WriteSettingsXml(copy, document, SettingsDocumentKind::VideoEditList);
    return XmlFile::Save(document, path, error);
}

std::optional<QString> ImportVideoEditList(CPhotoboothSettings& settings, const QString& path)
{
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        return QStringLiteral("ERROR: settings file is not a valid XML file");
    const pugi::xml_node root = document.document_element();
    const QString prefix = QStringLiteral("Error reading video edit list: ");
    if (std::string_view(root.name()) != "quillon_ravaz")
        return prefix + QStringLiteral("XML file is not a photo booth settings file");
    const pugi::xml_node video = root.child("video_settings");
    if (!video)
        return prefix + QStringLiteral("video_settings not found in XML file");
    const pugi::xml_node list = video.child("videoEditList");
    // A file without a list is not an error, but its videoDuration is not taken either.
    if (!list)
        return std::nullopt;
    ReadIntElement(video, "videoDuration", settings.videoDuration);
    // Imported clips replace the present ones; a list element without clips leaves the list empty.
    settings.videoEditList.clear();
    for (const pugi::xml_node clip : list.children("clip"))
        settings.videoEditList.append(CVideoEditListItem::ReadXml(clip));
    return std::nullopt;
}
