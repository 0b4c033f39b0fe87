/*
 * Turns mouse input, menu commands and dialog results into edits of one live layout state, and
 * draws that state into an off-screen canvas. Window points are scaled to canvas pixels through
 * the page rectangle, so that rectangle has to be set before hit tests or drags can work. A press
 * takes a snapshot and picks a drag mode, moves recompute the items from that snapshot, and the
 * release ends the drag. Edits end in PushUndoState, while undo and redo replace the live state
 * and report what the window has to follow. Pictures and caption sizes are kept beside the state,
 * outside the history.
 */
#include "printlayout/PrintLayoutEditor.h"

#include "printlayout/CaptionMetrics.h"
#include "printlayout/LayoutCommands.h"
#include "printlayout/LayoutFiles.h"
#include "printlayout/LayoutRenderer.h"
#include "printlayout/PrintLayoutCommands.h"

#include "touchscreen/ScreenFolder.h"

#include <QFile>
#include <QFileInfo>

namespace C = PrintLayoutCommand;

namespace {

constexpr int kMaximumCanvasSide = 10000;
constexpr int kCaptionEdgeGap = 10;

int canvasSide(double side)
{
    // Written as a negated comparison so that NaN also gives 1, along with zero and negative
    // sizes. The upper bound is tested before the cast, so int never receives a value it can't
    // hold: 1200.9 gives 1200 and 50000 gives 10000.
    if (!(side >= 1))
        return 1;
    return side >= kMaximumCanvasSide ? kMaximumCanvasSide : int(side);
}

bool isResize(DragMode mode)
{
    return mode == DragMode::ResizeTopLeft || mode == DragMode::ResizeTopRight || mode == DragMode::ResizeBottomLeft
        || mode == DragMode::ResizeBottomRight;
}

int clampedAnchor(int value, int limit)
{
    return std::min(std::max(value, 0), limit);
}

} // namespace

bool& ShowEffects()
{
    // One flag shared by all editors. It is returned by reference, so a caller changes it by
    // assigning to the result.
    static bool show = true;
    return show;
}

PrintLayoutEditor::PrintLayoutEditor(const CPhotoboothSettings& settings)
{
    // The order matters: the folder must be known before the background and overlay are read from
    // it, and the canvas must have its size before loadItemBitmaps passes that size on.
    m_live.settings = settings;
    m_images.setFolder(ScreenFolderOf(settings));
    resizeCanvas();
    m_images.reloadBackground();
    m_images.reloadOverlay();
    // Measured before the first state, so the sizes drawing refreshes are not a change of their own.
    refreshCaptions();
    m_history.start(m_live);
    loadItemBitmaps();
}

QString PrintLayoutEditor::windowTitle() const
{
    QString folder = imagesFolder();
    if (folder.isEmpty() && !settings().settingsPath.isEmpty()) {
        folder = QFileInfo(QString(settings().settingsPath).replace(u'\\', u'/')).absolutePath() + u'/'
            + QString(settings().screenFolder).replace(u'\\', u'/');
    }
    // Stops at one character so that the root "/" is not cut down to nothing.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return QStringLiteral("Print Layout, folder: ") + folder;
}

void PrintLayoutEditor::resizeCanvas()
{
    // Leaves m_pageRect alone, so after a change of size the window has to lay the page out again,
    // or points would be scaled by the old proportions.
    const QSize size(canvasSide(m_live.settings.printSize.w), canvasSide(m_live.settings.printSize.h));
    if (m_canvas.size() == size)
        return;
    m_canvas = QImage(size, QImage::Format_RGB32);
    // A new QImage starts with a default resolution, so this is set on each new canvas. Painting
    // converts point sizes to pixels by it, which keeps drawn text in step with the measured
    // sizes.
    m_canvas.setDotsPerMeterX(CaptionMetrics::kDotsPerMeter);
    m_canvas.setDotsPerMeterY(CaptionMetrics::kDotsPerMeter);
}

void PrintLayoutEditor::refreshCaptions()
{
    // Fills m_captionBounds, which is keyed by the caption's index in print_captions. The label
    // cache does the measuring, so the text sizes come from the same object that render hands to
    // the scene.
    CaptionMetrics::refresh(m_live.settings, m_captionBounds,
                            [this](const QFont& font, const QString& text) { return m_labels.measure(text, font); });
}

void PrintLayoutEditor::loadItemBitmaps()
{
    for (const CPhoto& photo : m_live.settings.print_layout) {
        // An image used by several items is loaded once, since later items find its bitmap already
        // there.
        if (!photo.overlayFile.isEmpty() && !m_images.bitmap(photo.overlayFile))
            m_images.loadBitmap(photo.overlayFile, canvasSize());
    }
}

const QImage& PrintLayoutEditor::render()
{
    refreshCaptions();
    LayoutScene scene;
    // The scene only points at members of this editor and is used for this one call. Drags write
    // straight into m_live, so an unfinished drag is drawn as well.
    scene.settings = &m_live.settings;
    scene.selectedPhotos = &m_live.selectedPhotos;
    scene.selectedCaptions = &m_live.selectedCaptions;
    scene.selectedQRCodes = &m_live.selectedQRCodes;
    scene.images = &m_images;
    scene.labels = &m_labels;
    scene.drawings = &m_drawings;
    scene.captionBounds = &m_captionBounds;
    scene.showEffects = ShowEffects();
    // The same radius that the press and hover tests use, so handles react where they are drawn.
    scene.handleRadius = tolerance();
    renderLayout(m_canvas, scene);
    return m_canvas;
}

bool PrintLayoutEditor::PushUndoState()
{
    // Captions are measured first so that the recorded state already holds current sizes.
    // Otherwise the next drawing could alter them and make an untouched layout look changed.
    refreshCaptions();
    return m_history.push(m_live);
}

void PrintLayoutEditor::restore(const CLayoutState& state, Restored& restored)
{
    // The old settings are copied before m_live is overwritten, because the page size and colour
    // are compared with them afterwards. Nothing is pushed here, so stepping through the history
    // adds no state to it.
    const CPhotoboothSettings before = m_live.settings;
    m_live = state;
    refreshCaptions();
    restored.pageColour = !(before.printBackgroundColor == m_live.settings.printBackgroundColor);
    restored.pageSize = !(before.printSize == m_live.settings.printSize);
    if (restored.pageSize)
        resizeCanvas();
}

std::optional<PrintLayoutEditor::Restored> PrintLayoutEditor::undo()
{
    const CLayoutState* state = m_history.undo();
    if (!state)
        return std::nullopt;
    Restored restored;
    restore(*state, restored);
    return restored;
}

std::optional<PrintLayoutEditor::Restored> PrintLayoutEditor::redo()
{
    const CLayoutState* state = m_history.redo();
    if (!state)
        return std::nullopt;
    Restored restored;
    restore(*state, restored);
    return restored;
}

int PrintLayoutEditor::HitTestPhoto(QPoint window) const
{
    if (m_pageRect.width() <= 0)
        return -1;
    const QPoint p = WindowToPage(window, m_pageRect, m_canvas.width());
    const QList<CPhoto>& layout = m_live.settings.print_layout;
    // Walks from the end because a later photo lies on top of an earlier one: with photos 0 and 2
    // under the point, 2 is returned. The point is first taken into each photo's own unturned
    // frame, so turned photos are tested by their plain width and height.
    for (int i = int(layout.size()) - 1; i >= 0; --i) {
        const CGRect& r = layout[i].rect;
        if (insideItem(toItemFrame(p, r.x, r.y, layout[i].angle), r.w, r.h))
            return i;
    }
    return -1;
}

int PrintLayoutEditor::HitTestQRCode(QPoint window) const
{
    if (m_pageRect.width() <= 0)
        return -1;
    const QPoint p = WindowToPage(window, m_pageRect, m_canvas.width());
    const QList<CQRCode>& codes = m_live.settings.print_QR_codes;
    for (int i = int(codes.size()) - 1; i >= 0; --i) {
        const CGRect& r = codes[i].rect;
        if (insideItem(toItemFrame(p, r.x, r.y, codes[i].angle), r.w, r.h))
            return i;
    }
    return -1;
}

int PrintLayoutEditor::hitTestCaption(QPoint page) const
{
    const QList<CCaption>& captions = m_live.settings.print_captions;
    // Walks from the start, so the lowest index wins where captions overlap, the opposite of
    // photos and QR codes. It also expects a page point, not a window point.
    for (int i = 0; i < captions.size(); ++i) {
        const CCaption& caption = captions[i];
        // The text's size from the last measuring, at the caption's anchor now.
        QSizeF size;
        if (const auto found = m_captionBounds.constFind(i); found != m_captionBounds.constEnd())
            size = {found->w, found->h};
        else
            size = CaptionMetrics::textSize(caption);
        const CGRect bounds{double(caption.x), double(caption.y), size.width(), size.height()};
        if (captionContains(bounds, caption.angle, caption.alignment, page))
            return i;
    }
    return -1;
}

std::optional<PrintLayoutEditor::ItemRef> PrintLayoutEditor::singleItem() const
{
    // A photo takes precedence when exactly one photo and exactly one QR code are selected. The
    // index is checked against the list, so geometryOf and setGeometry can use the result without
    // checking again.
    if (m_live.selectedPhotos.Count() == 1) {
        const int index = m_live.selectedPhotos.First();
        if (index >= 0 && index < m_live.settings.print_layout.size())
            return ItemRef{true, index};
    }
    if (m_live.selectedQRCodes.Count() == 1) {
        const int index = m_live.selectedQRCodes.First();
        if (index >= 0 && index < m_live.settings.print_QR_codes.size())
            return ItemRef{false, index};
    }
    return std::nullopt;
}

ItemGeometry PrintLayoutEditor::geometryOf(const ItemRef& item) const
{
    if (item.photo) {
        const CPhoto& photo = m_live.settings.print_layout[item.index];
        return {photo.rect.x, photo.rect.y, photo.rect.w, photo.rect.h, photo.angle};
    }
    const CQRCode& code = m_live.settings.print_QR_codes[item.index];
    return {code.rect.x, code.rect.y, code.rect.w, code.rect.h, code.angle};
}

void PrintLayoutEditor::setGeometry(const ItemRef& item, const ItemGeometry& geometry)
{
    CGRect& rect = item.photo ? m_live.settings.print_layout[item.index].rect
                              : m_live.settings.print_QR_codes[item.index].rect;
    rect = {geometry.x, geometry.y, geometry.w, geometry.h};
    (item.photo ? m_live.settings.print_layout[item.index].angle : m_live.settings.print_QR_codes[item.index].angle) =
        geometry.angle;
}

bool PrintLayoutEditor::mousePress(QPoint window, bool ctrl)
{
    // The press point and the settings before the drag stay fixed until the next press. Each move
    // is worked out from them, so rounding doesn't add up over many mouse moves.
    m_pressPoint = window;
    m_dragSnapshot = m_live.settings;
    const QPoint p = WindowToPage(window, m_pageRect, m_canvas.width());
    CLayoutState& s = m_live;

    // Captions come before everything else, even with Ctrl held, so a caption is always selected
    // alone. The push records the selection now; if the drag then moves the caption, mouseRelease
    // records that as a second state.
    if (const int caption = hitTestCaption(p); caption >= 0) {
        s.clearSelections();
        s.selectedCaptions.Insert(caption);
        m_dragMode = DragMode::Move;
        PushUndoState();
        return true;
    }
    const bool captionsCleared = !s.selectedCaptions.IsEmpty();
    s.selectedCaptions.RemoveAll();

    // Ctrl toggles the topmost photo under the pointer. A photo just added can be dragged at once
    // together with the others, while removing one starts no drag.
    if (ctrl) {
        if (const int hit = HitTestPhoto(window); hit >= 0) {
            if (s.selectedPhotos.Lookup(hit)) {
                s.selectedPhotos.Remove(hit);
                m_dragMode = DragMode::None;
            } else {
                s.selectedPhotos.Insert(hit);
                m_dragMode = DragMode::Move;
            }
        }
        PushUndoState();
        return true;
    }

    // Pressing inside a member of a group keeps the whole selection and drags it. Without this
    // step the code below would reduce the selection to the item that was hit.
    if (s.selectedPhotos.Count() >= 2) {
        for (const int i : s.selectedPhotos) {
            if (i < 0 || i >= s.settings.print_layout.size())
                continue;
            const CPhoto& photo = s.settings.print_layout[i];
            if (insideItem(toItemFrame(p, photo.rect.x, photo.rect.y, photo.angle), photo.rect.w, photo.rect.h)) {
                m_dragMode = DragMode::Move;
                PushUndoState();
                return true;
            }
        }
    }

    // The item already selected is tried before the page bounds and before other items. Its
    // handles can therefore be grabbed when they lie outside the page or under another item.
    if (const std::optional<ItemRef> item = singleItem()) {
        const ItemGeometry t = geometryOf(*item);
        const QPoint local = toItemFrame(p, t.x, t.y, t.angle);
        if (const std::optional<DragMode> mode = pressModeAt(local, t.w, t.h, tolerance())) {
            // Rotating and resizing are computed from this geometry and local press point, not
            // from the item as it changes during the drag.
            m_dragOrigin = t;
            m_pressLocal = local;
            m_currentCursor = *mode == DragMode::Move     ? LayoutCursor::Hand
                : *mode == DragMode::Rotate ? LayoutCursor::Rotate
                                            : LayoutCursor::SizeAll;
            m_dragMode = *mode;
            PushUndoState();
            return true;
        }
    }

    if (!m_pageRect.contains(window)) {
        // Only a caption selection can have gone; that is a change of its own.
        if (captionsCleared)
            PushUndoState();
        return captionsCleared;
    }

    // Both hits are looked up before the selections are cleared, and a QR code wins over a photo.
    // With qr 1 and photo 3 the reference is QR code 1; with qr -1 and photo 3 it is photo 3. With
    // neither, the press leaves nothing selected.
    const int qr = HitTestQRCode(window);
    const int photo = HitTestPhoto(window);
    s.selectedPhotos.RemoveAll();
    s.selectedQRCodes.RemoveAll();
    if (qr >= 0 || photo >= 0) {
        const ItemRef hit{qr < 0, qr >= 0 ? qr : photo};
        (hit.photo ? s.selectedPhotos : s.selectedQRCodes).Insert(hit.index);
        m_dragOrigin = geometryOf(hit);
        m_currentCursor = LayoutCursor::Hand;
        m_dragMode = DragMode::Move;
    }
    PushUndoState();
    return true;
}

bool PrintLayoutEditor::moveCaptions(QPoint window, QPoint page, bool& handled)
{
    handled = false;
    const QList<CCaption>& before = m_dragSnapshot.print_captions;
    QList<CCaption>& captions = m_live.settings.print_captions;
    for (const int i : m_live.selectedCaptions) {
        if (i < 0 || i >= captions.size())
            continue;
        if (m_dragMode == DragMode::Move) {
            if (i >= before.size() || m_pageRect.width() <= 0 || m_pageRect.height() <= 0)
                continue;
            // Scales the pointer's travel from window to page pixels. On a canvas 1200 wide shown
            // 600 wide, 30 window pixels are 60 page pixels, so a caption that started at x 100
            // moves to 160. The cast drops any fraction.
            const int x = int(before[i].x + double(window.x() - m_pressPoint.x()) * m_canvas.width() / m_pageRect.width());
            const int y =
                int(before[i].y + double(window.y() - m_pressPoint.y()) * m_canvas.height() / m_pageRect.height());
            // Only the anchor is limited, so long text may still run past the edge. On a canvas
            // 1200 wide the anchor stays within 0 to 1190.
            captions[i].x = clampedAnchor(x, m_canvas.width() - kCaptionEdgeGap);
            captions[i].y = clampedAnchor(y, m_canvas.height() - kCaptionEdgeGap);
        } else {
            const CGRect bounds{double(captions[i].x), double(captions[i].y), m_captionBounds.value(i).w,
                                m_captionBounds.value(i).h};
            // Outside a move this is only a hover test. Setting handled makes mouseMove stop, so
            // the photos underneath can't replace the hand cursor, and false means there is
            // nothing to redraw.
            if (captionContains(bounds, captions[i].angle, captions[i].alignment, page)) {
                m_currentCursor = LayoutCursor::Hand;
                handled = true;
                return false;
            }
        }
    }
    return m_dragMode == DragMode::Move;
}

void PrintLayoutEditor::moveSelectedItems(QPoint window)
{
    if (m_pageRect.width() <= 0 || m_pageRect.height() <= 0)
        return;
    const double dx = double(window.x() - m_pressPoint.x()) * m_canvas.width() / m_pageRect.width();
    const double dy = double(window.y() - m_pressPoint.y()) * m_canvas.height() / m_pageRect.height();
    // One lambda serves photos and QR codes, as both have a rect. An index must exist in the live
    // list and in the snapshot, since the new position is the snapshot's plus the travel. Unlike
    // captions, these items keep fractions and aren't held inside the page.
    const auto move = [&](auto& items, const auto& before, const CSelectedItems& selected) {
        for (const int i : selected) {
            if (i < 0 || i >= items.size() || i >= before.size())
                continue;
            items[i].rect.x = before[i].rect.x + dx;
            items[i].rect.y = before[i].rect.y + dy;
        }
    };
    move(m_live.settings.print_layout, m_dragSnapshot.print_layout, m_live.selectedPhotos);
    move(m_live.settings.print_QR_codes, m_dragSnapshot.print_QR_codes, m_live.selectedQRCodes);
}

bool PrintLayoutEditor::mouseMove(QPoint window, bool shift)
{
    // The cursor is worked out afresh on every move, so one left from an earlier hover can't
    // linger. During a drag cursorShown goes by the drag mode instead.
    m_currentCursor = LayoutCursor::Arrow;
    const QPoint p = WindowToPage(window, m_pageRect, m_canvas.width());
    bool redraw = false;
    if (!m_live.selectedCaptions.IsEmpty()) {
        bool handled = false;
        redraw = moveCaptions(window, p, handled);
        if (handled)
            return false;
    }
    const std::optional<ItemRef> item = singleItem();
    switch (m_dragMode) {
    case DragMode::None:
        if (item) {
            const ItemGeometry t = geometryOf(*item);
            const QPoint local = toItemFrame(p, t.x, t.y, t.angle);
            // No value means the pointer is over neither the item nor its handles, and the arrow
            // set above stays.
            if (const std::optional<LayoutCursor> cursor = hoverCursorAt(local, t.w, t.h, tolerance()))
                m_currentCursor = *cursor;
        } else if (m_live.selectedPhotos.Count() >= 2) {
            for (const int i : m_live.selectedPhotos) {
                if (i < 0 || i >= m_live.settings.print_layout.size())
                    continue;
                const CPhoto& photo = m_live.settings.print_layout[i];
                if (insideItem(toItemFrame(p, photo.rect.x, photo.rect.y, photo.angle), photo.rect.w, photo.rect.h)) {
                    m_currentCursor = LayoutCursor::Hand;
                    break;
                }
            }
        }
        break;
    case DragMode::Move:
        moveSelectedItems(window);
        if (!m_live.selectedPhotos.IsEmpty() || !m_live.selectedQRCodes.IsEmpty())
            redraw = true;
        break;
    case DragMode::Rotate:
        if (item) {
            // No angle means this pointer position gives no usable turn, and the item keeps the
            // angle it has. Only the angle is replaced; position and size are written back
            // unchanged.
            if (const std::optional<double> angle = rotatedAngle(m_dragOrigin, m_pressLocal, p, shift)) {
                ItemGeometry turned = geometryOf(*item);
                turned.angle = *angle;
                setGeometry(*item, turned);
            }
            redraw = true;
        }
        break;
    // The remaining modes are the four corner resizes; m_dragMode tells resizedGeometry which
    // corner is being pulled.
    default:
        if (item) {
            if (const std::optional<ItemGeometry> resized = resizedGeometry(m_dragOrigin, m_dragMode, m_pressLocal, p))
                setGeometry(*item, *resized);
            redraw = true;
        }
        break;
    }
    return redraw;
}

bool PrintLayoutEditor::mouseRelease()
{
    // A release without a drag records nothing. The moves in between are never pushed, so a whole
    // drag becomes a single undo step.
    if (m_dragMode == DragMode::None)
        return false;
    m_dragMode = DragMode::None;
    PushUndoState();
    return true;
}

LayoutCursor PrintLayoutEditor::cursorShown() const
{
    // An open menu comes first, then a running drag, and only then the hover cursor. That way the
    // cursor holds steady when the pointer leaves the item in the middle of a drag.
    if (m_menuOpen)
        return LayoutCursor::Default;
    if (m_dragMode == DragMode::Move)
        return LayoutCursor::Hand;
    if (m_dragMode == DragMode::Rotate)
        return LayoutCursor::Rotate;
    if (isResize(m_dragMode))
        return LayoutCursor::SizeAll;
    return m_live.nothingSelected() ? LayoutCursor::Default : m_currentCursor;
}

QPointF PrintLayoutEditor::menuPagePoint() const
{
    return WindowToPage(m_menuPoint, m_pageRect, m_canvas.width());
}

QList<LayoutMenuEntry> PrintLayoutEditor::openContextMenu(QPoint window)
{
    const QPoint p = WindowToPage(window, m_pageRect, m_canvas.width());
    CLayoutState& s = m_live;
    // These indexes and the overlap list describe the latest right click only, and runCommand
    // relies on them afterwards.
    m_menuPhoto = m_menuCaption = m_menuQRCode = -1;
    s.selectedCaptions.RemoveAll();
    s.selectedQRCodes.RemoveAll();
    m_overlapPhotos.clear();
    if (const int caption = hitTestCaption(p); caption >= 0) {
        s.selectedPhotos.RemoveAll();
        s.selectedCaptions.Insert(caption);
        m_menuCaption = caption;
    } else if (const int qr = HitTestQRCode(window); qr >= 0) {
        s.selectedPhotos.RemoveAll();
        s.selectedQRCodes.Insert(qr);
        m_menuQRCode = qr;
    } else {
        const QList<CPhoto>& layout = s.settings.print_layout;
        // Collects every photo under the point, topmost first. A photo that is already selected
        // becomes the menu photo, which keeps a group selection intact. With photos 4, 3 and 1
        // under the point and 3 and 1 selected, the list is 4, 3, 1 and the menu photo is 1, as
        // the last match stays.
        for (int i = int(layout.size()) - 1; i >= 0; --i) {
            const CGRect& r = layout[i].rect;
            if (!insideItem(toItemFrame(p, r.x, r.y, layout[i].angle), r.w, r.h))
                continue;
            m_overlapPhotos.append(i);
            if (s.selectedPhotos.Lookup(i))
                m_menuPhoto = i;
        }
        // No selected photo lies under the point, so the topmost one becomes the only selection. A
        // click on empty page clears the selection instead.
        if (m_menuPhoto < 0) {
            if (m_overlapPhotos.isEmpty()) {
                s.selectedPhotos.RemoveAll();
            } else {
                m_menuPhoto = m_overlapPhotos.first();
                s.selectedPhotos.SelectOnly(m_menuPhoto);
            }
        }
    }
    PushUndoState();
    // Kept in window coordinates and converted when a command adds an item, so new items appear
    // where the menu was opened.
    m_menuPoint = window;
    // The logo files are read again only for a menu on an empty selection; for other menus the
    // earlier list is passed along.
    if (s.nothingSelected())
        m_logoFiles = LayoutFiles::logoFiles(imagesFolder());
    return printLayoutContextMenu(s, m_overlapPhotos, m_logoFiles);
}

bool PrintLayoutEditor::runCommand(int command)
{
    bool changed = false;
    const QSize page = canvasSize();
    // The id carries the slot number: 32783 is AddPhoto1 + 2, so n is 3. Ids that add no photo
    // give 0 and go on to the checks below.
    if (const int n = C::addedPhotoNumber(command); n > 0) {
        LayoutCommands::addPhotoSlot(m_live, n, menuPagePoint(), page);
        changed = true;
    } else if (command >= C::SelectOverlapping && command < C::SelectOverlapping + C::kMaxOverlapping) {
        // The id's offset is a position in the overlap list, not a photo index. With the list 4,
        // 3, 1, id 32890 is entry 2 and selects photo 1. An offset past the end changes nothing.
        const int entry = command - C::SelectOverlapping;
        if (entry < m_overlapPhotos.size()) {
            m_live.selectedPhotos.SelectOnly(m_overlapPhotos[entry]);
            changed = true;
        }
    } else {
        switch (command) {
        case C::CenterHorizontally:
        case C::CenterVertically:
            changed = LayoutCommands::centerSelected(m_live, command == C::CenterHorizontally, page);
            break;
        case C::MoveBack:
        case C::MoveForward:
        case C::MoveToBack:
        case C::MoveToFront:
            changed = LayoutCommands::restack(m_live, command);
            break;
        case C::LeftAlign:
        case C::RightAlign:
        case C::TopAlign:
        case C::BottomAlign:
        case C::VerticalCenterAlign:
        case C::HorizontalCenterAlign:
        case C::MakeSameSizeAndAngle:
            // The photo that was right-clicked is passed along with the selection, so these
            // commands depend on openContextMenu having run first.
            changed = LayoutCommands::align(m_live, command, m_menuPhoto);
            break;
        case C::DeletePhoto:
            changed = LayoutCommands::deletePhoto(m_live);
            break;
        case C::DeleteCaption:
            changed = LayoutCommands::deleteCaption(m_live);
            break;
        case C::DeleteQRCode:
            changed = LayoutCommands::deleteQRCode(m_live);
            break;
        case C::AddCaption:
            LayoutCommands::addCaption(m_live, menuPagePoint().toPoint());
            changed = true;
            break;
        case C::AddQRCode:
            LayoutCommands::addQRCode(m_live, menuPagePoint(), page, m_qrCaption);
            changed = true;
            break;
        case C::SetPhotoAspectRatio:
            changed = LayoutCommands::fitPhotosToAspectRatio(m_live.settings);
            break;
        default:
            // Ids not handled here, such as those that open an edit dialog, leave without touching
            // the history.
            return false;
        }
    }
    PushUndoState();
    return changed;
}

int PrintLayoutEditor::editedPhoto() const
{
    const std::optional<ItemRef> item = singleItem();
    // A photo index comes back only when exactly one photo is selected. If singleItem settles on a
    // QR code, the answer is -1.
    return item && item->photo ? item->index : -1;
}

int PrintLayoutEditor::editedCaption() const
{
    const int index = m_live.selectedCaptions.First();
    // An index past the end of the list counts as no caption; editedQRCode does the same for its
    // list.
    return index < m_live.settings.print_captions.size() ? index : -1;
}

int PrintLayoutEditor::editedQRCode() const
{
    const int index = m_live.selectedQRCodes.First();
    return index < m_live.settings.print_QR_codes.size() ? index : -1;
}

CCaption PrintLayoutEditor::captionForDialog(int index) const
{
    // QList::value gives a default caption for an index out of range. Only this copy is moved onto
    // the page; the live caption changes when applyCaption brings the copy back.
    CCaption caption = m_live.settings.print_captions.value(index);
    caption.x = clampedAnchor(caption.x, m_canvas.width() - kCaptionEdgeGap);
    caption.y = clampedAnchor(caption.y, m_canvas.height() - kCaptionEdgeGap);
    return caption;
}

void PrintLayoutEditor::applyPhoto(int index, const CPhoto& photo)
{
    if (index < 0 || index >= m_live.settings.print_layout.size())
        return;
    m_live.settings.print_layout[index] = photo;
    PushUndoState();
}

void PrintLayoutEditor::applyCaption(int index, const CCaption& caption)
{
    if (index < 0 || index >= m_live.settings.print_captions.size())
        return;
    m_live.settings.print_captions[index] = caption;
    PushUndoState();
}

void PrintLayoutEditor::applyQRCode(int index, const CQRCode& code)
{
    if (index < 0 || index >= m_live.settings.print_QR_codes.size())
        return;
    CQRCode squared = code;
    // The width alone decides the side and the height passed in is ignored: 40 by 60 becomes 40 by
    // 40, provided kMinimumSide is no larger than that.
    squared.rect.w = std::max(squared.rect.w, CQRCode::kMinimumSide);
    squared.rect.h = squared.rect.w;
    m_live.settings.print_QR_codes[index] = squared;
    // Lives outside the layout state, so undoing the edit doesn't bring the earlier text back.
    m_qrCaption = squared.text;
    PushUndoState();
}

void PrintLayoutEditor::updatePageSize(int width, int height)
{
    // The size is stored before resizeCanvas reads it. The settings keep the number as given even
    // where the canvas is limited: a width of 20000 is stored, but the canvas is 10000 wide.
    m_live.settings.printSize = {double(width), double(height)};
    resizeCanvas();
    PushUndoState();
}

void PrintLayoutEditor::setPageColour(const QColor& colour)
{
    // Channels go from 0–255 to 0–1, so 51 becomes 0.2. The colour's own alpha is dropped and the
    // page is stored as opaque.
    m_live.settings.printBackgroundColor = {colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0, 1.0};
    PushUndoState();
}

void PrintLayoutEditor::setPhotoAspectRatio()
{
    runCommand(C::SetPhotoAspectRatio);
}

QString PrintLayoutEditor::AddImageItem(const QString& name, bool centred)
{
    // The file is loaded only if its bitmap isn't there yet. A failed load returns before the
    // layout is touched, so no item without a picture is added and the size can be read below.
    if (!m_images.bitmap(name) && !m_images.loadBitmap(name, canvasSize()))
        return QStringLiteral("Error loading logo: ") + name;
    const QSize image = m_images.bitmap(name)->size();
    const QPointF centre = centred ? QPointF(m_canvas.width() * 0.5, m_canvas.height() * 0.5) : menuPagePoint();
    LayoutCommands::addImage(m_live, name, centre, image, canvasSize());
    PushUndoState();
    return {};
}

QString PrintLayoutEditor::importDestination(ImageKind kind, const QString& source) const
{
    if (imagesFolder().isEmpty())
        return {};
    switch (kind) {
    case ImageKind::Background:
        return imagesFolder() + u'/' + LayoutImages::kBackgroundName;
    case ImageKind::Overlay:
        return imagesFolder() + u'/' + LayoutImages::kOverlayName;
    case ImageKind::Logo:
        break;
    }
    // Only a logo's name depends on the chosen file; background and overlay go to fixed names, so
    // each import replaces the one before.
    return imagesFolder() + u'/' + LayoutFiles::importedLogoName(source);
}

QString PrintLayoutEditor::importPicture(ImageKind kind, const QString& source)
{
    const QString destination = importDestination(kind, source);
    const QString failure = QStringLiteral("Error copying ") + source + QStringLiteral("\nto ") + destination;
    if (destination.isEmpty())
        return failure;
    switch (kind) {
    case ImageKind::Background: {
        // The picture is let go before its file is overwritten and read again whether or not the
        // copy worked, so the page shows what is in the folder. No undo state is pushed, and undo
        // doesn't bring the old picture back.
        m_images.releaseBackground();
        const bool copied = LayoutFiles::copyOver(source, destination);
        m_images.reloadBackground();
        return copied ? QString() : failure;
    }
    case ImageKind::Overlay: {
        m_images.releaseOverlay();
        const bool copied = LayoutFiles::copyOver(source, destination);
        m_images.reloadOverlay();
        return copied ? QString() : failure;
    }
    case ImageKind::Logo:
        break;
    }
    if (!LayoutFiles::copyOver(source, destination))
        return failure;
    // Only the bare file name is passed, since layout items name their pictures relative to the
    // images folder.
    return AddImageItem(QFileInfo(destination).fileName(), true);
}

bool PrintLayoutEditor::deletePageImage(ImageKind kind)
{
    const bool background = kind == ImageKind::Background;
    const QString path = importDestination(kind, {});
    if (background)
        m_images.releaseBackground();
    else
        m_images.releaseOverlay();
    // An empty path means there is no images folder; the test comes first so that remove is never
    // called with it.
    const bool deleted = !path.isEmpty() && QFile::remove(path);
    // A file that stayed is still the page's picture.
    if (background)
        m_images.reloadBackground();
    else
        m_images.reloadOverlay();
    return deleted;
}

void PrintLayoutEditor::finishSave()
{
    // Changes the live settings without pushing a state, so it has to run before the caller reads
    // settings() for saving.
    LayoutCommands::foldPreviewAreas(m_live.settings);
}
