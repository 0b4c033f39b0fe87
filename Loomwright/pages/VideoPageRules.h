#pragma once

#include "pages/ControlStates.h"

#include <QString>
#include <QStringList>

class CPhotoboothSettings;

/** The output folders of the video, the preset effects and the frame rates, in list order. */
QStringList VideoOutputFolders();
QStringList VideoPresetEffects();
QStringList VideoFrameRates();
/** The items of the output size list: 0 scales to fit (videoResizeToFit on), 1 is the actual size. */
QStringList VideoSizeModes();

/** The frame rate list's position for a stored rate: 60, 120 and 240 have theirs, anything else shows 30. */
int VideoFrameRateIndex(int framesPerSecond);
/** The rate stored for a position: 30 for any position but 1 to 3. */
int VideoFrameRateAt(int index);

/** Whether the effect is one, not "none" (ignoring case). */
bool HasVideoEffect(const QString& effect);

/**
 * Why audio is not captured: the custom edit list, or the playback speed, boomerang, loops and
 * frame rate that change the video's time ("Note: audio capture is disabled if ... ."), or the
 * audio guestbook mode; empty when audio is captured as it is.
 */
QString VideoAudioNote(const CPhotoboothSettings& settings);

/**
 * The Videos page's rule: everything while a video is made, the post-processing controls only
 * outside the audio guestbook mode, the edit list or the playback controls by the custom edit
 * list, the audio controls by what the note says, the size labels by the size mode, and the
 * files found (extraFiles, from VideoExtraFilesText) in text 1204.
 */
ControlStates VideoPageRule(const CPhotoboothSettings& settings, const QString& extraFiles);

/**
 * Which optional video files lie in the screen folder, as the page tells it: intros, outros,
 * soundtrack, overlays and backgrounds (or the audio guestbook video), or that there are none;
 * empty while no video is made. The folder "" has no files.
 */
QString VideoExtraFilesText(const CPhotoboothSettings& settings, const QString& screenFolder);
