#include "ui/qr/QrDialogParts.h"

#include "qr/QrPngFile.h"
#include "qr/QrRenderer.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QComboBox>

namespace QrDialogParts {

QComboBox* CreateLevelCombo(QWidget* parent, int level)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("1169"));
    combo->addItems({QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High"), QStringLiteral("Highest")});
    combo->setCurrentIndex(level);
    return combo;
}

void SaveAsPng(QWidget* parent, const QString& text, int level, const QString& overlayPath)
{
    const QString chosen = UserPrompts::saveFileName(parent, QStringLiteral("Save QR Code as PNG"), QString(),
                                                     QStringLiteral("Save as PNG (*.png)"));
    if (chosen.isEmpty())
        return;
    const QString path = QrPngFile::WithPngExtension(chosen);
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
