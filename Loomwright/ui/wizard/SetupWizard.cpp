/*
 * Runs the setup pages for a new event and carries their answers between the registry key and the
 * caller. Run is the whole path: it builds the wizard, loads the remembered answers, shows it, and
 * after a finish with a theme writes the key and fills the outputs. The folder page keeps its own
 * members, so ReadAnswers and Answers copy them to and from m_answers.
 */
#include "ui/wizard/SetupWizard.h"

#include <QAbstractButton>

#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"
#include "settings/EditorRegistryValues.h"
#include "settings/WizardAnswers.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/wizard/FolderPropertyPage.h"
#include "ui/wizard/UiPropertyPage.h"
#include "ui/wizard/WizShareDialog.h"
#include "wizard/ThemesFolder.h"

CSetupWizard::CSetupWizard(QWidget* parent, const QString& eventsRootFolder, const QString& themesFolder)
    : CMyWizardSheet(QStringLiteral("Setup Wizard"), parent,
                     QUrl(QStringLiteral(LOOMWRIGHT_HELP_URL "event_editor.htm")))
    , m_folderPage(new CFolderPropertyPage)
    , m_uiPage(new CUiPropertyPage(m_answers))
    , m_sharePage(new CWizShareDialog(m_answers))
{
    m_folderPage->eventsRootFolder = eventsRootFolder;
    // Must be set before the user interface page is first shown, since that page lists the themes
    // from this folder.
    m_answers.themesFolder = themesFolder;
    addPage(m_folderPage);
    addPage(m_uiPage);
    addPage(m_sharePage);
    // Back leaves a page only once its controls store, as Next does.
    QAbstractButton* back = button(QWizard::BackButton);
    // QWizard has already connected the button to its own back(); left in place, that would leave
    // the page even when storing it fails.
    disconnect(back, nullptr, this, nullptr);
    connect(back, &QAbstractButton::clicked, this, &CSetupWizard::OnWizardBack);
}

QString CSetupWizard::DefaultThemesFolder()
{
    // The program's own files hold the themes that ship with it.
    return ChooseThemesFolder(KnownFolders::programFolder(QStringLiteral("loomwright")), KnownFolders::documents());
}

// Sets members, not widgets, so it has to run before the pages load their controls. The event name
// and description are not handed to the folder page.
void CSetupWizard::ReadAnswers(const RegistryKey& key)
{
    SetupAnswers answers = Answers();
    WizardAnswers::Read(key, answers, m_sharePage->settings);
    m_folderPage->galleryId = answers.galleryId;
    m_folderPage->device = answers.device;
    m_folderPage->portrait = answers.portrait;
    m_answers = answers;
}

// The folder page's fields replace those in m_answers, which does not follow edits made on that
// page.
SetupAnswers CSetupWizard::Answers() const
{
    SetupAnswers answers = m_answers;
    answers.eventName = m_folderPage->eventName;
    answers.description = m_folderPage->description;
    answers.galleryId = m_folderPage->galleryId;
    answers.device = m_folderPage->device;
    answers.portrait = m_folderPage->portrait;
    return answers;
}

// Refers into the sharing page, so it is valid only while the wizard lives; Run copies it out
// before returning.
const CPhotoboothSettings& CSetupWizard::SharingSettings() const
{
    return m_sharePage->settings;
}

void CSetupWizard::OnWizardBack()
{
    if (auto* page = qobject_cast<WizardPage*>(currentPage()); page && !storePage(*page, page))
        return;
    back();
}

bool CSetupWizard::Run(QWidget* parent, const QString& eventsRootFolder, const QString& themesFolder,
                       SetupAnswers* answers, CPhotoboothSettings* sharingSettings)
{
    CSetupWizard wizard(parent, eventsRootFolder, themesFolder);
    wizard.ReadAnswers(RegistryKey(EditorRegistryValues::kRegistryKey));
    // On this and the next early return the caller's outputs stay untouched.
    if (wizard.DoModal() != kWizardFinish)
        return false;
    const SetupAnswers finished = wizard.Answers();
    if (finished.theme.isEmpty()) {
        UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName,
                             QStringLiteral("ERROR: no theme selected"));
        return false;
    }
    // A store that cannot be written leaves the answers unsaved; the event is still made.
    RegistryKey key(EditorRegistryValues::kRegistryKey);
    key.update([&](RegistryKey& open) { WizardAnswers::Write(open, finished, wizard.SharingSettings()); });
    *answers = finished;
    *sharingSettings = wizard.SharingSettings();
    return true;
}
