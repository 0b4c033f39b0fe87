/*
 * Edits a photo's crop switch and its crop rectangle in percent, on a copy of the photo. The tick
 * box enables or disables the four number fields. On OK all four numbers are read into a separate
 * rectangle first, and the photo's copy changes once they have all been accepted. Callers take the
 * result from photo after an accepted exec.
 */
#include "ui/printlayout/PhotoCropDlg.h"

#include "ui/printlayout/LayoutFields.h"
#include "ui/touchscreen/ElementFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPhotoCropDlg::CPhotoCropDlg(QWidget* parent, const CPhoto& edited)
    : QDialog(parent)
    , photo(edited)
{
    setWindowTitle(QStringLiteral("Crop photo"));
    m_crop = new QCheckBox(QStringLiteral("Crop photo"), this);
    m_crop->setObjectName(QStringLiteral("1179"));
    auto* form = new QFormLayout;
    m_x = LayoutFields::AddField(form, this, "1253", QStringLiteral("Left (%):"));
    m_y = LayoutFields::AddField(form, this, "1251", QStringLiteral("Top (%):"));
    m_w = LayoutFields::AddField(form, this, "1055", QStringLiteral("Width (%):"));
    m_h = LayoutFields::AddField(form, this, "1056", QStringLiteral("Height (%):"));
    auto* note = new QLabel(QStringLiteral("Left and width values are exressed as a percentage of the image wdth, top "
                                           "and height values are expressed as a percentage of the image height."),
                            this);
    note->setWordWrap(true);
    note->setMaximumWidth(360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_crop);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);

    m_crop->setChecked(photo.crop);
    LayoutFields::Show(m_x, photo.cropRect.x);
    LayoutFields::Show(m_y, photo.cropRect.y);
    LayoutFields::Show(m_w, photo.cropRect.w);
    LayoutFields::Show(m_h, photo.cropRect.h);
    // Needed besides the connection below: toggled is emitted on a change, so a box that starts
    // unticked and stays so would leave the fields enabled.
    EnableFields();
    connect(m_crop, &QCheckBox::toggled, this, &CPhotoCropDlg::EnableFields);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPhotoCropDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPhotoCropDlg::reject);
}

void CPhotoCropDlg::EnableFields()
{
    for (QLineEdit* field : {m_x, m_y, m_w, m_h})
        field->setEnabled(m_crop->isChecked());
}

// The numbers are read whether or not the box is ticked, so the rectangle is stored along with a
// switched-off crop. Left and top go from 0 to 99 and width and height from 1 to 100, which rules
// out an empty rectangle.
void CPhotoCropDlg::accept()
{
    CGRect crop;
    if (!ElementFields::ReadReal(m_x, 0, 99, crop.x) || !ElementFields::ReadReal(m_y, 0, 99, crop.y)
        || !ElementFields::ReadReal(m_w, 1, 100, crop.w) || !ElementFields::ReadReal(m_h, 1, 100, crop.h))
        return;
    photo.crop = m_crop->isChecked();
    photo.cropRect = crop;
    QDialog::accept();
}
