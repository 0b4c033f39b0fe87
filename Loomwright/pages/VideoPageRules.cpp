/*
 * Supplies the Videos page with its lists, control states and notes, all computed from the
 * settings and, for the optional files, from the disk. audioGuestbook and timeChanges hold the two
 * conditions that the audio note and the page rule share, which keeps the text and the enabled
 * controls in step. The caller obtains the file text first and passes it to VideoPageRule, which
 * does no file access itself.
 */
#include "pages/VideoPageRules.h"

#include "model/PhotoboothSettings.h"

#include <QFileInfo>

QStringList VideoOutputFolders()
{
    return {QStringLiteral("MP4"), QStringLiteral("videos"), QStringLiteral("prints")};
}

QStringList VideoPresetEffects()
{
    return {QStringLiteral("none"), QStringLiteral("thirds"), QStringLiteral("thirds+fade out"), QStringLiteral("2x2"),
            QStringLiteral("2x2+fade out"), QStringLiteral("3x3"), QStringLiteral("3x3+fade out")};
}

QStringList VideoFrameRates()
{
    return {QStringLiteral("30 fps"), QStringLiteral("60 fps"), QStringLiteral("120 fps"), QStringLiteral("240 fps")};
}

QStringList VideoSizeModes()
{
    return {QStringLiteral("Scale video to fit bounding box"), QStringLiteral("Actual size")};
}

// The positions must follow the order of VideoFrameRates and of the table in VideoFrameRateAt. A
// rate without an entry does not survive the round trip: 25 shows position 0, which stores 30.
int VideoFrameRateIndex(int framesPerSecond)
{
    switch (framesPerSecond) {
    case 60:
        return 1;
    case 120:
        return 2;
    case 240:
        return 3;
    default:
        return 0;
    }
}

int VideoFrameRateAt(int index)
{
    static const int kRates[] = {30, 60, 120, 240};
    // The range check comes before the table access, so -1 for no selection gives 30 as well.
    return index >= 1 && index <= 3 ? kRates[index] : 30;
}

bool HasVideoEffect(const QString& effect)
{
    return effect.compare(QStringLiteral("none"), Qt::CaseInsensitive) != 0;
}

namespace {

// The mode needs all three switches; the guestbook flag may stay set while video or audio capture
// is off.
bool audioGuestbook(const CPhotoboothSettings& s)
{
    return s.videoEnable && s.videoCaptureAudio && s.videoAudioGuestbook;
}

// Why the video's time is changed; empty when it is not.
QString timeChanges(const CPhotoboothSettings& s)
{
    // The edit list stands as the only reason: the playback settings are not looked at while it is
    // on, just as VideoPageRule disables their controls.
    if (s.customVideoEditList)
        return QStringLiteral("custom edit list is selected");
    QStringList reasons;
    if (s.videoPlaybackSpeed != 1)
        reasons.append(QStringLiteral("the playback speed is not set to 1"));
    if (s.videoBoomerang)
        reasons.append(QStringLiteral("boomerang is selected"));
    if (s.videoLoops != 1)
        reasons.append(QStringLiteral("the number of loops is more than 1"));
    if (s.videoFrameRate >= 31)
        reasons.append(QStringLiteral("the frame rate is more than 30fps"));
    // The reasons are worded to follow "disabled if": speed 2 with boomerang gives "the playback
    // speed is not set to 1 or boomerang is selected".
    return reasons.join(QStringLiteral(" or "));
}

} // namespace

QString VideoAudioNote(const CPhotoboothSettings& s)
{
    // Comes before the time changes, because in guestbook mode they no longer block audio.
    if (audioGuestbook(s))
        return QStringLiteral("Audio guestbook mode: video postprocessing is disabled");
    const QString changes = timeChanges(s);
    if (changes.isEmpty())
        return {};
    return QStringLiteral("Note: audio capture is disabled if ") + changes + u'.';
}

ControlStates VideoPageRule(const CPhotoboothSettings& s, const QString& extraFiles)
{
    const bool made = s.videoEnable;
    const bool edited = s.customVideoEditList;
    const bool guestbook = audioGuestbook(s);
    // Takes the stored flag, not the guestbook variable, which also needs audio capture to be on.
    // With capture off and boomerang on, the flag alone therefore keeps 1108 enabled.
    const bool audioAllowed = timeChanges(s).isEmpty() || s.videoAudioGuestbook;
    ControlStates states;
    states.enable({1195, 1193, 1154, 1167, 1168, 1027, 1033, 1034, 1194, 1043, 1042}, made);
    states.enable({1218, 1044, 1222, 1169, 1103, 1104, 1217}, made && !guestbook);
    // This group and the next are opposites on the edit list, so at most one is enabled; guestbook
    // mode disables both.
    states.enable({1016}, made && edited && !guestbook);
    states.enable({1040, 1045, 1046}, made && !edited && !guestbook);
    states.enable({1108}, made && audioAllowed);
    states.enable({1221}, made && s.videoCaptureAudio && audioAllowed);
    // Needs no test of made, since guestbook already includes videoEnable.
    states.enable({1106}, guestbook);
    states.enable({1060}, HasVideoEffect(s.videoPresetEffect) && !guestbook && made);
    states.texts.insert(1201, VideoAudioNote(s));
    states.texts.insert(1215, s.videoResizeToFit ? QStringLiteral("Max width (pixels):") : QStringLiteral("Actual width (pixels):"));
    states.texts.insert(1216, s.videoResizeToFit ? QStringLiteral("Max height (pixels):") : QStringLiteral("Actual height (pixels):"));
    states.show({1219}, false);
    states.texts.insert(1204, extraFiles);
    return states;
}

QString VideoExtraFilesText(const CPhotoboothSettings& s, const QString& screenFolder)
{
    if (!s.videoEnable)
        return {};
    const auto exists = [&screenFolder](const char* name) {
        // Without the test for an empty folder, the path would become "/video_intro.mp4" and look
        // in the root directory. A directory of that name does not count as a file.
        return !screenFolder.isEmpty() && QFileInfo(screenFolder + u'/' + QLatin1String(name)).isFile();
    };
    // The order of the names is the preference: with both intros present only video_intro.mp4 is
    // listed, while for backgrounds the .mov wins. No match gives an empty string.
    const auto firstOf = [&exists](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (exists(name))
                return QString::fromLatin1(name);
        }
        return QString();
    };
    const bool guestbookFiles = s.videoCaptureAudio && s.videoAudioGuestbook;
    // Slots without a file are empty strings here and must be removed before the list is tested
    // and joined, or they would leave stray commas and hide the "none found" case.
    QStringList found{firstOf({"video_intro.mp4", "video_intro.mov"}), firstOf({"video_outro.mp4", "video_outro.mov"}),
                      firstOf({"video_soundtrack.mp3"}), firstOf({"video_overlay.png"}), firstOf({"video_overlay.mov"}),
                      firstOf({"video_background.mov", "video_background.mp4"})};
    // The guestbook video, when there is one, is all the guestbook mode uses.
    if (const QString guestbook = firstOf({"video_audio_guestbook.mov", "video_audio_guestbook.mp4"});
        guestbookFiles && !guestbook.isEmpty())
        found = {guestbook};
    found.removeAll(QString());
    if (found.isEmpty())
        return QStringLiteral("No additional files found.");
    const QString list = found.join(QStringLiteral(", "));
    if (guestbookFiles)
        return QStringLiteral("Audio guestbook mode: output video will contain audio capture + video track from: ") + list;
    return QStringLiteral("Additional files applied to video: ") + list;
}
