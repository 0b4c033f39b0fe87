#include "ui/pages/BurstGifAttachmentsDialog.h"

#include "ui/pages/PageControls.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PageControls;

CBurstGifAttachmentsDialog::CBurstGifAttachmentsDialog(QWidget* parent, BurstAttachmentMode mode)
    : QDialog(parent)
    , m_mode(mode)
{
    setObjectName(QStringLiteral("175"));
    setWindowTitle(BurstGifAttachmentsCaption(mode));
    CreateControls();
    SetValues(m_values);
}

void CBurstGifAttachmentsDialog::CreateControls()
{
    QFormLayout* form = Form();
    m_attach = Check(this, 1108, BurstGifAttachText(m_mode));
    form->addRow(m_attach);
    m_type = List(this, 1157, Mp4AttachmentTypes());
    form->addRow(QStringLiteral("MP4 attachment types:"), m_type);
    m_position = List(this, 1158, PreviewPositions());
    form->addRow(QStringLiteral("Preview position:"), m_position);
    m_previewWidth = NumberEdit(this, 1055);
    m_previewHeight = NumberEdit(this, 1056);
    form->addRow(QStringLiteral("Max size of MP4 preview (pixels):"), SizePair(this, m_previewWidth, m_previewHeight));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));

    connect(m_attach, &QCheckBox::clicked, this, &CBurstGifAttachmentsDialog::ApplyRule);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CBurstGifAttachmentsDialog::ApplyRule);
}

void CBurstGifAttachmentsDialog::SetValues(const Values& values)
{
    m_values = values;
    m_attach->setChecked(values[0] != 0);
    ShowIndex(m_type, values[1]);
    ShowIndex(m_position, values[2]);
    ShowNumber(m_previewWidth, values[3]);
    ShowNumber(m_previewHeight, values[4]);
    ApplyRule();
}

void CBurstGifAttachmentsDialog::ApplyRule()
{
    Apply(this, BurstGifAttachmentsRule(m_mode, m_attach->isChecked(), SelectedIndex(m_type)));
}

void CBurstGifAttachmentsDialog::accept()
{
    Values values{m_attach->isChecked() ? 1 : 0, SelectedIndex(m_type), SelectedIndex(m_position), 0, 0};
    FieldValidator check(this);
    if (!(ReadInteger(check, m_previewWidth, 25, 2000, values[3]) && ReadInteger(check, m_previewHeight, 25, 2000, values[4])))
        return;
    m_values = values;
    QDialog::accept();
}
