#pragma once

#include <QString>

class QWidget;

/**
 * The profile settings sheet on one settings.xml: the file is loaded, its pages edit a working
 * copy, and after OK the operator is asked "Save changes?" only when the copy would be written
 * differently from what was loaded (a mere visit of the pages changes nothing); otherwise
 * "Update manifest file?" only when the folder's manifest is stale. Cancel writes nothing.
 * Failures are shown in message boxes.
 */
void EditProfileSettingsFile(QWidget* parent, const QString& settingsFile, bool landscape);
