/*
 * Decides which option overlays and animations a ready screen needs and what they are called.
 * ChooseOptionCase reduces the answers to one case; combinations and animation names follow from
 * that case, and an overlay name from one combination. An index of -1 means that the option plays
 * no part.
 */
#include "screens/ReadyOptions.h"

OptionCase ChooseOptionCase(bool menuForOptions, bool addStyles, bool addMirroring)
{
    // With a menu the options are offered there, so the ready screen stays plain whatever was
    // chosen.
    if (menuForOptions || (!addStyles && !addMirroring))
        return OptionCase::Plain;
    if (addStyles && addMirroring)
        return OptionCase::StylesAndMirrors;
    return addStyles ? OptionCase::StylesOnly : OptionCase::MirrorsOnly;
}

bool DrawsStyles(OptionCase optionCase)
{
    return optionCase == OptionCase::StylesAndMirrors || optionCase == OptionCase::StylesOnly;
}

bool DrawsMirrors(OptionCase optionCase)
{
    return optionCase == OptionCase::StylesAndMirrors || optionCase == OptionCase::MirrorsOnly;
}

QList<OptionCombination> OptionCombinations(OptionCase optionCase)
{
    QList<int> styles{-1};
    QList<int> mirrors{-1};
    // These numbers index kStyleList and kMirrorList, so they must change together with those
    // lists.
    if (DrawsStyles(optionCase))
        styles = {0, 1, 2, 3};
    if (DrawsMirrors(optionCase))
        mirrors = {0, 1, 2, 3, 4};
    QList<OptionCombination> combinations;
    for (const int style : styles) {
        for (const int mirror : mirrors)
            combinations.append({style, mirror});
    }
    return combinations;
}

QString OptionOverlayName(QLatin1StringView prefix, OptionCombination combination)
{
    if (combination.style < 0 && combination.mirror < 0)
        return prefix + QLatin1StringView("overlay.png");
    QString name = prefix;
    // Mirrors without styles borrow the word of style 0, so mirror 2 gives the prefix, that word,
    // the word of mirror 2 and _overlay.png.
    name += combination.style < 0 ? kStyleList[0].word : kStyleList[size_t(combination.style)].word;
    if (combination.mirror >= 0)
        name += kMirrorList[size_t(combination.mirror)].word;
    return name + QLatin1StringView("_overlay.png");
}

QStringList OptionAnimationNames(QLatin1StringView baseName, OptionCase optionCase)
{
    const QString normal = baseName + QLatin1StringView("_normal");
    // With styles and mirrors together the names still vary by style only, giving four, not
    // twenty.
    if (DrawsStyles(optionCase))
        return {normal, baseName + QLatin1StringView("_sepia"), baseName + QLatin1StringView("_monochrome"),
                baseName + QLatin1StringView("_comic")};
    QStringList names;
    if (optionCase == OptionCase::MirrorsOnly) {
        for (const ReadyOption& mirror : kMirrorList)
            names.append(normal + mirror.word);
    }
    return names;
}
