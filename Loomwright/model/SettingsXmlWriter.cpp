/*
 * Builds a settings document, either whole or limited to the sharing, video edit list or Bluetooth
 * part that the kind selects. All kinds share the same root and version, and each block below
 * tests whether it belongs to the kind. Keys come from the same SettingsKeys.def expansion as in
 * the reader, and records write themselves. The settings are taken as non-const because writing
 * can adjust them, as when a QR code squares its rectangle.
 */
#include "model/SettingsXmlWriter.h"

#include "model/PhotoboothSettings.h"
#include "model/ProgramVersion.h"
#include "model/SettingsKeyTable.h"
#include "model/VideoClamps.h"
#include "model/XmlElements.h"
#include "model/XmlText.h"

namespace {

// One macro for each SettingKind, picked by token pasting; a new kind needs an entry both here and
// in the reader. The non-empty kinds write like their plain forms, since their fallback matters
// only on reading.
#define QUILLON_WRITE_Int(section, name, value) WriteIntElement(value, section, name)
#define QUILLON_WRITE_Bool(section, name, value) WriteBoolElement(value, section, name)
#define QUILLON_WRITE_Real(section, name, value) WriteDoubleElement(value, section, name)
#define QUILLON_WRITE_Text(section, name, value) WriteStringElement(value, section, name, TextFilter::Safe)
#define QUILLON_WRITE_TextNonEmpty(section, name, value) QUILLON_WRITE_Text(section, name, value)
#define QUILLON_WRITE_TextRaw(section, name, value) \
    WriteStringElement(value, section, name, TextFilter::Unfiltered)
#define QUILLON_WRITE_TextRawNonEmpty(section, name, value) QUILLON_WRITE_TextRaw(section, name, value)
#define QUILLON_WRITE_Rect(section, name, value) WriteRectElement(value, section, name)
#define QUILLON_WRITE_Size(section, name, value) WriteSizeElement(value, section, name)
#define QUILLON_WRITE_Point(section, name, value) WritePointElement(value, section, name)
#define QUILLON_WRITE_Color(section, name, value) WriteColorElement(value, section, name)

// Writes the keys of one group in the order of SettingsKeys.def, appending to a section that the
// caller has created. Several groups can therefore follow one another in the same section.
template <SettingsGroup Group>
void writeKeys(const CPhotoboothSettings& settings, pugi::xml_node section)
{
#define QUILLON_SETTING(group, kind, name, ...)                \
    if constexpr (Group == SettingsGroup::group) {             \
        QUILLON_WRITE_##kind(section, #name, settings.name);   \
    }
// The preset concerns only reading, so it is dropped and the member's current value is written.
#define QUILLON_SETTING_PRESET(group, kind, name, preset, ...) QUILLON_SETTING(group, kind, name, __VA_ARGS__)
#include "model/SettingsKeys.def"
#undef QUILLON_SETTING
#undef QUILLON_SETTING_PRESET
}

pugi::xml_node appendSection(pugi::xml_node root, SettingsGroup group)
{
    return root.append_child(SettingsKeyTable::SectionName(group));
}

// The container is written even for an empty list: the reader takes an empty container as "no
// records" but a missing one as "leave the list alone". Records are visited by reference because
// WriteXml may change them.
template <typename Record>
void writeRecords(QList<Record>& records, pugi::xml_node parent, const char* container)
{
    pugi::xml_node element = parent.append_child(container);
    for (Record& record : records)
        record.WriteXml(element);
}

// Only plain ASCII names are written: every XML reader takes them as element names, while readers
// disagree on other letters and a prefix would need a namespace. The booth app's states are all named
// so; any other entry would spoil the whole file.
bool isXmlName(const QString& name)
{
    const auto isNameStart = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    // Digits, '-' and '.' are allowed only after the first character: "a-2" passes, "2a" does not.
    if (name.isEmpty() || !isNameStart(name.at(0).unicode()))
        return false;
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        if (!isNameStart(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

void writeBluetoothCommands(const CPhotoboothSettings& settings, pugi::xml_node root)
{
    pugi::xml_node section = root.append_child("bluetooth_commands");
    // The map iterates in key order, so equal commands give the same element order on each save.
    for (auto entry = settings.bluetoothCommands.cbegin(); entry != settings.bluetoothCommands.cend(); ++entry) {
        QString tag = entry.key();
        // Blanks cannot stand in an element name, so a state "a b" is written as "a_b". The
        // replacement must come before the name test, which would refuse the blank.
        tag.replace(u' ', u'_');
        // An entry without a command, or with an unusable name, is left out and the rest are still
        // written.
        if (entry.value().isEmpty() || !isXmlName(tag))
            continue;
        WriteStringElement(entry.value(), section, XmlUtf8(tag).c_str(), TextFilter::Safe);
    }
}

} // namespace

void WriteSettingsXml(CPhotoboothSettings& settings, pugi::xml_document& document, SettingsDocumentKind kind)
{
    const bool whole = kind == SettingsDocumentKind::Settings;
    // Removes whatever the document held, so a reused one does not end up with two roots.
    document.reset();
    pugi::xml_node root = document.append_child("quillon_ravaz");
    AppendTextAttribute(root, "version", ProgramVersionText());

    if (whole) {
        writeKeys<SettingsGroup::Photo>(settings, appendSection(root, SettingsGroup::Photo));
        writeRecords(settings.print_layout, root, "print_layout");
        writeRecords(settings.print_captions, root, "print_captions");
        writeRecords(settings.print_QR_codes, root, "print_QR_codes");
    }

    if (whole || kind == SettingsDocumentKind::Sharing) {
        pugi::xml_node general = appendSection(root, SettingsGroup::General);
        // The sharing kind leaves out the general keys and the touch screen actions, yet still
        // gets a general_settings section, which ReadSettingsXml requires.
        if (whole)
            writeKeys<SettingsGroup::General>(settings, general);
        writeKeys<SettingsGroup::Sharing>(settings, general);
        if (whole)
            writeRecords(settings.touch_screen_settings, general, "touch_screen_settings");

        pugi::xml_node simple = appendSection(root, SettingsGroup::SimpleSharingHead);
        writeKeys<SettingsGroup::SimpleSharingHead>(settings, simple);
        writeRecords(settings.simple_email_insertions, simple, "simple_email_insertions");
        writeKeys<SettingsGroup::SimpleSharingTail>(settings, simple);
    }

    if (whole)
        writeKeys<SettingsGroup::Gif>(settings, appendSection(root, SettingsGroup::Gif));

    if (whole || kind == SettingsDocumentKind::VideoEditList) {
        pugi::xml_node video = appendSection(root, SettingsGroup::VideoEditList);
        if (whole) {
            writeKeys<SettingsGroup::VideoHead>(settings, video);
            // Placed before the edit list and tail keys so that these are written after clamping;
            // the head keys are already in the document by then. A video edit list document is
            // written without this step.
            ClampVideoPlayback(settings);
        }
        writeKeys<SettingsGroup::VideoEditList>(settings, video);
        writeRecords(settings.videoEditList, video, "videoEditList");
        if (whole)
            writeKeys<SettingsGroup::VideoTail>(settings, video);
    }

    if (whole)
        writeKeys<SettingsGroup::Gallery>(settings, appendSection(root, SettingsGroup::Gallery));

    // For the Bluetooth kind this is the only child of the root, so ReadSettingsXml would refuse
    // such a document for want of general_settings.
    if (whole || kind == SettingsDocumentKind::Bluetooth)
        writeBluetoothCommands(settings, root);
}
