/*
 * Shows five attachment values as controls and hands them back only after OK passes the number
 * checks. SetValues fills the controls from m_values, user changes rerun ApplyRule to fit the
 * controls to the mode, and accept collects a new set. GetValues therefore keeps returning the
 * last values set or accepted while the user edits or after a cancel.
 */
#include "ui/pages/BurstGifAttachmentsDialog.h"

#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PageFields;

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
    QFormLayout* form = formLayout();
    m_attach = checkBox(this, "1108", BurstGifAttachText(m_mode));
    form->addRow(m_attach);
    m_type = list(this, "1157", Mp4AttachmentTypes());
    form->addRow(QStringLiteral("MP4 attachment types:"), m_type);
    m_position = list(this, "1158", PreviewPositions());
    form->addRow(QStringLiteral("Preview position:"), m_position);
    m_previewWidth = numberEdit(this, "1055");
    m_previewHeight = numberEdit(this, "1056");
    form->addRow(QStringLiteral("Max size of MP4 preview (pixels):"), sizePair(this, m_previewWidth, m_previewHeight));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));

    // QCheckBox::clicked is not emitted by setChecked, so code that sets the box must call
    // ApplyRule itself, as SetValues does.
    connect(m_attach, &QCheckBox::clicked, this, &CBurstGifAttachmentsDialog::ApplyRule);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CBurstGifAttachmentsDialog::ApplyRule);
}

void CBurstGifAttachmentsDialog::SetValues(const Values& values)
{
    m_values = values;
    m_attach->setChecked(values[0] != 0);
    showIndex(m_type, values[1]);
    showIndex(m_position, values[2]);
    showNumber(m_previewWidth, values[3]);
    showNumber(m_previewHeight, values[4]);
    // Filling the type list may already have run the rule on half-set controls; this last call
    // applies it to the final state.
    ApplyRule();
}

void CBurstGifAttachmentsDialog::ApplyRule()
{
    apply(this, BurstGifAttachmentsRule(m_mode, m_attach->isChecked(), selectedIndex(m_type)));
}

void CBurstGifAttachmentsDialog::accept()
{
    // The set is built in a local, so a failed check leaves m_values untouched and the dialog
    // open.
    Values values{m_attach->isChecked() ? 1 : 0, selectedIndex(m_type), selectedIndex(m_position), 0, 0};
    FieldValidator check(this);
    // The && stops at the first failure, so a bad width ends the attempt before the height is
    // looked at.
    if (!(take(check.integer(m_previewWidth, 25, 2000), values[3]) && take(check.integer(m_previewHeight, 25, 2000), values[4])))
        return;
    m_values = values;
    QDialog::accept();
}
