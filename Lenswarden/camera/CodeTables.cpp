/*
 * Holds four fixed tables that pair the tablet's texts with camera codes, and searches them in
 * both directions. A caller picks a table through its accessor and passes it to LookupCode or
 * LookupText, which walk it from the start and take the first match. The order of entries
 * therefore matters where a text or code stands twice. A miss is an empty optional, not zero,
 * since zero is a valid code.
 */
#include "camera/CodeTables.h"

#include <iterator>

namespace CodeTables {

namespace {

// Times of 0.3 seconds and longer are written as decimals, shorter ones as fractions. In this
// table halving the time adds 8 to the code: "1" is 0x38, "0.5" is 0x40, "1/4" is 0x48.
constexpr CodeEntry kShutterSpeeds[] = {
    {"bulb", 0x0C},   {"30", 0x10},     {"25", 0x13},     {"20", 0x15},     {"15", 0x18},     {"13", 0x1B},
    {"10", 0x1D},     {"8", 0x20},      {"6", 0x23},      {"5", 0x25},      {"4", 0x28},      {"3.2", 0x2B},
    {"3", 0x2C},      {"2.5", 0x2D},    {"2", 0x30},      {"1.6", 0x33},    {"1.5", 0x34},    {"1.3", 0x35},
    {"1", 0x38},      {"0.8", 0x3B},    {"0.7", 0x3C},    {"0.6", 0x3D},    {"0.5", 0x40},    {"0.4", 0x43},
    {"0.3", 0x45},    {"1/4", 0x48},    {"1/5", 0x4B},    {"1/6", 0x4D},    {"1/8", 0x50},    {"1/10", 0x53},
    {"1/13", 0x55},   {"1/15", 0x58},   {"1/20", 0x5B},   {"1/25", 0x5D},   {"1/30", 0x60},   {"1/40", 0x63},
    {"1/45", 0x64},   {"1/50", 0x65},   {"1/60", 0x68},   {"1/80", 0x6B},   {"1/90", 0x6C},   {"1/100", 0x6D},
    {"1/125", 0x70},  {"1/160", 0x73},  {"1/180", 0x74},  {"1/200", 0x75},  {"1/250", 0x78},  {"1/320", 0x7B},
    {"1/350", 0x7C},  {"1/400", 0x7D},  {"1/500", 0x80},  {"1/640", 0x83},  {"1/750", 0x84},  {"1/800", 0x85},
    {"1/1000", 0x88}, {"1/1250", 0x8B}, {"1/1500", 0x8C}, {"1/1600", 0x8D}, {"1/2000", 0x90}, {"1/2500", 0x93},
    {"1/3000", 0x94}, {"1/3200", 0x95}, {"1/4000", 0x98}, {"1/5000", 0x9B}, {"1/6000", 0x9C}, {"1/6400", 0x9D},
    {"1/8000", 0xA0},
};

// "4.5" stands twice; the first entry wins.
constexpr CodeEntry kApertures[] = {
    {"1", 0x08},   {"1.1", 0x0B}, {"1.2", 0x0D}, {"1.4", 0x10}, {"1.6", 0x13}, {"1.8", 0x15}, {"2", 0x18},
    {"2.2", 0x1B}, {"2.5", 0x1D}, {"2.8", 0x20}, {"3.2", 0x23}, {"3.4", 0x85}, {"3.5", 0x25}, {"4", 0x28},
    {"4.5", 0x2B}, {"4.5", 0x2C}, {"5.0", 0x2D}, {"5.6", 0x30}, {"6.3", 0x33}, {"6.7", 0x34}, {"7.1", 0x35},
    {"8", 0x38},   {"9", 0x3B},   {"9.5", 0x3C}, {"10", 0x3D},  {"11", 0x40},  {"13", 0x43},  {"14", 0x45},
    {"16", 0x48},  {"18", 0x4B},  {"19", 0x4C},  {"20", 0x4D},  {"22", 0x50},  {"25", 0x53},  {"27", 0x54},
    {"29", 0x55},  {"32", 0x58},  {"36", 0x5B},  {"38", 0x5C},  {"40", 0x5D},  {"45", 0x60},  {"51", 0x63},
    {"54", 0x64},  {"57", 0x65},  {"64", 0x68},  {"72", 0x6B},  {"76", 0x6C},  {"80", 0x6D},  {"91", 0x70},
};

// Doubling the speed adds 8 to the code: "100" is 0x48, "200" is 0x50, "400" is 0x58. "Auto"
// stands outside that row with 0x00.
constexpr CodeEntry kIsoSpeeds[] = {
    {"Auto", 0x00},   {"6", 0x28},      {"12", 0x30},     {"25", 0x38},      {"50", 0x40},     {"100", 0x48},
    {"125", 0x4B},    {"160", 0x4D},    {"200", 0x50},    {"250", 0x53},     {"320", 0x55},    {"400", 0x58},
    {"500", 0x5B},    {"640", 0x5D},    {"800", 0x60},    {"1000", 0x63},    {"1250", 0x65},   {"1600", 0x68},
    {"2000", 0x6B},   {"2500", 0x6D},   {"3200", 0x70},   {"4000", 0x73},    {"5000", 0x75},   {"6400", 0x78},
    {"8000", 0x7B},   {"10000", 0x7D},  {"12800", 0x80},  {"16000", 0x83},   {"20000", 0x85},  {"25600", 0x88},
    {"32000", 0x8B},  {"40000", 0x8D},  {"51200", 0x90},  {"64000", 0x93},   {"80000", 0x95},  {"102400", 0x98},
    {"204800", 0xA0}, {"409600", 0xA8}, {"819200", 0xB0},
};

// The camera's own white-balance codes: PC-1 to PC-5, Manual 2 to 5 and white priority are
// decimal numbers (10 to 12, 15, 16, 18, 19, 20, 21, 23).
constexpr CodeEntry kWhiteBalances[] = {
    {"Auto", 0},
    {"Daylight", 1},
    {"Cloudy", 2},
    {"Tungsten", 3},
    {"Fluorescent", 4},
    {"Flash", 5},
    {"Manual", 6},
    {"Shadow", 8},
    {"Color temperature", 9},
    {"Custom white balance: PC-1", 10},
    {"Custom white balance: PC-2", 11},
    {"Custom white balance: PC-3", 12},
    {"Manual 2", 15},
    {"Manual 3", 16},
    {"Manual 4", 18},
    {"Manual 5", 19},
    {"Custom white balance: PC-4", 20},
    {"Custom white balance: PC-5", 21},
    {"Auto: White priority", 23},
};

} // namespace

// The span points at a constant array that lasts as long as the program, so it can be kept; this
// holds for the three accessors below too.
std::span<const CodeEntry> shutterSpeeds()
{
    return kShutterSpeeds;
}

// The codes are not in rising order ("3.4" has 0x85), so a search that expects sorted codes would
// fail here.
std::span<const CodeEntry> apertures()
{
    return kApertures;
}

std::span<const CodeEntry> isoSpeeds()
{
    return kIsoSpeeds;
}

// The codes have gaps: 7, 13, 14, 17 and 22 have no entry, so LookupText finds nothing for them
// and a code cannot serve as an index.
std::span<const CodeEntry> whiteBalances()
{
    return kWhiteBalances;
}

// Compares whole texts and does no arithmetic: "BULB" finds 0x0C, but the shutter time "1/2" finds
// nothing although "0.5" is listed, and the aperture "5" misses "5.0".
std::optional<std::uint32_t> LookupCode(std::span<const CodeEntry> table, const QString& text)
{
    for (const CodeEntry& entry : table) {
        if (text.compare(QLatin1String(entry.text), Qt::CaseInsensitive) == 0)
            return entry.code;
    }
    return std::nullopt;
}

// Going from code to text and back can change the code: 0x2C gives "4.5", and "4.5" gives 0x2B.
std::optional<QString> LookupText(std::span<const CodeEntry> table, std::uint32_t code)
{
    for (const CodeEntry& entry : table) {
        if (entry.code == code)
            return QLatin1String(entry.text);
    }
    return std::nullopt;
}

} // namespace CodeTables
