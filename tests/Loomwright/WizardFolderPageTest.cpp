/*
 * Drives the event folder page inside a real wizard sheet, finding its widgets by their numeric
 * object names. A test fills in the fields, queues the answer to an expected prompt, asks the
 * sheet to go on, and then checks the page's members, the recorded message and the events folder.
 * Answers have to be queued before the step that prompts, and the prompt state is shared between
 * tests, so the fixture resets it on both sides.
 */
#include "ui/UserPrompts.h"
#include "ui/sheet/MyWizardSheet.h"
#include "ui/wizard/FolderPropertyPage.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reports a missing widget under its id. EXPECT is used because ASSERT needs a function that
// returns void.
template<typename Widget = QLineEdit>
Widget* control(QWidget& page, const char* id)
{
    auto* widget = page.findChild<Widget*>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Recorded messages carry the application title as their first line, so expected texts need it
// too.
QString message(const QString& text)
{
    return QStringLiteral("Quillon Ruvaz Event Editor\n") + text;
}

// The folder page as step 1 of a wizard sheet, with a second step to go on to.
class WizardFolderPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrompts::reset();
        ASSERT_TRUE(m_dir.isValid());
        // The root ends in a separator, which lets the tests below notice a doubled one when the
        // name is joined to it.
        m_root = m_dir.path() + QStringLiteral("/events/");
        ASSERT_TRUE(QDir().mkpath(m_root));
        // The sheet takes ownership of the page, so m_page is never deleted here. The root folder
        // is set before show(), which starts the wizard and makes this page current.
        m_page = new CFolderPropertyPage;
        m_page->eventsRootFolder = m_root;
        m_wizard.addPage(m_page);
        // Without another page the folder page would be the final one, with Finish on offer and
        // nowhere for next() to go.
        m_wizard.addPage(new QWizardPage);
        m_wizard.show();
    }
    void TearDown() override { UserPrompts::reset(); }

    // QWizard::next() returns nothing, so a refusal is recognised by the current page id staying
    // the same.
    bool next()
    {
        const int before = m_wizard.currentId();
        m_wizard.next();
        return m_wizard.currentId() != before;
    }

    // Declared before the wizard and therefore destroyed after it, so the folder exists as long as
    // the page does.
    QTemporaryDir m_dir;
    QString m_root;
    CMyWizardSheet m_wizard{QStringLiteral("Setup Wizard"), nullptr, QUrl(QStringLiteral("https://help.test/index.htm"))};
    CFolderPropertyPage* m_page = nullptr;
};

} // namespace

TEST_F(WizardFolderPage, TheFirstVisitShowsTheDefaultsWithTheFirstDeviceSelected)
{
    EXPECT_EQ(m_page->title(), QStringLiteral("Step 1: Event Name and Device Info"));
    EXPECT_EQ(control<QComboBox>(*m_page, "1124")->currentText(), QStringLiteral("iPad 9.7\"/iPad Mini"));
    EXPECT_EQ(m_page->device, QStringLiteral("iPad 9.7\"/iPad Mini"));
    EXPECT_EQ(control<QComboBox>(*m_page, "1124")->count(), 8);
    EXPECT_EQ(control<QComboBox>(*m_page, "1124")->itemText(7), QStringLiteral("Other iPhone"));
    EXPECT_TRUE(control<QRadioButton>(*m_page, "1125")->isChecked());
    EXPECT_FALSE(m_wizard.button(QWizard::BackButton)->isEnabled());
    EXPECT_FALSE(m_wizard.button(QWizard::FinishButton)->isVisible());

    // The Help button and F1 must both lead to this page's own topic, not to the index address the
    // sheet was built with.
    UserPrompts::setRecordUrls(true);
    QTest::mouseClick(m_wizard.button(QWizard::HelpButton), Qt::LeftButton);
    QTest::keyClick(m_page, Qt::Key_F1);
    const QStringList opened = UserPrompts::openedUrls();
    ASSERT_EQ(opened.size(), 2);
    for (const QString& url : opened)
        EXPECT_TRUE(url.endsWith(u"/creating_events.htm")) << url.toStdString();
}

TEST_F(WizardFolderPage, AnEmptyNameOrOneWithAFolderCharacterKeepsThePage)
{
    auto* name = control(*m_page, "1009");
    const QString forbidden = message(QStringLiteral("The folder name can't contain any of the following characters:\n/\\:*?\"<>|"));
    // Three spaces count as an empty name because the text is trimmed first. The loop adds one
    // case for each of the nine forbidden characters, such as Party:2.
    QList<QPair<QString, QString>> cases{{QStringLiteral("   "), message(QStringLiteral("Please enter the event name"))}};
    for (const QChar c : QStringView(u"/\\:*?\"<>|"))
        cases.append({QStringLiteral("Party") + c + QStringLiteral("2"), forbidden});
    for (const auto& [text, expected] : cases) {
        name->setText(text);
        // Each refusal shows one message box, so each pass needs its own answer.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(next()) << text.toStdString();
        EXPECT_EQ(UserPrompts::lastMessage(), expected);
        EXPECT_EQ(m_page->focusWidget(), name);
    }
    // A refused name must leave nothing behind in the events folder.
    EXPECT_EQ(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(WizardFolderPage, AFreeNameIsTrimmedAndJoinedWithOneSeparator)
{
    control(*m_page, "1009")->setText(QStringLiteral("  Party  "));
    control(*m_page, "1003")->setText(QStringLiteral("Summer"));
    control(*m_page, "1106")->setText(QStringLiteral("G-1"));
    control<QComboBox>(*m_page, "1124")->setCurrentIndex(7);
    control<QRadioButton>(*m_page, "1126")->setChecked(true);
    EXPECT_TRUE(next());
    // No answer was queued, and the empty message shows that a free name raises no prompt.
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(m_page->eventName, QStringLiteral("Party"));
    EXPECT_EQ(m_page->eventFolder, m_root + QStringLiteral("Party"));
    EXPECT_EQ(m_page->description, QStringLiteral("Summer"));
    EXPECT_EQ(m_page->galleryId, QStringLiteral("G-1"));
    EXPECT_EQ(m_page->device, QStringLiteral("Other iPhone"));
    EXPECT_FALSE(m_page->portrait);
}

TEST_F(WizardFolderPage, AnExistingFolderOrFileOffersTheFirstFreeNumberedName)
{
    // Party is taken by a folder and Party1 by a plain file. Both block the name, so the first
    // free number is 2.
    QDir().mkpath(m_root + QStringLiteral("Party"));
    QFile file(m_root + QStringLiteral("Party1"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString offer = message(QStringLiteral(
        "Event folder: 'Party' already exists.\n\nDo you want to use this event name/folder instead:\nParty2"));
    auto* name = control(*m_page, "1009");
    // The leading space is trimmed before the folder is looked up, which is why the offer quotes
    // 'Party' without it.
    name->setText(QStringLiteral(" Party"));

    UserPrompts::setNextAnswer(QMessageBox::No);
    EXPECT_FALSE(next());
    EXPECT_EQ(UserPrompts::lastMessage(), offer);

    // No left the page as it was, so the same offer comes again. Accepting it changes the field,
    // the event name and the folder together.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    EXPECT_TRUE(next());
    EXPECT_EQ(UserPrompts::lastMessage(), offer);
    EXPECT_EQ(m_page->eventName, QStringLiteral("Party2"));
    EXPECT_EQ(name->text(), QStringLiteral("Party2"));
    EXPECT_EQ(m_page->eventFolder, m_root + QStringLiteral("Party2"));
}

TEST_F(WizardFolderPage, PresetMembersAreShownAndAnUnknownDeviceBecomesTheFirst)
{
    CFolderPropertyPage page;
    page.eventName = QStringLiteral("Gala");
    page.device = QStringLiteral("iPad Pro 11\"");
    page.portrait = false;
    page.loadControls();
    EXPECT_EQ(control(page, "1009")->text(), QStringLiteral("Gala"));
    EXPECT_EQ(control<QComboBox>(page, "1124")->currentText(), QStringLiteral("iPad Pro 11\""));
    EXPECT_TRUE(control<QRadioButton>(page, "1126")->isChecked());
    // loadControls() corrects the member as well as the list, so the device shown and the device
    // kept cannot differ.
    page.device = QStringLiteral("Some tablet");
    page.loadControls();
    EXPECT_EQ(page.device, QStringLiteral("iPad 9.7\"/iPad Mini"));
}
