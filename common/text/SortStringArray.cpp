#include "text/SortStringArray.h"

#include <algorithm>

namespace {

char16_t foldAscii(char16_t u)
{
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

bool lessIgnoringCase(const QString& a, const QString& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](QChar x, QChar y) {
        return foldAscii(x.unicode()) < foldAscii(y.unicode());
    });
}

} // namespace

void CSortStringArray::Sort()
{
    std::stable_sort(begin(), end(), lessIgnoringCase);
}
