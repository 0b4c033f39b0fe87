#pragma once

#include "touchscreen/KeyboardSettingsFile.h"
#include "touchscreen/ScreenRenderer.h"
#include "touchscreen/ScreenView.h"
#include "touchscreen/TouchGeometry.h"

#include "model/PhotoboothSettings.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

/**
 * The widget-free state and commands of the touchscreen actions editor: a working copy of one
 * profile's settings whose touch action list it edits, the screens of the profile's screen folder,
 * the screen shown, the selection and the mouse drag. The window (CTouchscreenDialog) turns its
 * messages into these calls and asks the operator what they need.
 *
 * While the editor is open the touch action list holds, after the settings' own actions, the items
 * of the keyboard files and the named areas; Save folds and writes them back (FinishSave).
 */
class CTouchscreenEditor
{
public:
    enum class DragMode { None, Move, Resize };
    enum class Cursor { Default, Arrow, OpenHand, SizeAll };

    explicit CTouchscreenEditor(const CPhotoboothSettings& settings);

    /** Opening: the screens and keyboard items, then the named areas. */
    void Open();

    const CPhotoboothSettings& settings() const { return m_settings; }
    CPhotoboothSettings& settings() { return m_settings; }
    QList<CTouchscreenAction>& actions() { return m_settings.touch_screen_settings; }
    const QList<CTouchscreenAction>& actions() const { return m_settings.touch_screen_settings; }

    const QString& screenFolder() const { return m_screenFolder; }
    QString WindowTitle() const;
    QSize canvasSize() const { return m_canvasSize; }

    /** Lists the screen folder again and reads the keyboard files of keyboards not read yet. */
    void LoadScreens();
    const QStringList& screens() const { return m_screens; }
    /** The screen to show when none is chosen: the first ready PNG, else the first ready JPEG, else the first. */
    QString DefaultScreen() const;

    /** Opens a listed screen (empty: none) and marks the composite stale. */
    void SelectScreen(const QString& screen);
    const CScreenView& view() const { return m_view; }
    bool HasScreen() const { return !m_view.screen().isEmpty(); }
    QString ScreenPath() const;
    /** Whether the screen or its background changed on disk since the screen was opened. */
    bool ScreenFilesChanged() const;

    bool showCaptions() const { return m_showCaptions; }
    void setShowCaptions(bool on) { m_showCaptions = on; }
    bool showBackground() const { return m_showBackground; }
    void setShowBackground(bool on) { m_showBackground = on; }

    int selectedItem() const { return m_selected; }
    void setSelectedItem(int index) { m_selected = index; }
    /** The selected item's text when it fits the screen shown. */
    std::optional<QString> SelectedText() const;
    bool Fits(const CTouchscreenAction& action) const;

    /** The display rectangle in window pixels; the handle radius follows its height at each frame. */
    void setDisplayRect(const QRect& rect) { m_display = rect; }
    const QRect& displayRect() const { return m_display; }
    int handleRadius() const { return m_handleRadius; }

    /** Renders the frame: returns the selection text, after clearing a selection that does not fit. */
    QString RenderFrame();
    const QImage& canvas() const { return m_renderer.canvas(); }
    /** RenderFrame, then the canvas into the display rectangle. */
    QString DrawScreen(QPainter& painter);

    /** The item at a window point: the selected one first, then ordinary actions before named areas. */
    int FindActionAtPoint(QPoint point) const;

    /** Mouse editing; each returns whether the screen must be redrawn. */
    bool MousePress(QPoint point);
    bool MouseMove(QPoint point);
    void MouseRelease();
    DragMode dragMode() const { return m_dragMode; }
    /** The cursor the window shows now. */
    Cursor CurrentCursor() const;
    void setMenuOpen(bool open) { m_menuOpen = open; }

    /** Commands on the selected item (false, doing nothing, when none is selected). */
    bool ApplyToSelected(int command);
    bool DeleteSelected();
    void Unselect() { m_selected = -1; }

    /** "description (name)" of every catalogue action that fits the screen, not a named area. */
    QStringList ActionChoices() const;
    /** Adds the chosen action at the click point, 10 percent square; false when nothing was chosen. */
    bool AddChosenAction(const QString& choice, QPoint click);
    /** Appends an item and selects it. */
    void AddItem(const CGRect& rect, const QString& text);
    /** The rectangle a new keyboard item of that command starts with, in whole percent. */
    CGRect NewKeyboardItemRect(int command, QPoint click) const;

    /**
     * The email and text keyboards without their "email" or "phone" text input, in list order, each
     * with the question put to the operator before saving.
     */
    struct Warning
    {
        QString keyboard;
        QString text;
    };
    QList<Warning> CompletenessWarnings() const;
    /** The first listed screen of a keyboard. */
    QString FirstScreenOf(const QString& keyboard) const;
    /**
     * The save: folds the named areas into the settings, writes the keyboard files and removes the
     * keyboard items. Returns the keyboard files that were not written.
     */
    QStringList FinishSave();

    /**
     * Puts a JPEG in place of the screen folder's default background. image is the source's pixels
     * turned by its EXIF orientation (LoadBitmapFile, ApplyExifOrientation); with resize it is
     * scaled to cover the screen and cropped to it. A resized or turned image is encoded anew, so its
     * pixels stand the right way up without the tag; any other is copied. The old file is replaced
     * only once the new one is complete. Reopens the screen; returns the error text, empty on success.
     */
    QString ReplaceDefaultBackground(const QString& source, QImage image, int orientation, bool resize);

private:
    CPhotoboothSettings m_settings;
    QString m_screenFolder;
    QSize m_canvasSize{2048, 1536};
    QStringList m_screens;
    CKeyboardFiles m_keyboardFiles;
    CScreenView m_view;
    CScreenRenderer m_renderer;
    bool m_showCaptions = true;
    bool m_showBackground = true;

    int m_selected = -1;
    QRect m_display;
    int m_handleRadius = 7;

    DragMode m_dragMode = DragMode::None;
    Corner m_dragCorner = Corner::TopLeft;
    QPoint m_dragStart;
    CTouchscreenAction m_dragSnapshot;
    Cursor m_hoverCursor = Cursor::Arrow;
    bool m_menuOpen = false;
};
