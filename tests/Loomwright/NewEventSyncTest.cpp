/*
 * Walks through a new user's first event from start to finish: the editor makes it with the
 * wizard, local sync is switched on in its dialog, and a Python client fetches the event over
 * HTTP. The port ties the parts together, as it goes into the editor's settings before the window
 * exists and to the client afterwards. On the way the generated folder is checked against its own
 * manifest, and at the end the client's file count against the editor's.
 */
#include "FreePort.h"
#include "NewUserEditor.h"
#include "TestEnvironment.h"
#include "ui/sync/LocalSyncDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The window's server listens on every interface: this test keeps it inside a network of its own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// Every file the manifest lists is there, every other file is listed, and every image opens whole.
const char* kFolderCheck = R"(import os, sys
import xml.etree.ElementTree as ET
from PIL import Image
folder = sys.argv[1]
listed = [f.text for f in ET.parse(os.path.join(folder, 'manifest.xml')).getroot().iter('file')]
for name in listed:
    if not os.path.isfile(os.path.join(folder, name)):
        print('listed but missing', name)
for name in sorted(os.listdir(folder)):
    if name != 'manifest.xml' and name not in listed:
        print('not in manifest', name)
    if os.path.splitext(name)[1].lower() in ('.png', '.jpg', '.gif'):
        try:
            with Image.open(os.path.join(folder, name)) as image:
                image.load()
        except Exception as error:
            print('unreadable', name, error)
)";

TEST(NewEventSync, ANewUsersEventIsListedWholeAndATabletFetchesItOverLocalSync)
{
    // The private network was entered while the program's constants were initialised, before any
    // test ran. Without it the test stops here, before a server can listen.
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 port = freeTcpPort(QHostAddress::Any);
    // An ASSERT inside a helper leaves only that helper; this wrapper makes its failure end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(NewUserEditor::StartFresh(port));
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // CreateEvent appends "events.xml" directly, so the slash has to be part of the root.
    const QString events = root.path() + u'/';

    CLoomwrightDlg window;
    window.show();
    QString offered;
    ASSERT_NO_FATAL_FAILURE(NewUserEditor::CreateEvent(window, events, u"Party"_s, &offered));
    EXPECT_EQ(offered, u"Calm"_s);
    EXPECT_EQ(UserPrompts::lastMessage(), u"Quillon Ruvaz Event Editor\nEvent 'Party' created"_s);
    auto* list = window.findChild<QListWidget*>(u"1001"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains(u"Party"_s)) << list->item(0)->text().toStdString();

    // The screens a tablet shows in a photo event with the wizard's first answers.
    const QDir folder(events + u"Party/portrait"_s);
    for (const QString& screen :
         {u"standby.png"_s, u"gallery.png"_s, u"before_session.png"_s, u"after_session.png"_s, u"share.png"_s,
          u"sending_email.png"_s, u"keyboard_email_lowercase.png"_s, u"default_background.jpg"_s, u"settings.xml"_s})
        EXPECT_TRUE(folder.exists(screen)) << screen.toStdString();
    EXPECT_FALSE(folder.entryList({u"ready*_overlay.png"_s}, QDir::Files).isEmpty());
    QByteArray output;
    // The script exits with 0 even when it finds problems and prints a line for each, so the exit
    // code only tells that it ran through. Empty output is the actual pass.
    EXPECT_EQ(TestEnvironment::runProgram(u"python3"_s, {u"-c"_s, QString::fromUtf8(kFolderCheck), folder.path()},
                                          &output),
              0);
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();

    // Local sync on through the window's own control and dialog.
    QTimer::singleShot(0, [] {
        // Runs from the event loop of the modal dialog that the click on control 1020 opens. It
        // must be queued before that click, which does not return until the dialog is closed.
        auto* dialog = qobject_cast<CLocalSyncDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* run = dialog->findChild<QCheckBox*>(u"1108"_s);
        ASSERT_NE(run, nullptr);
        ASSERT_FALSE(run->isChecked());
        QTest::mouseClick(run, Qt::LeftButton);
        EXPECT_TRUE(run->isChecked());
        auto* close = dialog->findChild<QPushButton*>(u"1"_s);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
    });
    QTest::mouseClick(window.findChild<QPushButton*>(u"1020"_s), Qt::LeftButton);
    auto* status = window.findChild<QLabel*>(u"1207"_s);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    // The label shows the address once the server is up, and the client must not start before
    // that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith(u"Local sync server http://"_s); }, 5000))
        << status->text().toStdString();

    output.clear();
    const int code = TestEnvironment::runProgram(
        u"python3"_s,
        {TestEnvironment::fixture(u"Loomwright/sync/tablet_fetch.py"_s), QString::number(port), events, u"Party"_s},
        &output);
    EXPECT_EQ(code, 0) << output.toStdString();
    // Anchored at both ends, so the client's output must be this one line; the first group is the
    // number of files.
    const QRegularExpressionMatch summary =
        QRegularExpression(u"^fetched (\\d+) files \\(\\d+ bytes\\) of 'Party', every MD5 matches$"_s)
            .match(QString::fromUtf8(output.trimmed()));
    ASSERT_TRUE(summary.hasMatch()) << output.toStdString();
    // events.xml, event_info.xml, the manifest and the files it lists; the editor counted each.
    EXPECT_GT(summary.captured(1).toInt(), 20);
    // The label may lag behind the client's exit, so it gets time to catch up. With "fetched 25
    // files" it must end in ", files served: 25"; the words before the number keep 125 from
    // matching.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status->text().endsWith(u", files served: "_s + summary.captured(1)); }, 5000))
        << status->text().toStdString();

    // Answers and handlers are shared by the whole process, so they are cleared for the tests that
    // follow.
    window.close();
    UserPrompts::reset();
    ModalRun::reset();
}

} // namespace
