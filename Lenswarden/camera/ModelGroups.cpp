/*
 * Sorts a camera into the driving groups by looking for known texts in its product name. The name
 * is first brought to one form by modelKey, and the private tests rely on that form: the substring
 * tests are case-sensitive and expect upper case. "Canon EOS 5D Mark III" becomes "EOS 5D MARK
 * III" and gets shutterButton and liveViewMode, but not remote. A name that matches nothing keeps
 * all three flags false.
 */
#include "camera/ModelGroups.h"

#include <initializer_list>

namespace {

// Matches anywhere in the name, so "EOS 7D" also covers "EOS 7D MARK II".
bool containsAny(const QString& name, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (name.contains(QLatin1String(text)))
            return true;
    }
    return false;
}

// Compares the whole name, for short names that begin longer ones: "EOS R" must not take in every
// name that starts with it.
bool isAny(const QString& name, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool usesShutterButton(const QString& name)
{
    if (containsAny(name, {"EOS 50D", "EOS 60D", "EOS 70D", "EOS 77D", "EOS 80D", "EOS 90D", "EOS 7D", "EOS 6D",
                           "EOS 5DS", "EOS 5D MARK IV", "EOS 5D MARK III", "EOS 5D MARK II"}))
        return true;
    if (isAny(name, {"EOS 500D", "EOS 550D", "EOS 600D", "EOS 650D", "EOS 700D", "EOS 750D", "EOS 760D",
                     "EOS 800D", "EOS 850D", "EOS 100D", "EOS 200D", "EOS 250D", "EOS 1100D", "EOS 1200D",
                     "EOS 1300D", "EOS 1500D", "EOS 2000D", "EOS 3000D", "EOS 4000D"}))
        return true;
    // The leading blanks belong to the texts.
    if (containsAny(name, {"T1I", " X3", "T2I", " X4", "X50", "X80", "X90", "T3I", " X5", "T4I", " X6I", "T5I",
                           " X7I", "T6I", " X8I", "T6S", "8000D", "T7I", " X9I", "9000D", "T8I", " X10I", "SL1",
                           " X7", "SL3", " X10", "SL2", " X9", "T3", "T5", "T6", "T7", "T100"}))
        return true;
    // "POWERSHOT SX70 HS" contains X70 as well; PowerShot names are left to the whole-name list at
    // the end.
    if (name.contains(QLatin1String("X70")) && !name.contains(QLatin1String("POWERSHOT")))
        return true;
    // The list above holds "EOS 200D" as a whole name only, so its successor needs this test.
    if (name.contains(QLatin1String("EOS 200D")) && name.contains(QLatin1String("II")))
        return true;
    return isAny(name, {"EOS M50", "EOS M50 MARK II", "EOS M50M2", "EOS KISS M", "EOS KISS M2", "EOS M6 MARK II",
                        "EOS M200", "EOS R", "EOS RA", "EOS R5", "EOS R6", "EOS RP", "POWERSHOT SX70 HS",
                        "POWERSHOT G5 X MARK II", "POWERSHOT G7 X MARK III", "EOS-1D MARK IV", "EOS-1D X",
                        "EOS-1D X MARK II", "EOS-1D C"});
}

bool rereadsLiveViewMode(const QString& name)
{
    if (containsAny(name, {"EOS 70D", "EOS 80D"}))
        return true;
    // Must precede the plain "EOS 6D" test, which this name would also pass.
    if (name.contains(QLatin1String("EOS 6D MARK II")))
        return false;
    if (name.contains(QLatin1String("EOS 6D")))
        return true;
    if (containsAny(name, {"EOS 5DS", "EOS 5D MARK IV"}))
        return false;
    if (containsAny(name, {"EOS 5D MARK III", "EOS 5D MARK II"}))
        return true;
    // Both texts are needed: "EOS 7D" alone gives false.
    return name.contains(QLatin1String("EOS 7D")) && name.contains(QLatin1String("MARK II"));
}

} // namespace

QString ModelGroups::modelKey(const QString& productName)
{
    // Upper case comes first because the removal is case-sensitive, and trimming last because
    // removing the brand leaves a blank in front.
    return productName.toUpper().remove(QLatin1String("CANON")).trimmed();
}

// The groups can overlap: the three remote models are also in the shutter-button list.
ModelGroups ModelGroups::classify(const QString& productName)
{
    const QString name = modelKey(productName);
    ModelGroups groups;
    groups.shutterButton = usesShutterButton(name);
    groups.liveViewMode = rereadsLiveViewMode(name);
    groups.remote = isAny(name, {"POWERSHOT SX70 HS", "POWERSHOT G5 X MARK II", "POWERSHOT G7 X MARK III"});
    return groups;
}
