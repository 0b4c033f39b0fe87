#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

/** What the change watch compares of a file: its creation and modification times and its size. */
struct FileStatus
{
    bool exists = false;
    QDateTime created;
    QDateTime modified;
    qint64 size = 0;

    bool operator==(const FileStatus&) const = default;

    static FileStatus Of(const QString& path);
};

/**
 * The screen shown in the touchscreen editor: its image layers, its background, and what the
 * screen catalogue says of it. A ".jpg" screen is the bottom layer (turned by its EXIF
 * orientation); a ".png" screen is the top layer over the background its name leads to. Layers are
 * copies, so the files are never held open.
 */
class CScreenView
{
public:
    /** Opens a screen of the folder; the background name carries over from the screen before. */
    void Open(const QString& folder, const QString& screen, bool showBackground);

    const QString& screen() const { return m_screen; }
    const QString& backgroundName() const { return m_background; }
    const QImage& bottomLayer() const { return m_bottom; }
    const QImage& topLayer() const { return m_top; }
    const QString& description() const { return m_description; }
    quint64 mask() const { return m_mask; }
    /** A keyboard screen: its mask is exactly KeyboardScreenMask. */
    bool IsKeyboardScreen() const;

    /** "background + screen: description" when both layers are there, else "screen: description". */
    QString CaptionLine() const;

    /** Whether the screen file, or else the background file, differs from when it was opened. */
    bool FilesChanged(const QString& folder) const;

    /** Drops the bottom layer and loads the background file again (after it was replaced). */
    void ReloadBackground(const QString& folder, const QString& name);

private:
    void loadBackground(const QString& folder, const QString& name);

    QString m_screen;
    QString m_background;
    QImage m_bottom;
    QImage m_top;
    QString m_description = QStringLiteral("Unknown");
    quint64 m_mask = 0;
    FileStatus m_screenStatus;
    FileStatus m_backgroundStatus;
};
