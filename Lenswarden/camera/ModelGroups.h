#pragma once

#include <QString>

/**
 * How a camera model is driven: with the shutter-button sequence (shutterButton), with its
 * live-view mode re-read on change (liveViewMode), and in remote mode after opening (remote).
 */
struct ModelGroups
{
    bool shutterButton = false;
    bool liveViewMode = false;
    bool remote = false;

    /** The groups of a camera by its product name ("Canon EOS 5D Mark III"). */
    static ModelGroups classify(const QString& productName);
    /** The product name in upper case, every "CANON" removed, trimmed. */
    static QString modelKey(const QString& productName);
};
