/*
 * Runs the steps in order, option errors, overlay check, rendering and saving, and stops at the
 * first that fails, so no file is written after an earlier failure.
 */
#include "startup/HeadlessQr.h"

#include "qr/QrPngFile.h"
#include "qr/QrRenderer.h"

#include <QDateTime>
#include <QImageReader>

namespace {

constexpr int kCommandLineLevel = 1; // M

int fail(std::FILE* errors, const QString& text, int code = 1)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), errors);
    return code;
}

} // namespace

int RunHeadlessQr(const QrCommandLine& options, std::FILE* errors)
{
    if (!options.errors.isEmpty()) {
        // Prints all the option errors before giving up, so the user can correct them in one go.
        for (const QString& error : options.errors)
            fail(errors, error);
        return 2;
    }
    // Tested before rendering so that a bad overlay gets its own message; an empty path means no
    // overlay.
    if (!options.logoPath.isEmpty() && !QImageReader(options.logoPath).canRead())
        return fail(errors, QStringLiteral("Unable to read the overlay image:\n") + options.logoPath);

    const QString text = options.QrText(QDateTime::currentSecsSinceEpoch());
    const QImage image = RenderQrCode(text, kCommandLineLevel, options.logoPath);
    if (image.isNull())
        return fail(errors, QStringLiteral("The QR code text is too long to encode (%1 characters)").arg(text.size()));

    QString reason;
    if (!QrPngFile::Save(image, options.path, &reason))
        return fail(errors, QStringLiteral("Error saving QR code as:\n") + options.path + QStringLiteral("\n") + reason);
    return 0;
}
