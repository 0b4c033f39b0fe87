/*
 * Takes one settings file through load, edit, compare and save. Two copies of the settings are
 * kept: the pages change one, the other stays as loaded and decides whether there is anything to
 * save. The manifest is written after the settings. Helpers report failure by throwing, and the
 * catch blocks of EditProfileSettingsFile() turn that into a message box.
 */
#include "ui/event/ProfileSettingsFlow.h"

#include "event/ProfileSettingsFile.h"
#include "manifest/Manifest.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/event/ProfileSettingsPages.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/MyPropertySheet.h"

#include <stdexcept>

namespace {

// toStdString() gives UTF-8, which matches the fromUtf8() where the text is shown.
[[noreturn]] void fail(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

bool askYes(QWidget* parent, const QString& question)
{
    return UserPrompts::message(parent, QMessageBox::Question, kEditorDisplayName, question,
                                QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Turns the error text of WriteManifest() into an exception, so both callers below can leave the
// reporting to the catch blocks.
void writeManifest(const QString& settingsFile)
{
    QString error;
    if (!WriteManifest(settingsFile, &error))
        fail(error);
}

void showError(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName, text);
}

} // namespace

void EditProfileSettingsFile(QWidget* parent, const QString& settingsFile, bool landscape)
{
    try {
        const CPhotoboothSettings loaded = LoadProfileSettings(settingsFile, landscape);
        // Declared before the sheet and so destroyed after it, because the pages are given this
        // object by reference.
        CPhotoboothSettings working = loaded;
        CMyPropertySheet sheet(landscape ? QStringLiteral("Photo Ruvaz Settings (landscape)")
                                         : QStringLiteral("Photo Ruvaz Settings (portrait)"),
                               parent, QUrl(QStringLiteral(LOOMWRIGHT_HELP_URL "event_editor.htm")));
        AddProfileSettingsPages(sheet, working);
        if (ModalRun::exec(sheet) != QDialog::Accepted)
            return;
        if (SameSettingsFile(working, loaded)) {
            // The staleness test comes first, so an up-to-date manifest raises no question.
            if (IsManifestStale(settingsFile) && askYes(parent, QStringLiteral("Update manifest file?")))
                writeManifest(settingsFile);
            return;
        }
        if (!askYes(parent, QStringLiteral("Save changes?")))
            return;
        // Returning here on failure keeps the manifest from being rewritten for settings that were
        // not saved.
        if (!SaveProfileSettings(working, settingsFile, nullptr)) {
            showError(parent, QStringLiteral("Error saving settings to:\n") + settingsFile);
            return;
        }
        // Has to follow the save so that it sees the new file. If it fails, the settings stay
        // saved and only the manifest error is shown.
        writeManifest(settingsFile);
    } catch (const std::runtime_error& error) {
        showError(parent, QString::fromUtf8(error.what()));
    } catch (...) {
        showError(parent, QStringLiteral("Error reading settings file"));
    }
}
