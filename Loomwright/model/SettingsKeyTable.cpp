/*
 * Maps key groups to section names. Groups that share a section exist to fix the order of keys
 * within it.
 */
#include "model/SettingsKeyTable.h"

namespace SettingsKeyTable {

const char* SectionName(SettingsGroup group)
{
    switch (group) {
    case SettingsGroup::Photo:
        return "photo_settings";
    case SettingsGroup::General:
    case SettingsGroup::Sharing:
        return "general_settings";
    case SettingsGroup::SimpleSharingHead:
    case SettingsGroup::SimpleSharingTail:
        return "simple_sharing";
    case SettingsGroup::Gif:
        return "gif_settings";
    case SettingsGroup::VideoHead:
    case SettingsGroup::VideoEditList:
    case SettingsGroup::VideoTail:
        return "video_settings";
    case SettingsGroup::Gallery:
        return "gallery_settings";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // about an unhandled group.
    return "";
}

} // namespace SettingsKeyTable
