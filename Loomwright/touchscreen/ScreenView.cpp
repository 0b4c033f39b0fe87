/*
 * Loads a touchscreen picture as up to two image layers, looks up its catalogue class and records
 * the state of the files behind it. Open sets all of this, and the caption, the keyboard test and
 * the change watch read what it left. The background name is the one thing an Open hands on to the
 * next, as input to the choice of background. The folder is not kept, so FilesChanged must be
 * given the one that Open had.
 */
#include "touchscreen/ScreenView.h"

#include "touchscreen/ScreenCatalogue.h"
#include "touchscreen/ScreenList.h"

#include "fs/CaseInsensitiveLookup.h"
#include "image/BitmapOps.h"
#include "model/ImageNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString pathIn(const QString& folder, const QString& name)
{
    // An empty name must give an empty path, because QDir::filePath would answer with the folder
    // itself, which exists and would pass for a file.
    return name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// A layer: the file's pixels, or nothing when it does not decode to a picture with a size.
QImage loadLayer(const QString& path, int* orientation = nullptr)
{
    QImage image = LoadBitmapFile(path, orientation);
    if (image.width() == 0 || image.height() == 0)
        return {};
    return image;
}

} // namespace

FileStatus FileStatus::Of(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.fileTime(QFileDevice::FileBirthTime), info.fileTime(QFileDevice::FileModificationTime),
            info.size()};
}

void CScreenView::Open(const QString& folder, const QString& screen, bool showBackground)
{
    m_bottom = {};
    m_top = {};
    m_screen = screen;
    const QString screenPath = pathIn(folder, screen);
    if (screen.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        int orientation = 1;
        m_bottom = loadLayer(screenPath, &orientation);
        ApplyExifOrientation(m_bottom, orientation);
    } else if (IsPngPath(screen)) {
        m_top = loadLayer(screenPath);
        const BackgroundChoice choice = ChooseBackground(screen, showBackground, m_background);
        // A kind other than None and Load keeps the carried name while the bottom layer stays
        // empty.
        if (choice.kind == BackgroundChoice::None)
            m_background.clear();
        else if (choice.kind == BackgroundChoice::Load)
            loadBackground(folder, choice.name);
    }

    const ScreenClass found = LookupScreen(screen);
    m_description = found.description;
    m_mask = found.mask;
    // Taken after the layers, since loadBackground may have swapped the name for the default or
    // cleared it.
    m_backgroundStatus = FileStatus::Of(pathIn(folder, m_background));
    m_screenStatus = FileStatus::Of(screenPath);
}

void CScreenView::loadBackground(const QString& folder, const QString& name)
{
    // Names are derived from the screen's; a theme made on Windows may spell them in another case.
    std::optional<QString> found = FindEntryIgnoringCase(folder, name);
    if (!found)
        found = FindEntryIgnoringCase(folder, DefaultBackgroundName);
    m_background = found.value_or(DefaultBackgroundName);
    m_bottom = loadLayer(pathIn(folder, m_background));
    if (m_bottom.isNull())
        m_background.clear();
}

void CScreenView::ReloadBackground(const QString& folder, const QString& name)
{
    m_bottom = loadLayer(pathIn(folder, name));
}

bool CScreenView::IsKeyboardScreen() const
{
    return m_mask == KeyboardScreenMask;
}

QString CScreenView::CaptionLine() const
{
    if (!m_bottom.isNull() && !m_top.isNull())
        return m_background + QStringLiteral(" + ") + m_screen + QStringLiteral(": ") + m_description;
    return m_screen + QStringLiteral(": ") + m_description;
}

bool CScreenView::FilesChanged(const QString& folder) const
{
    if (m_screen.isEmpty())
        return false;
    const FileStatus screen = FileStatus::Of(pathIn(folder, m_screen));
    // A file that has vanished does not count as changed; it is reported once it exists again with
    // other times or another size.
    if (screen.exists && screen != m_screenStatus)
        return true;
    const FileStatus background = FileStatus::Of(pathIn(folder, m_background));
    return background.exists && background != m_backgroundStatus;
}
