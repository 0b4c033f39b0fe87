#pragma once

#include <QMap>
#include <QString>

#include <optional>

class CPhotoboothSettings;

/** The Bluetooth commands of a profile as the Bluetooth commands dialog lists, imports and exports them. */

/** "state: command" for a command that is not blank once trimmed, else the state alone. */
QString BluetoothListItem(const QString& state, const QString& command);

/** The chosen export name with ".xml" appended unless it already ends so, ignoring case. */
QString BluetoothExportPath(const QString& chosen);

/**
 * The commands of a settings file's bluetooth_commands element (tags with "_" read as blanks).
 * Nothing, with *error set to the text to show, when the file is no XML, no settings file, or has
 * no such element.
 */
std::optional<QMap<QString, QString>> ReadBluetoothCommandsFile(const QString& path, QString* error);

/** Writes a settings document holding only the Bluetooth commands of settings; false when it cannot be saved. */
bool WriteBluetoothCommandsFile(const CPhotoboothSettings& settings, const QString& path);
