/*
 * Fills a settings object from a parsed document, one section at a time. The key list in
 * SettingsKeys.def is expanded once for each group, and a macro chosen by the key's kind picks the
 * element reader. Lists of records are replaced as a whole by each record type's own ReadXml. The
 * root and general_settings are checked before the first change to the object, so a refused
 * document alters nothing.
 */
#include "model/SettingsXmlReader.h"

#include "model/PhotoboothSettings.h"
#include "model/SettingsKeyTable.h"
#include "model/VideoClamps.h"
#include "model/XmlElements.h"
#include "model/XmlText.h"

#include <stdexcept>
#include <string_view>

namespace {

// These turn a preset into a value of the member's type. Rect, Size, Point and Color have no such
// macro, so a key of those kinds cannot be given a preset without adding one.
#define QUILLON_VALUE_Int(value) value
#define QUILLON_VALUE_Bool(value) value
#define QUILLON_VALUE_Real(value) value
#define QUILLON_VALUE_Text(value) QStringLiteral(value)
#define QUILLON_VALUE_TextNonEmpty(value) QStringLiteral(value)
#define QUILLON_VALUE_TextRaw(value) QStringLiteral(value)
#define QUILLON_VALUE_TextRawNonEmpty(value) QStringLiteral(value)

// One macro for each SettingKind, picked by token pasting. All take the default as trailing
// arguments so that the key list can call them alike, though only the non-empty kinds use it.
#define QUILLON_READ_Int(section, name, member, ...) ReadIntElement(section, name, member)
#define QUILLON_READ_Bool(section, name, member, ...) ReadBoolElement(section, name, member)
#define QUILLON_READ_Real(section, name, member, ...) ReadDoubleElement(section, name, member)
#define QUILLON_READ_Text(section, name, member, ...) ReadStringElement(section, name, member)
#define QUILLON_READ_TextRaw(section, name, member, ...) ReadStringElement(section, name, member)
// The emptiness test looks at the member after the read, so it also replaces an empty value the
// member held before. The loop wrapper makes the two statements act as one.
#define QUILLON_READ_TextNonEmpty(section, name, member, ...) \
    do {                                                      \
        ReadStringElement(section, name, member);             \
        if (member.isEmpty())                                 \
            member = QStringLiteral(__VA_ARGS__);             \
    } while (false)
#define QUILLON_READ_TextRawNonEmpty(section, name, member, ...) \
    QUILLON_READ_TextNonEmpty(section, name, member, __VA_ARGS__)
#define QUILLON_READ_Rect(section, name, member, ...) ReadRectElement(section, name, member)
#define QUILLON_READ_Size(section, name, member, ...) ReadSizeElement(section, name, member)
#define QUILLON_READ_Point(section, name, member, ...) ReadPointElement(section, name, member)
#define QUILLON_READ_Color(section, name, member, ...) ReadColorElement(section, name, member)

const char* const kNotSettingsFile = "XML file is not a photo booth settings file";

// legacyFile is the preset of the keys that older files lack (see SettingsKeys.def).
template <SettingsGroup Group>
void readKeys(CPhotoboothSettings& settings, pugi::xml_node section, [[maybe_unused]] bool legacyFile)
{
// The whole key list is expanded for each group, but the constant condition keeps just the keys of
// the group asked for. A key without a preset is not reset before its read.
#define QUILLON_SETTING(group, kind, name, ...)                                  \
    if constexpr (Group == SettingsGroup::group) {                               \
        QUILLON_READ_##kind(section, #name, settings.name, __VA_ARGS__);         \
    }
// The preset is assigned before the read so that a value in the file can replace it. For a
// non-empty kind, an empty result falls back to the default, not to the preset.
#define QUILLON_SETTING_PRESET(group, kind, name, preset, ...)                   \
    if constexpr (Group == SettingsGroup::group) {                               \
        settings.name = QUILLON_VALUE_##kind(preset);                            \
        QUILLON_READ_##kind(section, #name, settings.name, __VA_ARGS__);         \
    }
#include "model/SettingsKeys.def"
#undef QUILLON_SETTING
#undef QUILLON_SETTING_PRESET
}

// Replaces the records when the container is present; children of other names are skipped.
template <typename Record>
void readRecords(QList<Record>& records, pugi::xml_node parent, const char* container, const char* tag)
{
    // A missing container keeps the current records, while one that is present but empty clears
    // them.
    const pugi::xml_node element = parent.child(container);
    if (!element)
        return;
    records.clear();
    for (const pugi::xml_node child : element.children(tag))
        records.append(Record::ReadXml(child));
}

pugi::xml_node section(pugi::xml_node root, SettingsGroup group)
{
    return root.child(SettingsKeyTable::SectionName(group));
}

} // namespace

void ReadSettingsXml(CPhotoboothSettings& settings, const pugi::xml_document& document)
{
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "quillon_ravaz")
        throw std::runtime_error(kNotSettingsFile);
    // General and Sharing keys both live in this section, so one check covers the two reads below.
    const pugi::xml_node general = section(root, SettingsGroup::General);
    if (!general)
        throw std::runtime_error(kNotSettingsFile);
    const bool legacyFile = IsLegacySettingsVersion(FromXmlUtf8(root.attribute("version").value()));

    readKeys<SettingsGroup::General>(settings, general, legacyFile);
    readKeys<SettingsGroup::Sharing>(settings, general, legacyFile);
    readRecords(settings.touch_screen_settings, general, "touch_screen_settings", "action");

    if (const pugi::xml_node simple = section(root, SettingsGroup::SimpleSharingHead)) {
        readKeys<SettingsGroup::SimpleSharingHead>(settings, simple, legacyFile);
        // Lies between the head and tail groups to mirror the order in the file; the reads
        // themselves go by name.
        readRecords(settings.simple_email_insertions, simple, "simple_email_insertions", "text");
        readKeys<SettingsGroup::SimpleSharingTail>(settings, simple, legacyFile);
    }

    if (const pugi::xml_node photo = section(root, SettingsGroup::Photo))
        readKeys<SettingsGroup::Photo>(settings, photo, legacyFile);
    // The three print lists are children of the root, not of photo_settings, so they are read even
    // when that section is absent.
    readRecords(settings.print_layout, root, "print_layout", "photo");
    readRecords(settings.print_captions, root, "print_captions", "caption");
    readRecords(settings.print_QR_codes, root, "print_QR_codes", "QR_code");

    if (const pugi::xml_node gif = section(root, SettingsGroup::Gif))
        readKeys<SettingsGroup::Gif>(settings, gif, legacyFile);

    if (const pugi::xml_node video = section(root, SettingsGroup::VideoEditList)) {
        readKeys<SettingsGroup::VideoHead>(settings, video, legacyFile);
        readKeys<SettingsGroup::VideoEditList>(settings, video, legacyFile);
        readRecords(settings.videoEditList, video, "videoEditList", "clip");
        readKeys<SettingsGroup::VideoTail>(settings, video, legacyFile);
        // Runs after all the video keys and clips are read, so that it works on the file's values
        // rather than on those from before the load.
        ClampVideoPlayback(settings);
    }

    if (const pugi::xml_node gallery = section(root, SettingsGroup::Gallery))
        readKeys<SettingsGroup::Gallery>(settings, gallery, legacyFile);

    // Cleared outside the condition, so a document without bluetooth_commands leaves no commands
    // from an earlier load.
    settings.bluetoothCommands.clear();
    if (const pugi::xml_node commands = root.child("bluetooth_commands"))
        ReadStringMapElement(commands, settings.bluetoothCommands);
}

bool IsLegacySettingsVersion(const QString& version)
{
    return version < QLatin1String("1.4.4.4");
}
