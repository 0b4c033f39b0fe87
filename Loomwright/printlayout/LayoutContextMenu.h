#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CLayoutState;

/** One entry of the print layout editor's context menu: a command, a separator or a sub-menu. */
struct LayoutMenuEntry
{
    /** 0 for a separator and for a sub-menu. */
    int command = 0;
    QString text;
    bool checked = false;
    QList<LayoutMenuEntry> subMenu;

    bool isSeparator() const { return command == 0 && subMenu.isEmpty(); }
    bool operator==(const LayoutMenuEntry&) const = default;
};

/**
 * The context menu for what the right click selected: the photo commands for one photo (with the
 * "Selected" sub-menu of the photos under the pointer, topmost first, when there are several), the
 * alignment commands for several photos, the caption commands for a caption, the add commands when
 * nothing is selected (photo slots up to numberOfPhotos, the first five logo files), else the QR code
 * commands.
 */
QList<LayoutMenuEntry> PrintLayoutContextMenu(const CLayoutState& state, const QList<int>& overlapPhotos,
                                              const QStringList& logoFiles);
