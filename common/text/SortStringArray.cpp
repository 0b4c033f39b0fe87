/*
 * Orders a string list in place by comparing case-folded UTF-16 units pair by pair.
 */
#include "text/SortStringArray.h"

#include <algorithm>

namespace {

char16_t foldAscii(char16_t u)
{
    // Folding downwards puts '_' (95) before every letter, as 'Z' counts as 122.
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

} // namespace

bool CSortStringArray::LessIgnoringCase(const QString& a, const QString& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](QChar x, QChar y) {
        return foldAscii(x.unicode()) < foldAscii(y.unicode());
    });
}

void CSortStringArray::Sort()
{
    std::stable_sort(begin(), end(), LessIgnoringCase);
}
