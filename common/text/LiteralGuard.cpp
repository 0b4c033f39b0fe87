#include "text/LiteralGuard.h"

#include <array>

namespace {

// The tables pair up by index: '{' is 0xE000 and ',' is 0xE003.
constexpr std::array<char16_t, 4> kPlain = {u'{', u'}', u'%', u','};
constexpr std::array<char16_t, 4> kGuarded = {0xE000, 0xE001, 0xE002, 0xE003};

QString swap(QStringView text, const std::array<char16_t, 4>& from, const std::array<char16_t, 4>& to)
{
    QString out = text.toString();
    for (QChar& c : out) {
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (c.unicode() == from[i]) {
                c = QChar(to[i]);
                break;
            }
        }
    }
    return out;
}

} // namespace

namespace LiteralGuard {

QString guard(QStringView text)
{
    return swap(text, kPlain, kGuarded);
}

QString restore(QStringView text)
{
    return swap(text, kGuarded, kPlain);
}

bool isGuarded(QStringView text)
{
    for (QChar c : text) {
        // The range test relies on kGuarded being ascending and without gaps.
        if (c.unicode() >= kGuarded.front() && c.unicode() <= kGuarded.back())
            return true;
    }
    return false;
}

} // namespace LiteralGuard
