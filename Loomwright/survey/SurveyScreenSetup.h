#pragma once

#include <QSize>
#include <QString>

class CPhotoboothSettings;

/**
 * Where a new survey screen goes and how large it is, found when the survey wizard opens.
 */

/**
 * The screen folder of the profile (ScreenFolderOf). A screenFolder setting that leads outside the
 * settings folder is refused and the settings folder itself is used, as for ".". Empty only for
 * settings without a path.
 */
QString SurveyScreenFolder(const CPhotoboothSettings& settings);

/**
 * The tablet screen in pixels: the size of the first ready screen of the folder ("ready*" or
 * "_ready." with a .jpg or .png extension, in any case, in name order ignoring case), read from
 * the file's header alone; files that give no size are skipped. Without one, the canvas size of
 * the settings (CanvasSizeOf).
 */
QSize SurveyScreenSize(const CPhotoboothSettings& settings, const QString& folder);

/**
 * One more than the highest survey N (1 to 99) whose keyboard file "surveyN_keyboard.xml" the
 * folder holds, the name compared in lower case; 1 when there is none or the folder cannot be read.
 */
int NextSurveyNumber(const QString& folder);

/** Whether the booth app knows survey screen number (its keyboard is in the screen catalogue). */
bool IsKnownSurveyNumber(int number);

/** What the wizard says when the next survey number is one the booth app does not know. */
QString UnknownSurveyNumberMessage(int number);

/** "survey%d" with the number: the start of the survey's screen name and of its tokens. */
QString SurveyBaseName(int number);

/** "survey%d_keyboard": the keyboard name of the survey's images and keyboard file. */
QString SurveyScreenName(int number);
