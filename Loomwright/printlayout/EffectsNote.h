#pragma once

#include <QString>

class CPhoto;

/**
 * The note the print layout editor writes on a photo about its effects, one line per effect that
 * is not at its neutral value ("cropped", "opacity=0.5", "blend: multiply", ...); empty for none.
 */
QString EffectsNote(const CPhoto& photo);
