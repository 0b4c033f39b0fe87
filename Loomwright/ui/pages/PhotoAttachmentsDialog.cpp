#include "ui/pages/PhotoAttachmentsDialog.h"

#include "pages/EmailAttachmentRules.h"
#include "ui/pages/PageControls.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PageControls;

CPhotoAttachmentsDialog::CPhotoAttachmentsDialog(QWidget* parent, bool slideshow)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("177"));
    setWindowTitle(PhotoAttachmentsCaption(slideshow));
    CreateControls();
    SetValues(m_values);
}

void CPhotoAttachmentsDialog::CreateControls()
{
    QFormLayout* form = Form();
    m_attachSlideshow = Check(this, 1160, QStringLiteral("Attach slideshow GIF/MP4 to email"));
    form->addRow(m_attachSlideshow);
    m_type = List(this, 1157, Mp4AttachmentTypes());
    form->addRow(QStringLiteral("MP4 attachment types:"), m_type);
    m_position = List(this, 1158, PreviewPositions());
    form->addRow(QStringLiteral("Preview position:"), m_position);
    m_previewWidth = NumberEdit(this, 1161);
    m_previewHeight = NumberEdit(this, 1162);
    form->addRow(QStringLiteral("Max size of MP4 preview (pixels):"), SizePair(this, m_previewWidth, m_previewHeight));
    m_attachLayout = Check(this, 1109, QStringLiteral("Attach print layout to email"));
    form->addRow(m_attachLayout);
    m_attachPhotos = Check(this, 1110, QStringLiteral("Attach individual photos to email"));
    form->addRow(m_attachPhotos);
    m_layoutWidth = NumberEdit(this, 1049);
    m_layoutHeight = NumberEdit(this, 1050);
    form->addRow(QStringLiteral("Max size of print layout (pixels):"), SizePair(this, m_layoutWidth, m_layoutHeight));
    m_photoWidth = NumberEdit(this, 1058);
    m_photoHeight = NumberEdit(this, 1059);
    form->addRow(QStringLiteral("Max size of each photo (pixels):"), SizePair(this, m_photoWidth, m_photoHeight));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));

    for (QCheckBox* box : {m_attachSlideshow, m_attachLayout, m_attachPhotos})
        connect(box, &QCheckBox::clicked, this, &CPhotoAttachmentsDialog::ApplyRule);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CPhotoAttachmentsDialog::ApplyRule);
}

void CPhotoAttachmentsDialog::SetValues(const AttachmentValues& values)
{
    m_values = values;
    m_attachLayout->setChecked(values[0] != 0);
    ShowNumber(m_layoutWidth, values[1]);
    ShowNumber(m_layoutHeight, values[2]);
    m_attachPhotos->setChecked(values[3] != 0);
    ShowNumber(m_photoWidth, values[4]);
    ShowNumber(m_photoHeight, values[5]);
    m_attachSlideshow->setChecked(values[6] != 0);
    ShowIndex(m_type, values[7]);
    ShowIndex(m_position, values[8]);
    ShowNumber(m_previewWidth, values[9]);
    ShowNumber(m_previewHeight, values[10]);
    ApplyRule();
}

AttachmentValues CPhotoAttachmentsDialog::ShownChoices() const
{
    AttachmentValues values = m_values;
    values[0] = m_attachLayout->isChecked() ? 1 : 0;
    values[3] = m_attachPhotos->isChecked() ? 1 : 0;
    values[6] = m_attachSlideshow->isChecked() ? 1 : 0;
    values[7] = SelectedIndex(m_type);
    values[8] = SelectedIndex(m_position);
    return values;
}

void CPhotoAttachmentsDialog::ApplyRule()
{
    Apply(this, PhotoAttachmentsRule(ShownChoices()));
}

void CPhotoAttachmentsDialog::accept()
{
    AttachmentValues values = ShownChoices();
    FieldValidator check(this);
    if (!(ReadInteger(check, m_previewWidth, 25, 2000, values[9]) && ReadInteger(check, m_previewHeight, 25, 2000, values[10])
          && ReadInteger(check, m_layoutWidth, 25, 10000, values[1]) && ReadInteger(check, m_layoutHeight, 25, 10000, values[2])
          && ReadInteger(check, m_photoWidth, 25, 10000, values[4]) && ReadInteger(check, m_photoHeight, 25, 10000, values[5])))
        return;
    m_values = values;
    QDialog::accept();
}
