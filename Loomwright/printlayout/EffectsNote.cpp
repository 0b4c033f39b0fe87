/*
 * Builds the effects note by testing the photo's settings one after another and appending a line
 * for each that applies. The order of the tests is the order of the lines. Numbers pass through g,
 * which wraps FormatG.
 */
#include "printlayout/EffectsNote.h"

#include "model/Photo.h"
#include "text/Numbers.h"

namespace {

QString g(double value)
{
    return QString::fromStdString(FormatG(value));
}

} // namespace

QString EffectsNote(const CPhoto& photo)
{
    QString note;
    // Original and cropped share one line, so a photo with both does not get a second "cropped"
    // line.
    if (photo.original)
        note += photo.crop ? QStringLiteral("original, cropped\n") : QStringLiteral("original\n");
    else if (photo.crop)
        note += QStringLiteral("cropped\n");
    if (photo.alpha != 1)
        note += QStringLiteral("opacity=") + g(photo.alpha) + u'\n';
    if (photo.blendMode != u"normal")
        note += QStringLiteral("blend: ") + photo.blendMode + u'\n';
    // Blur and motion blur go by their switches, not their radius; a radius left over from a
    // switched-off blur is not mentioned.
    if (photo.blur)
        note += QStringLiteral("blur=") + g(photo.blurRadius) + u'\n';
    if (photo.motionBlur)
        note += QStringLiteral("motion blur r=") + g(photo.motionBlurRadius) + QStringLiteral(", a=")
            + g(photo.motionBlurAngle) + u'\n';
    if (photo.saturation != 1)
        note += QStringLiteral("saturation=") + g(photo.saturation) + u'\n';
    if (photo.vibrance != 1)
        note += QStringLiteral("vibrance=") + g(photo.vibrance) + u'\n';
    if (photo.contrast != 1)
        note += QStringLiteral("contrast=") + g(photo.contrast) + u'\n';
    if (photo.colorize) {
        const quint32 rgb = photo.color.ToColorref();
        // Reads the bytes from the lowest up: 0x102030 gives (48,32,16). The shift binds tighter
        // than the mask, so no parentheses are needed.
        note += QStringLiteral("colorize (%1,%2,%3)\n").arg(rgb & 0xff).arg(rgb >> 8 & 0xff).arg(rgb >> 16 & 0xff);
    }
    if (photo.filter > 0)
        note += QStringLiteral("filter%1\n").arg(photo.filter);
    if (photo.mirror)
        note += QStringLiteral("mirror\n");
    // Each line brings its own line break; trimming removes the last one.
    return note.trimmed();
}
