#pragma once

#include "model/PhotoboothSettings.h"
#include "ui/sheet/WizardPage.h"
#include "wizard/SetupAnswers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

/**
 * "Step 3: Sharing" of the setup wizard: the ways guests share, kept in the wizard's answers, and
 * the texting method, email and text message texts, kept in the page's settings (the new event's
 * settings start from them). Its controls are loaded each time the page is shown.
 *
 * Controls: share MP4 1135 (hidden), email 1132, text 1133, method 1169, AirDrop 1167, gallery 1185,
 * "Email settings..." 1060, "Text settings..." 1061, texting note 1190.
 */
class CWizShareDialog : public WizardPage
{
    Q_OBJECT

public:
    explicit CWizShareDialog(SetupAnswers& answers);

    /** The model's defaults, with what the remembered answers and the two dialogs changed. */
    CPhotoboothSettings settings;

    void initializePage() override;
    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

    void UpdateSharePageControls();
    void OnWizardEmailSettings();
    void OnWizardTextSettings();

private:
    QCheckBox* addCheck(const char* id, const QString& text);

    SetupAnswers& m_answers;
    QCheckBox* m_shareMp4 = nullptr;
    QCheckBox* m_email = nullptr;
    QCheckBox* m_text = nullptr;
    QComboBox* m_method = nullptr;
    QCheckBox* m_airdrop = nullptr;
    QCheckBox* m_gallery = nullptr;
    QPushButton* m_emailSettings = nullptr;
    QPushButton* m_textSettings = nullptr;
    QLabel* m_textingNote = nullptr;
};
