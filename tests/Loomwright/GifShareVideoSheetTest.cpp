/*
 * Edits a profile's settings file through the whole property sheet, as a user would, and compares
 * the file on disk before and after. EditProfileSettingsFile opens the sheet, and ModalRun hands
 * it to the test's body, which moves between pages, opens their dialogs and presses OK. Each
 * dialog needs its handler set before the click that opens it, and the answer to the save prompt
 * must be set before the edit begins. A second pass over the saved file checks that the new values
 * are shown and that looking at the pages alone writes nothing.
 */
#include "event/ProfileSettingsFile.h"
#include "manifest/Manifest.h"
#include "ui/UserPrompts.h"
#include "ui/event/ProfileSettingsFlow.h"
#include "ui/pages/VideoEditListDialog.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/MyPropertySheet.h"
#include "ui/sheet/SettingsPage.h"

#include "PagesTestHelpers.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Controls carry their id as object name in decimal, such as "1025". A missing one is reported
// with its id before null is returned.
template <class Control = QWidget>
Control* control(const QWidget* root, int id)
{
    auto* found = root->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

// Opened without text translation, so a changed line ending counts as a difference too.
QList<QByteArray> lines(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().split('\n');
}

// The lines of the second file that differ from the first's, which has as many.
QList<QByteArray> changedLines(const QList<QByteArray>& before, const QList<QByteArray>& after)
{
    // Lines are paired by position, so one inserted or removed line would make those after it look
    // changed. The size check makes that case plain.
    EXPECT_EQ(before.size(), after.size());
    // The comparison includes indentation; only the lines put into the result are trimmed.
    QList<QByteArray> changed;
    for (int index = 0; index < std::min(before.size(), after.size()); ++index)
        if (before.at(index) != after.at(index))
            changed.append(after.at(index).trimmed());
    return changed;
}

// Gives each test a fresh profile file in a temporary folder, with a manifest written for it, and
// a way to edit it through the sheet.
class MediaPagesSheet : public PagesTest::DialogFixture
{
protected:
    void SetUp() override
    {
        PagesTest::DialogFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("profile1/landscape/settings.xml"));
        // The file lies two folders down, and QTemporaryDir creates just the top one.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_file).absolutePath()));
        // Written as the editor writes it, so that a change shows as the lines it changes.
        CPhotoboothSettings fixture =
            LoadProfileSettings(TestEnvironment::fixture(QStringLiteral("Loomwright/pages/settings_pages.xml")), true);
        ASSERT_TRUE(SaveProfileSettings(fixture, m_file, nullptr));
        // Comes after the save, because the manifest has to match the file as saved.
        ASSERT_TRUE(WriteManifest(m_file));
    }

    // Sets the handler first, since the edit call opens the sheet itself and the body runs within
    // that call. The body returns the sheet's result, as a modal run would.
    void editWith(std::function<int(CMyPropertySheet&)> body)
    {
        ModalRun::setNextHandler([body](QDialog& dialog) { return body(*qobject_cast<CMyPropertySheet*>(&dialog)); });
        EditProfileSettingsFile(nullptr, m_file, true);
    }

    QTemporaryDir m_dir;
    QString m_file;
};

} // namespace

TEST_F(MediaPagesSheet, ANewUsersChangesAreSavedExactlyAndShownAgain)
{
    const QList<QByteArray> before = lines(m_file);
    // Meant for the "Save changes?" prompt, which comes up before editWith returns.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    editWith([](CMyPropertySheet& sheet) {
        // When leaveFor fails, the body stops here, and the comparison after editWith then shows
        // which lines are missing.
        if (!PagesTest::leaveFor(sheet, 1))
            return sheet.result();
        control<QLineEdit>(sheet.GetPage(1), 1025)->setText(QStringLiteral("9"));

        if (!PagesTest::leaveFor(sheet, 3))
            return sheet.result();
        control<QLineEdit>(sheet.GetPage(3), 1034)->setText(QStringLiteral("10"));

        if (!PagesTest::leaveFor(sheet, 5))
            return sheet.result();
        ModalRun::setNextHandler([](QDialog& email) {
            control<QLineEdit>(&email, 1041)->setText(QStringLiteral("Your photos from the gala"));
            QTest::mouseClick(control<QPushButton>(&email, 1), Qt::LeftButton);
            return email.result();
        });
        QTest::mouseClick(control<QPushButton>(sheet.GetPage(5), 1016), Qt::LeftButton);

        if (!PagesTest::leaveFor(sheet, 4))
            return sheet.result();
        ModalRun::setNextHandler([](QDialog& dialog) {
            auto* editList = qobject_cast<CVideoEditListDialog*>(&dialog);
            auto* list = control<QTreeWidget>(&dialog, 1081);
            list->setCurrentItem(list->topLevelItem(0));
            // Set from within the edit list's handler, because the clip dialog opens while the
            // edit list is still open. Set earlier, it would take the place of the outer handler.
            ModalRun::setNextHandler([](QDialog& clip) {
                control<QLineEdit>(&clip, 1107)->setText(QStringLiteral("2.5"));
                QTest::mouseClick(control<QPushButton>(&clip, 1), Qt::LeftButton);
                return clip.result();
            });
            editList->MenuAction(QStringLiteral("edit"))->trigger();
            QTest::mouseClick(control<QPushButton>(&dialog, 1), Qt::LeftButton);
            return dialog.result();
        });
        QTest::mouseClick(control<QPushButton>(sheet.GetPage(4), 1016), Qt::LeftButton);

        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        return sheet.result();
    });
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nSave changes?"));
    // Four edits give exactly four lines, in the order of the file and not of the edits: the
    // e-mail subject precedes the GIF frames though it was typed later. A clip is a single line,
    // so its untouched attributes stand beside the new endTime.
    EXPECT_EQ(changedLines(before, lines(m_file)),
              (QList<QByteArray>{
                  "<countdownInSecsFirstPhoto>9</countdownInSecsFirstPhoto>",
                  "<emailSubjectPhotos>Your photos from the gala</emailSubjectPhotos>",
                  "<gifFramesToCapture>10</gifFramesToCapture>",
                  "<clip startTime=\"0\" endTime=\"2.5\" startSpeed=\"1\" endSpeed=\"1\" startXform=\"0\" startXformX=\"0\" "
                  "startXformY=\"0\" startXformSX=\"1\" startXformSY=\"1\" startXformRotation=\"0\" endXform=\"0\" "
                  "endXformX=\"0\" endXformY=\"0\" endXformSX=\"1\" endXformSY=\"1\" endXformRotation=\"0\" />",
              }));
    // SetUp wrote the manifest for the old content, so saving must have renewed it.
    EXPECT_FALSE(IsManifestStale(m_file));

    // Reopened, the pages and their dialogs show the changes, and visiting every page changes nothing.
    UserPrompts::reset();
    // With the messages reset above, an empty last message at the end proves that no prompt came
    // up. The answer No would keep the file as it is if one did.
    UserPrompts::setNextAnswer(QMessageBox::No);
    const QList<QByteArray> saved = lines(m_file);
    editWith([](CMyPropertySheet& sheet) {
        if (!PagesTest::leaveFor(sheet, 1))
            return sheet.result();
        EXPECT_EQ(control<QLineEdit>(sheet.GetPage(1), 1025)->text(), QStringLiteral("9"));
        if (!PagesTest::leaveFor(sheet, 3))
            return sheet.result();
        EXPECT_EQ(control<QLineEdit>(sheet.GetPage(3), 1034)->text(), QStringLiteral("10"));

        if (!PagesTest::leaveFor(sheet, 5))
            return sheet.result();
        // Compared after the click and outside the handler, so the check fails on an empty text if
        // the dialog never opened.
        QString subject;
        ModalRun::setNextHandler([&](QDialog& email) {
            subject = control<QLineEdit>(&email, 1041)->text();
            email.reject();
            return email.result();
        });
        QTest::mouseClick(control<QPushButton>(sheet.GetPage(5), 1016), Qt::LeftButton);
        EXPECT_EQ(subject, QStringLiteral("Your photos from the gala"));

        if (!PagesTest::leaveFor(sheet, 4))
            return sheet.result();
        QString endTime;
        ModalRun::setNextHandler([&](QDialog& editList) {
            // Tree columns count from 0, so column 1, the second, holds the end time.
            endTime = control<QTreeWidget>(&editList, 1081)->topLevelItem(0)->text(1);
            editList.reject();
            return editList.result();
        });
        QTest::mouseClick(control<QPushButton>(sheet.GetPage(4), 1016), Qt::LeftButton);
        EXPECT_EQ(endTime, QStringLiteral("2.5"));

        // Visits each page once more. One that rewrote a value on being left would make the sheet
        // ask to save.
        for (int index = 0; index < sheet.GetPageCount(); ++index) {
            if (!PagesTest::leaveFor(sheet, index))
                return sheet.result();
        }
        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        return sheet.result();
    });
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(lines(m_file), saved);
}
