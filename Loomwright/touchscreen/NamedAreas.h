#pragma once

#include "model/GRect.h"

#include <QString>

#include <vector>

class CPhotoboothSettings;

/**
 * The 21 touch action names that stand for a rectangle setting while an editor is open ("Photo
 * preview area" for previewRect). The touchscreen editor appends them as actions when it opens and
 * folds them back into the settings when it saves.
 */
struct NamedArea
{
    enum class Shown { Always, WithShareQRCode, WithShareLiveView };

    QString name;
    CGRect CPhotoboothSettings::*rect;
    Shown shown;
};

/** The areas in the order in which they are appended. */
const std::vector<NamedArea>& NamedAreas();

/** Appends one action per area whose condition the settings meet, with the setting's rectangle. */
void AppendNamedAreas(CPhotoboothSettings& settings);

/**
 * Moves every action named like an area, first to last, into that area's rectangle and removes it
 * (so a later one of the same name wins); other actions stay.
 */
void FoldNamedAreas(CPhotoboothSettings& settings);
