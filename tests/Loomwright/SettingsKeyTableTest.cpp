/*
 * Compares the settings key table, the XML writer and the XML reader with the rows of a
 * tab-separated fixture. One test walks table and rows side by side by index; the others write a
 * settings object into a pugixml document, look up or alter the elements named by the rows, and
 * compare texts brought to a common form. The two reader tests start from settings that hold
 * changed values, so a value merely left alone does not pass for a preset. Fixed counts keep a
 * short fixture from passing with too little to check.
 */
#include "model/PhotoboothSettings.h"
#include "model/SettingsKeyTable.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QStringList>

// The key table checked against an independent listing of every key of settings.xml
// (section, key, type, default, reader preset, written unfiltered, empty value reads as).

// Lets failures show texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One fixture row. An empty preset means the reader sets nothing when the key is absent, and an
// empty emptyReadsAs means an empty element has no substitute value.
struct ListedKey
{
    QString section;
    QString key;
    QString type;
    QString defaultValue;
    QString preset;
    bool unfiltered = false;
    QString emptyReadsAs;
};

QList<ListedKey> listedKeys()
{
    QFile file(TestEnvironment::fixture(QStringLiteral("Loomwright/settings_keys.tsv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QList<ListedKey> keys;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // split keeps empty cells, so a row whose last columns are blank still yields seven; the
        // cells are then taken by position.
        const QStringList cells = QString::fromUtf8(line).split(u'\t');
        EXPECT_EQ(cells.size(), 7) << line.constData();
        keys.append({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5] == QLatin1String("yes"), cells[6]});
    }
    return keys;
}

// Sharing keys are stored inside general_settings in the XML, but the fixture lists them as a
// section of their own; keyElement maps the name back.
QString listedSection(SettingsGroup group)
{
    return group == SettingsGroup::Sharing ? QStringLiteral("sharing")
                                           : QString::fromLatin1(SettingsKeyTable::SectionName(group));
}

QString listedType(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Int:
        return QStringLiteral("integer");
    case SettingKind::Bool:
        return QStringLiteral("boolean");
    case SettingKind::Real:
        return QStringLiteral("real");
    // Four kinds share the listed type text; the table test tells them apart by the unfiltered and
    // emptyReadsAs columns.
    case SettingKind::Text:
    case SettingKind::TextNonEmpty:
    case SettingKind::TextRaw:
    case SettingKind::TextRawNonEmpty:
        return QStringLiteral("text");
    case SettingKind::Rect:
        return QStringLiteral("rectangle");
    case SettingKind::Size:
        return QStringLiteral("size");
    case SettingKind::Point:
        return QStringLiteral("offset");
    case SettingKind::Color:
        return QStringLiteral("colour");
    }
    return {};
}

// Needs the document element as root. A section or key that is absent gives a null node, because
// pugixml lets child() be called on a null node.
pugi::xml_node keyElement(pugi::xml_node root, const ListedKey& key)
{
    const QString section = key.section == QLatin1String("sharing") ? QStringLiteral("general_settings") : key.section;
    return root.child(section.toUtf8().constData()).child(key.key.toUtf8().constData());
}

// What the writer must put in the file for a listed value: the text, or the components separated by ", ".
QString writtenForm(pugi::xml_node element)
{
    // Rectangles, sizes and the like are held in attributes: x="0" y="7" w="100" h="100" becomes
    // "0, 7, 100, 100". An element without attributes gives its text.
    if (!element.first_attribute())
        return QString::fromUtf8(element.text().get());
    QStringList components;
    for (const pugi::xml_attribute attribute : element.attributes())
        components << QString::fromUtf8(attribute.value());
    return components.join(QStringLiteral(", "));
}

QString listedForm(const QString& value)
{
    if (value == QLatin1String("empty"))
        return {};
    if (value == QLatin1String("2/3"))
        return QStringLiteral("0.666667");
    // Strips the outer pair only, so a quoted value can begin or end with a blank. The length test
    // keeps a lone quote mark from counting as both ends.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// Takes a copy because the writer may adjust the settings it is given, such as clamping
// videoLoops, and the caller's object must stay as it was.
pugi::xml_document writtenDocument(CPhotoboothSettings settings)
{
    pugi::xml_document document;
    WriteSettingsXml(settings, document);
    return document;
}

CPhotoboothSettings changedSettings()
{
    pugi::xml_document document;
    EXPECT_TRUE(XmlFile::Load(TestEnvironment::fixture(QStringLiteral("Loomwright/settings_all_changed.xml")), document));
    CPhotoboothSettings settings;
    ReadSettingsXml(settings, document);
    return settings;
}

} // namespace

TEST(SettingsKeyTableTest, TableHoldsEveryListedKeyInOrderWithItsType)
{
    const QList<ListedKey> listed = listedKeys();
    // Stops the test on a mismatch, as the loop below indexes kKeys by the row number.
    ASSERT_EQ(static_cast<qsizetype>(SettingsKeyTable::kKeyCount), listed.size());

    QMap<QString, int> listedCounts;
    QMap<QString, int> tableCounts;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const SettingKey& key = SettingsKeyTable::kKeys[i];
        const ListedKey& expected = listed[i];
        ++listedCounts[expected.section];
        ++tableCounts[listedSection(key.group)];
        EXPECT_EQ(QString::fromLatin1(key.name), expected.key) << "row " << i;
        EXPECT_EQ(listedSection(key.group), expected.section) << key.name;
        EXPECT_EQ(listedType(key.kind), expected.type) << key.name;
        EXPECT_EQ(key.hasPreset, !expected.preset.isEmpty()) << key.name;
        EXPECT_EQ(key.kind == SettingKind::TextRaw || key.kind == SettingKind::TextRawNonEmpty, expected.unfiltered)
            << key.name;
        EXPECT_EQ(key.kind == SettingKind::TextNonEmpty || key.kind == SettingKind::TextRawNonEmpty,
                  !expected.emptyReadsAs.isEmpty())
            << key.name;
    }
    EXPECT_EQ(tableCounts, listedCounts);
    // Fixed numbers catch a key dropped from both table and fixture, which the comparisons above
    // would let through.
    EXPECT_EQ(listedCounts.value(QStringLiteral("photo_settings")), 57);
    EXPECT_EQ(listedCounts.value(QStringLiteral("general_settings")), 61);
    EXPECT_EQ(listedCounts.value(QStringLiteral("sharing")), 66);
    EXPECT_EQ(listedCounts.value(QStringLiteral("gif_settings")), 27);
    EXPECT_EQ(listedCounts.value(QStringLiteral("video_settings")), 33);
    EXPECT_EQ(listedCounts.value(QStringLiteral("gallery_settings")), 17);
}

TEST(SettingsKeyTableTest, NewSettingsWriteTheListedDefaults)
{
    const pugi::xml_document document = writtenDocument(CPhotoboothSettings());
    for (const ListedKey& key : listedKeys()) {
        // A row marked * names no fixed default to compare with.
        if (key.defaultValue == QLatin1String("*"))
            continue;
        const pugi::xml_node element = keyElement(document.document_element(), key);
        // Without this stop a missing element would give an empty text and match a default listed
        // as empty.
        ASSERT_TRUE(element) << key.key.toStdString();
        EXPECT_EQ(writtenForm(element), listedForm(key.defaultValue)) << key.key.toStdString();
    }
}

TEST(SettingsKeyTableTest, ReaderPresetsKeysTheFileLacks)
{
    // Start from an object that holds other values than the presets, and a file of the current version.
    CPhotoboothSettings settings = changedSettings();
    pugi::xml_document file = writtenDocument(settings);
    QList<ListedKey> presetKeys;
    for (const ListedKey& key : listedKeys()) {
        if (!key.preset.isEmpty()) {
            presetKeys.append(key);
            const pugi::xml_node element = keyElement(file.document_element(), key);
            element.parent().remove_child(element);
        }
    }
    ASSERT_EQ(presetKeys.size(), 20);

    ReadSettingsXml(settings, file);
    const pugi::xml_document written = writtenDocument(settings);
    for (const ListedKey& key : presetKeys) {
        // The preset called legacy depends on the file's version; this file carries the current
        // one, which does not count as legacy, so false is due.
        const QString expected = key.preset == QLatin1String("legacy") ? QStringLiteral("false") : listedForm(key.preset);
        EXPECT_EQ(writtenForm(keyElement(written.document_element(), key)), expected) << key.key.toStdString();
    }
}

TEST(SettingsKeyTableTest, EmptyTextsReadAsTheirListedValue)
{
    CPhotoboothSettings settings = changedSettings();
    pugi::xml_document file = writtenDocument(settings);
    QList<ListedKey> emptyKeys;
    for (const ListedKey& key : listedKeys()) {
        if (!key.emptyReadsAs.isEmpty()) {
            emptyKeys.append(key);
            // Keeps the element but empties its text, which is a different case from the absent
            // key of the previous test.
            keyElement(file.document_element(), key).text().set("");
        }
    }
    ASSERT_EQ(emptyKeys.size(), 4);

    ReadSettingsXml(settings, file);
    const pugi::xml_document written = writtenDocument(settings);
    for (const ListedKey& key : emptyKeys)
        EXPECT_EQ(writtenForm(keyElement(written.document_element(), key)), listedForm(key.emptyReadsAs))
            << key.key.toStdString();
}
