/*
 * Turns clips of the edit list into display text, checks them and reorders or swaps their parts.
 * ClipDuration is the base of the row, the total and the dialog's duration text; an empty result
 * from it becomes an error word in each of them. No state is kept here: moves and swaps change the
 * list or clip passed in, and the other functions only read it. The list's check collects every
 * problem of a clip, while the dialog's check stops at the first and has looser speed limits.
 */
#include "pages/EditListClips.h"

#include <cmath>
#include <utility>

QString FormatSeconds(double value)
{
    QString text = QString::asprintf("%0.3f", value);
    // Without a point, as for an infinite value, there are no decimals to trim, and zeros at the
    // end would be significant.
    if (!text.contains(u'.'))
        return text;
    // The point stops this loop, so zeros before it survive: "100.000" becomes "100." and then
    // "100", and "1.500" becomes "1.5".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

std::optional<double> ClipDuration(const CVideoEditListItem& clip)
{
    const double speeds = clip.startSpeed + clip.endSpeed;
    // Negating the comparison also catches a NaN sum, which a plain "<= 0" would let through to
    // the division.
    if (!(speeds > 0))
        return std::nullopt;
    // Distance divided by the mean of the two speeds: from 2 to 10 at speeds 1 and 3 gives 8 x 2 /
    // 4 = 4 seconds. The absolute value gives a clip whose end lies before its start the same
    // length.
    return std::fabs(clip.endTime - clip.startTime) * 2 / speeds;
}

namespace {

QString pointText(double time, bool transformed, double x, double y, double scaleX, double scaleY, double rotation)
{
    QString text = FormatSeconds(time);
    // With the transform off the time stands alone; with it on, a start at 1.5 reads like "1.5,
    // Pos:0,0; Scale:1,1, Rot:0".
    if (transformed) {
        text += QStringLiteral(", Pos:") + FormatSeconds(x) + u',' + FormatSeconds(y) + QStringLiteral("; Scale:")
            + FormatSeconds(scaleX) + u',' + FormatSeconds(scaleY) + QStringLiteral(", Rot:") + FormatSeconds(rotation);
    }
    return text;
}

} // namespace

QStringList EditListRow(const CVideoEditListItem& clip)
{
    const std::optional<double> duration = ClipDuration(clip);
    return {pointText(clip.startTime, clip.startXform, clip.startXformX, clip.startXformY, clip.startXformSX,
                      clip.startXformSY, clip.startXformRotation),
            pointText(clip.endTime, clip.endXform, clip.endXformX, clip.endXformY, clip.endXformSX, clip.endXformSY,
                      clip.endXformRotation),
            FormatSeconds(clip.startSpeed), FormatSeconds(clip.endSpeed),
            duration ? FormatSeconds(*duration) : QStringLiteral("error")};
}

QString EditListTotal(const QList<CVideoEditListItem>& clips, int videoDuration)
{
    const QString captured = QStringLiteral("Duration of captured video: %1 secs\n").arg(videoDuration);
    double total = 0;
    for (const CVideoEditListItem& clip : clips) {
        // One clip without a duration replaces the whole sum with ERROR, so a partial total is not
        // shown. An empty list gives 0.0.
        const std::optional<double> duration = ClipDuration(clip);
        if (!duration)
            return captured + QStringLiteral("Duration of edited video: ERROR");
        total += *duration;
    }
    return captured + QString::asprintf("Duration of edited video: %0.1f secs (approx)", total);
}

int MoveClip(QList<CVideoEditListItem>& clips, int index, ClipMove move)
{
    // An index outside the list, such as -1 for no selection, comes back unchanged and the list is
    // not touched.
    if (index < 0 || index >= clips.size())
        return index;
    int other = index;
    switch (move) {
    case ClipMove::ToTop:
        other = 0;
        break;
    case ClipMove::Up:
        other = index - 1;
        break;
    case ClipMove::Down:
        other = index + 1;
        break;
    case ClipMove::ToBottom:
        other = int(clips.size()) - 1;
        break;
    }
    // Up on the first clip gives -1 and Down on the last gives the size; both must stop here
    // because swapItemsAt needs valid positions.
    if (other < 0 || other >= clips.size() || other == index)
        return index;
    // This is an exchange, not a shift: moving index 2 of A, B, C, D to the top gives C, B, A, D
    // and returns 0.
    clips.swapItemsAt(index, other);
    return other;
}

QString EditListClipProblems(const CVideoEditListItem& clip, int videoDuration)
{
    QString problems;
    // The checks are independent, so one clip can add several lines. Times equal to the video's
    // duration pass.
    if (clip.startTime < 0)
        problems += QStringLiteral("start time must not be less than 0\n");
    if (clip.startTime > videoDuration)
        problems += QStringLiteral("start time is more than video duration: %1\n").arg(videoDuration);
    if (clip.endTime < 0)
        problems += QStringLiteral("end time must not be less than 0\n");
    if (clip.endTime > videoDuration)
        problems += QStringLiteral("end time is more than video duration: %1\n").arg(videoDuration);
    // An exact comparison, unlike ClipRefusal's tolerance: times 1 and 1.0005 pass here but are
    // refused there.
    if (clip.startTime == clip.endTime)
        problems += QStringLiteral("start and end times must be different\n");
    if (clip.startSpeed < 0.1)
        problems += QStringLiteral("start speed must be at least 0.1\n");
    if (clip.endSpeed < 0.1)
        problems += QStringLiteral("end speed must be at least 0.1\n");
    return problems;
}

CVideoEditListItem NewClipAfter(const QList<CVideoEditListItem>& clips, int videoDuration)
{
    // The copy takes over the last clip's speeds and transforms too, not just its times.
    if (!clips.isEmpty())
        return clips.last();
    CVideoEditListItem clip;
    clip.startTime = 0;
    clip.endTime = videoDuration;
    return clip;
}

QString ClipDurationText(const CVideoEditListItem& clip)
{
    const std::optional<double> duration = ClipDuration(clip);
    if (!duration)
        return QStringLiteral("Duration:\nERROR");
    return QStringLiteral("Duration:\n") + FormatSeconds(*duration) + QStringLiteral(" secs");
}

std::optional<QString> ClipRefusal(const CVideoEditListItem& clip)
{
    // The order decides which message is shown when several apply, since the first match returns.
    if (std::fabs(clip.endTime - clip.startTime) < 0.001)
        return QStringLiteral("Start time and end time must be different");
    if (clip.startTime < 0 || clip.endTime < 0)
        return QStringLiteral("Start time and end time must not be negative");
    if (clip.startSpeed < 0.001 || clip.endSpeed < 0.001)
        return QStringLiteral("Start speed and end speed must be at least 0.001");
    return std::nullopt;
}

std::optional<QString> ClipBeyondVideoQuestion(const CVideoEditListItem& clip, int videoDuration)
{
    // The start is tested first so that a clip with both times too long gets one question naming
    // both.
    if (clip.startTime > videoDuration) {
        if (clip.endTime > videoDuration) {
            return QStringLiteral("Start and end times should not be longer than the duration of the video (%1 secs)."
                                  "\n\nDo you want to accept the accept the settings?")
                .arg(videoDuration);
        }
        return QStringLiteral("Start time should not be longer than the duration of the video (%1 secs)."
                              "\n\nDo you want to accept the accept the setting?")
            .arg(videoDuration);
    }
    if (clip.endTime > videoDuration) {
        return QStringLiteral("End time should not be longer than the duration of the video (%1 secs)."
                              "\n\nDo you want to accept the accept the setting?")
            .arg(videoDuration);
    }
    return std::nullopt;
}

ControlStates VideoClipRule(const CVideoEditListItem& clip)
{
    ControlStates states;
    // The two id groups depend on separate flags, so one end's transform can be edited while the
    // other's is disabled.
    states.enable({1110, 1111, 1112, 1113, 1118}, clip.startXform);
    states.enable({1114, 1115, 1116, 1117, 1119}, clip.endXform);
    return states;
}

void SwapClipTimes(CVideoEditListItem& clip)
{
    std::swap(clip.startTime, clip.endTime);
}

void SwapClipSpeeds(CVideoEditListItem& clip)
{
    std::swap(clip.startSpeed, clip.endSpeed);
}

void SwapClipTransforms(CVideoEditListItem& clip)
{
    // The on/off flag must travel with its values; otherwise an active transform would land on the
    // end where it is switched off.
    std::swap(clip.startXform, clip.endXform);
    std::swap(clip.startXformX, clip.endXformX);
    std::swap(clip.startXformY, clip.endXformY);
    std::swap(clip.startXformSX, clip.endXformSX);
    std::swap(clip.startXformSY, clip.endXformSY);
    std::swap(clip.startXformRotation, clip.endXformRotation);
}
