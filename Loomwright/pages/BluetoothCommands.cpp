/*
 * Imports and exports the Bluetooth commands as a partial settings file, and builds their list
 * labels. Reading loads the file, checks its root, finds the section and turns its children into a
 * map; writing builds the document from the settings and saves it.
 */
#include "pages/BluetoothCommands.h"

#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlElements.h"
#include "model/XmlFile.h"
#include "pages/ExportFileName.h"

#include <pugixml.hpp>

QString BluetoothListItem(const QString& state, const QString& command)
{
    const QString trimmed = command.trimmed();
    return trimmed.isEmpty() ? state : state + QStringLiteral(": ") + trimmed;
}

QString BluetoothExportPath(const QString& chosen)
{
    return WithXmlExtension(chosen);
}

std::optional<QMap<QString, QString>> ReadBluetoothCommandsFile(const QString& path, QString* error)
{
    pugi::xml_document document;
    // Load gets no error pointer, so an unreadable file and malformed XML give the same message.
    // The failure paths write *error without a test, so it must not be null.
    if (!XmlFile::Load(path, document)) {
        *error = QStringLiteral("ERROR: settings file is not a valid XML file");
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    const QString prefix = QStringLiteral("Error reading Bluetooth settings: ");
    if (std::string_view(root.name()) != "quillon_ravaz") {
        *error = prefix + QStringLiteral("XML file is not a photo booth settings file");
        return std::nullopt;
    }
    const pugi::xml_node commands = root.child("bluetooth_commands");
    if (!commands) {
        *error = prefix + QStringLiteral("bluetooth_settings not found in XML file");
        return std::nullopt;
    }
    // An empty section gives an empty map, which differs from the nullopt of a failure.
    QMap<QString, QString> map;
    ReadStringMapElement(commands, map);
    return map;
}

bool WriteBluetoothCommandsFile(const CPhotoboothSettings& settings, const QString& path)
{
    // WriteSettingsXml takes a non-const reference, so working on a copy keeps the caller's
    // settings unchanged.
    CPhotoboothSettings written = settings;
    pugi::xml_document document;
    WriteSettingsXml(written, document, SettingsDocumentKind::Bluetooth);
    return XmlFile::Save(document, path);
}
