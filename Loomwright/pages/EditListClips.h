#pragma once

#include "model/VideoEditListItem.h"
#include "pages/ControlStates.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * The clips of the custom video edit list: their texts, durations, order and checks.
 */

/** A number with three decimals at most and without trailing zeros or point: 1.5, 2, 0.25. */
QString FormatSeconds(double value);

/** How long the clip plays: |end - start| x 2 / (start speed + end speed); none when the speeds sum to 0 or less. */
std::optional<double> ClipDuration(const CVideoEditListItem& clip);

/** The five columns of the clip's row: start (with its transform), end (with its), both speeds and the duration. */
QStringList EditListRow(const CVideoEditListItem& clip);

/** The total line under the list: the captured video's duration and the edited one's. */
QString EditListTotal(const QList<CVideoEditListItem>& clips, int videoDuration);

enum class ClipMove { ToTop, Up, Down, ToBottom };
/**
 * Moves the clip at index: up and down exchange it with its neighbour, to top and to bottom
 * exchange it with the first or last clip. Returns where the clip is now (index when it did not move).
 */
int MoveClip(QList<CVideoEditListItem>& clips, int index, ClipMove move);

/** The clip's problems for the list's OK, each ending in a line feed; empty when it has none. */
QString EditListClipProblems(const CVideoEditListItem& clip, int videoDuration);

/** The clip the "Add clip..." dialog starts from: a copy of the last clip, or the whole video at normal speed. */
CVideoEditListItem NewClipAfter(const QList<CVideoEditListItem>& clips, int videoDuration);

/** The clip dialog's duration text: "Duration:\n" and the seconds, or ERROR. */
QString ClipDurationText(const CVideoEditListItem& clip);

/** Why the clip dialog refuses a clip, in the order it checks; none when it accepts it. */
std::optional<QString> ClipRefusal(const CVideoEditListItem& clip);

/** The question the clip dialog asks when the clip reaches past the captured video; none when it does not. */
std::optional<QString> ClipBeyondVideoQuestion(const CVideoEditListItem& clip, int videoDuration);

/** The clip dialog's rule: each transform's values while that transform is on. */
ControlStates VideoClipRule(const CVideoEditListItem& clip);

/** The swaps of the clip dialog: times, speeds, or the whole transforms with their on/off state. */
void SwapClipTimes(CVideoEditListItem& clip);
void SwapClipSpeeds(CVideoEditListItem& clip);
void SwapClipTransforms(CVideoEditListItem& clip);
