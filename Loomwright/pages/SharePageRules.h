#pragma once

#include "pages/ControlStates.h"

#include <QStringList>

class CPhotoboothSettings;

/** The texting methods in list order; textingMethod stores the position. */
QStringList TextingMethods();

/**
 * The Share page's rule: each share option and its email and text buttons are enabled while
 * the item they share is made and shared; the buttons of slideshows, GIFs, MP4s and videos are
 * shown only in the advanced mode, where the photo buttons get their longer names; the note
 * under the texting method says what needs Twilio.
 */
ControlStates SharePageRule(const CPhotoboothSettings& settings);
