/*
 * Keeps the touchscreen editor's state and turns mouse points, command ids and catalogue choices
 * into changes of one working list of touch actions. Open comes first, because it adds the
 * keyboard items and named areas that FinishSave later folds in or takes out. The selection is an
 * index into that list, -1 for none, and is range-checked here before the list is indexed.
 * RenderFrame drops a selection that does not fit the screen shown and refreshes the handle radius
 * that the mouse methods use. A drag computes each new rectangle from a snapshot taken at the
 * press.
 */
#include "touchscreen/TouchscreenEditor.h"

#include "touchscreen/KeyboardItems.h"
#include "touchscreen/NamedAreas.h"
#include "touchscreen/ScreenCatalogue.h"
#include "touchscreen/ScreenFolder.h"
#include "touchscreen/ScreenList.h"
#include "touchscreen/ScreenNames.h"
#include "touchscreen/SelectionText.h"
#include "touchscreen/TouchActionCatalogue.h"
#include "touchscreen/TouchActionList.h"
#include "touchscreen/TouchscreenCommands.h"

#include "fs/CaseInsensitiveLookup.h"
#include "image/BitmapOps.h"
#include "image/ImageWriterLookup.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace {

// Each prefix has its own exclusion: "ready_1.png" counts, "ready_info.png" does not. The test is
// case-sensitive, unlike the extension test in DefaultScreen.
bool isReadyScreen(const QString& name)
{
    return (name.startsWith(u"ready") && !name.startsWith(u"ready_info"))
        || (name.startsWith(u"gif_ready") && !name.startsWith(u"gif_ready_info"))
        || (name.startsWith(u"video_ready") && !name.startsWith(u"video_ready_info"));
}

// The text is also the key of a choice: AddChosenAction builds it again to find the row, so both
// sides must keep using this function.
QString choiceText(const TouchActionRow& row)
{
    return row.description + QStringLiteral(" (") + row.name + u')';
}

bool writeJpeg(const QImage& image, const QString& path)
{
    QByteArray format;
    if (GetEncoderClsid(QStringLiteral("image/jpeg"), &format) < 0)
        return false;
    // The target is replaced only at commit, so each early return leaves the old picture in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(90);
    // The order matters: a failed write skips the commit, and the partial file is discarded.
    return writer.write(image) && file.commit();
}

bool copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    char buffer[1 << 16];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        // A negative count is a read error and 0 is the end of the file. Treating them alike would
        // commit a truncated copy.
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (out.write(buffer, got) != got)
            return false;
    }
    return out.commit();
}

} // namespace

// The renderer takes its size from m_canvasSize, so that member must stay declared before
// m_renderer. Folder and canvas size are worked out once; later changes through settings() do not
// alter them.
CTouchscreenEditor::CTouchscreenEditor(const CPhotoboothSettings& settings)
    : m_settings(settings)
    , m_screenFolder(ScreenFolderOf(settings))
    , m_canvasSize(CanvasSizeOf(settings.screenAspectRatio, settings.isLandscape))
    , m_renderer(m_canvasSize)
{
}

void CTouchscreenEditor::Open()
{
    LoadScreens();
    AppendNamedAreas(m_settings);
    m_selected = -1;
    m_dragMode = DragMode::None;
    m_menuOpen = false;
}

QString CTouchscreenEditor::WindowTitle() const
{
    return TouchscreenWindowTitle(m_settings);
}

void CTouchscreenEditor::LoadScreens()
{
    // The fresh list must be in place before Read, which works from it.
    m_screens = ListScreenFiles(m_screenFolder);
    m_keyboardFiles.Read(m_screenFolder, m_screens, actions());
}

// The PNG pass covers the whole list before a JPEG is considered: for "ready.jpg", "ready.png" the
// result is "ready.png", although it is listed second.
QString CTouchscreenEditor::DefaultScreen() const
{
    for (const QString& screen : m_screens) {
        if (screen.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) && isReadyScreen(screen))
            return screen;
    }
    for (const QString& screen : m_screens) {
        if (screen.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) && isReadyScreen(screen))
            return screen;
    }
    return m_screens.isEmpty() ? QString() : m_screens.first();
}

void CTouchscreenEditor::SelectScreen(const QString& screen)
{
    // Stands before the early return, so the next frame is composed anew even when no screen is
    // opened and the view stays as it is.
    m_renderer.MarkStale();
    if (screen.isEmpty() || m_screenFolder.isEmpty())
        return;
    m_view.Open(m_screenFolder, screen, m_showBackground);
}

QString CTouchscreenEditor::ScreenPath() const
{
    if (m_screenFolder.isEmpty() || m_view.screen().isEmpty())
        return {};
    return QDir(m_screenFolder).filePath(m_view.screen());
}

bool CTouchscreenEditor::ScreenFilesChanged() const
{
    return !m_screenFolder.isEmpty() && m_view.FilesChanged(m_screenFolder);
}

bool CTouchscreenEditor::Fits(const CTouchscreenAction& action) const
{
    return ActionFitsScreen(m_view.screen(), action.name, m_view.mask());
}

std::optional<QString> CTouchscreenEditor::SelectedText() const
{
    if (m_selected < 0 || m_selected >= actions().size() || !Fits(actions()[m_selected]))
        return std::nullopt;
    return actions()[m_selected].name;
}

QString CTouchscreenEditor::RenderFrame()
{
    QString selection = NothingSelectedText;
    // An index still in range after SelectedText gave nothing means that the item does not fit
    // this screen, so the selection is dropped before the scene is built.
    if (const std::optional<QString> text = SelectedText())
        selection = SelectionText(m_view.screen(), m_view.IsKeyboardScreen(), *text);
    else if (m_selected >= 0 && m_selected < actions().size())
        m_selected = -1;

    // Updated even without a screen. For a canvas 1536 high in a display 768 high, 7 window pixels
    // become 14 canvas pixels.
    m_handleRadius = HandleRadiusFor(m_canvasSize.height(), m_display.height(), m_handleRadius);
    if (!HasScreen())
        return selection;
    ScreenScene scene;
    scene.view = &m_view;
    scene.actions = &actions();
    scene.selected = m_selected;
    scene.showCaptions = m_showCaptions;
    scene.showBackground = m_showBackground;
    scene.landscape = m_settings.isLandscape;
    scene.aspectRatio = m_settings.aspectRatio;
    scene.displayHeight = m_display.height();
    scene.handleRadius = m_handleRadius;
    m_renderer.Render(scene);
    return selection;
}

QString CTouchscreenEditor::DrawScreen(QPainter& painter)
{
    // Must run before canvas() is drawn, since it brings the image up to date. The selection text
    // is returned even when nothing can be painted.
    const QString selection = RenderFrame();
    if (HasScreen() && !m_display.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(m_display, canvas());
    }
    return selection;
}

int CTouchscreenEditor::FindActionAtPoint(QPoint point) const
{
    // The selected item wins over others that overlap it, so it can be dragged although an earlier
    // item in the list covers the same point.
    if (m_selected >= 0 && m_selected < actions().size()
        && WindowRectOf(actions()[m_selected].rect, m_display).contains(point))
        return m_selected;
    // Remembers the first matching named area while the search goes on. AddItem puts new actions
    // behind the named areas, so with an area at 2 and an action at 5 under the point the result
    // must be 5.
    int area = -1;
    for (qsizetype i = 0; i < actions().size(); ++i) {
        const CTouchscreenAction& action = actions()[i];
        if (!Fits(action) || !WindowRectOf(action.rect, m_display).contains(point))
            continue;
        if (!IsNamedAreaName(action.name))
            return int(i);
        if (area < 0)
            area = int(i);
    }
    return area;
}

bool CTouchscreenEditor::MousePress(QPoint point)
{
    m_dragStart = point;
    const int tolerance = 2 * m_handleRadius;
    // Corners are tested before areas because the tolerance reaches outside the rectangle, where
    // FindActionAtPoint would find nothing or another item.
    if (m_selected >= 0 && m_selected < actions().size()) {
        const CTouchscreenAction& selected = actions()[m_selected];
        if (const std::optional<Corner> corner = CornerNear(WindowRectOf(selected.rect, m_display), point, tolerance)) {
            m_dragSnapshot = selected;
            m_dragCorner = *corner;
            m_dragMode = DragMode::Resize;
            m_hoverCursor = Cursor::SizeAll;
            return true;
        }
    }
    const int hit = FindActionAtPoint(point);
    if (hit >= 0) {
        m_dragSnapshot = actions()[hit];
        m_hoverCursor = Cursor::OpenHand;
        m_dragMode = DragMode::Move;
    }
    // Pressing the selected item starts a move but changes nothing visible yet. Pressing an empty
    // spot gives -1 and clears the selection.
    if (hit == m_selected)
        return false;
    m_selected = hit;
    return true;
}

bool CTouchscreenEditor::MouseMove(QPoint point)
{
    if (m_dragMode == DragMode::None) {
        m_hoverCursor = Cursor::Arrow;
        if (m_selected >= 0 && m_selected < actions().size()) {
            const WindowRect rect = WindowRectOf(actions()[m_selected].rect, m_display);
            if (CornerNear(rect, point, 2 * m_handleRadius))
                m_hoverCursor = Cursor::SizeAll;
            else if (FindActionAtPoint(point) == m_selected)
                m_hoverCursor = Cursor::OpenHand;
        }
        return false;
    }
    // Checked again during a drag, because DeleteSelected can clear the selection without ending
    // the drag.
    if (m_selected < 0 || m_selected >= actions().size())
        return false;
    // Measured from the press, not from the previous move. With a display 800 wide, a press at x
    // 100 and the pointer at 180 give 10 percent, so an area that started at 20 stands at 30
    // however many moves came between. Limits at the screen edge therefore do not add up.
    const QPointF delta = PercentDelta(point - m_dragStart, m_display);
    CGRect& rect = actions()[m_selected].rect;
    rect = m_dragMode == DragMode::Move ? MovedArea(m_dragSnapshot.rect, delta)
                                        : ResizedArea(m_dragSnapshot.rect, m_dragCorner, delta);
    return true;
}

// The rectangle is already up to date from the last MouseMove, so only the mode has to end.
void CTouchscreenEditor::MouseRelease()
{
    m_dragMode = DragMode::None;
}

// An open menu outranks a drag, and a drag outranks hovering. The hover cursor counts only with a
// selection, since Unselect leaves its last value behind.
CTouchscreenEditor::Cursor CTouchscreenEditor::CurrentCursor() const
{
    if (m_menuOpen)
        return Cursor::Default;
    if (m_dragMode == DragMode::Move)
        return Cursor::OpenHand;
    if (m_dragMode == DragMode::Resize)
        return Cursor::SizeAll;
    if (m_selected >= 0)
        return m_hoverCursor;
    return Cursor::Default;
}

bool CTouchscreenEditor::ApplyToSelected(int command)
{
    if (m_selected < 0 || m_selected >= actions().size())
        return false;
    CGRect& rect = actions()[m_selected].rect;
    namespace C = TouchscreenCommand;
    switch (command) {
    case C::CenterHorizontally:
        rect = CenteredHorizontally(rect);
        break;
    case C::CenterVertically:
        rect = CenteredVertically(rect);
        break;
    case C::FillScreen:
        rect = {0, 0, 100, 100};
        break;
    // Every other id goes to NudgedArea. An id unknown there leaves the rectangle alone, yet the
    // result is still true.
    default:
        rect = NudgedArea(rect, command);
        break;
    }
    return true;
}

bool CTouchscreenEditor::DeleteSelected()
{
    if (m_selected < 0 || m_selected >= actions().size())
        return false;
    actions().removeAt(m_selected);
    // After the removal the old index would point to the following item, or past the end.
    m_selected = -1;
    m_hoverCursor = Cursor::Arrow;
    return true;
}

QStringList CTouchscreenEditor::ActionChoices() const
{
    QStringList choices;
    for (const TouchActionRow& row : TouchActionCatalogue()) {
        if (!IsNamedAreaName(row.name) && ActionFitsScreen(m_view.screen(), row.name, m_view.mask()))
            choices.append(choiceText(row));
    }
    return choices;
}

// Compares the whole text, so an empty choice matches no row. The fit is tested again against the
// screen shown now, which may differ from the one the choices were made for.
bool CTouchscreenEditor::AddChosenAction(const QString& choice, QPoint click)
{
    for (const TouchActionRow& row : TouchActionCatalogue()) {
        if (!ActionFitsScreen(m_view.screen(), row.name, m_view.mask()) || choiceText(row) != choice)
            continue;
        const QPointF at = NewItemPosition(click, m_display);
        // The position is at most 90, so a size of 10 stays on the screen: a click at 97 percent
        // gives 90 to 100.
        AddItem({at.x(), at.y(), 10, 10}, row.name);
        return true;
    }
    return false;
}

void CTouchscreenEditor::AddItem(const CGRect& rect, const QString& text)
{
    actions().append({rect, text});
    m_selected = int(actions().size() - 1);
}

CGRect CTouchscreenEditor::NewKeyboardItemRect(int command, QPoint click) const
{
    const QPointF at = NewItemPosition(click, m_display);
    // Drops the fraction, so 43.7 becomes 43; the limited position is never negative.
    CGRect rect{std::trunc(at.x()), std::trunc(at.y()), 0, 0};
    namespace C = TouchscreenCommand;
    switch (command) {
    case C::AddKeyAction: {
        // Swapping the sides keeps a key nearly square in pixels: 6 by 8 percent of 800 by 600 is
        // 48 by 48, as is 8 by 6 percent of 600 by 800. Equal sides count as not wide.
        const bool wide = m_display.width() > m_display.height();
        rect.w = wide ? 6 : 8;
        rect.h = wide ? 8 : 6;
        break;
    }
    case C::AddTextInput:
        rect.w = 30;
        rect.h = 8;
        break;
    default: // checkbox, radio button
        rect.w = 20;
        rect.h = 5;
        break;
    }
    return rect;
}

QList<CTouchscreenEditor::Warning> CTouchscreenEditor::CompletenessWarnings() const
{
    QList<Warning> warnings;
    QStringList seen;
    for (const QString& screen : m_screens) {
        if (!screen.startsWith(u"keyboard_"))
            continue;
        const QString keyboard = KeyboardNameOf(screen);
        // Several screens can belong to one keyboard, which must raise only one question.
        if (seen.contains(keyboard))
            continue;
        seen.append(keyboard);
        QStringList ids;
        for (const CTouchscreenAction& action : actions()) {
            TextInputItem input;
            // Uses the keyboard mask instead of the view's, because the keyboard examined need not
            // be the screen shown.
            if (ActionFitsScreen(keyboard, action.name, KeyboardScreenMask) && ParseTextInputItem(action.name, input))
                ids.append(input.id);
        }
        // The email test comes first and wins if both match; a keyboard matching neither is
        // skipped. One that passes the "_text" test needs an input with the id "phone".
        QString wanted;
        if (ContainsAfterFirst(keyboard, QLatin1String("_email")))
            wanted = QStringLiteral("email");
        else if (ContainsAfterFirst(keyboard, QLatin1String("_text")))
            wanted = QStringLiteral("phone");
        if (wanted.isEmpty() || ids.contains(wanted))
            continue;
        warnings.append({keyboard, QStringLiteral("WARNING: ") + keyboard + QStringLiteral(" does not have an '") + wanted
                                       + QStringLiteral("' text input\n\nDo you want edit it?")});
    }
    return warnings;
}

// Matches by prefix, so the list order decides among several; the result is empty when none
// matches.
QString CTouchscreenEditor::FirstScreenOf(const QString& keyboard) const
{
    for (const QString& screen : m_screens) {
        if (screen.startsWith(keyboard))
            return screen;
    }
    return {};
}

QStringList CTouchscreenEditor::FinishSave()
{
    // The order is fixed: Save takes the keyboard items from the list, so they may be removed only
    // afterwards. They are removed even if some files failed, and the selection is cleared because
    // the indexes shift.
    FoldNamedAreas(m_settings);
    const QStringList failed = m_keyboardFiles.Save(m_screenFolder, m_screens, actions());
    RemoveKeyboardItems(actions());
    m_selected = -1;
    return failed;
}

QString CTouchscreenEditor::ReplaceDefaultBackground(const QString& source, QImage image, int orientation, bool resize)
{
    if (m_screenFolder.isEmpty())
        return QStringLiteral("Error copying ") + source + QStringLiteral("\nto ") + DefaultBackgroundName;
    // Reuses the spelling of an existing entry, so a name differing only in case does not lead to
    // a second file.
    const QString target =
        QDir(m_screenFolder).filePath(FindEntryIgnoringCase(m_screenFolder, DefaultBackgroundName).value_or(DefaultBackgroundName));
    if (resize) {
        // For a canvas of 2048 by 1536, an image of 3000 by 2000 is scaled to 2304 by 1536, and
        // centering then cuts 128 columns from each side.
        const QSize cover = CoverSize(image.size(), m_canvasSize);
        ResizeBitmap(image, cover.width(), cover.height());
        if (image.width() > m_canvasSize.width() || image.height() > m_canvasSize.height())
            CenterBitmapOnCanvas(image, m_canvasSize.width(), m_canvasSize.height());
    }
    QString error;
    // EXIF orientations 2 to 8 mean turned or mirrored pixels. The image already has them upright,
    // so copying the source bytes would lose that; other values need no new encoding unless
    // resized.
    if (resize || (orientation >= 2 && orientation <= 8)) {
        if (!writeJpeg(image.convertToFormat(QImage::Format_RGB32), target))
            error = QStringLiteral("Error saving resized photo as ") + target;
    } else if (!copyFile(source, target)) {
        error = QStringLiteral("Error copying ") + source + QStringLiteral("\nto ") + target;
    }
    SelectScreen(m_view.screen());
    return error;
}
