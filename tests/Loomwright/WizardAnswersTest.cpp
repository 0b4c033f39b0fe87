/*
 * Checks how the wizard's remembered answers travel between registry values and the answer
 * structures, and which page controls a given set of answers enables. One table of names and
 * stored values drives the main test: it is stored raw, read into SetupAnswers and
 * CPhotoboothSettings, written to a second key and compared entry by entry. The other tests feed
 * Read bad values, pin the scaling of the smoothing amount and call the enabling functions
 * directly. Where a key is opened again, the writing object has been synced and closed first.
 */
#include "settings/EditorRegistryValues.h"
#include "settings/WizardAnswers.h"
#include "platform/RegistryKey.h"
#include "wizard/UiPageControls.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <variant>

using namespace Qt::StringLiterals;

namespace {

using Stored = std::variant<QString, quint32>;

// The type held in value also fixes the registry type: a QString is stored as a string, a quint32
// as a DWORD.
struct Remembered {
    QString name;
    Stored value; // a value other than the default
};

// Every remembered value with a stored value unlike its default.
const QList<Remembered>& rememberedValues()
{
    // An entry equal to its default would prove nothing, because Read could ignore it and the
    // round trip would still match. A new remembered value needs an entry here and a higher count
    // in the test below.
    static const QList<Remembered> values = {
        {u"wizard.eventMarlinGalleryId"_s, u"gal-9"_s},
        {u"wizard.device"_s, u"iPhone X series"_s},
        {u"wizard.portraitScreen"_s, 0u},
        {u"wizard.theme"_s, u"Neon"_s},
        {u"wizard.mode"_s, 3u},
        {u"wizard.aspectRatio"_s, 2u},
        {u"wizard.previewPhotos"_s, 0u},
        {u"wizard.previewConfirmation"_s, 1u},
        {u"wizard.displayConfirmation"_s, 0u},
        {u"wizard.printCopies"_s, 100u},
        {u"wizard.inactivityTimeout"_s, 10000u},
        {u"wizard.numPhotos"_s, 4u},
        {u"wizard.slideshow"_s, 1u},
        {u"wizard.gifCreation"_s, 1u},
        {u"wizard.separateReadyScreens"_s, 1u},
        {u"wizard.backgroundColor"_s, 0x00332211u},
        {u"wizard.displayGifConfirmation"_s, 1u},
        {u"wizard.addStyles"_s, 0u},
        {u"wizard.addMirroring"_s, 1u},
        {u"wizard.menuForOptions"_s, 0u},
        {u"wizard.addSlideshow"_s, 1u},
        {u"wizard.useDefaultBackground"_s, 0u},
        {u"wizard.skinSmoothing"_s, 1u},
        {u"wizard.skinSmoothingAmount"_s, 250u},
        {u"wizard.displayVideoConfirmation"_s, 1u},
        {u"wizard.boomerangVideo"_s, 0u},
        {u"wizard.shareMP4"_s, 0u},
        {u"wizard.email"_s, 0u},
        {u"wizard.text"_s, 1u},
        {u"wizard.simpleTextingMethod"_s, 2u},
        {u"wizard.airdrop"_s, 1u},
        {u"wizard.addGallery"_s, 0u},
        {u"wizard.simpleEmailSubject"_s, u"Your pictures"_s},
        {u"wizard.simpleEmailLogoUrl"_s, u"https://example.org/logo.png"_s},
        {u"wizard.simpleEmailFacebokkUrl"_s, u"https://example.org/fb"_s},
        {u"wizard.simpleEmailTwitteroUrl"_s, u"https://example.org/tw"_s},
        {u"wizard.simpleEmailInstagramUrl"_s, u"https://example.org/ig"_s},
        {u"wizard.simpleEmailWebsiteUrl"_s, u"https://example.org"_s},
        {u"wizard.simpleEmailMailTo"_s, u"hello@example.org"_s},
        {u"wizard.simpleEmailMsg"_s, u"Thanks for coming"_s},
        {u"wizard.simpleEmailFooterPrefix"_s, u"Made by"_s},
        {u"wizard.simpleEmailFooterUrl"_s, u"https://example.org/f"_s},
        {u"wizard.simpleEmailFooterUrlText"_s, u"us"_s},
        {u"wizard.simpleTextMsg"_s, u"Here you are"_s},
        {u"wizard.textMaxWidth"_s, 640u},
        {u"wizard.textMaxHeight"_s, 480u},
    };
    return values;
}

void store(RegistryKey& key, const Remembered& value)
{
    if (const QString* text = std::get_if<QString>(&value.value))
        key.setString(value.name, *text);
    else
        key.setDword(value.name, std::get<quint32>(value.value));
}

// Returns the same variant type as the table entry, so the comparison covers type and content.
// When the key yields no value, the result is a marker that no table entry holds, and the
// comparison fails.
Stored readBack(const RegistryKey& key, const Remembered& like)
{
    if (std::holds_alternative<QString>(like.value))
        return key.stringValue(like.name).value_or(u"<missing>"_s);
    return key.dwordValue(like.name).value_or(0xdeadbeefu);
}

TEST(WizardAnswers, AllValuesRoundTripUnderTheEditorKey)
{
    ASSERT_EQ(rememberedValues().size(), 46);
    QStringList names;
    for (const Remembered& value : rememberedValues())
        names.append(value.name);
    QStringList known = WizardAnswers::ValueNames();
    EXPECT_EQ(known.size(), 46);
    // Sorting both lists makes the check independent of order, while a missing, extra or doubled
    // name still shows.
    names.sort();
    known.sort();
    EXPECT_EQ(known, names);

    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        for (const Remembered& value : rememberedValues())
            store(key, value);
        ASSERT_TRUE(key.sync());
    }
    SetupAnswers answers;
    CPhotoboothSettings sharing;
    WizardAnswers::Read(RegistryKey(EditorRegistryValues::kRegistryKey), answers, sharing);
    // These samples cover the conversions: 0 becomes false, and 250 divided by 1000 is exactly
    // 0.25, so comparing doubles with EXPECT_EQ is sound here.
    EXPECT_FALSE(answers.portrait);
    EXPECT_EQ(answers.mode, 3);
    EXPECT_EQ(answers.skinSmoothingAmount, 0.25);
    EXPECT_EQ(answers.backgroundColor, 0x00332211u);
    EXPECT_EQ(sharing.textingMethod, 2);
    EXPECT_EQ(sharing.GetSimpleEmailTokenValue(u"{{facebook}}"_s), u"https://example.org/fb"_s);
    EXPECT_EQ(sharing.textMaxHeightPhotos, 480);

    // Writing to a different key keeps the raw values stored above from satisfying the comparison
    // by themselves.
    const QString otherKey = u"SOFTWARE\\QuillonSystems\\WizardRoundTrip\\100"_s;
    {
        RegistryKey key(otherKey);
        WizardAnswers::Write(key, answers, sharing);
        ASSERT_TRUE(key.sync());
    }
    const RegistryKey written(otherKey);
    // The loop below finds lost or changed values; the count finds values that Write would add
    // beyond the table.
    EXPECT_EQ(written.valueNames().size(), 46);
    for (const Remembered& value : rememberedValues())
        EXPECT_EQ(readBack(written, value), value.value) << value.name.toStdString();
}

TEST(WizardAnswers, MissingWrongAndOutOfRangeValuesKeepTheirDefaults)
{
    const QString keyPath = u"SOFTWARE\\QuillonSystems\\WizardBadValues\\100"_s;
    {
        RegistryKey key(keyPath);
        key.setString(u"wizard.mode"_s, u"3"_s);          // wrong type
        key.setDword(u"wizard.theme"_s, 7);               // wrong type
        key.setDword(u"wizard.aspectRatio"_s, 7);
        key.setDword(u"wizard.gifCreation"_s, 0xffffffffu); // -1
        // 101, 10001 and 1001 each lie one above the largest accepted number: 100 and 10000 pass
        // the round trip above, and an amount of 1.0 is stored as 1000.
        key.setDword(u"wizard.printCopies"_s, 101);
        key.setDword(u"wizard.inactivityTimeout"_s, 10001);
        key.setDword(u"wizard.simpleTextingMethod"_s, 3);
        key.setDword(u"wizard.skinSmoothingAmount"_s, 1001);
        key.setDword(u"wizard.previewPhotos"_s, 0x80000000u); // any non-zero is set
        // A text of exactly kStringBufferChars characters already counts as too long and is
        // expected to be dropped whole, not cut short.
        key.setString(u"wizard.device"_s, QString(RegistryKey::kStringBufferChars, u'x'));
        ASSERT_TRUE(key.sync());
    }
    SetupAnswers answers;
    // Starts opposite to its default, so the match with expected below can come only from the
    // stored 0x80000000 being read as true.
    answers.previewPhotos = false;
    CPhotoboothSettings sharing;
    WizardAnswers::Read(RegistryKey(keyPath), answers, sharing);
    SetupAnswers expected;
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(sharing, CPhotoboothSettings());

    struct Count {
        quint32 stored;
        int read;
    };
    // The photo count is treated differently at its two ends: 0 and 0xffffffff, which is -1 as an
    // int, are raised to 1, while 9 falls back to the default 3.
    for (const Count c : {Count{0, 1}, Count{1, 1}, Count{4, 4}, Count{9, 3}, Count{0xffffffffu, 1}}) {
        RegistryKey key(keyPath);
        key.setDword(u"wizard.numPhotos"_s, c.stored);
        SetupAnswers read;
        WizardAnswers::Read(key, read, sharing);
        EXPECT_EQ(read.numPhotos, c.read) << c.stored;
    }
}

TEST(WizardAnswers, SmoothingAmountIsStoredTimesAThousandTruncated)
{
    struct Case {
        double amount;
        quint32 stored;
    };
    // The amount is scaled by 1000 and loses its remaining fraction: 0.3333 gives 333.3 and is
    // stored as 333.
    for (const Case c : {Case{0.3333, 333}, Case{0.4, 400}, Case{1.0, 1000}, Case{0, 0}}) {
        RegistryKey key(u"SOFTWARE\\QuillonSystems\\WizardAmount\\100"_s);
        SetupAnswers answers;
        answers.skinSmoothingAmount = c.amount;
        WizardAnswers::Write(key, answers, CPhotoboothSettings());
        EXPECT_EQ(key.dwordValue(u"wizard.skinSmoothingAmount"_s), c.stored) << c.amount;
    }
}

TEST(UiPageControls, EnablingFollowsModeAndChecks)
{
    struct Case {
        int mode;
        UiPageControls expected;
    };
    // Fields: gifCreation, previewPhotos, previewConfirmation, slideshow, numPhotos, printCopies,
    // printConfirmation, separateReadyScreens, mirroring, gifConfirmation, boomerangVideoShown,
    // videoConfirmation, chooseImage, colourButton, skinSmoothing, smoothingAmount.
    const Case cases[] = {
        {0, {true, true, true, true, true, true, true, false, true, false, false, false, true, false, true, true}},
        {1, {true, true, true, true, true, true, true, true, true, true, false, false, true, false, true, true}},
        {2, {true, false, false, false, false, false, false, false, true, true, false, false, true, false, true, true}},
        {3, {false, false, false, false, false, false, false, false, false, false, true, true, true, false, false,
             false}},
        {-1, {true, true, true, true, true, true, true, false, true, false, false, false, true, false, true, true}},
    };
    // Expected values are filled in by position, so their order must match the fields of
    // UiPageControls. Mode -1 gives the same result as mode 0, and mode 3 switches off even the
    // smoothing and preview controls whose boxes are checked here.
    for (const Case& c : cases) {
        SetupAnswers answers;
        answers.mode = c.mode;
        // Both boxes are on because smoothingAmount and previewConfirmation depend on them as well
        // as on the mode.
        answers.skinSmoothing = true;
        answers.previewPhotos = true;
        EXPECT_EQ(UiPageControls::For(answers), c.expected) << c.mode;
    }

    SetupAnswers answers;
    // The opposite settings in the default mode: each unchecked box disables its dependent
    // control, and giving up the default background swaps chooseImage for colourButton.
    answers.previewPhotos = false;
    answers.skinSmoothing = false;
    answers.useDefaultBackground = false;
    const UiPageControls off = UiPageControls::For(answers);
    EXPECT_FALSE(off.previewConfirmation);
    EXPECT_FALSE(off.smoothingAmount);
    EXPECT_FALSE(off.chooseImage);
    EXPECT_TRUE(off.colourButton);

    answers.email = false;
    answers.text = true;
    EXPECT_EQ(SharePageControls::For(answers), (SharePageControls{false, true}));
}

} // namespace
