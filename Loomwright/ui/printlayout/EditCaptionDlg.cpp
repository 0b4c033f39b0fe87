/*
 * Edits one caption on the dialog's own copy, the member caption. ShowFields fills the fields from
 * it, and on OK ReadFields checks them and writes them back all together. The colour takes another
 * path: OnColour puts it into caption as soon as it is picked. The sample label shows the text in
 * the chosen font while the user types.
 */
#include "ui/printlayout/EditCaptionDlg.h"

#include "model/ColorRGBA.h"
#include "printlayout/ItemDialogRules.h"
#include "ui/UserPrompts.h"
#include "ui/printlayout/LayoutFields.h"
#include "ui/touchscreen/ElementFields.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QStringList scalableFamilies()
{
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // Families without smooth scaling, such as pure bitmap fonts, are left out.
        if (QFontDatabase::isSmoothlyScalable(family))
            families << family;
    }
    return families;
}

QColor colourOf(const CCaption& caption)
{
    // The packed value has red in the lowest byte, then green, then blue. 0x3366ff gives red 255,
    // green 102 and blue 51. Alpha is passed as 1, so the caption's opacity plays no part in the
    // colour shown.
    const quint32 rgb = CColorRGBA{caption.red, caption.green, caption.blue, 1}.ToColorref();
    return QColor(int(rgb & 0xff), int(rgb >> 8 & 0xff), int(rgb >> 16 & 0xff));
}

} // namespace

CEditCaptionDlg::CEditCaptionDlg(QWidget* parent, const CCaption& edited)
    : QDialog(parent)
    , caption(edited)
{
    setWindowTitle(QStringLiteral("Edit Caption"));
    auto* form = new QFormLayout;
    m_text = LayoutFields::AddField(form, this, "1090", QStringLiteral("Caption text:"));
    m_x = LayoutFields::AddField(form, this, "1087", QStringLiteral("Left offset:"));
    m_y = LayoutFields::AddField(form, this, "1088", QStringLiteral("Top offset:"));
    m_angle = LayoutFields::AddField(form, this, "1089", QStringLiteral("Angle (degrees):"));
    m_pointSize = LayoutFields::AddField(form, this, "1093", QStringLiteral("Font size (points):"));
    m_font = new QComboBox(this);
    m_font->setObjectName(QStringLiteral("1169"));
    form->addRow(QStringLiteral("Font:"), m_font);

    m_colour = new QLabel(this);
    m_colour->setObjectName(QStringLiteral("1092"));
    m_colour->setFixedSize(100, 100);
    auto* choose = new QPushButton(QStringLiteral("..."), this);
    choose->setObjectName(QStringLiteral("1091"));
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the colour picker
    // instead of pressing OK.
    choose->setAutoDefault(false);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addWidget(choose, 0, Qt::AlignTop);
    colourRow->addStretch();
    form->addRow(QStringLiteral("Text color:"), colourRow);

    m_opacity = LayoutFields::AddField(form, this, "1106", QStringLiteral("Opacity (0.1 to 1):"));
    m_alignment = new QComboBox(this);
    m_alignment->setObjectName(QStringLiteral("1115"));
    m_alignment->addItems({QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")});
    form->addRow(QStringLiteral("Alignment:"), m_alignment);

    m_sample = new QLabel(QStringLiteral("[Placeholder for sample text]"), this);
    m_sample->setObjectName(QStringLiteral("1178"));
    m_sample->setMinimumHeight(48);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addWidget(buttons);

    // FontList reports the index to select through the pointer. If it stays -1 the box shows no
    // choice, and ReadFields then keeps the stored font name.
    int selected = -1;
    m_font->addItems(ItemDialogRules::FontList(scalableFamilies(), caption.fontName, &selected));
    m_font->setCurrentIndex(selected);
    // The fields are filled before the signals are connected, so the sample is drawn once by hand.
    ShowFields();
    UpdateSample();

    connect(buttons, &QDialogButtonBox::accepted, this, &CEditCaptionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEditCaptionDlg::reject);
    connect(choose, &QPushButton::clicked, this, &CEditCaptionDlg::OnColour);
    // The sample follows the text and the font alone; the other fields are checked on OK.
    connect(m_text, &QLineEdit::textChanged, this, &CEditCaptionDlg::UpdateSample);
    connect(m_font, &QComboBox::currentTextChanged, this, &CEditCaptionDlg::UpdateSample);
}

void CEditCaptionDlg::ShowFields()
{
    m_text->setText(caption.text);
    m_x->setText(QString::number(caption.x));
    m_y->setText(QString::number(caption.y));
    LayoutFields::Show(m_angle, caption.angle);
    m_pointSize->setText(QString::number(caption.pointSize));
    LayoutFields::Show(m_opacity, caption.alpha);
    // findText gives -1 for an alignment that is not among the three, which leaves the box empty.
    m_alignment->setCurrentIndex(m_alignment->findText(caption.alignment));
    LayoutFields::PaintColourSample(m_colour, colourOf(caption));
}

bool CEditCaptionDlg::ReadFields()
{
    // Reading starts from a copy of caption, which brings along the colour and whatever has no
    // field here. The first bad field ends the chain, and caption changes only when all have
    // passed.
    CCaption read = caption;
    double opacity = 0;
    if (!ElementFields::ReadInteger(m_x, 0, 10000, read.x) || !ElementFields::ReadInteger(m_y, 0, 10000, read.y)
        || !LayoutFields::ReadNumber(m_angle, read.angle)
        || !ElementFields::ReadInteger(m_pointSize, 5, 500, read.pointSize)
        || !ElementFields::ReadReal(m_opacity, 0.1, 1, opacity))
        return false;
    read.text = m_text->text();
    read.alpha = opacity;
    // Without a choice in the box the stored alignment stays, so an unlisted value survives OK.
    // The font below is treated likewise.
    if (m_alignment->currentIndex() >= 0)
        read.alignment = m_alignment->currentText();
    if (m_font->currentIndex() >= 0)
        read.fontName = m_font->currentText();
    caption = read;
    return true;
}

void CEditCaptionDlg::UpdateSample()
{
    QFont font(m_font->currentText());
    // The sample has a fixed size of 16 points, whatever the font size field says.
    font.setPointSize(16);
    m_sample->setFont(font);
    m_sample->setText(ItemDialogRules::CaptionSampleText(m_text->text()));
}

void CEditCaptionDlg::OnColour()
{
    const QColor chosen = UserPrompts::color(this, colourOf(caption), QString());
    // An invalid colour means that none was picked, and the old one stays.
    if (!chosen.isValid())
        return;
    // The picker counts from 0 to 255 and the caption from 0 to 1, so 51 becomes 0.2. ReadFields
    // does not read the colour, so it has to be stored here.
    caption.red = chosen.red() / 255.0;
    caption.green = chosen.green() / 255.0;
    caption.blue = chosen.blue() / 255.0;
    LayoutFields::PaintColourSample(m_colour, chosen);
}

void CEditCaptionDlg::accept()
{
    // After a bad field the dialog stays open with the entries as typed.
    if (ReadFields())
        QDialog::accept();
}
