/*
 * Supplies the pieces a QR generator dialog is built from: its starting expiry, its named
 * controls, its layout and its PNG export. A dialog creates its controls and form first, then
 * hands the form to layOut, which adds the code view and the buttons and connects them. The
 * functions keep no state; widgets get a Qt parent that deletes them, and the export works from
 * the text and level passed in, not from the view.
 */
#include "ui/qr/QrDialogParts.h"

#include "qr/QrPngFile.h"
#include "qr/QrRenderer.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/qr/QrCodeView.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace QrDialogParts {

// With now at 1000000, a stored 999999 gives 1086400, one day of 86400 seconds later, while a
// stored 1000000 is not yet past and is kept.
qint64 startingExpiry(qint64 storedExpiry)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return storedExpiry < now ? now + 86400 : storedExpiry;
}

QComboBox* createLevelCombo(QWidget* parent, int level)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("1169"));
    // The list position is the level itself, so "High" is level 2; reordering the entries would
    // change the meaning of levels already stored.
    combo->addItems({QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"), QStringLiteral("Highest")});
    combo->setCurrentIndex(level);
    return combo;
}

QLineEdit* createLineEdit(QWidget* parent, const char* id, bool masked)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QPushButton* createButton(QWidget* parent, const char* id, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(id));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
    // press this one instead of OK.
    button->setAutoDefault(false);
    return button;
}

QrCodeView* layOut(QDialog* dialog, QFormLayout* form, std::function<void()> onSave)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // The action role neither accepts nor rejects, so the dialog stays open after saving.
    QPushButton* save = buttons->addButton(QStringLiteral("Save as PNG..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("1008"));
    // The dialog is the connection's context, so onSave, which may capture the dialog, is not
    // called after it is destroyed.
    QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* view = new QrCodeView(dialog);
    auto* layout = new QVBoxLayout(dialog);
    // Only the view has a stretch factor, so extra height goes to the code and not to the form.
    layout->addWidget(view, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);
    return view;
}

void saveAsPng(QWidget* parent, const QString& text, int level, const QString& overlayPath)
{
    const QString chosen = UserPrompts::saveFileName(parent, QStringLiteral("Save QR Code as PNG"), QString(),
                                                     QStringLiteral("Save as PNG (*.png)"));
    if (chosen.isEmpty())
        return;
    const QString path = QrPngFile::WithPngExtension(chosen);
    // Rendered only after a file is chosen, so cancelling costs no rendering.
    const QImage image = RenderQrCode(text, level, overlayPath);
    if (image.isNull())
        return;
    if (QrPngFile::Save(image, path))
        UserPrompts::message(parent, QMessageBox::Information, kEditorDisplayName, QStringLiteral("QR code saved as:\n") + path);
    else
        UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName,
                             QStringLiteral("Error saving QR code as:\n") + path);
}

} // namespace QrDialogParts
