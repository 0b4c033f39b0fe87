#pragma once

#include "model/Caption.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

/**
 * "Edit Caption": a caption's text, anchor, angle, font, size, colour, opacity and alignment, with a
 * sample of the text in the chosen font. Works on its own copy; caption holds the result after OK.
 */
class CEditCaptionDlg : public QDialog
{
    Q_OBJECT

public:
    CEditCaptionDlg(QWidget* parent, const CCaption& caption);

    CCaption caption;

    void accept() override;

private:
    bool ReadFields();
    void ShowFields();
    void UpdateSample();
    void OnColour();

    QLineEdit* m_text = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_angle = nullptr;
    QLineEdit* m_pointSize = nullptr;
    QComboBox* m_font = nullptr;
    QLabel* m_colour = nullptr;
    QLineEdit* m_opacity = nullptr;
    QComboBox* m_alignment = nullptr;
    QLabel* m_sample = nullptr;
};
