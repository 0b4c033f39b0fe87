#pragma once

#include <QRect>
#include <QSize>
#include <QString>

/**
 * The names of virtual prop files. How large a prop is drawn on a face and where is carried in its
 * file name as a size code between the base name and ".png": "_{w80%h45%}" for W 80 and H 45. W (5 to
 * 100) is the face's reference width in percent of the prop's width; H (0 to 100) the height of the
 * face's reference line above the prop's bottom edge in percent of the prop's height. A name without
 * a code counts as W 50 and H 50. A prop's mirrored twin has "Reversed" right after its stem.
 */
namespace PropNames {

inline constexpr int kDefaultCode = 50;

struct SizeCode
{
    int w = kDefaultCode;
    int h = kDefaultCode;

    bool operator==(const SizeCode&) const = default;
};

/** A prop file: a name matching "prop*.png", ignoring case. */
bool IsPropFile(const QString& fileName);

/** The text before the first "_" (unless it is the first character), else before the first "." (likewise), else empty. */
QString BaseName(const QString& fileName);

/** The size code of a name, in any case; a value that is missing keeps 50. */
SizeCode ReadSizeCode(const QString& fileName);

/** A name without ".png" and without its size code. */
QString WithoutCode(const QString& fileName);

/** The name with its size code set: WithoutCode(name) + "_{wW%hH%}.png". */
QString CodedName(const QString& fileName, SizeCode code);

/** The length of a base name's stem: six when its sixth character is a digit ("prop12"), else five. */
int StemLength(const QString& baseName);

/**
 * The twin of a prop named name (without code and extension): with "Reversed" after the stem (or
 * after "prop"), every "Reversed" removed; otherwise "Reversed" put after the stem.
 */
QString TwinName(const QString& name);

/**
 * Where a prop of that size is drawn on the sample portrait, whose face has a reference width of 218
 * pixels and its reference line at y 1044: centred across, in integer arithmetic.
 */
QRect PropRectOnPortrait(SizeCode code, const QSize& prop, int portraitWidth);

} // namespace PropNames
