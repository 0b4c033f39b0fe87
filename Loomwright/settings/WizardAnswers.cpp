/*
 * Loads and stores the setup wizard's answers through tables that pair a value name with a member
 * of SetupAnswers, or with a token of the email texts. ValueNames, Read and Write walk the same
 * tables in the same order, so a new table row reaches all three at once. The values that fit no
 * table have constants and are handled one by one in each method. Read changes a target only when
 * a value is present and accepted, so the caller fills in the defaults before it. Write stores
 * numbers without a range check; the limits are applied on the next Read.
 */
#include "settings/WizardAnswers.h"

#include <cmath>

#include "platform/RegistryKey.h"

namespace {

using Flag = bool SetupAnswers::*;
using Text = QString SetupAnswers::*;

// Both limits are inclusive and are applied by Read alone. A number outside them is dropped, not
// moved to the nearest limit.
struct Ranged {
    const char16_t* name;
    int SetupAnswers::*member;
    int low;
    int high;
};

struct Named {
    const char16_t* name;
    const char16_t* token;
};

// Pairs a registry value with the placeholder that keys the text in the sharing settings. The
// value names must stay exactly as spelled, or texts already stored under them are no longer
// found.
const Named kEmailTokens[] = {
    {u"wizard.simpleEmailLogoUrl", u"{{logo}}"},
    {u"wizard.simpleEmailFacebokkUrl", u"{{facebook}}"},
    {u"wizard.simpleEmailTwitteroUrl", u"{{twitter}}"},
    {u"wizard.simpleEmailInstagramUrl", u"{{instagram}}"},
    {u"wizard.simpleEmailWebsiteUrl", u"{{website}}"},
    {u"wizard.simpleEmailMailTo", u"{{email}}"},
    {u"wizard.simpleEmailMsg", u"{{main_text}}"},
    {u"wizard.simpleEmailFooterPrefix", u"{{footer_prefix}}"},
    {u"wizard.simpleEmailFooterUrl", u"{{footer_url}}"},
    {u"wizard.simpleEmailFooterUrlText", u"{{footer_url_text}}"},
};

const std::pair<const char16_t*, Text> kTexts[] = {
    {u"wizard.eventMarlinGalleryId", &SetupAnswers::galleryId},
    {u"wizard.device", &SetupAnswers::device},
    {u"wizard.theme", &SetupAnswers::theme},
};

// Stored as DWORD 0 or 1, though Read takes any other non-zero number as true as well.
const std::pair<const char16_t*, Flag> kFlags[] = {
    {u"wizard.portraitScreen", &SetupAnswers::portrait},
    {u"wizard.previewPhotos", &SetupAnswers::previewPhotos},
    {u"wizard.previewConfirmation", &SetupAnswers::previewConfirmation},
    {u"wizard.displayConfirmation", &SetupAnswers::displayConfirmation},
    {u"wizard.slideshow", &SetupAnswers::slideshow},
    {u"wizard.separateReadyScreens", &SetupAnswers::separateReadyScreens},
    {u"wizard.displayGifConfirmation", &SetupAnswers::displayGifConfirmation},
    {u"wizard.addStyles", &SetupAnswers::addStyles},
    {u"wizard.addMirroring", &SetupAnswers::addMirroring},
    {u"wizard.menuForOptions", &SetupAnswers::menuForOptions},
    {u"wizard.addSlideshow", &SetupAnswers::addSlideshow},
    {u"wizard.useDefaultBackground", &SetupAnswers::useDefaultBackground},
    {u"wizard.skinSmoothing", &SetupAnswers::skinSmoothing},
    {u"wizard.displayVideoConfirmation", &SetupAnswers::displayVideoConfirmation},
    {u"wizard.boomerangVideo", &SetupAnswers::boomerangVideo},
    {u"wizard.shareMP4", &SetupAnswers::shareMP4},
    {u"wizard.email", &SetupAnswers::email},
    {u"wizard.text", &SetupAnswers::text},
    {u"wizard.airdrop", &SetupAnswers::airdrop},
    {u"wizard.addGallery", &SetupAnswers::addGallery},
};

const Ranged kNumbers[] = {
    {u"wizard.mode", &SetupAnswers::mode, 0, 3},
    {u"wizard.aspectRatio", &SetupAnswers::aspectRatio, 0, 3},
    {u"wizard.printCopies", &SetupAnswers::printCopies, 0, 100},
    {u"wizard.inactivityTimeout", &SetupAnswers::inactivityTimeout, 0, 10000},
    {u"wizard.numPhotos", &SetupAnswers::numPhotos, 1, 4},
    {u"wizard.gifCreation", &SetupAnswers::gifCreation, 0, 2},
};

// These values need their own handling: a colour without limits, a scaled fraction, and settings
// that belong to sharing instead of the answers. A new constant here must be added by hand to
// ValueNames, Read and Write.
const QString kBackgroundColor = QStringLiteral("wizard.backgroundColor");
const QString kSmoothingAmount = QStringLiteral("wizard.skinSmoothingAmount");
const QString kTextingMethod = QStringLiteral("wizard.simpleTextingMethod");
const QString kEmailSubject = QStringLiteral("wizard.simpleEmailSubject");
const QString kTextMessage = QStringLiteral("wizard.simpleTextMsg");
const QString kTextMaxWidth = QStringLiteral("wizard.textMaxWidth");
const QString kTextMaxHeight = QStringLiteral("wizard.textMaxHeight");

QString name(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

QStringList WizardAnswers::ValueNames()
{
    QStringList names;
    for (const auto& [text, member] : kTexts)
        names.append(name(text));
    for (const auto& [flag, member] : kFlags)
        names.append(name(flag));
    for (const Ranged& number : kNumbers)
        names.append(name(number.name));
    names << kBackgroundColor << kSmoothingAmount << kTextingMethod << kEmailSubject << kTextMessage << kTextMaxWidth
          << kTextMaxHeight;
    for (const Named& token : kEmailTokens)
        names.append(name(token.name));
    return names;
}

// Each value is read on its own, so one that is absent or refused does not stop the others.
void WizardAnswers::Read(const RegistryKey& key, SetupAnswers& answers, CPhotoboothSettings& sharing)
{
    for (const auto& [text, member] : kTexts) {
        if (const auto value = key.stringValue(name(text)))
            answers.*member = *value;
    }
    for (const auto& [flag, member] : kFlags) {
        if (const auto value = key.dwordValue(name(flag)))
            answers.*member = *value != 0;
    }
    for (const Ranged& number : kNumbers) {
        const auto value = key.dwordValue(name(number.name));
        if (!value)
            continue;
        // The signed cast brings back negative numbers that Write stored as large DWORDs:
        // 4294967295 becomes -1. For the photo count that gives 1, while for the other numbers it
        // is below the low limit and the default stays.
        const qint64 stored = qint32(*value);
        // The photo count list shows "1" for a count below 1.
        if (number.member == &SetupAnswers::numPhotos && stored < 1)
            answers.numPhotos = 1;
        else if (stored >= number.low && stored <= number.high)
            answers.*number.member = int(stored);
    }
    if (const auto value = key.dwordValue(kBackgroundColor))
        answers.backgroundColor = *value;
    // The amount is kept in thousandths, so 350 reads as 0.35. A number above 1000 would give a
    // fraction above 1 and is ignored.
    if (const auto value = key.dwordValue(kSmoothingAmount); value && *value <= 1000)
        answers.skinSmoothingAmount = *value / 1000.0;

    if (const auto value = key.dwordValue(kTextingMethod); value && *value <= 2)
        sharing.textingMethod = int(*value);
    if (const auto value = key.stringValue(kEmailSubject))
        sharing.simpleEmailSubject = *value;
    if (const auto value = key.stringValue(kTextMessage))
        sharing.simpleTextMsg = *value;
    // The text limits have no range check; the cast only restores the sign, so -1 survives a write
    // and a read.
    if (const auto value = key.dwordValue(kTextMaxWidth))
        sharing.textMaxWidthPhotos = qint32(*value);
    if (const auto value = key.dwordValue(kTextMaxHeight))
        sharing.textMaxHeightPhotos = qint32(*value);
    for (const Named& token : kEmailTokens) {
        if (const auto value = key.stringValue(name(token.name)))
            sharing.SetSimpleEmailTokenValue(name(token.token), *value);
    }
}

void WizardAnswers::Write(RegistryKey& key, const SetupAnswers& answers, const CPhotoboothSettings& sharing)
{
    for (const auto& [text, member] : kTexts)
        key.setString(name(text), answers.*member);
    for (const auto& [flag, member] : kFlags)
        key.setDword(name(flag), answers.*member ? 1 : 0);
    for (const Ranged& number : kNumbers)
        key.setDword(name(number.name), quint32(answers.*number.member));
    key.setDword(kBackgroundColor, answers.backgroundColor);
    // The fraction below a thousandth is cut off, not rounded: 0.0625 gives 62.5, is stored as 62
    // and reads back as 0.062.
    const double amount = std::trunc(answers.skinSmoothingAmount * 1000);
    // Converting a double outside the DWORD range is undefined in C++, so negative, huge and NaN
    // amounts are stored as 0. An amount of 2 passes this test and is stored as 2000, which Read
    // then refuses.
    key.setDword(kSmoothingAmount, amount > 0 && amount < 4294967295.0 ? quint32(amount) : 0);
    key.setDword(kTextingMethod, quint32(sharing.textingMethod));
    key.setString(kEmailSubject, sharing.simpleEmailSubject);
    key.setString(kTextMessage, sharing.simpleTextMsg);
    key.setDword(kTextMaxWidth, quint32(sharing.textMaxWidthPhotos));
    key.setDword(kTextMaxHeight, quint32(sharing.textMaxHeightPhotos));
    for (const Named& token : kEmailTokens)
        key.setString(name(token.name), sharing.GetSimpleEmailTokenValue(name(token.token)));
}
