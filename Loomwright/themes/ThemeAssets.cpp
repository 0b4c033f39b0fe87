/*
 * Finds theme images, GIFs, videos and keyboard layouts through the lookup in ThemeFiles, then
 * draws them or copies them to a destination folder. Placements are computed from a file name and
 * the natural size of the image. A failed copy is not reported, so true from the copying functions
 * means the source was found, not that the target exists. GIFs and videos share one routine, and a
 * square canvas counts as landscape.
 */
#include "themes/ThemeAssets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include "fs/CaseInsensitiveLookup.h"
#include "themes/ThemeFiles.h"

namespace {

// The product is taken in 64 bits so that huge header sizes cannot wrap. 8192 x 8192 is exactly
// the limit of 268435456 bytes and passes; a size the reader cannot tell is negative and fails.
bool fitsLimit(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && qint64(size.width()) * size.height() * 4 <= kThemeImageByteLimit;
}

QImage readThemeImage(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(int(kThemeImageByteLimit / (1024 * 1024)));
    if (!fitsLimit(reader.size()))
        return {};
    return reader.read();
}

// Copies over a file of the same name; a failed copy is not an error for the theme.
void copyOver(const QString& source, const QString& target)
{
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    QFile::remove(target);
    QFile::copy(source, target);
}

bool copyThemeMedia(const QString& suffix, const QString& baseFolder, const QString& baseName,
                    const QString& destFolder, int canvasWidth, int canvasHeight, const QString& subFolder,
                    const QString& newBaseName, AssetRect* rect)
{
    const QString found =
        FindThemeWildcard(baseName, suffix, canvasWidth < canvasHeight, baseFolder, subFolder);
    if (found.isEmpty())
        return false;
    const QString fileName = ReplaceBaseName(QFileInfo(found).fileName(), baseName, newBaseName);
    // The name after the replacement is the one parsed, so the rectangle agrees with the copied
    // file's own name. An unreadable size leaves the caller's rectangle as it was.
    if (rect) {
        const QSize size = ThemeImageSize(found);
        if (!size.isEmpty())
            *rect = ComputeAssetRect(fileName, canvasWidth, canvasHeight, size.width(), size.height());
    }
    copyOver(found, QDir(destFolder).filePath(fileName));
    return true;
}

bool isInside(const QString& folder, const QString& root)
{
    // Canonical paths resolve links and "..", and are empty for something that does not exist. The
    // added slash keeps "/themes/blue2" from counting as inside "/themes/blue".
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalRoot.isEmpty())
        return false;
    return canonicalFolder == canonicalRoot || canonicalFolder.startsWith(canonicalRoot + u'/');
}

} // namespace

// Test the result with isEmpty(), since the failure value is an invalid size and not 0 x 0. The
// byte limit is not applied here.
QSize ThemeImageSize(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

bool DrawThemeImage(const QString& baseFolder, const QString& baseName, int canvasWidth, int canvasHeight,
                    const QString& subFolder, AssetRect* rect, QPainter* painter)
{
    const bool portrait = canvasHeight > canvasWidth;
    // All four places are searched for a name with a placement code before the plain name is tried
    // in any, so a coded file in the base folder wins over a plain one in the sub-folder.
    QString found = FindThemeWildcard(baseName + QStringLiteral("_{"), QStringLiteral("}.png"), portrait, baseFolder,
                                      subFolder);
    if (found.isEmpty())
        found = FindThemeFile(baseName + QStringLiteral(".png"), portrait, baseFolder, subFolder);
    if (found.isEmpty())
        return false;
    const QImage image = readThemeImage(found);
    if (image.isNull())
        return false;
    AssetRect placed =
        ComputeAssetRect(QFileInfo(found).fileName(), canvasWidth, canvasHeight, image.width(), image.height());
    if (painter)
        painter->drawImage(QRect(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top),
                           image, image.rect());
    // Only now, after drawing with the full width and height, do the edges become inclusive: 480
    // to 1440 is reported as 480 to 1439.
    placed.right -= 1;
    placed.bottom -= 1;
    if (rect)
        *rect = placed;
    return true;
}

bool CopyThemeGif(const QString& baseFolder, const QString& baseName, const QString& destFolder, int canvasWidth,
                  int canvasHeight, const QString& subFolder, const QString& newBaseName, AssetRect* rect)
{
    return copyThemeMedia(QStringLiteral(".gif"), baseFolder, baseName, destFolder, canvasWidth, canvasHeight,
                          subFolder, newBaseName, rect);
}

bool CopyThemeVideo(const QString& baseFolder, const QString& baseName, const QString& destFolder, int canvasWidth,
                    int canvasHeight, const QString& subFolder, const QString& newBaseName)
{
    return copyThemeMedia(QStringLiteral(".mov"), baseFolder, baseName, destFolder, canvasWidth, canvasHeight,
                          subFolder, newBaseName, nullptr);
}

bool CopyKeyboardLayouts(const QString& kind, const QString& destFolder, const QString& baseFolder, int canvasWidth,
                         int canvasHeight, const QString& subFolder)
{
    const bool portrait = canvasHeight > canvasWidth;
    const QString prefix = QStringLiteral("keyboard_") + kind;
    const QString layout = FindThemeFile(prefix + QStringLiteral(".xml"), portrait, baseFolder, subFolder);
    if (layout.isEmpty())
        return false;
    const QString layoutFolder = QFileInfo(layout).path();
    const QDir dest(destFolder);
    // The listing is cached, so files added since it was read are missed until
    // ForgetThemeListings() is called.
    for (const QString& entry : ListThemeMatches(layoutFolder, prefix, QString())) {
        const QString ending = entry.right(4);
        if (ending.compare(u".xml", Qt::CaseInsensitive) == 0 || ending.compare(u".png", Qt::CaseInsensitive) == 0)
            copyOver(QDir(layoutFolder).filePath(entry), dest.filePath(entry));
    }

    const QString background = QStringLiteral("keyboard_background.png");
    // The layout's own folder acts as the base of this lookup. The copy comes after the loop
    // above, so the shared background replaces a file of the same target name copied there.
    QString found = FindThemeFile(background, portrait, layoutFolder, subFolder);
    const QString parent = QDir::cleanPath(layoutFolder + QStringLiteral("/.."));
    // A layout in baseFolder itself has its parent outside, so the step up is not taken for it.
    if (found.isEmpty() && isInside(parent, baseFolder)) {
        if (const std::optional<QString> entry = FindEntryIgnoringCase(parent, background))
            found = QDir(parent).filePath(*entry);
    }
    if (!found.isEmpty())
        copyOver(found, dest.filePath(prefix + QStringLiteral("_background.png")));

    const QString rejected = kind == u"email" ? QStringLiteral("invalid_email_address.png")
                                              : QStringLiteral("invalid_phone_number.png");
    if (kind == u"email" || kind == u"text") {
        if (const std::optional<QString> entry = FindEntryIgnoringCase(layoutFolder, rejected))
            copyOver(QDir(layoutFolder).filePath(*entry), dest.filePath(rejected));
    }
    return true;
}
