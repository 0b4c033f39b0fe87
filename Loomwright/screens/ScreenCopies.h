#pragma once

#include <QString>

class ScreenComposer;

/** Copies the theme's name*.gif into the settings folder with name replaced by newName; true when found. */
bool CopyAnimationAs(ScreenComposer& screens, const QString& name, const QString& newName);

/** Copies the theme's name*.mov, with name replaced by newName when that is not empty; true when found. */
bool CopyScreenVideo(ScreenComposer& screens, const QString& name, const QString& newName = QString());

/** Copies the theme's video for name, or its animation when it has no video; true when either was found. */
bool CopyVideoOrAnimation(ScreenComposer& screens, const QString& name);
