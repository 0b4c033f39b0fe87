/*
 * Builds the right-click menu as plain data, from the selections, the settings and the lists
 * passed in; it reads the state and changes nothing. The branches run from photos through captions
 * to an empty selection and then QR codes, and the first that applies decides the whole menu. An
 * entry's command number is what ties a choice to its action.
 */
#include "printlayout/LayoutContextMenu.h"

#include "printlayout/LayoutState.h"
#include "printlayout/PrintLayoutCommands.h"

namespace C = PrintLayoutCommand;

namespace {

LayoutMenuEntry entry(int command, const char* text)
{
    return {command, QLatin1String(text), false, {}};
}

LayoutMenuEntry separator()
{
    // The default entry has command 0 and no sub-menu, which is exactly what isSeparator() tests.
    return {};
}

QList<LayoutMenuEntry> overlapEntries(const CLayoutState& state, const QList<int>& overlapPhotos)
{
    QList<LayoutMenuEntry> entries;
    const QList<CPhoto>& layout = state.settings.print_layout;
    // The limit keeps the command numbers built below within kMaxOverlapping of SelectOverlapping.
    for (int i = 0; i < overlapPhotos.size() && i < C::kMaxOverlapping; ++i) {
        const int index = overlapPhotos[i];
        // A skipped photo leaves a gap in the numbers, so command SelectOverlapping + i still
        // refers to position i of overlapPhotos.
        if (index < 0 || index >= layout.size())
            continue;
        const CPhoto& photo = layout[index];
        // The second photo under the pointer, with photoNumber 2, reads "2: photo 3".
        const QString text = photo.overlayFile.isEmpty()
            ? QStringLiteral("%1: photo %2").arg(i + 1).arg(photo.photoNumber + 1)
            : QStringLiteral("%1: ").arg(i + 1) + photo.overlayFile;
        entries.append({C::SelectOverlapping + i, text, state.selectedPhotos.Lookup(index), {}});
    }
    return entries;
}

} // namespace

QList<LayoutMenuEntry> PrintLayoutContextMenu(const CLayoutState& state, const QList<int>& overlapPhotos,
                                              const QStringList& logoFiles)
{
    QList<LayoutMenuEntry> menu;
    if (state.selectedPhotos.Count() == 1) {
        menu = {entry(C::EditPhoto, "Edit photo position and effects..."), separator(),
                entry(C::CenterHorizontally, "Center horizontally"), entry(C::CenterVertically, "Center vertically"),
                separator(), entry(C::MoveBack, "Move back"), entry(C::MoveForward, "Move forward"),
                entry(C::MoveToBack, "Move to back"), entry(C::MoveToFront, "Move to front"), separator()};
        // With a single photo under the pointer there is nothing to choose between.
        if (overlapPhotos.size() > 1) {
            menu.append({0, QStringLiteral("Selected"), false, overlapEntries(state, overlapPhotos)});
            menu.append(separator());
        }
        menu.append(entry(C::DeletePhoto, "Delete photo"));
    } else if (state.selectedPhotos.Count() >= 2) {
        menu = {entry(C::MakeSameSizeAndAngle, "Make same size and angle"), separator(),
                entry(C::LeftAlign, "Left align"), entry(C::RightAlign, "Right align"),
                entry(C::TopAlign, "Top align"), entry(C::BottomAlign, "Bottom align"), separator(),
                entry(C::HorizontalCenterAlign, "Horizontal center align"),
                entry(C::VerticalCenterAlign, "Vertical center align")};
    } else if (!state.selectedCaptions.IsEmpty()) {
        menu = {entry(C::EditCaption, "Edit caption..."), entry(C::DeleteCaption, "Delete caption")};
    } else if (state.selectedQRCodes.IsEmpty()) {
        // Photos and captions are ruled out by now, so no selected QR code means nothing is
        // selected.
        menu = {entry(C::AddCaption, "Add caption"), entry(C::AddQRCode, "Add QR code"), separator()};
        // At most ten slots are offered: numberOfPhotos of 4 gives photos 1 to 4, and 12 still
        // ends at 10.
        for (int n = 1; n <= 10 && n <= state.settings.numberOfPhotos; ++n)
            menu.append({C::AddPhotoCommand(n), QStringLiteral("Add photo %1").arg(n), false, {}});
        // A file's position picks its command, so whoever handles the command needs the list in
        // the same order.
        for (int i = 0; i < logoFiles.size() && i < int(std::size(C::kAddLogo)); ++i)
            menu.append({C::kAddLogo[i], QStringLiteral("Add ") + logoFiles[i], false, {}});
    } else {
        menu = {entry(C::EditQRCode, "Edit QR code..."), separator(),
                entry(C::CenterHorizontally, "Center horizontally"), entry(C::CenterVertically, "Center vertically"),
                separator(), entry(C::DeleteQRCode, "Delete QR code")};
    }
    return menu;
}
