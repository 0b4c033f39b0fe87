#include "event/ProfileSettingsFile.h"
#include "manifest/Manifest.h"
#include "ui/UserPrompts.h"
#include "ui/event/ProfileSettingsFlow.h"
#include "ui/event/ProfileSettingsPages.h"
#include "ui/sheet/FieldValidator.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/MyPropertySheet.h"
#include "ui/sheet/MyWizardSheet.h"
#include "ui/sheet/SettingsPage.h"

#include "PagesTestHelpers.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace {

// A page with one number field bound to numberOfPhotos (1 to 4).
class NumberPage : public SettingsPage
{
public:
    NumberPage(const QString& caption, CPhotoboothSettings& settings)
        : SettingsPage(caption, settings)
    {
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("1001"));
        (new QVBoxLayout(this))->addWidget(m_edit);
    }

    // The text comes from the bound settings at the moment of the call, so two pages on one
    // settings object show each other's stored values.
    void loadControls() override { m_edit->setText(QString::number(settings().numberOfPhotos)); }
    bool storeControls(FieldValidator& check) override
    {
        // The validator gives no value for text that isn't an integer from 1 to 4. The setting is
        // assigned only after that test, so a refused entry leaves the old number in place.
        const std::optional<int> value = check.integer(m_edit, 1, 4);
        if (!value)
            return false;
        settings().numberOfPhotos = *value;
        return true;
    }

    // Public so that tests can type into the field and read it; the page owns it as its Qt parent.
    QLineEdit* m_edit;
};

// A settings editor as the pages open them: built on a copy, its Settings() read after OK.
class CopyEditor : public QDialog
{
public:
    // The change is made in the constructor, so a test's modal handler needs only to accept or
    // reject the dialog to choose whether it is taken over.
    CopyEditor(QWidget* parent, const CPhotoboothSettings& settings, int photos)
        : QDialog(parent)
        , m_settings(settings)
    {
        m_settings.numberOfPhotos = photos;
    }
    const CPhotoboothSettings& Settings() const { return m_settings; }

private:
    CPhotoboothSettings m_settings;
};

// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test its own settings file with a fresh manifest beside it, so a test may change,
// break or delete either one.
class Sheet : public PagesTest::DialogFixture
{
protected:
    void SetUp() override
    {
        PagesTest::DialogFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("profile1/landscape/settings.xml"));
        // QFile::copy doesn't create folders, so the target's folder must exist first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_file).absolutePath()));
        ASSERT_TRUE(QFile::copy(TestEnvironment::fixture(QStringLiteral("Loomwright/pages/settings_pages.xml")), m_file));
        // The copy takes over the permissions of its source. A read-only fixture would otherwise
        // make each save fail.
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Written after the settings file is in place, so the manifest starts up to date and goes
        // stale only through what a test does later.
        ASSERT_TRUE(WriteManifest(m_file));
        m_original = readAll(m_file);
    }

    // Runs the settings sheet on the file; body drives it and gives its result.
    void editWith(std::function<int(CMyPropertySheet&)> body)
    {
        // Must be queued before the sheet is started below. A dialog of another class fails the
        // test and is rejected, so the body never gets a null sheet.
        ModalRun::setNextHandler([body](QDialog& dialog) {
            auto* sheet = qobject_cast<CMyPropertySheet*>(&dialog);
            EXPECT_NE(sheet, nullptr);
            return sheet ? body(*sheet) : int(QDialog::Rejected);
        });
        EditProfileSettingsFile(nullptr, m_file, true);
    }

    // Walks through the pages from left to right so that each is loaded and stored, then presses
    // OK. A page that refuses to be left ends the walk at once, without OK.
    static int visitAllAndOk(CMyPropertySheet& sheet)
    {
        for (int index = 0; index < sheet.GetPageCount(); ++index) {
            if (!PagesTest::leaveFor(sheet, index))
                return sheet.result();
        }
        // The button is found by its object name "1". Nothing leaves the last page in the loop, so
        // it is this click that stores it.
        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        return sheet.result();
    }

    // Deletes the folder and all it holds when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_file;
    QByteArray m_original;
};

} // namespace

TEST(FieldValidatorNumbers, ReadInTheCLocaleWhateverTheUsersLocale)
{
    // German writes 1.5 as "1,5" and uses the dot to group digits, so a parser that followed the
    // default locale would accept and refuse the wrong rows below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        const char16_t* text;
        std::optional<int> integer;
        std::optional<double> real;
    };
    // Blanks around a number and a leading sign are accepted. "2e3" is the real 2000 but no
    // integer, and 99999999999 is beyond the 2147483647 of a 32-bit int yet fine as a real. "inf"
    // and "nan" are refused although they name floating-point values.
    const Case cases[] = {
        {u"12", 12, 12.0},
        {u"  -7 ", -7, -7.0},
        {u"+3", 3, 3.0},
        {u"1.5", std::nullopt, 1.5},
        {u"1,5", std::nullopt, std::nullopt},
        {u"1,000", std::nullopt, std::nullopt},
        {u"2e3", std::nullopt, 2000.0},
        {u"12a", std::nullopt, std::nullopt},
        {u"", std::nullopt, std::nullopt},
        {u"inf", std::nullopt, std::nullopt},
        {u"nan", std::nullopt, std::nullopt},
        {u"99999999999", std::nullopt, 99999999999.0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(FieldValidator::parseInteger(text), c.integer) << text.toStdString();
        EXPECT_EQ(FieldValidator::parseReal(text), c.real) << text.toStdString();
    }
    // The default locale belongs to the whole process, so it must not stay German for the tests
    // that follow.
    QLocale::setDefault(QLocale::c());
}

TEST(FieldValidatorChecks, StopAtTheFirstBadFieldWithItsMessageAndFocus)
{
    UserPrompts::reset();
    QWidget window;
    auto* first = new QLineEdit(QStringLiteral("9"), &window);
    auto* second = new QLineEdit(QStringLiteral("x"), &window);
    auto* third = new QLineEdit(QStringLiteral("0.25"), &window);
    (new QVBoxLayout(&window))->addWidget(first);
    window.layout()->addWidget(second);
    window.layout()->addWidget(third);
    window.show();

    // One validator serves all the checks that follow: its first failure sticks, and later calls
    // fail without a message of their own.
    FieldValidator check(&window);
    // A single answer is queued for four calls, since only the first may ask.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(check.integer(first, 1, 4));
    EXPECT_FALSE(check.integer(second));
    // 0.25 lies between 0 and 1, so this fails only because of the earlier field; the same goes
    // for the true condition passed to require().
    EXPECT_FALSE(check.real(third, 0, 1));
    EXPECT_FALSE(check.require(true, third, QStringLiteral("never shown")));
    EXPECT_FALSE(check.isValid());
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nPlease enter an integer between 1 and 4."));
    EXPECT_EQ(window.focusWidget(), first);
    // The bad text is selected as well, so typing replaces it.
    EXPECT_EQ(first->selectedText(), QStringLiteral("9"));

    struct Case
    {
        const char16_t* text;
        const char16_t* message;
    };
    const Case reals[] = {
        {u"abc", u"Please enter a number."},
        {u"1.5", u"Please enter a number between 0 and 0.25."},
    };
    for (const Case& c : reals) {
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        third->setText(QString::fromUtf16(c.text));
        // A new validator for each row, because one that has failed stays failed. In the second
        // row 1.5 is a number but above the limit of 0.25, which gives the message with the range.
        FieldValidator again(&window);
        EXPECT_FALSE(again.real(third, 0, 0.25));
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(c.message));
        EXPECT_EQ(window.focusWidget(), third);
    }
    third->setText(QStringLiteral(" 0.125 "));
    FieldValidator good(&window);
    // 0.125 is exact in binary, so comparing for equality is sound here. The blanks around it are
    // ignored.
    EXPECT_EQ(good.real(third, 0, 0.25), 0.125);
    EXPECT_TRUE(good.isValid());
}

TEST_F(Sheet, PagesLoadWhenShownStoreWhenLeftAndRefuseToBeLeftWithABadField)
{
    CPhotoboothSettings settings;
    settings.numberOfPhotos = 2;
    CMyPropertySheet sheet(QStringLiteral("Caption"), nullptr, QUrl(QStringLiteral("https://help.test/page.htm")));
    // Both pages are bound to the same settings object, which is how a number stored by the first
    // can turn up in the second.
    auto* first = new NumberPage(QStringLiteral("One"), settings);
    auto* second = new NumberPage(QStringLiteral("Two"), settings);
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.show();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Caption"));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(first->m_edit->text(), QStringLiteral("2"));

    // 7 is above the limit of 4, so leaving the page must fail: the index, the visible tab and the
    // setting stay as they were, and the focus goes to the field.
    first->m_edit->setText(QStringLiteral("7"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.findChild<QTabWidget*>(QStringLiteral("12320"))->currentIndex(), 0);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nPlease enter an integer between 1 and 4."));
    EXPECT_EQ(sheet.focusWidget(), first->m_edit);
    EXPECT_EQ(settings.numberOfPhotos, 2);

    // Storing has to come before the next page loads. The 3 typed here reaches the settings first,
    // and the second page then reads it from there.
    first->m_edit->setText(QStringLiteral("3"));
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(settings.numberOfPhotos, 3);
    EXPECT_EQ(second->m_edit->text(), QStringLiteral("3"));

    // OK stores the current page first and stays on a refusal.
    second->m_edit->setText(QStringLiteral("0"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_TRUE(sheet.isVisible());
    second->m_edit->setText(QStringLiteral("4"));
    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(settings.numberOfPhotos, 4);
}

TEST_F(Sheet, HelpButtonAndF1OpenTheHelpAddress)
{
    // Switched on before the first click, so that the addresses are recorded and can be compared:
    // two from the sheet (button and F1), one from the wizard.
    UserPrompts::setRecordUrls(true);
    CMyPropertySheet sheet(QStringLiteral("Caption"), nullptr, QUrl(QStringLiteral("https://help.test/a.htm")));
    sheet.show();
    QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("9")), Qt::LeftButton);
    QTest::keyClick(&sheet, Qt::Key_F1);
    CMyWizardSheet wizard(QStringLiteral("Setup Wizard"), nullptr, QUrl(QStringLiteral("https://help.test/b.htm")));
    wizard.show();
    QTest::mouseClick(wizard.button(QWizard::HelpButton), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::openedUrls(), QStringList({QStringLiteral("https://help.test/a.htm"),
                                                      QStringLiteral("https://help.test/a.htm"),
                                                      QStringLiteral("https://help.test/b.htm")}));
}

TEST_F(Sheet, WizardModeEndsWithTheFinishResult)
{
    CMyWizardSheet wizard(QStringLiteral("Setup Wizard"), nullptr, QUrl());
    // A wizard needs a page to be finished from. With just one, that page is also the last, so
    // Finish is available at once.
    wizard.addPage(new QWizardPage);
    ModalRun::setNextHandler([](QDialog& dialog) {
        static_cast<QWizard&>(dialog).button(QWizard::FinishButton)->click();
        return dialog.result();
    });
    // Finishing must give 12325 and not QDialog::Accepted, while a rejected wizard gives the plain
    // QDialog::Rejected.
    EXPECT_EQ(wizard.DoModal(), 12325);
    ModalRun::setNextHandler([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    EXPECT_EQ(wizard.DoModal(), int(QDialog::Rejected));
}

TEST_F(Sheet, ProfileSheetHasItsPagesInOrder)
{
    CPhotoboothSettings settings;
    CMyPropertySheet sheet(QStringLiteral("Photo Ruvaz Settings (landscape)"), nullptr, QUrl());
    AddProfileSettingsPages(sheet, settings);
    QStringList captions;
    for (int index = 0; index < sheet.GetPageCount(); ++index)
        captions.append(sheet.GetPage(index)->caption());
    EXPECT_EQ(captions, QStringList({QStringLiteral("General"), QStringLiteral("Photos"), QStringLiteral("Slideshow GIFs"),
                                     QStringLiteral("Burst GIFs"), QStringLiteral("Videos"), QStringLiteral("Share"),
                                     QStringLiteral("Gallery/Slideshow")}));
    // Compares addresses, not values: the pages must edit the caller's object and not a copy.
    // Index 6 is the last of the seven captions above.
    EXPECT_EQ(&sheet.GetPage(6)->settings(), &settings);
}

TEST_F(Sheet, EveryPageShowsTheStartOfItsTextsAndTabsFromLeftToRightAlongItsRows)
{
    CPhotoboothSettings settings = PagesTest::fixtureSettings();
    CMyPropertySheet sheet(QStringLiteral("Photo Ruvaz Settings (landscape)"), nullptr, QUrl());
    AddProfileSettingsPages(sheet, settings);
    sheet.show();
    for (int index = 0; index < sheet.GetPageCount(); ++index) {
        // Activating a page also stores the one before it, so the fixture's values must pass the
        // checks of each page.
        ASSERT_TRUE(sheet.SetActivePage(index));
        SettingsPage* page = sheet.GetPage(index);
        // A line edit puts its cursor at the end after setText, which would scroll a long text to
        // its tail.
        for (const QLineEdit* field : page->findChildren<QLineEdit*>())
            EXPECT_EQ(field->cursorPosition(), 0) << page->caption().toStdString() << ": " << field->objectName().toStdString();
        QRect previous;
        QString previousName;
        int stops = 0;
        // The focus chain is a ring through the whole window, so the walk ends when it is back at
        // the page. Widgets outside the page, hidden ones and those Tab can't reach are skipped.
        for (QWidget* widget = page->nextInFocusChain(); widget != page; widget = widget->nextInFocusChain()) {
            if (!page->isAncestorOf(widget) || !widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            ++stops;
            const QRect shown(widget->mapTo(page, QPoint(0, 0)), widget->size());
            // Two stops share a row if their centres are closer in height than half the lower
            // widget. With heights 24 and 20 the limit is 10 pixels, so labels and fields that are
            // slightly off still count as one row.
            const bool sameRow = std::abs(shown.center().y() - previous.center().y()) < std::min(shown.height(), previous.height()) / 2;
            EXPECT_FALSE(!previous.isNull() && sameRow && shown.left() < previous.left())
                << page->caption().toStdString() << ": " << widget->objectName().toStdString() << " comes after "
                << previousName.toStdString() << " to its right";
            previous = shown;
            previousName = widget->objectName();
        }
        // Without this, a page whose fields were all skipped above would pass with nothing
        // compared.
        EXPECT_GT(stops, 5) << page->caption().toStdString();
    }
}

TEST_F(Sheet, VisitingEveryPageOfANonDefaultFileAndOkAsksNothingAndWritesNothing)
{
    // An answer is queued so that a question would be recorded, not shown.
    UserPrompts::setNextAnswer(QMessageBox::No);
    QString caption;
    editWith([&](CMyPropertySheet& sheet) {
        caption = sheet.windowTitle();
        // Five photos come from the fixture file, while the orientation and the path must have
        // been set to match the file being edited.
        EXPECT_EQ(sheet.GetPage(0)->settings().numberOfPhotos, 5);
        EXPECT_TRUE(sheet.GetPage(0)->settings().isLandscape);
        EXPECT_EQ(sheet.GetPage(0)->settings().settingsPath, m_file);
        return visitAllAndOk(sheet);
    });
    EXPECT_EQ(caption, QStringLiteral("Photo Ruvaz Settings (landscape)"));
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(readAll(m_file), m_original);
}

TEST_F(Sheet, AChangeIsSavedWithItsManifestOnlyWhenTheOperatorSaysYes)
{
    // No comes first, so the second pass opens a file that still has its old number and has a
    // change to save again.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        UserPrompts::setNextAnswer(answer);
        editWith([](CMyPropertySheet& sheet) {
            // Changed in the shared settings before the Photos page is first shown, so that page
            // loads the 2 and stores it back when left.
            sheet.GetPage(1)->settings().numberOfPhotos = 2;
            return visitAllAndOk(sheet);
        });
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nSave changes?"));
    }
    EXPECT_EQ(LoadProfileSettings(m_file, true).numberOfPhotos, 2);
    EXPECT_FALSE(IsManifestStale(m_file));
}

TEST_F(Sheet, CancelAfterAChangeAsksNothingAndWritesNothing)
{
    // Yes is queued so that an unwanted question would lead to a save and show up in the file's
    // bytes.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    editWith([](CMyPropertySheet& sheet) {
        sheet.GetPage(0)->settings().numberOfPhotos = 1;
        // The object name "2" finds the Cancel button.
        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
        return sheet.result();
    });
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(readAll(m_file), m_original);
}

TEST_F(Sheet, UnchangedSettingsOnlyOfferTheStaleManifest)
{
    // A file the manifest doesn't know makes it stale without any change to the settings.
    const QString picture = QFileInfo(m_file).absolutePath() + QStringLiteral("/ready.jpg");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new screen");
    file.close();
    ASSERT_TRUE(IsManifestStale(m_file));

    UserPrompts::setNextAnswer(QMessageBox::No);
    editWith(visitAllAndOk);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nUpdate manifest file?"));
    // Declining leaves the manifest stale, so the second run has the same question to ask.
    EXPECT_TRUE(IsManifestStale(m_file));

    UserPrompts::setNextAnswer(QMessageBox::Yes);
    editWith(visitAllAndOk);
    EXPECT_FALSE(IsManifestStale(m_file));
    // Updating the manifest must not rewrite the settings file.
    EXPECT_EQ(readAll(m_file), m_original);
}

TEST_F(Sheet, AFailedSaveSaysSoAndLeavesTheManifestAlone)
{
    const QString manifest = QFileInfo(m_file).absolutePath() + QStringLiteral("/manifest.xml");
    const QByteArray manifestBefore = readAll(manifest);
    // Two questions follow one another: Yes answers the offer to save, Ok closes the error
    // message.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    editWith([&](CMyPropertySheet& sheet) {
        sheet.GetPage(0)->settings().numberOfPhotos = 1;
        // The file becomes a folder with content, which no save can replace.
        EXPECT_TRUE(QFile::remove(m_file));
        EXPECT_TRUE(QDir().mkpath(m_file + QStringLiteral("/inside")));
        return visitAllAndOk(sheet);
    });
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nError saving settings to:\n") + m_file);
    EXPECT_EQ(readAll(manifest), manifestBefore);
}

TEST_F(Sheet, FilesThatAreNoSettingsAreRefusedWithTheirText)
{
    struct Case
    {
        QByteArray content;
        const char16_t* message;
    };
    // The first text never closes its elements, so it isn't XML at all. The second is well formed
    // but has the wrong root element.
    const Case cases[] = {
        {"<quillon_ravaz><general_settings>", u"settings file is not a valid XML file"},
        {"<other><general_settings/></other>", u"XML file is not a photo booth settings file"},
    };
    for (const Case& c : cases) {
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        bool sheetShown = false;
        ModalRun::setNextHandler([&](QDialog&) {
            sheetShown = true;
            return int(QDialog::Rejected);
        });
        EditProfileSettingsFile(nullptr, m_file, false);
        EXPECT_FALSE(sheetShown);
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(c.message));
        // The handler was never used and refers to a variable of this pass, so it must be dropped
        // before the next one.
        ModalRun::reset();
    }
}

TEST_F(Sheet, SettingsThatWouldBeWrittenAlikeCountAsUnchanged)
{
    const CPhotoboothSettings loaded = LoadProfileSettings(m_file, true);
    CPhotoboothSettings visited = loaded;
    // A page that reads a real back from its text may differ in the last bits only.
    visited.sharpenPhotosUnsharpMaskRadius += 1e-12;
    // Shows that the tiny step really changed the double, without which the next check would prove
    // nothing.
    EXPECT_FALSE(visited == loaded);
    EXPECT_TRUE(SameSettingsFile(visited, loaded));
    visited.sharpenPhotosUnsharpMaskRadius += 0.5;
    EXPECT_FALSE(SameSettingsFile(visited, loaded));
}

TEST_F(Sheet, AnEditorOpenedFromAPageWorksOnACopyTakenBackOnlyAfterOk)
{
    CPhotoboothSettings settings;
    settings.numberOfPhotos = 2;
    NumberPage page(QStringLiteral("Photos"), settings);
    // The page stands alone here, without a sheet to load it when shown, so the test does it.
    page.loadControls();
    page.m_edit->setText(QStringLiteral("3"));

    ModalRun::setNextHandler([](QDialog& editor) {
        editor.reject();
        return editor.result();
    });
    // The typed 3 is stored before the editor opens, and stays although the editor is rejected;
    // the editor's 4 is lost with its copy.
    EXPECT_FALSE(page.openEditorOnCopy<CopyEditor>(4));
    EXPECT_EQ(settings.numberOfPhotos, 3) << "the page's controls are taken first";

    ModalRun::setNextHandler([](QDialog& editor) {
        editor.accept();
        return editor.result();
    });
    EXPECT_TRUE(page.openEditorOnCopy<CopyEditor>(4));
    EXPECT_EQ(settings.numberOfPhotos, 4);
    // After OK the page loads its controls again, or it would still show 3 and store that over the
    // 4.
    EXPECT_EQ(page.m_edit->text(), QStringLiteral("4"));

    page.m_edit->setText(QStringLiteral("x"));
    bool opened = false;
    ModalRun::setNextHandler([&](QDialog&) {
        opened = true;
        return int(QDialog::Accepted);
    });
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    // A field that can't be stored stops the call before the editor is opened.
    EXPECT_FALSE(page.openEditorOnCopy<CopyEditor>(1));
    EXPECT_FALSE(opened);
}
