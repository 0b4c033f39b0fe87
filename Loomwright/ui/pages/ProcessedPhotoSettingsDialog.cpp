/*
 * Edits the size, offset and canvas of processed photos on a private copy of the photobooth
 * settings. The constructor copies the settings, builds one group for the photo and one for the
 * image around it, and fills both. OK runs the fields through a validator into the copy and closes
 * the dialog only when none was refused. The caller reads the copy through Settings() after the
 * dialog was accepted. Settings that have no control here come back as they were when the dialog
 * was opened.
 */
#include "ui/pages/ProcessedPhotoSettingsDialog.h"

#include "pages/PhotosPageRules.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

using namespace PageFields;

namespace {

// One upper bound for the integer fields, the real fields and the message text, so that the
// message cannot disagree with the check.
constexpr int kLargest = 5000;

// A real whose whole part lies within 0 to 5000; the fraction is kept.
bool takeWholePart(FieldValidator& check, QLineEdit* field, double& target)
{
    // The range is left wide open here, because the bound applies to the whole part alone: 5000.7
    // has the whole part 5000 and is stored as 5000.7, while 5001 is refused. lowest() is needed
    // for the lower end, since min() of a double is the smallest positive normal number and not
    // the most negative one.
    const std::optional<double> value = check.real(field, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    // The test for a missing value comes first, so that an empty optional is never dereferenced.
    // On either failure the target keeps its old value.
    if (!value || !check.require(WholePartInRange(*value, 0, kLargest), field,
                                 QStringLiteral("Please enter an integer between 0 and %1.").arg(kLargest)))
        return false;
    target = *value;
    return true;
}

// Word wrap lets a long hint break over several lines instead of forcing the dialog to the width
// of its text.
QLabel* note(QWidget* parent, const QString& text)
{
    auto* shown = label(parent, text);
    shown->setWordWrap(true);
    return shown;
}

} // namespace

CProcessedPhotoSettingsDialog::CProcessedPhotoSettingsDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("209"));
    setWindowTitle(QStringLiteral("Processed Photo Settings"));
    auto* size = new QGroupBox(QStringLiteral("Photo"), this);
    auto* sizeGrid = new QGridLayout(size);
    m_resize = checkBox(size, "1108", QStringLiteral("Resize photo"));
    m_maxWidth = edit(size, "1034");
    m_maxHeight = edit(size, "1035");
    m_left = edit(size, "1036");
    m_top = edit(size, "1037");
    sizeGrid->addWidget(m_resize, 0, 0, 1, 2);
    sizeGrid->addWidget(label(size, QStringLiteral("Max width:"), m_maxWidth), 1, 0);
    sizeGrid->addWidget(m_maxWidth, 1, 1);
    sizeGrid->addWidget(label(size, QStringLiteral("Max height:"), m_maxHeight), 2, 0);
    sizeGrid->addWidget(m_maxHeight, 2, 1);
    sizeGrid->addWidget(label(size, QStringLiteral("Left offset:"), m_left), 3, 0);
    sizeGrid->addWidget(m_left, 3, 1);
    sizeGrid->addWidget(label(size, QStringLiteral("Top offset:"), m_top), 4, 0);
    sizeGrid->addWidget(m_top, 4, 1);
    sizeGrid->addWidget(note(size, QStringLiteral("Set the photo width or height to 0 to have the value calculated "
                                                  "automatically using the photo's aspect ratio.")),
                        5, 0, 1, 3);

    auto* canvas = new QGroupBox(QStringLiteral("Image"), this);
    auto* canvasGrid = new QGridLayout(canvas);
    m_width = edit(canvas, "1038");
    m_height = edit(canvas, "1039");
    canvasGrid->addWidget(label(canvas, QStringLiteral("Image width:"), m_width), 0, 0);
    canvasGrid->addWidget(m_width, 0, 1);
    canvasGrid->addWidget(label(canvas, QStringLiteral("Image height:"), m_height), 1, 0);
    canvasGrid->addWidget(m_height, 1, 1);
    canvasGrid->addWidget(note(canvas, QStringLiteral("Set the image width or height to 0 to make it the same as the "
                                                      "width or height of the photo.")),
                          2, 0, 1, 3);
    // Both groups share one label width, so that their fields line up.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("Image height:")) + 12;
    for (QGridLayout* grid : {sizeGrid, canvasGrid}) {
        // This is only a minimum: a label wider than the measured text would widen its own group
        // alone and put the two columns of fields out of line. If a longer label is added to
        // either group, measure that one instead.
        grid->setColumnMinimumWidth(0, labelWidth);
        // Column 2 has nothing but the end of the spanning notes in it, so it can take the spare
        // width while the number fields stay narrow.
        grid->setColumnStretch(2, 1);
    }
    for (QLineEdit* number : {m_maxWidth, m_maxHeight, m_left, m_top, m_width, m_height})
        number->setMaximumWidth(80);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(size);
    layout->addWidget(canvas);
    layout->addStretch();
    layout->addWidget(buttons);

    connect(m_resize, &QCheckBox::clicked, this, &CProcessedPhotoSettingsDialog::EnableControls);
    connect(buttons, &QDialogButtonBox::accepted, this, &CProcessedPhotoSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CProcessedPhotoSettingsDialog::reject);
    setMinimumWidth(420);
    LoadControls();
}

// The maximum sizes are whole numbers, while the offsets and canvas sizes are reals and go through
// numberText(). The enable rule is applied at the end because setChecked() does not emit the
// clicked signal that triggers it otherwise.
void CProcessedPhotoSettingsDialog::LoadControls()
{
    m_resize->setChecked(m_settings.resizeProcessedPhotos);
    m_maxWidth->setText(QString::number(m_settings.processedPhotosMaxWidth));
    m_maxHeight->setText(QString::number(m_settings.processedPhotosMaxHeight));
    m_left->setText(numberText(m_settings.processedPhotosOffset.x));
    m_top->setText(numberText(m_settings.processedPhotosOffset.y));
    m_width->setText(numberText(m_settings.processedPhotosCanvas.w));
    m_height->setText(numberText(m_settings.processedPhotosCanvas.h));
    EnableControls();
}

// The chain ends at the first refused field, and the fields after it are neither checked nor
// stored. With a left offset of 6000, the resize choice and both maximum sizes are already in
// m_settings, while the offsets and the canvas keep their old values. The dialog remains open, so
// a later OK stores the full set.
bool CProcessedPhotoSettingsDialog::StoreControls()
{
    FieldValidator check(this);
    m_settings.resizeProcessedPhotos = m_resize->isChecked();
    return take(check.integer(m_maxWidth, 0, kLargest), m_settings.processedPhotosMaxWidth)
        && take(check.integer(m_maxHeight, 0, kLargest), m_settings.processedPhotosMaxHeight)
        && takeWholePart(check, m_left, m_settings.processedPhotosOffset.x)
        && takeWholePart(check, m_top, m_settings.processedPhotosOffset.y)
        && takeWholePart(check, m_width, m_settings.processedPhotosCanvas.w)
        && takeWholePart(check, m_height, m_settings.processedPhotosCanvas.h);
}

void CProcessedPhotoSettingsDialog::EnableControls()
{
    // saveProcessedPhotos has no control in this dialog: it comes from the settings passed to the
    // constructor, so the caller must have brought them up to date before opening it. Only the two
    // maximum sizes follow this rule; offsets and canvas can be edited at any time.
    const bool enabled = ProcessedPhotoSizeEnabled(m_settings.saveProcessedPhotos, m_resize->isChecked());
    m_maxWidth->setEnabled(enabled);
    m_maxHeight->setEnabled(enabled);
}

void CProcessedPhotoSettingsDialog::accept()
{
    if (StoreControls())
        QDialog::accept();
}
