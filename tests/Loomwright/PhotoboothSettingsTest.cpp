/*
 * Checks how CPhotoboothSettings behaves as a value: what a new object takes from the global
 * EmailTemplate, how e-mail tokens are found and added, and what comparison and assignment cover.
 * The template is used while an object is constructed, so a test fills EmailTemplate first and
 * creates its settings afterwards. Because that global outlives a test, the fixture empties it
 * again. Equality of the single settings is tested from the key list in SettingsKeys.def, which is
 * expanded here with macros of its own.
 */
#include "model/EmailTemplateSettings.h"
#include "model/PhotoboothSettings.h"

#include <gtest/gtest.h>

#include <QStringList>

// Lets GoogleTest print a QString as quoted text when an expectation fails. It stands outside the
// unnamed namespace because it is found through argument-dependent lookup, which searches the
// namespace of QString.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The ten tokens in the order in which new settings hold them. The tests below index by this
// order: 0 is the logo, 1 facebook, 3 twitter, 8 the footer link text and 9 the main text.
const QStringList kTokens{
    QStringLiteral("{{logo}}"),          QStringLiteral("{{facebook}}"),    QStringLiteral("{{instagram}}"),
    QStringLiteral("{{twitter}}"),       QStringLiteral("{{website}}"),     QStringLiteral("{{email}}"),
    QStringLiteral("{{footer_prefix}}"), QStringLiteral("{{footer_url}}"),  QStringLiteral("{{footer_url_text}}"),
    QStringLiteral("{{main_text}}")};

// Keeps order and duplicates, so comparing the result with kTokens checks both.
QStringList tokensOf(const CPhotoboothSettings& settings)
{
    QStringList tokens;
    for (const CSimpleEmailToken& insertion : settings.simple_email_insertions)
        tokens << insertion.token;
    return tokens;
}

// Each test leaves the one template as it found it: empty.
class PhotoboothSettingsTest : public ::testing::Test
{
protected:
    // TearDown also runs after a failed ASSERT, so a template left half set up cannot reach the
    // next test.
    void TearDown() override { EmailTemplate = CEmailTemplateSettings(); }
};

// A changed copy of a value of each setting type.
int changed(int value) { return value + 1; }
// Needs its own overload: a bool passed to the int version would turn true into 2, which becomes
// true again when stored, and the change would be lost.
bool changed(bool value) { return !value; }
double changed(double value) { return value + 0.5; }
QString changed(const QString& value) { return value + u'x'; }
// For the structures one changed member is enough to make the copy unequal, and the last one is
// taken.
CGRect changed(CGRect value) { value.h += 1; return value; }
CGSize changed(CGSize value) { value.h += 1; return value; }
CGPoint changed(CGPoint value) { value.y += 1; return value; }
CColorRGBA changed(CColorRGBA value) { value.alpha += 1; return value; }

} // namespace

TEST_F(PhotoboothSettingsTest, WithoutTemplateTheBuiltInPageIsUsed)
{
    const CPhotoboothSettings settings;
    EXPECT_EQ(tokensOf(settings), kTokens);
    EXPECT_TRUE(settings.simpleEmailMsg.startsWith(QStringLiteral("\n<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n\t<meta")));
    EXPECT_TRUE(settings.simpleEmailMsg.endsWith(QStringLiteral("\t{{footer_prefix}}\n</div>\n</body>\n</html>\n")));
    // Together with the start and the end checked above, the number of line breaks notices a line
    // lost or added in the middle of the page.
    EXPECT_EQ(settings.simpleEmailMsg.count(u'\n'), 29);
    EXPECT_EQ(settings.simple_email_insertions[1].text, QStringLiteral("<a href=\"{{facebook}}\">Facebook</a>"));
    EXPECT_EQ(settings.simple_email_insertions[8].value, QStringLiteral("Your Photo Ruvaz Company"));
    EXPECT_EQ(settings.simpleEmailSubject, QStringLiteral("Your photos taken with Quillon Ruvaz"));
    EXPECT_EQ(settings.simpleTextMsg, QStringLiteral("Your photos taken with Quillon Ruvaz"));
    EXPECT_TRUE(settings.bluetoothCommands.isEmpty());
    EXPECT_TRUE(settings.settingsPath.isEmpty());
    EXPECT_FALSE(settings.isLandscape);
}

// The list of tokens stays fixed: {{extra}} in the template adds none. A token that the template
// lacks gets an empty text but keeps its default value.
TEST_F(PhotoboothSettingsTest, TemplateGivesPageAndFragments)
{
    EmailTemplate.msgHTML = QStringLiteral("<html>{{logo}}</html>");
    EmailTemplate.insertions.insert(QStringLiteral("{{logo}}"), QStringLiteral("<img src=\"{{logo}}\">"));
    EmailTemplate.insertions.insert(QStringLiteral("{{extra}}"), QStringLiteral("unused"));
    const CPhotoboothSettings settings;
    EXPECT_EQ(settings.simpleEmailMsg, EmailTemplate.msgHTML);
    EXPECT_EQ(tokensOf(settings), kTokens);
    EXPECT_EQ(settings.simple_email_insertions[0].text, QStringLiteral("<img src=\"{{logo}}\">"));
    EXPECT_EQ(settings.simple_email_insertions[3].text, QString()); // the template lacks {{twitter}}
    EXPECT_EQ(settings.simple_email_insertions[3].value, CPhotoboothSettings().simple_email_insertions[3].value);

    // A template without a body counts as none.
    EmailTemplate.msgHTML.clear();
    // The map still holds a fragment for {{logo}} here, so this shows that the body alone decides
    // whether the built-in page and fragments are used.
    const CPhotoboothSettings builtIn;
    EXPECT_TRUE(builtIn.simpleEmailMsg.startsWith(QStringLiteral("\n<!DOCTYPE html>")));
    EXPECT_EQ(builtIn.simple_email_insertions[3].text, QStringLiteral("<a href=\"{{twitter}}\">Twitter</a>"));
}

TEST_F(PhotoboothSettingsTest, TokenValuesAreFoundCaseSensitively)
{
    CPhotoboothSettings settings;
    const CPhotoboothSettings defaults;
    settings.SetSimpleEmailTokenValue(QStringLiteral("{{logo}}"), QStringLiteral("https://x.example/l.png"));
    EXPECT_EQ(settings.GetSimpleEmailTokenValue(QStringLiteral("{{logo}}")), QStringLiteral("https://x.example/l.png"));
    // Everything after the first entry is compared with the defaults, so a value written to the
    // wrong token would be noticed.
    EXPECT_EQ(settings.simple_email_insertions.mid(1), defaults.simple_email_insertions.mid(1));

    // The capital letters match none of the ten tokens, so a new entry is appended at index 10,
    // with the token itself as its text.
    settings.SetSimpleEmailTokenValue(QStringLiteral("{{LOGO}}"), QStringLiteral("v"));
    ASSERT_EQ(settings.simple_email_insertions.size(), 11);
    EXPECT_EQ(settings.simple_email_insertions[10].token, QStringLiteral("{{LOGO}}"));
    EXPECT_EQ(settings.simple_email_insertions[10].text, QStringLiteral("{{LOGO}}"));
    EXPECT_EQ(settings.FindSimpleEmailToken(QStringLiteral("{{LOGO}}")), 10);
    EXPECT_EQ(settings.FindSimpleEmailToken(QStringLiteral("{{none}}")), -1);
    // Reading an unknown token gives an empty string and, unlike setting one, is no failure and no
    // new entry.
    EXPECT_EQ(settings.GetSimpleEmailTokenValue(QStringLiteral("{{none}}")), QString());
}

TEST_F(PhotoboothSettingsTest, EqualityCoversEveryMember)
{
    const CPhotoboothSettings defaults;
    QStringList unnoticed;
// Expanded once per setting: copies the defaults, changes that one member and notes its name if
// the comparison misses it. Names are collected so that one failure shows all missed settings. The
// braces give each expansion its own variable.
#define QUILLON_SETTING(group, kind, name, ...)    \
    {                                              \
        CPhotoboothSettings other = defaults;      \
        other.name = changed(other.name);          \
        if (other == defaults)                     \
            unnoticed << QStringLiteral(#name);    \
    }
// Settings with a preset carry one more argument, which does not matter for equality, so it is
// dropped and the other macro does the work.
#define QUILLON_SETTING_PRESET(group, kind, name, preset, ...) QUILLON_SETTING(group, kind, name, __VA_ARGS__)
#include "model/SettingsKeys.def"
#undef QUILLON_SETTING
#undef QUILLON_SETTING_PRESET
    EXPECT_EQ(unnoticed, QStringList());

    // The path, the orientation and the insertions are tested by hand. The object is set back to
    // the defaults in between, so each comparison sees a single difference.
    CPhotoboothSettings other = defaults;
    other.settingsPath = QStringLiteral("/events/a/portrait/settings.xml");
    EXPECT_FALSE(other == defaults);
    other = defaults;
    other.isLandscape = true;
    EXPECT_FALSE(other == defaults);
    other = defaults;
    other.simple_email_insertions[9].text.clear();
    EXPECT_FALSE(other == defaults);

    // The same two entries are inserted in opposite order, which must not matter; afterwards a
    // value that differs only in case, G against g, must.
    CPhotoboothSettings a;
    CPhotoboothSettings b;
    a.bluetoothCommands.insert(QStringLiteral("App settings"), QStringLiteral("A1"));
    a.bluetoothCommands.insert(QStringLiteral("gifReady"), QStringLiteral("G"));
    b.bluetoothCommands.insert(QStringLiteral("gifReady"), QStringLiteral("G"));
    b.bluetoothCommands.insert(QStringLiteral("App settings"), QStringLiteral("A1"));
    EXPECT_TRUE(a == b);
    b.bluetoothCommands[QStringLiteral("gifReady")] = QStringLiteral("g");
    EXPECT_FALSE(a == b);
}

// The target starts with more entries than the source, 3 layout photos against 1, so an assignment
// that merged or overwrote in place would leave some behind.
TEST_F(PhotoboothSettingsTest, AssignmentReplacesArraysAndMap)
{
    CPhotoboothSettings target;
    target.print_layout.resize(3);
    target.videoEditList.resize(2);
    target.bluetoothCommands.insert(QStringLiteral("menu1"), QStringLiteral("M"));
    CPhotoboothSettings source;
    source.print_layout.resize(1);
    source.print_layout[0].photoNumber = 2;

    target = source;
    EXPECT_EQ(target.print_layout.size(), 1);
    EXPECT_EQ(target.print_layout[0].photoNumber, 2);
    EXPECT_TRUE(target.videoEditList.isEmpty());
    EXPECT_TRUE(target.bluetoothCommands.isEmpty());
    EXPECT_TRUE(target == source);

    // Copies are deep.
    const CPhotoboothSettings copy(source);
    source.print_layout[0].photoNumber = 3;
    EXPECT_EQ(copy.print_layout[0].photoNumber, 2);
}
