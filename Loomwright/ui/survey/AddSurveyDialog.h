#pragma once

#include "survey/SurveyQuestions.h"
#include "survey/SurveyScreenGenerator.h"

#include <QDialog>

class CPhotoboothSettings;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/**
 * "Add Survey N": the survey wizard. It collects the questions of one survey screen (a checkbox, up
 * to three radio buttons and a text entry with its keyboard), shows the token of each answer as
 * the ids are typed, and on OK checks them and generates the screen's images and keyboard file
 * into the profile's screen folder. It changes no setting: the settings are only read, when it opens.
 *
 * Each control's objectName is its control id. Refusals are message boxes that leave the focus
 * where it is; only an opacity that is no number from 0 to 1 takes the focus to its field.
 */
class CAddSurveyDialog : public QDialog
{
    Q_OBJECT

public:
    CAddSurveyDialog(QWidget* parent, const CPhotoboothSettings& settings);
    ~CAddSurveyDialog() override;

    /**
     * Runs the wizard; true when it generated a screen. When the next survey number is one the booth
     * app does not know, says so instead and returns false.
     */
    static bool AddSurvey(QWidget* parent, const CPhotoboothSettings& settings);

    const SurveyScreen& Screen() const { return m_screen; }
    const SurveyQuestions& Questions() const { return m_questions; }

    /** OK: checks the fields and, when they pass, generates the screen and ends the wizard. */
    void accept() override;

private:
    void CreateControls();
    void ShowFields();
    void ReadFields();
    void UpdateSurveyControls();
    void PaintColourSwatch();
    void OnPickBackgroundColour();
    void Refuse(const QString& message);

    SurveyQuestions m_questions;
    SurveyScreen m_screen;

    QCheckBox* m_checkboxOn = nullptr;
    QCheckBox* m_checkboxMandatory = nullptr;
    QLineEdit* m_checkboxId = nullptr;
    QLineEdit* m_checkboxCaption = nullptr;
    QCheckBox* m_radioOn = nullptr;
    QLineEdit* m_radioGroup = nullptr;
    QLineEdit* m_radioCaptions[3] = {};
    QComboBox* m_textKind = nullptr;
    QLineEdit* m_textId = nullptr;
    QLineEdit* m_textCaption = nullptr;
    QCheckBox* m_textMandatory = nullptr;
    QLabel* m_swatch = nullptr;
    QLineEdit* m_opacity = nullptr;
    QLabel* m_tokenLine = nullptr;
};
