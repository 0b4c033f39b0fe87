#pragma once

#include "model/Photo.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

/** "Crop photo": whether a photo is cropped and its crop rectangle in percent; photo holds the result after OK. */
class CPhotoCropDlg : public QDialog
{
    Q_OBJECT

public:
    CPhotoCropDlg(QWidget* parent, const CPhoto& photo);

    CPhoto photo;

    void accept() override;

private:
    void EnableFields();

    QCheckBox* m_crop = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_w = nullptr;
    QLineEdit* m_h = nullptr;
};
