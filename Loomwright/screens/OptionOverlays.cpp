/*
 * Multiplies one base overlay into a set of overlays, one per combination of style and mirror
 * option, and offers a button lookup under two names. The second overlay canvas holds the
 * untouched base during the loop, so except in the plain case its earlier content is lost.
 */
#include "screens/OptionOverlays.h"

#include "screens/ScreenComposer.h"

namespace {

using Canvas = ScreenComposer::Canvas;

template <size_t N>
void drawOptionButtons(ScreenComposer& screens, const std::array<ReadyOption, N>& options, int own, bool appendActions)
{
    for (size_t index = 0; index < N; ++index) {
        const ReadyOption& option = options[index];
        // With own 2, the third option uses its selected picture and the others their unselected
        // ones.
        const QString image = int(index) == own ? QString(option.selected) : QString(option.unselected);
        if (appendActions)
            screens.PlaceButton(image, {QString(option.action)});
        else
            screens.DrawImage(image, Canvas::Overlay);
    }
}

} // namespace

void SaveOptionOverlays(ScreenComposer& screens, OptionCase optionCase, bool appendActions, const OverlayNames& names)
{
    const QList<OptionCombination> combinations = OptionCombinations(optionCase);
    if (optionCase == OptionCase::Plain) {
        screens.SaveScreen(names(combinations.first()));
        return;
    }
    // The canvases share their pixels until the next drawing, which copies them.
    screens.Image(Canvas::SecondOverlay) = screens.Image(Canvas::Overlay);
    bool first = true;
    for (const OptionCombination& combination : combinations) {
        if (!first)
            screens.Image(Canvas::Overlay) = screens.Image(Canvas::SecondOverlay);
        // With 4 styles and 5 mirrors 20 files are saved, but only the first pass appends actions;
        // otherwise each button would be registered 20 times.
        if (DrawsStyles(optionCase))
            drawOptionButtons(screens, kStyleList, combination.style, first && appendActions);
        if (DrawsMirrors(optionCase))
            drawOptionButtons(screens, kMirrorList, combination.mirror, first && appendActions);
        screens.SaveScreen(names(combination));
        first = false;
    }
}

bool PlaceButtonOr(ScreenComposer& screens, const QString& first, const QString& second, const QStringList& actions)
{
    return screens.PlaceButton(first, actions) || screens.PlaceButton(second, actions);
}
