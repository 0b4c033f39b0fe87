#pragma once

#include "ui/sheet/WizardPage.h"
#include "wizard/SetupAnswers.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Step 2: User Interface" of the setup wizard: theme, capture modes, photo options and background,
 * kept in the wizard's answers. The theme list holds the sub-folders of the answers' themes folder,
 * read once when the page is first shown. Every change of the theme, the mode or a check box that others depend on
 * takes the controls (with their range checks) and enables the controls that apply.
 *
 * Controls: theme 1080, mode 1128, aspect 1025, checks 1108 1130 1131 1134 1136 1137 1138 1153 1154
 * 1168 1187 1167 1139 1203, print copies 1106, timeout 1107, photos 1077, GIF/MP4 1078, swatch 1082,
 * colour 1083, image 1016, smoothing amount 1109.
 */
class CUiPropertyPage : public WizardPage
{
    Q_OBJECT

public:
    explicit CUiPropertyPage(SetupAnswers& answers);

    void initializePage() override;
    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

    void UpdateUiPageControls();
    void OnChooseBackgroundColour();
    void OnChooseBackgroundImage();

private:
    void OnInitDialog();
    void ShowBackgroundColour();
    QCheckBox* addCheck(const char* id, const QString& text);

    SetupAnswers& m_answers;
    bool m_initialised = false;
    QComboBox* m_theme = nullptr;
    QComboBox* m_mode = nullptr;
    QComboBox* m_aspect = nullptr;
    QCheckBox* m_previewPhotos = nullptr;
    QCheckBox* m_previewConfirmation = nullptr;
    QCheckBox* m_displayConfirmation = nullptr;
    QLineEdit* m_printCopies = nullptr;
    QLineEdit* m_inactivityTimeout = nullptr;
    QComboBox* m_numPhotos = nullptr;
    QCheckBox* m_slideshow = nullptr;
    QComboBox* m_gifCreation = nullptr;
    QCheckBox* m_separateReadyScreens = nullptr;
    QLabel* m_swatch = nullptr;
    QPushButton* m_colour = nullptr;
    QCheckBox* m_gifConfirmation = nullptr;
    QCheckBox* m_styles = nullptr;
    QCheckBox* m_mirroring = nullptr;
    QCheckBox* m_menuForOptions = nullptr;
    QCheckBox* m_slideshowWhenInactive = nullptr;
    QCheckBox* m_useBackground = nullptr;
    QPushButton* m_chooseImage = nullptr;
    QCheckBox* m_skinSmoothing = nullptr;
    QLineEdit* m_smoothingAmount = nullptr;
    QCheckBox* m_videoConfirmation = nullptr;
    QCheckBox* m_boomerangVideo = nullptr;
};
