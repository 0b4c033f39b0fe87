#pragma once

#include "printlayout/LabelCache.h"
#include "printlayout/LayoutContextMenu.h"
#include "printlayout/LayoutGeometry.h"
#include "printlayout/LayoutImages.h"
#include "printlayout/LayoutState.h"
#include "printlayout/TurnedDrawings.h"
#include "printlayout/UndoHistory.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

/** Whether the print layout editors show the photos' effects notes; kept while the program runs. */
bool& ShowEffects();

/**
 * The widget-free state and commands of the print layout editor: a working copy of one profile's
 * settings whose print page it edits (photo slots, images, captions, QR placeholders, page size and
 * colour), the selections, the undo history, the page canvas and the pictures of the images folder.
 * The window (CPrintLayoutDialog) turns its messages into these calls and asks the operator what
 * they need.
 *
 * Every change pushes a state to the history, which records it when it differs from the state
 * shown. Page pixels are the canvas's: the page size being typed takes effect only through
 * updatePageSize.
 */
class PrintLayoutEditor
{
public:
    enum class ImageKind { Background, Overlay, Logo };

    /** What an undo or redo restored besides the items, for the window to follow. */
    struct Restored
    {
        bool pageSize = false;
        bool pageColour = false;
    };

    explicit PrintLayoutEditor(const CPhotoboothSettings& settings);

    const CPhotoboothSettings& settings() const { return m_live.settings; }
    const CLayoutState& live() const { return m_live; }
    CLayoutState& live() { return m_live; }
    const UndoHistory& history() const { return m_history; }

    /** The images folder (no trailing "/"); empty when the settings name none inside their folder. */
    const QString& imagesFolder() const { return m_images.folder(); }
    LayoutImages& images() { return m_images; }
    QString windowTitle() const;

    const QImage& canvas() const { return m_canvas; }
    QSize canvasSize() const { return m_canvas.size(); }
    void setPageRect(const QRect& rect) { m_pageRect = rect; }
    const QRect& pageRect() const { return m_pageRect; }
    /** Lays the page out right of the controls ending at left. */
    void layoutPage(const QSize& client, int left) { m_pageRect = pageRectFor(client, left, canvasSize()); }

    /** Measures the captions and draws the page into the canvas. */
    const QImage& render();
    const QMap<int, CGRect>& captionBounds() const { return m_captionBounds; }

    /** Records the live state when it differs from the one shown; true when recorded. */
    bool PushUndoState();
    std::optional<Restored> undo();
    std::optional<Restored> redo();

    /** Hit tests at a window point: the topmost item there, -1 for none. */
    int HitTestPhoto(QPoint window) const;
    int HitTestQRCode(QPoint window) const;
    /** The first caption at a page point, -1 for none. */
    int hitTestCaption(QPoint page) const;

    /** Mouse editing; each returns whether the page must be drawn again. */
    bool mousePress(QPoint window, bool ctrl);
    bool mouseMove(QPoint window, bool shift);
    bool mouseRelease();
    DragMode dragMode() const { return m_dragMode; }
    /** The cursor the page shows now (Default: the window's own). */
    LayoutCursor cursorShown() const;
    void setMenuOpen(bool open) { m_menuOpen = open; }

    /** The right click: selects what lies under the point and returns the menu for it. */
    QList<LayoutMenuEntry> openContextMenu(QPoint window);
    int menuPhoto() const { return m_menuPhoto; }
    const QList<int>& overlapPhotos() const { return m_overlapPhotos; }
    const QStringList& logoFiles() const { return m_logoFiles; }
    /** Runs a menu command that needs no dialog; true when the page changed. */
    bool runCommand(int command);

    /** The text a new QR code starts with; an edited QR code's text becomes it. */
    const QString& qrCaption() const { return m_qrCaption; }
    void setQrCaption(const QString& text) { m_qrCaption = text; }

    /** Items the edit dialogs work on: the selected one's index (-1 for none) and its edited copy back. */
    int editedPhoto() const;
    int editedCaption() const;
    int editedQRCode() const;
    /** The caption handed to its dialog: its anchor kept on the page (0 to the page size less 10). */
    CCaption captionForDialog(int index) const;
    void applyPhoto(int index, const CPhoto& photo);
    void applyCaption(int index, const CCaption& caption);
    /** Squares the code (at least 25 pixels) and makes its text the next QR code's. */
    void applyQRCode(int index, const CQRCode& code);

    /** Page commands. */
    void updatePageSize(int width, int height);
    void setPageColour(const QColor& colour);
    void setPhotoAspectRatio();

    /** Adds an image item of the images folder at the menu point (or centred); the error text, empty on success. */
    QString AddImageItem(const QString& name, bool centred);

    /** Where an import of that kind puts a chosen file; empty when there is no images folder. */
    QString importDestination(ImageKind kind, const QString& source) const;
    /** Copies a chosen file into place and shows it (a logo as a new centred item); the error text, empty on success. */
    QString importPicture(ImageKind kind, const QString& source);
    /** Deletes background.jpg or overlay.png; false when it could not be deleted. */
    bool deletePageImage(ImageKind kind);

    /** What Save does before it hands the settings back: folds the preview areas into their settings. */
    void finishSave();

private:
    struct ItemRef
    {
        bool photo = true;
        int index = -1;
    };

    void resizeCanvas();
    void loadItemBitmaps();
    /** CaptionMetrics::refresh with the text sizes measured once. */
    void refreshCaptions();
    void restore(const CLayoutState& state, Restored& restored);
    std::optional<ItemRef> singleItem() const;
    ItemGeometry geometryOf(const ItemRef& item) const;
    void setGeometry(const ItemRef& item, const ItemGeometry& geometry);
    double tolerance() const { return handleTolerance(m_canvas.width(), m_pageRect); }
    QPointF menuPagePoint() const;
    bool moveCaptions(QPoint window, QPoint page, bool& handled);
    void moveSelectedItems(QPoint window);

    CLayoutState m_live;
    UndoHistory m_history;
    LayoutImages m_images;
    LabelCache m_labels;
    TurnedDrawings m_drawings;
    QImage m_canvas;
    QRect m_pageRect;
    QMap<int, CGRect> m_captionBounds;
    QString m_qrCaption;

    CPhotoboothSettings m_dragSnapshot;
    DragMode m_dragMode = DragMode::None;
    ItemGeometry m_dragOrigin;
    QPoint m_pressPoint;
    QPoint m_pressLocal;
    LayoutCursor m_currentCursor = LayoutCursor::Arrow;
    bool m_menuOpen = false;

    int m_menuPhoto = -1;
    int m_menuCaption = -1;
    int m_menuQRCode = -1;
    QPoint m_menuPoint;
    QList<int> m_overlapPhotos;
    QStringList m_logoFiles;
};
