#pragma once

#include "model/PhotoboothSettings.h"
#include "ui/sheet/MyWizardSheet.h"
#include "wizard/SetupAnswers.h"

class CFolderPropertyPage;
class CUiPropertyPage;
class CWizShareDialog;
class RegistryKey;

/**
 * The "Setup Wizard" that a new event starts from: event name and device, user interface, sharing.
 * It starts from the answers remembered in the editor's key; leaving a page by Back takes and checks
 * its controls as Next does. Only a finish with a theme chosen writes the answers back.
 */
class CSetupWizard : public CMyWizardSheet
{
    Q_OBJECT

public:
    CSetupWizard(QWidget* parent, const QString& eventsRootFolder, const QString& themesFolder);

    /**
     * Runs the wizard. After Finish with a theme the answers are written to the editor's key and
     * returned with the sharing page's settings; false when cancelled or when no theme was chosen
     * (then "ERROR: no theme selected" was shown); nothing is written then.
     */
    static bool Run(QWidget* parent, const QString& eventsRootFolder, const QString& themesFolder,
                    SetupAnswers* answers, CPhotoboothSettings* sharingSettings);

    /**
     * The shipped themes ("themes" in the program's own files), or the themes folder in the user's
     * documents when it exists.
     */
    static QString DefaultThemesFolder();

    /** Shows the remembered answers of key. */
    void ReadAnswers(const RegistryKey& key);
    /** The answers as the three pages hold them. */
    SetupAnswers Answers() const;
    const CPhotoboothSettings& SharingSettings() const;

    CFolderPropertyPage* FolderPage() const { return m_folderPage; }
    CUiPropertyPage* UiPage() const { return m_uiPage; }
    CWizShareDialog* SharePage() const { return m_sharePage; }

private:
    void OnWizardBack();

    SetupAnswers m_answers; // the look and share pages work on it; the folder page keeps its own
    CFolderPropertyPage* m_folderPage = nullptr;
    CUiPropertyPage* m_uiPage = nullptr;
    CWizShareDialog* m_sharePage = nullptr;
};
