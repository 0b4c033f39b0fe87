#pragma once

#include <iterator>
#include <cstddef>

/** Where a key of settings.xml is written: its section, and its place among that section's children. */
enum class SettingsGroup {
    Photo,             // photo_settings
    General,           // general_settings, before the sharing block
    Sharing,           // general_settings, the sharing block
    SimpleSharingHead, // simple_sharing, before simple_email_insertions
    SimpleSharingTail, // simple_sharing, after simple_email_insertions
    Gif,               // gif_settings
    VideoHead,         // video_settings, keys the video edit list file leaves out
    VideoEditList,     // video_settings, the keys of the video edit list file, before videoEditList
    VideoTail,         // video_settings, after videoEditList
    Gallery,           // gallery_settings
};

/** The type of a key and the form of its element. */
enum class SettingKind {
    Int,
    Bool,
    Real,
    Text,            // filtered through XmlSafeText
    TextNonEmpty,    // filtered; an empty element reads as the default
    TextRaw,         // written as it is
    TextRawNonEmpty, // written as it is; an empty element reads as the default
    Rect,
    Size,
    Point,
    Color,
};

struct SettingKey
{
    SettingsGroup group;
    SettingKind kind;
    const char* name;
    bool hasPreset;
};

namespace SettingsKeyTable {

inline constexpr SettingKey kKeys[] = {
#define QUILLON_SETTING(group, kind, name, ...) {SettingsGroup::group, SettingKind::kind, #name, false},
#define QUILLON_SETTING_PRESET(group, kind, name, preset, ...) {SettingsGroup::group, SettingKind::kind, #name, true},
#include "model/SettingsKeys.def"
#undef QUILLON_SETTING
#undef QUILLON_SETTING_PRESET
};

inline constexpr std::size_t kKeyCount = std::size(kKeys);

/** The element name of the section that holds the group's keys. */
const char* SectionName(SettingsGroup group);

} // namespace SettingsKeyTable
