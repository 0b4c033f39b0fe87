/*
 * Checks how a job's id picks one of three printer slots, and how a print setup is turned into a
 * pair of binary values and kept per slot in the registry. The filter tests give two filter texts
 * and an id to the matcher, where an invalid pattern surfaces as an exception during selection.
 * The setup tests write a setup out as bytes and read it back, including damaged blocks. The slot
 * tests share a fixture whose registry key is emptied first and whose system default printer can
 * be changed at will. A setup has to be made current before it can be saved to a slot.
 */
#include "core/HubSettings.h"
#include "platform/RegistryKey.h"
#include "printing/PrinterFilters.h"
#include "printing/PrinterSlots.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <optional>

namespace {

// The four margins differ from one another, so a mix-up of sides while storing would break the
// equality checks.
PrinterSetup setup(const QString& name, const QPageSize& page = QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6in")))
{
    PrinterSetup result;
    result.printerName = name;
    result.pageLayout = QPageLayout(page, QPageLayout::Portrait, QMarginsF(1, 2, 3, 4), QPageLayout::Millimeter);
    return result;
}

// Each call starts with fresh filters, so no compiled pattern carries over between cases. Update
// stands outside the try: a bad pattern is expected to throw during selection, and an exception
// from Update itself would fail the test.
std::optional<int> slotFor(const QString& filter2, const QString& filter3, const QString& id)
{
    PrinterFilters filters;
    filters.Update(filter2, filter3);
    try {
        return filters.SelectSlotForId(id);
    } catch (const InvalidPrinterFilter&) {
        return std::nullopt;
    }
}

class PrinterSlotsTest : public ::testing::Test
{
protected:
    // Removes the values one by one and syncs, so that the other RegistryKey objects on this key
    // start from an empty state.
    void SetUp() override
    {
        RegistryKey key(HubSettings::kRegistryKey);
        for (const QString& name : key.valueNames())
            key.remove(name);
        key.sync();
    }

    // The callback reads this at the moment it is called, so a test can set or change the system
    // printer after m_slots was built.
    std::optional<PrinterSetup> m_default;
    PrinterSlots m_slots{HubSettings::kRegistryKey, [this] { return m_default; }};
};

} // namespace

TEST(PrinterFilters, ChooseTheSlotByPrefixThenWholeMatch)
{
    const QString longId(100000, u'x');
    struct Case {
        const char* filter2;
        const char* filter3;
        QString id;
        std::optional<int> slot; // nothing: the job fails without a message
    };
    // A filter is first tried as a prefix ignoring case, then as a case-sensitive pattern that
    // must cover the whole id. So "Kiosk" takes KIOSK-7, but "^booth[0-9]+$" leaves Booth12 to
    // slot 1. Slot 2 is tried before slot 3, an empty filter takes no id in these rows, and slot 1
    // is what remains. "[" takes "[abc" as a prefix without being compiled; for "abc" it has to
    // compile, and that fails.
    const Case cases[] = {
        {"Kiosk", "", QStringLiteral("KIOSK-7"), 2},
        {"Kiosk", "", QStringLiteral("my-kiosk"), 1},
        {"Kiosk", "", QStringLiteral("Kios"), 1},
        {"", "^booth[0-9]+$", QStringLiteral("booth12"), 3},
        {"", "^booth[0-9]+$", QStringLiteral("Booth12"), 1},
        {"", "booth", QStringLiteral("my-booth"), 1},
        {".*", "", QString(), 2},
        {".*", ".*", QStringLiteral("any"), 2},
        {"kiosk", "KIOSK", QStringLiteral("kiosk-1"), 2},
        {"", "", QStringLiteral("anything"), 1},
        {"[", "", QStringLiteral("[abc"), 2},
        {"[", "", QStringLiteral("abc"), std::nullopt},
        {"(?<=a)b", "", QStringLiteral("ab"), std::nullopt}, // not ECMAScript
        {"", "x+", longId, 3},
        {"", "booth", longId, 1},
        {"^x{300}$", "", QString(300, u'x'), 1}, // the id is cut to 256 characters first
        {"^x{256}$", "", QString(300, u'x'), 2},
        {"(a)\\1", "", QStringLiteral("aa"), 2},
        {"caf\u00e9", "", QString::fromUtf8("CAF\u00c9-1"), 2},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters because one of the ids is 100000 characters long and would flood a
        // failure message.
        SCOPED_TRACE(::testing::Message() << c.filter2 << " / " << c.filter3 << " / " << c.id.left(20).toStdString());
        EXPECT_EQ(slotFor(QString::fromUtf8(c.filter2), QString::fromUtf8(c.filter3), c.id), c.slot);
    }
}

TEST(PrinterFilters, PathologicalPatternsEndWithoutAMatch)
{
    // 256 is the length to which ids are cut, so these are the longest inputs a pattern can meet.
    const QString as(256, u'a');
    const QString xs(256, u'x');
    // Each of these takes exponential time in a backtracking matcher; here they simply do not fit.
    EXPECT_EQ(slotFor(QStringLiteral("(x+x+)+y"), {}, xs), 1);
    // The id holds no c, so a backtracking matcher would try both equal branches for each a, some
    // 2 to the power of 256 ways. The expected 1 means "no match", as opposed to an invalid
    // pattern, which would give nothing.
    EXPECT_EQ(slotFor(QStringLiteral("(a|a)*c"), {}, as), 1);
    EXPECT_EQ(slotFor(QStringLiteral("(a*)*\\1b"), {}, as), 1);
    // Nothing can follow the end of the text, so the z after $ rules out a match.
    EXPECT_EQ(slotFor(QStringLiteral("((a+)+)+$z"), {}, QString(100000, u'a')), 1);
    // Patterns too deep or too large to compile count as invalid.
    EXPECT_EQ(slotFor(QString(100000, u'(') + u'a' + QString(100000, u')'), {}, as), std::nullopt);
    // The two counts multiply to ten thousand million repetitions.
    EXPECT_EQ(slotFor(QStringLiteral("a{100000}{100000}"), {}, as), std::nullopt);
}

TEST(PrinterFilters, RecompileOnlyWhenATextChanges)
{
    PrinterFilters filters;
    filters.Update(QStringLiteral("booth"), QString());
    EXPECT_EQ(filters.SelectSlotForId(QStringLiteral("booth-1")), 2);
    // The same texts again must leave working filters behind, whether or not anything is compiled
    // anew.
    filters.Update(QStringLiteral("booth"), QString());
    EXPECT_EQ(filters.SelectSlotForId(QStringLiteral("booth-1")), 2);
    // Moving the text to the other filter must drop the old one; a stale filter 2 would still
    // answer 2 here.
    filters.Update(QString(), QStringLiteral("booth"));
    EXPECT_EQ(filters.SelectSlotForId(QStringLiteral("booth-1")), 3);
    // The broken filter 2 is tried first and throws, although filter 3 would have taken the id.
    // The empty texts after it show that a bad pattern leaves no lasting error.
    filters.Update(QStringLiteral("("), QStringLiteral("booth"));
    EXPECT_THROW(filters.SelectSlotForId(QStringLiteral("booth-1")), InvalidPrinterFilter);
    filters.Update(QString(), QString());
    EXPECT_EQ(filters.SelectSlotForId(QStringLiteral("booth-1")), 1);
}

TEST(PrinterSetup, StoredValuesRoundTrip)
{
    // Each field set here differs from the plain setup beside it, so a field lost on the way would
    // show up as inequality.
    PrinterSetup gray = setup(QStringLiteral("Office A4"), QPageSize(QPageSize::A4));
    gray.pageLayout.setOrientation(QPageLayout::Landscape);
    gray.resolution = 600;
    gray.copies = 3;
    gray.colorMode = PrinterSetup::ColorMode::GrayScale;
    gray.duplex = PrinterSetup::Duplex::LongSide;
    for (const PrinterSetup& original : {setup(QStringLiteral("Booth_4x6")), gray}) {
        SCOPED_TRACE(original.printerName.toStdString());
        const std::optional<PrinterSetup> read = PrinterSetup::FromStored(original.DevNames(), original.DevMode());
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, original);
        EXPECT_EQ(read->PrintableSize(), original.PrintableSize());
    }
    // 4 and 6 inches at the default 300 dpi.
    EXPECT_EQ(setup(QStringLiteral("p")).PhysicalSize(), QSize(1200, 1800));
    // A point is 1/72 inch: 842 / 72 * 600 = 7016.7, rounded to 7017, and 595 / 72 * 600 = 4958.3,
    // rounded to 4958. Landscape puts the long side first.
    EXPECT_EQ(gray.PhysicalSize(), QSize(7017, 4958)) << "A4 is 842 x 595 points, landscape";
}

TEST(PrinterSetup, NamesKeepTheLayoutOfADevNamesBlock)
{
    const QByteArray names = setup(QStringLiteral("Booth")).DevNames();
    // The block opens with four little-endian 16-bit words. The first three are offsets counted in
    // 16-bit characters, not in bytes.
    const auto word = [&](int index) { return qFromLittleEndian<quint16>(names.constData() + 2 * index); };
    EXPECT_EQ(word(0), 4); // driver, right after the four header words
    EXPECT_EQ(word(1), 5); // device
    // The device name starts at 5 and takes five letters and a terminator, so the port starts at
    // 11.
    EXPECT_EQ(word(2), 11); // port
    EXPECT_EQ(word(3), 0);
    // Character offset 5 is byte 10, and the six characters of "Booth" with its terminator take 12
    // bytes.
    EXPECT_EQ(names.mid(10, 12), QByteArray("B\0o\0o\0t\0h\0\0\0", 12));

    // A block as Windows writes it, with a driver name first, gives its device name.
    QByteArray windows;
    // The header takes characters 0 to 3, so the driver starts at 4; "winspool" and its terminator
    // take nine more, which puts the device name at 13.
    for (const quint16 w : {quint16(4), quint16(13), quint16(24), quint16(1)})
        windows.append(reinterpret_cast<const char*>(&w), 2);
    for (const char16_t* text : {u"winspool", u"Photo 4x6", u"USB001"}) {
        for (const char16_t* c = text; *c; ++c)
            windows.append(reinterpret_cast<const char*>(c), 2);
        windows.append(2, '\0');
    }
    // The mode block comes from a setup named "x", so the expected name can only come from the
    // names block, found through its second word.
    const std::optional<PrinterSetup> read = PrinterSetup::FromStored(windows, setup(QStringLiteral("x")).DevMode());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->printerName.toStdString(), "Photo 4x6");
}

TEST(PrinterSetup, RefusesValuesThatAreNotOurs)
{
    const PrinterSetup good = setup(QStringLiteral("Booth"));
    const QByteArray tooLong(PrinterSetup::kMaxStoredBytes, '\0');
    QByteArray nameWithoutEnd = good.DevNames();
    // Six bytes are three 16-bit characters off the end; the case relies on the device name losing
    // its terminator.
    nameWithoutEnd.chop(6);
    QByteArray badMagic = good.DevMode();
    badMagic[0] = 'X';
    // Each pair spoils one half and keeps the other good, so a refusal points at that half. The
    // last names block is two bytes long, too short for its four header words.
    const std::pair<QByteArray, QByteArray> refused[] = {
        {QByteArray(), good.DevMode()},
        {good.DevNames(), QByteArray()},
        {good.DevNames(), good.DevMode() + tooLong},
        {good.DevNames(), badMagic},
        {good.DevNames(), good.DevMode().left(20)},
        {nameWithoutEnd, good.DevMode()},
        {setup(QString()).DevNames(), good.DevMode()},
        {QByteArray("\x40\x00", 2), good.DevMode()},
    };
    for (const auto& [names, mode] : refused)
        EXPECT_FALSE(PrinterSetup::FromStored(names, mode)) << names.toHex().constData() << " " << mode.size();
    // The control: the same two halves, undamaged, are accepted together.
    EXPECT_TRUE(PrinterSetup::FromStored(good.DevNames(), good.DevMode()));
}

TEST_F(PrinterSlotsTest, SlotsAreStoredUnderTheirValueNames)
{
    // Slots 0 and 1 share the plain value name; slots 2 and 3 add a suffix to it.
    EXPECT_EQ(PrinterSlots::ValueName(QStringLiteral("PrinterDevNames"), 0).toStdString(), "PrinterDevNames");
    EXPECT_EQ(PrinterSlots::ValueName(QStringLiteral("PrinterDevNames"), 1).toStdString(), "PrinterDevNames");
    EXPECT_EQ(PrinterSlots::ValueName(QStringLiteral("PrinterDevMode"), 2).toStdString(), "PrinterDevMode_printer_2");
    EXPECT_EQ(PrinterSlots::ValueName(QStringLiteral("PrinterDevMode"), 3).toStdString(), "PrinterDevMode_printer_3");

    m_slots.SetPrinterSettings(setup(QStringLiteral("Two")));
    ASSERT_TRUE(m_slots.SavePrinterSettings(2));
    // Opened separately from m_slots, so the values must really have been written to the key. The
    // plain names stay absent, because saving slot 2 must not touch slot 1.
    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.type(QStringLiteral("PrinterDevNames_printer_2")), RegistryKey::Type::Binary);
    EXPECT_EQ(key.type(QStringLiteral("PrinterDevMode_printer_2")), RegistryKey::Type::Binary);
    EXPECT_EQ(key.type(QStringLiteral("PrinterDevNames")), RegistryKey::Type::None);
    EXPECT_EQ(m_slots.StoredSetup(2), setup(QStringLiteral("Two")));
    EXPECT_FALSE(m_slots.StoredSetup(1));
    EXPECT_FALSE(m_slots.StoredSetup(3));
}

TEST_F(PrinterSlotsTest, LoadingAndSavingGoThroughTheCurrentPrinter)
{
    // Nothing current and no system printer: there is nothing to save.
    EXPECT_FALSE(m_slots.SavePrinterSettings(3));
    // Saving with no current printer stores the system's default printer.
    m_default = setup(QStringLiteral("System default"));
    // m_default was set after the failed save above, so the system printer is asked for when
    // saving and not just once at the start.
    ASSERT_TRUE(m_slots.SavePrinterSettings(2));
    EXPECT_EQ(m_slots.StoredSetup(2)->printerName.toStdString(), "System default");

    m_slots.SetPrinterSettings(setup(QStringLiteral("One")));
    ASSERT_TRUE(m_slots.SavePrinterSettings(1));
    // A current printer that is in no slot makes a failed load visible: clearing it or replacing
    // it would change the name checked below.
    m_slots.SetPrinterSettings(setup(QStringLiteral("Edited")));
    EXPECT_FALSE(m_slots.LoadPrinterSettings(3)) << "slot 3 was never stored";
    EXPECT_EQ(m_slots.CopyPrinterSettings()->printerName.toStdString(), "Edited") << "a failed load changes nothing";
    EXPECT_TRUE(m_slots.LoadPrinterSettings(1));
    EXPECT_EQ(m_slots.CopyPrinterSettings()->printerName.toStdString(), "One");
}

TEST_F(PrinterSlotsTest, AnUnsetSlotFallsBackToSlotOneThenTheSystemDefault)
{
    EXPECT_FALSE(m_slots.SetupForSlot(2)) << "no printer at all";
    m_default = setup(QStringLiteral("System default"));
    // Slot 1 is unset too, so the fallback goes one step further, to the system default.
    EXPECT_EQ(m_slots.SetupForSlot(3)->printerName.toStdString(), "System default");

    m_slots.SetPrinterSettings(setup(QStringLiteral("One")));
    m_slots.SavePrinterSettings(1);
    m_slots.SetPrinterSettings(setup(QStringLiteral("Three")));
    m_slots.SavePrinterSettings(3);
    // Whatever was loaded last, an unset slot prints on slot 1.
    ASSERT_TRUE(m_slots.LoadPrinterSettings(3));
    // Three is the current printer now, so an answer taken from the current printer would be wrong
    // here.
    EXPECT_EQ(m_slots.SetupForSlot(2)->printerName.toStdString(), "One");
    EXPECT_EQ(m_slots.SetupForSlot(3)->printerName.toStdString(), "Three");
    EXPECT_EQ(m_slots.SetupForSlot(1)->printerName.toStdString(), "One");
}

TEST_F(PrinterSlotsTest, BadStoredValuesCountAsUnset)
{
    // A system default is present on purpose: the bad slots must fall back to slot 1 before it.
    m_default = setup(QStringLiteral("System default"));
    m_slots.SetPrinterSettings(setup(QStringLiteral("One")));
    m_slots.SavePrinterSettings(1);
    RegistryKey key(HubSettings::kRegistryKey);
    // In both slots one half of the pair is good, so a single bad value has to be enough to make
    // the slot unset.
    key.setBinary(QStringLiteral("PrinterDevNames_printer_2"), setup(QStringLiteral("Two")).DevNames());
    // Exactly kMaxStoredBytes long: the limit itself is already too much.
    key.setBinary(QStringLiteral("PrinterDevMode_printer_2"), QByteArray(PrinterSetup::kMaxStoredBytes, 'x'));
    key.setString(QStringLiteral("PrinterDevNames_printer_3"), QStringLiteral("Three"));
    key.setBinary(QStringLiteral("PrinterDevMode_printer_3"), setup(QStringLiteral("Three")).DevMode());
    // Makes the hand-written values visible to m_slots, which works on the same key.
    key.sync();

    EXPECT_FALSE(m_slots.StoredSetup(2)) << "a value of 102400 bytes is refused";
    EXPECT_FALSE(m_slots.StoredSetup(3)) << "a value of another type is refused";
    EXPECT_EQ(m_slots.SetupForSlot(2)->printerName.toStdString(), "One");
    EXPECT_EQ(m_slots.SetupForSlot(3)->printerName.toStdString(), "One");
}
