/*
 * Translates between stored values and list entries for the General page and derives its enabled
 * states and the profile folder. Lookups that find nothing fall back to the first entry or to code
 * 0.
 */
#include "pages/GeneralPageRules.h"

#include <QChar>

namespace {

// The screen aspect ratio code of each list position.
constexpr std::array<int, 5> kScreenAspectRatioCodes{0, 4, 1, 2, 3};

bool isSeparator(QChar character)
{
    return character == u'/' || character == u'\\';
}

} // namespace

const std::array<InactivityAction, kInactivityActionCount>& InactivityActions()
{
    // Built once on first use and kept for the program's life, so references handed out by
    // FindInactivityAction stay valid. Starting the loop at 1 makes the index equal the profile
    // number.
    static const std::array<InactivityAction, kInactivityActionCount> actions = [] {
        std::array<InactivityAction, kInactivityActionCount> table;
        table[0] = {QStringLiteral("standBy"), QStringLiteral("Switch to standby")};
        for (int profile = 1; profile < kInactivityActionCount; ++profile)
            table[profile] = {QStringLiteral("profile%1").arg(profile), QStringLiteral("Load profile %1").arg(profile)};
        return table;
    }();
    return actions;
}

const InactivityAction& FindInactivityAction(const QString& text)
{
    for (const InactivityAction& action : InactivityActions()) {
        // Matching both texts lets a stored "profile3" and a shown "Load profile 3" find the same
        // entry.
        if (action.label.compare(text, Qt::CaseInsensitive) == 0 || action.value.compare(text, Qt::CaseInsensitive) == 0)
            return action;
    }
    return InactivityActions().front();
}

QStringList ScreenAspectRatioItems()
{
    // The order must match kScreenAspectRatioCodes, which is indexed by the same positions.
    return {QStringLiteral("4:3 (most iPads)"), QStringLiteral("iPad Air 10.9\""), QStringLiteral("iPad Pro 11\""),
            QStringLiteral("16.9 (most iPhones)"), QStringLiteral("19.5:9 (iPhone X series)")};
}

int ScreenAspectRatioPosition(int code)
{
    // Position 0 is skipped because it is the fallback anyway. Code 4 gives position 1, and code 1
    // gives position 2.
    for (int position = 1; position < int(kScreenAspectRatioCodes.size()); ++position) {
        if (kScreenAspectRatioCodes[position] == code)
            return position;
    }
    return 0;
}

int ScreenAspectRatioCode(int position)
{
    return position > 0 && position < int(kScreenAspectRatioCodes.size()) ? kScreenAspectRatioCodes[position] : 0;
}

GeneralEnables GeneralEnableRule(bool skinSmoothing, bool removeBgBuiltIn)
{
    return {skinSmoothing, removeBgBuiltIn};
}

QString ProfileFolder(const QString& settingsPath)
{
    qsizetype end = settingsPath.size();
    // The first loop drops the file name and the second the separators before it: "/booth//a.xml"
    // gives "/booth". A bare "a.xml" gives an empty folder.
    while (end > 0 && !isSeparator(settingsPath.at(end - 1)))
        --end;
    while (end > 0 && isSeparator(settingsPath.at(end - 1)))
        --end;
    return settingsPath.left(end);
}
