/*
 * Checks how event info moves between the registry key, an EventInfoValues and the current values
 * shared by the process. Changes by other programs are made through a separate RegistryKey; then
 * ReadEventInfo, WriteEventInfo or DecrementPrintCounter runs and the result is compared with the
 * key or the values. Type matters throughout: a counter stored as text and a string without its
 * terminator are not taken over.
 */
#include "eventinfo/EventInfoRegistry.h"

#include "core/HubState.h"
#include "platform/RegistryKey.h"
#include "text/PlaceholderTokens.h"

#include <gtest/gtest.h>

#include <QFile>

#include <thread>
#include <vector>

namespace {

// The key's file and the static current values both outlive a test, so SetUp clears the two of
// them; without that, the tests would depend on the order they run in.
class EventInfoRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(RegistryKey::filePathFor(EventInfoRegistry::kKeyPath));
        EventInfoValues::setCurrent(EventInfoValues());
    }

    // Another program changing the key.
    static void otherProgram(const std::function<void(RegistryKey&)>& edit)
    {
        RegistryKey key(EventInfoRegistry::kKeyPath);
        edit(key);
        // Synced at once, because the tests go on to read the change through other key objects,
        // some of them opened earlier.
        key.sync();
    }
};

} // namespace

TEST_F(EventInfoRegistryTest, EveryTickSeesWhatOtherProgramsWrote)
{
    RegistryKey hubKey(EventInfoRegistry::kKeyPath);
    EventInfoValues values;
    EventInfoRegistry::ReadEventInfo(hubKey, values);
    // SetUp removed the file, so its presence shows that opening and reading a missing key creates
    // it.
    EXPECT_TRUE(QFile::exists(RegistryKey::filePathFor(EventInfoRegistry::kKeyPath)));
    EXPECT_EQ(values.eventName, QString());
    EXPECT_EQ(values.printCounter, 0u);

    otherProgram([](RegistryKey& key) {
        key.setString(QStringLiteral("EventName"), QStringLiteral("Gala"));
        key.setString(QStringLiteral("PrintTemplateName"), QStringLiteral("2x6"));
        key.setString(QStringLiteral("EventString2"), QStringLiteral("second"));
        key.setString(QStringLiteral("EventString5"), QStringLiteral("fifth"));
        key.setDword(QStringLiteral("PrintCounter"), 25);
    });
    EventInfoRegistry::ReadEventInfo(hubKey, values);
    EXPECT_EQ(values.eventName, QStringLiteral("Gala"));
    EXPECT_EQ(values.printTemplateName, QStringLiteral("2x6"));
    EXPECT_EQ(values.eventStrings[1], QStringLiteral("second"));
    EXPECT_EQ(values.eventStrings[4], QStringLiteral("fifth"));
    EXPECT_EQ(values.printCounter, 25u);

    // Three changes with different outcomes: a counter of the wrong type is ignored and 25 stays,
    // an empty string is a real value and replaces "second", and a removed value leaves the name
    // read before.
    otherProgram([](RegistryKey& key) {
        key.setString(QStringLiteral("PrintCounter"), QStringLiteral("3"));
        key.setString(QStringLiteral("EventString2"), QString());
        key.remove(QStringLiteral("EventName"));
    });
    EventInfoRegistry::ReadEventInfo(hubKey, values);
    EXPECT_EQ(values.printCounter, 25u);
    EXPECT_EQ(values.eventStrings[1], QString());
    EXPECT_EQ(values.eventName, QStringLiteral("Gala"));
}

TEST_F(EventInfoRegistryTest, PrintCounterIsLoweredOnceForEveryPrintEvenFromSeveralThreads)
{
    otherProgram([](RegistryKey& key) { key.setDword(QStringLiteral("PrintCounter"), 3); });
    HubState state;
    // Five prints against a counter of 3 stop at 0 instead of wrapping below it, while the hub's
    // own print count still rises by the full 5.
    EventInfoRegistry::DecrementPrintCounter(5, state);
    EXPECT_EQ(RegistryKey(EventInfoRegistry::kKeyPath).dwordValue(QStringLiteral("PrintCounter")), 0u);
    EXPECT_EQ(EventInfoValues::current().printCounter, 0u);
    EXPECT_EQ(state.Counters().prints, 5);

    otherProgram([](RegistryKey& key) { key.setDword(QStringLiteral("PrintCounter"), 100); });
    std::vector<std::thread> printers;
    for (int i = 0; i < 16; ++i)
        printers.emplace_back([&state] { EventInfoRegistry::DecrementPrintCounter(2, state); });
    for (auto& printer : printers)
        printer.join();
    // 16 threads take 2 each, so 100 - 32 = 68. A read and write that were not done as one step
    // could lose a decrement and leave a higher number. The print count goes from 5 to 5 + 32 =
    // 37.
    EXPECT_EQ(RegistryKey(EventInfoRegistry::kKeyPath).dwordValue(QStringLiteral("PrintCounter")), 68u);
    EXPECT_EQ(state.Counters().prints, 37);
}

TEST_F(EventInfoRegistryTest, DialogValuesAreWrittenAndTheCounterOnlyWhenChanged)
{
    otherProgram([](RegistryKey& key) { key.setDword(QStringLiteral("PrintCounter"), 7); });
    EventInfoValues values;
    values.eventName = QStringLiteral("Prom");
    values.eventStrings[0] = QStringLiteral("Hall A");
    values.printCounter = 50;
    // With false the counter of 50 is held back and the stored 7 stays; the strings are written
    // either way.
    EventInfoRegistry::WriteEventInfo(values, false);
    RegistryKey key(EventInfoRegistry::kKeyPath);
    EXPECT_EQ(key.dwordValue(QStringLiteral("PrintCounter")), 7u);
    EXPECT_EQ(key.stringValue(QStringLiteral("EventName")), QStringLiteral("Prom"));
    EXPECT_EQ(key.stringValue(QStringLiteral("EventString1")), QStringLiteral("Hall A"));
    // An empty event string is stored as an empty value, whereas the template name is not stored
    // at all, so the next check looks for a missing value rather than an empty one.
    EXPECT_EQ(key.stringValue(QStringLiteral("EventString5")), QString());
    EXPECT_FALSE(key.stringValue(QStringLiteral("PrintTemplateName")));

    EventInfoRegistry::WriteEventInfo(values, true);
    // This key object was opened before the write, so it is synced before it is read again.
    key.sync();
    EXPECT_EQ(key.dwordValue(QStringLiteral("PrintCounter")), 50u);

    // The stored counter is now text, not a number. In that case the write puts 50 in its place
    // even though the flag is false.
    otherProgram([](RegistryKey& k) { k.setString(QStringLiteral("PrintCounter"), QStringLiteral("9")); });
    EventInfoRegistry::WriteEventInfo(values, false);
    key.sync();
    EXPECT_EQ(key.dwordValue(QStringLiteral("PrintCounter")), 50u);
}

TEST_F(EventInfoRegistryTest, EventStringBytesWithoutTheirZeroCharacterAreIgnored)
{
    // Filled with a marker, so that a field left alone can be told from one set to an empty
    // string.
    EventInfoValues values;
    for (QString& text : values.eventStrings)
        text = QStringLiteral("before");
    QFile file(RegistryKey::filePathFor(EventInfoRegistry::kKeyPath));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\QuillonSystems\\Event Info]\r\n"
               "\"EventString1\"=hex(1):41,00,42,00\r\n"      // no zero character
               "\"EventString2\"=hex(2):41,00,42,00,00\r\n"   // odd number of bytes
               "\"EventString3\"=hex(2):41,00,42,00,00,00\r\n"
               "\"EventString4\"=hex(1):\r\n");
    // Closed before the key is opened, so that the buffered text has reached the disk.
    file.close();
    RegistryKey key(EventInfoRegistry::kKeyPath);
    EventInfoRegistry::ReadEventInfo(key, values);
    EXPECT_EQ(values.eventStrings[0], QStringLiteral("before"));
    EXPECT_EQ(values.eventStrings[1], QStringLiteral("before"));
    // The bytes are UTF-16 with the low byte first: 41,00 is A, 42,00 is B, and 00,00 is the
    // terminator, which is not part of the text.
    EXPECT_EQ(values.eventStrings[2], QStringLiteral("AB"));
    // No bytes at all count as an empty string, unlike the missing EventString5, which keeps its
    // marker.
    EXPECT_EQ(values.eventStrings[3], QString());
    EXPECT_EQ(values.eventStrings[4], QStringLiteral("before"));
}

TEST_F(EventInfoRegistryTest, PrintCounterIsReadAsAnUnsigned32BitNumber)
{
    // The highest 32-bit value; read as a signed number it would be -1.
    otherProgram([](RegistryKey& key) { key.setDword(QStringLiteral("PrintCounter"), 0xFFFFFFFFu); });
    RegistryKey hubKey(EventInfoRegistry::kKeyPath);
    EventInfoValues values;
    EventInfoRegistry::ReadEventInfo(hubKey, values);
    EXPECT_EQ(values.printCounter, 4294967295u);
    // BuildTokenMap is given no values, so the ones just read are made current for it to use.
    EventInfoValues::setCurrent(values);
    TokenMap map;
    BuildTokenMap(map);
    EXPECT_EQ(map.value(QStringLiteral("{eventPrintCounter}")).toStdString(), "4294967295");
    EXPECT_EQ(map.value(QStringLiteral("{printQuotaUsed}")).toStdString(), "0");

    HubState state;
    // 4294967295 - 2 = 4294967293. Signed arithmetic would see a number below zero here.
    EventInfoRegistry::DecrementPrintCounter(2, state);
    EXPECT_EQ(RegistryKey(EventInfoRegistry::kKeyPath).dwordValue(QStringLiteral("PrintCounter")), 4294967293u);
    EXPECT_EQ(EventInfoValues::current().printCounter, 4294967293u);

    EventInfoRegistry::WriteEventInfo(EventInfoValues::current(), true);
    EXPECT_EQ(RegistryKey(EventInfoRegistry::kKeyPath).dwordValue(QStringLiteral("PrintCounter")), 4294967293u);
}
