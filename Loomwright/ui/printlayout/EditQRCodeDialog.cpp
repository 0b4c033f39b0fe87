/*
 * Lets a QR placeholder be edited through text fields that are filled from a copy of it. OK runs
 * accept, which closes the dialog once ReadFields has taken over the typed values; a refused field
 * keeps it open. Callers should read code after an accepted exec, since Cancel leaves the copy as
 * it came in.
 */
#include "ui/printlayout/EditQRCodeDialog.h"

#include "ui/printlayout/LayoutFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CEditQRCodeDialog::CEditQRCodeDialog(QWidget* parent, const CQRCode& edited)
    : QDialog(parent)
    , code(edited)
{
    setWindowTitle(QStringLiteral("Edit QR Code"));
    auto* form = new QFormLayout;
    m_x = LayoutFields::AddField(form, this, "1060", QStringLiteral("Center offset (from left):"));
    m_y = LayoutFields::AddField(form, this, "1061", QStringLiteral("Center offset (from top):"));
    m_size = LayoutFields::AddField(form, this, "1058", QStringLiteral("Size in pixels:"));
    m_angle = LayoutFields::AddField(form, this, "1062", QStringLiteral("Angle (degrees):"));
    m_text = LayoutFields::AddField(form, this, "1106", QStringLiteral("QR code text:"));
    m_text->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    LayoutFields::Show(m_x, code.rect.x);
    LayoutFields::Show(m_y, code.rect.y);
    LayoutFields::Show(m_size, code.rect.w);
    LayoutFields::Show(m_angle, code.angle);
    m_text->setText(code.text);
    connect(buttons, &QDialogButtonBox::accepted, this, &CEditQRCodeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEditQRCodeDialog::reject);
}

// Fills a second copy and assigns it to code at the end, so a refusal halfway leaves code
// unchanged. The chain stops at the first bad field, which gives one message per attempt.
bool CEditQRCodeDialog::ReadFields()
{
    CQRCode read = code;
    if (!LayoutFields::ReadWholeInRange(m_x, 0, 10000, read.rect.x)
        || !LayoutFields::ReadWholeInRange(m_y, 0, 10000, read.rect.y)
        || !LayoutFields::ReadWholeInRange(m_size, 0, 10000, read.rect.w) || !LayoutFields::ReadNumber(m_angle, read.angle))
        return false;
    // One size field serves both sides: typing 300 gives a 300 by 300 rectangle.
    read.rect.h = read.rect.w;
    read.text = m_text->text();
    code = read;
    return true;
}

void CEditQRCodeDialog::accept()
{
    if (ReadFields())
        QDialog::accept();
}
