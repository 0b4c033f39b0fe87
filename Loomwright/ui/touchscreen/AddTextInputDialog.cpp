/*
 * Edits a text input's properties in the form of CElementDialog. Most values pass between widgets
 * and public members in ReadFields() and ShowFields(), and OK reads and checks them before the
 * base class's accept() runs. The colour goes another way: it lives in the color member alone,
 * changes as soon as one is picked, and the swatch merely mirrors it, so ReadFields() has nothing
 * to read for it.
 */
#include "ui/touchscreen/AddTextInputDialog.h"

#include "ui/UserPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

// Red is in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue 255.
QColor fromWindowsRgb(quint32 colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The reverse of fromWindowsRgb(): red 255, green 128, blue 0 gives 0x0080FF. Any alpha is
// dropped.
quint32 toWindowsRgb(const QColor& colour)
{
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

} // namespace

CAddTextInputDialog::CAddTextInputDialog(QWidget* parent)
    : CElementDialog(parent, QStringLiteral("Add Text Input"), QStringLiteral("text_inputs"))
    , m_swatch(new QLabel(this))
    , m_id(new QLineEdit(this))
    , m_textSize(new QLineEdit(this))
    , m_mandatory(new QCheckBox(QStringLiteral("Mandatory input"), this))
    , m_alignment(new QComboBox(this))
    , m_regex(new QLineEdit(this))
    , m_maxChars(new QLineEdit(this))
    , m_initialValue(new QLineEdit(this))
{
    m_swatch->setObjectName(QStringLiteral("1098"));
    m_swatch->setFixedSize(48, 20);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("1100"));
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &CAddTextInputDialog::OnChooseColor);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_swatch);
    colourRow->addWidget(choose);
    colourRow->addStretch();

    m_id->setObjectName(QStringLiteral("1096"));
    m_textSize->setObjectName(QStringLiteral("1099"));
    m_mandatory->setObjectName(QStringLiteral("1108"));
    m_alignment->setObjectName(QStringLiteral("1115"));
    // The order matters, as the row number is what the alignment member holds: 0 left, 1 centred,
    // 2 right.
    m_alignment->addItems({QStringLiteral("left justified"), QStringLiteral("centered"), QStringLiteral("right justified")});
    m_regex->setObjectName(QStringLiteral("1106"));
    m_maxChars->setObjectName(QStringLiteral("1116"));
    m_initialValue->setObjectName(QStringLiteral("1097"));

    form()->addRow(QStringLiteral("Text input id:"), m_id);
    form()->addRow(QStringLiteral("Initial value:"), m_initialValue);
    form()->addRow(QStringLiteral("Text colour:"), colourRow);
    form()->addRow(QStringLiteral("Text size (% of screen height):"), m_textSize);
    form()->addRow(QStringLiteral("Alignment:"), m_alignment);
    form()->addRow(QStringLiteral("Optional validation regular expression:"), m_regex);
    form()->addRow(QStringLiteral("Maximum number of characters (0 for no limit):"), m_maxChars);
    form()->addRow(m_mandatory);
    Finish();
}

bool CAddTextInputDialog::ReadFields()
{
    id = m_id->text();
    mandatory = m_mandatory->isChecked();
    alignment = m_alignment->currentIndex();
    regex = m_regex->text();
    initialValue = m_initialValue->text();
    // The chain stops at the first field that fails, so a refused text size or rectangle leaves
    // maxChars at its earlier value. The members assigned above have changed by then.
    return ElementFields::ReadReal(m_textSize, 0.1, 100, textSize) && ReadRect()
        && ElementFields::ReadInteger(m_maxChars, 0, 1000, maxChars);
}

void CAddTextInputDialog::ShowFields()
{
    ShowColor();
    m_id->setText(id);
    m_textSize->setText(ElementFields::NumberText(textSize));
    m_mandatory->setChecked(mandatory);
    // A value outside 0 to 2 shows as left justified, and the next ReadFields() then stores it as
    // 0.
    m_alignment->setCurrentIndex(alignment >= 0 && alignment <= 2 ? alignment : 0);
    m_regex->setText(regex);
    m_maxChars->setText(QString::number(maxChars));
    m_initialValue->setText(initialValue);
    ShowRect();
}

void CAddTextInputDialog::ShowColor()
{
    // The pixmap takes the label's size, which the constructor has fixed at 48 by 20, so it fills
    // the whole swatch.
    QPixmap fill(m_swatch->size());
    fill.fill(fromWindowsRgb(color));
    m_swatch->setPixmap(fill);
}

void CAddTextInputDialog::OnChooseColor()
{
    const QColor chosen = UserPrompts::color(this, fromWindowsRgb(color), QString());
    // An invalid colour means that none was chosen; the member and the swatch stay as they are.
    if (!chosen.isValid())
        return;
    color = toWindowsRgb(chosen);
    ShowColor();
}

void CAddTextInputDialog::accept()
{
    if (!ReadFields())
        return;
    // Reached only when the numbers and the rectangle were accepted, so a missing id is reported
    // after those. An id of blanks counts as missing.
    id = id.trimmed();
    if (id.isEmpty()) {
        UserPrompts::message(this, QMessageBox::Warning, QStringLiteral("Text Input Error"),
                             QStringLiteral("Please enter an id to identify this text input"));
        m_id->setFocus();
        return;
    }
    // Shows the values as they were taken, with the id trimmed, before the base class goes on.
    ShowFields();
    CElementDialog::accept();
}
