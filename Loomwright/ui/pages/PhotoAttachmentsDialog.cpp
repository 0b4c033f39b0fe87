/*
 * Edits the eleven attachment values of a photo email as one array, in which each position has a
 * fixed meaning shared by SetValues(), ShownChoices() and accept(). Values go into the controls
 * through SetValues(), and each change of a check box or of the attachment type runs the page rule
 * again to update the control states. OK checks the six sizes and replaces the kept array only
 * when all of them pass, so a refused or cancelled dialog leaves Values() as it was.
 */
#include "ui/pages/PhotoAttachmentsDialog.h"

#include "pages/EmailAttachmentRules.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PageFields;

CPhotoAttachmentsDialog::CPhotoAttachmentsDialog(QWidget* parent, bool slideshow)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("177"));
    setWindowTitle(PhotoAttachmentsCaption(slideshow));
    CreateControls();
    // Shows the default values, so the controls and m_values agree even before a caller sets its
    // own.
    SetValues(m_values);
}

void CPhotoAttachmentsDialog::CreateControls()
{
    QFormLayout* form = formLayout();
    m_attachSlideshow = checkBox(this, "1160", QStringLiteral("Attach slideshow GIF/MP4 to email"));
    form->addRow(m_attachSlideshow);
    m_type = list(this, "1157", Mp4AttachmentTypes());
    form->addRow(QStringLiteral("MP4 attachment types:"), m_type);
    m_position = list(this, "1158", PreviewPositions());
    form->addRow(QStringLiteral("Preview position:"), m_position);
    m_previewWidth = numberEdit(this, "1161");
    m_previewHeight = numberEdit(this, "1162");
    form->addRow(QStringLiteral("Max size of MP4 preview (pixels):"), sizePair(this, m_previewWidth, m_previewHeight));
    m_attachLayout = checkBox(this, "1109", QStringLiteral("Attach print layout to email"));
    form->addRow(m_attachLayout);
    m_attachPhotos = checkBox(this, "1110", QStringLiteral("Attach individual photos to email"));
    form->addRow(m_attachPhotos);
    m_layoutWidth = numberEdit(this, "1049");
    m_layoutHeight = numberEdit(this, "1050");
    form->addRow(QStringLiteral("Max size of print layout (pixels):"), sizePair(this, m_layoutWidth, m_layoutHeight));
    m_photoWidth = numberEdit(this, "1058");
    m_photoHeight = numberEdit(this, "1059");
    form->addRow(QStringLiteral("Max size of each photo (pixels):"), sizePair(this, m_photoWidth, m_photoHeight));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));

    // Connected last, because ApplyRule() reads controls that must all exist by then; filling the
    // type list earlier already changed its index. clicked comes only from the user, whereas
    // currentIndexChanged also fires when SetValues() selects an item.
    for (QCheckBox* box : {m_attachSlideshow, m_attachLayout, m_attachPhotos})
        connect(box, &QCheckBox::clicked, this, &CPhotoAttachmentsDialog::ApplyRule);
    connect(m_type, &QComboBox::currentIndexChanged, this, &CPhotoAttachmentsDialog::ApplyRule);
}

void CPhotoAttachmentsDialog::SetValues(const AttachmentValues& values)
{
    m_values = values;
    // Any nonzero value ticks the box, but a ticked box is read back as 1, so a stored 5 becomes 1
    // after OK.
    m_attachLayout->setChecked(values[0] != 0);
    showNumber(m_layoutWidth, values[1]);
    showNumber(m_layoutHeight, values[2]);
    m_attachPhotos->setChecked(values[3] != 0);
    showNumber(m_photoWidth, values[4]);
    showNumber(m_photoHeight, values[5]);
    m_attachSlideshow->setChecked(values[6] != 0);
    showIndex(m_type, values[7]);
    showIndex(m_position, values[8]);
    showNumber(m_previewWidth, values[9]);
    showNumber(m_previewHeight, values[10]);
    // Selecting the type may already have run the rule with later controls still on their old
    // values; this run sees the complete set.
    ApplyRule();
}

AttachmentValues CPhotoAttachmentsDialog::ShownChoices() const
{
    // Starts from the kept values, so the six sizes in the result are the last accepted ones, not
    // what is being typed. Only the ticks and the two list positions are current, and a list
    // without a selection gives -1.
    AttachmentValues values = m_values;
    values[0] = m_attachLayout->isChecked() ? 1 : 0;
    values[3] = m_attachPhotos->isChecked() ? 1 : 0;
    values[6] = m_attachSlideshow->isChecked() ? 1 : 0;
    values[7] = selectedIndex(m_type);
    values[8] = selectedIndex(m_position);
    return values;
}

void CPhotoAttachmentsDialog::ApplyRule()
{
    apply(this, PhotoAttachmentsRule(ShownChoices()));
}

void CPhotoAttachmentsDialog::accept()
{
    AttachmentValues values = ShownChoices();
    FieldValidator check(this);
    // The fields are checked in the order the form shows them, and && stops at the first refusal,
    // so later fields are not checked in that round. Returning without QDialog::accept() keeps the
    // dialog open, and the sizes taken so far are lost with the local copy.
    if (!(take(check.integer(m_previewWidth, 25, 2000), values[9]) && take(check.integer(m_previewHeight, 25, 2000), values[10])
          && take(check.integer(m_layoutWidth, 25, 10000), values[1]) && take(check.integer(m_layoutHeight, 25, 10000), values[2])
          && take(check.integer(m_photoWidth, 25, 10000), values[4]) && take(check.integer(m_photoHeight, 25, 10000), values[5])))
        return;
    m_values = values;
    QDialog::accept();
}
