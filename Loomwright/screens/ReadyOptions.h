#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

/**
 * The style and mirror choices of the ready screens: which overlays a ready screen gets, their file
 * names and the animations that go with them. Index order matters in every list.
 */

/** One entry of the style or mirror list. */
struct ReadyOption {
    QLatin1StringView word;       // overlay word ("normal") or suffix ("+off") in file names
    QLatin1StringView selected;   // button image when the overlay is this option's own
    QLatin1StringView unselected; // button image on every other overlay
    QLatin1StringView action;
};

inline constexpr std::array<ReadyOption, 4> kStyleList{{
    {QLatin1StringView("normal"), QLatin1StringView("color"), QLatin1StringView("color_unselected"),
     QLatin1StringView("colorStyle")},
    {QLatin1StringView("monochrome"), QLatin1StringView("bw"), QLatin1StringView("bw_unselected"),
     QLatin1StringView("monoStyle")},
    {QLatin1StringView("sepia"), QLatin1StringView("sepia"), QLatin1StringView("sepia_unselected"),
     QLatin1StringView("sepiaStyle")},
    {QLatin1StringView("comic"), QLatin1StringView("comic"), QLatin1StringView("comic_unselected"),
     QLatin1StringView("comicStyle")},
}};

inline constexpr std::array<ReadyOption, 5> kMirrorList{{
    {QLatin1StringView("+off"), QLatin1StringView("mirrorOff"), QLatin1StringView("mirrorOff_unselected"),
     QLatin1StringView("mirrorOffStyle")},
    {QLatin1StringView("+mirrorLeftRight"), QLatin1StringView("mirrorLeftRight"),
     QLatin1StringView("mirrorLeftRight_unselected"), QLatin1StringView("mirrorLeftRightStyle")},
    {QLatin1StringView("+mirrorTopBottom"), QLatin1StringView("mirrorTopBottom"),
     QLatin1StringView("mirrorTopBottom_unselected"), QLatin1StringView("mirrorTopBottomStyle")},
    {QLatin1StringView("+mosaic2x2"), QLatin1StringView("mirror2x2"), QLatin1StringView("mirror2x2_unselected"),
     QLatin1StringView("mosaic2x2Style")},
    {QLatin1StringView("+swapTopHalves"), QLatin1StringView("mirrorSwapTopHalves"),
     QLatin1StringView("mirrorSwapTopHalves_unselected"), QLatin1StringView("swapTopHalvesStyle")},
}};

/** Which option overlays a ready screen gets. */
enum class OptionCase { Plain, StylesAndMirrors, StylesOnly, MirrorsOnly };

/** Plain when the options live in the menu or none is offered. */
OptionCase ChooseOptionCase(bool menuForOptions, bool addStyles, bool addMirroring);

/** Does the case draw the style buttons, the mirror buttons? */
bool DrawsStyles(OptionCase optionCase);
bool DrawsMirrors(OptionCase optionCase);

/** One overlay of a case; -1 where the case has no such list. */
struct OptionCombination {
    int style = -1;
    int mirror = -1;

    bool operator==(const OptionCombination&) const = default;
};

/** The overlays of a case in drawing order (style outer, mirror inner); Plain gives one of (-1, -1). */
QList<OptionCombination> OptionCombinations(OptionCase optionCase);

/**
 * The file name of one overlay for prefix ("ready_", "gif_ready_", "video_ready_"): prefix + "overlay.png"
 * when plain, else prefix + style word + mirror suffix + "_overlay.png" with "normal" standing in for a
 * missing style.
 */
QString OptionOverlayName(QLatin1StringView prefix, OptionCombination combination);

/**
 * The per-option animations copied after the overlays, for base name ("ready", "gif_ready",
 * "video_ready"): the styles in the order normal, sepia, monochrome, comic; the mirrors of "normal";
 * none when plain.
 */
QStringList OptionAnimationNames(QLatin1StringView baseName, OptionCase optionCase);
