/*
 * Drives event creation through a real CLoomwrightDlg and checks what reaches the disk, the event
 * list and the prompts. SetUp lays down an empty events.xml and a small theme under the test home
 * before a test constructs its window, which takes up that events file as it starts. A test then
 * has skeleton() make the folders, queues its answers in UserPrompts and calls
 * GenerateCreatedEvent, and this order has to be kept.
 */
#include "ui/main/LoomwrightDlg.h"

#include "TestEnvironment.h"
#include "model/PhotoboothSettings.h"
#include "ui/UserPrompts.h"
#include "wizard/EventSkeleton.h"
#include "wizard/SetupAnswers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// The window's sync server listens on every interface: this test keeps it inside a network of its own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

QString eventsFolder()
{
    return TestEnvironment::home() + u"/Documents/Quillon Ruvaz for iPad/events"_s;
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, so the contains() checks fail on a missing
    // file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EventOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no window, and no server, is
        // started outside the private network.
        ASSERT_TRUE(kPrivateNetwork);
        UserPrompts::reset();
        QDir(eventsFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(eventsFolder()));
        QFile events(eventsFolder() + u"/events.xml"_s);
        ASSERT_TRUE(events.open(QIODevice::WriteOnly));
        events.write("<?xml version=\"1.0\"?><quillon_ravaz version=\"1.5\"><events></events></quillon_ravaz>");
        // Closing flushes the text to disk before the window reads it.
        events.close();
        const QString theme = TestEnvironment::home() + u"/themes/Plain"_s;
        QDir().mkpath(theme);
        QImage exit(30, 30, QImage::Format_RGB32);
        exit.fill(Qt::red);
        ASSERT_TRUE(exit.save(theme + u"/exit.png"_s));
        m_answers.eventName = u"Party"_s;
        m_answers.theme = u"Plain"_s;
    }

    EventSkeleton skeleton(CLoomwrightDlg& window) const
    {
        // Building works out names and settings; the folders come from CreateEventFolders. Its
        // failure is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EventSkeleton made = BuildEventSkeleton(m_answers, CPhotoboothSettings(), window.Events().eventsRootFolder,
                                                TestEnvironment::home() + u"/themes"_s);
        QString error;
        EXPECT_TRUE(CreateEventFolders(made, &error)) << error.toStdString();
        return made;
    }

    SetupAnswers m_answers;
};

TEST_F(EventOutputTest, CreatedEventIsListedInTitleOrderAndSavedWithEarlierChanges)
{
    CLoomwrightDlg window;
    ASSERT_EQ(window.Events().eventsPathname, eventsFolder() + u"/events.xml"_s);
    CEventInfo unsaved;
    unsaved.eventsRoot = window.Events().eventsRootFolder;
    unsaved.folderName = u"Zeta"_s;
    unsaved.title = u"Zeta"_s;
    // Put straight into the list and not saved, so the later creation has to write both events.
    window.Events().currentEvents.append(unsaved);

    EventSkeleton event = skeleton(window);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    ASSERT_TRUE(window.GenerateCreatedEvent(event, m_answers));
    EXPECT_EQ(UserPrompts::lastMessage(), u"Quillon Ruvaz Event Editor\nEvent 'Party' created"_s);

    auto* list = window.findChild<QListWidget*>(u"1001"_s);
    ASSERT_NE(list, nullptr);
    // Party was added after Zeta, so its place in row 0 shows that the list was sorted.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), u"Party"_s);
    EXPECT_EQ(list->item(1)->text(), u"Zeta"_s);
    EXPECT_FALSE(window.IsEventListModified());
    const QByteArray saved = readAll(eventsFolder() + u"/events.xml"_s);
    EXPECT_TRUE(saved.contains("<event_info>Party/event_info.xml</event_info>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Zeta/event_info.xml")) << saved.toStdString();
    EXPECT_TRUE(readAll(event.eventFolder + u"/event_info.xml"_s).contains("portrait/settings.xml"));
    EXPECT_TRUE(QFile::exists(event.settingsFolder + u"/manifest.xml"_s));
}

TEST_F(EventOutputTest, FailedGenerationIsShownAndItsFolderRemovedOnlyWhenTheUserAgrees)
{
    CLoomwrightDlg window;
    const QByteArray before = readAll(eventsFolder() + u"/events.xml"_s);
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        EventSkeleton event = skeleton(window);
        ASSERT_TRUE(QDir().mkpath(event.settingsPath)); // settings.xml cannot be saved
        // Two prompts are expected, in this order: the error is acknowledged with Ok, then the
        // question about the folder gets the answer of this round.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        UserPrompts::setNextAnswer(answer);
        EXPECT_FALSE(window.GenerateCreatedEvent(event, m_answers));
        EXPECT_EQ(UserPrompts::lastMessage(),
                  u"Quillon Ruvaz Event Editor\nThe event was not completed. Do you want to remove its folder?\n"_s
                      + event.eventFolder);
        EXPECT_TRUE(window.Events().currentEvents.isEmpty());
        EXPECT_EQ(readAll(eventsFolder() + u"/events.xml"_s), before);
        // After No the folder stays and is cleared by hand, or CreateEventFolders would refuse the
        // same name in the next round.
        EXPECT_EQ(QFileInfo::exists(event.eventFolder), answer == QMessageBox::No);
        if (answer == QMessageBox::No)
            QDir(event.eventFolder).removeRecursively();
    }
    // The name is free again: a second try makes the same folder and succeeds.
    EventSkeleton again = skeleton(window);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    EXPECT_TRUE(window.GenerateCreatedEvent(again, m_answers));
    EXPECT_EQ(again.eventFolder, eventsFolder() + u"/Party"_s);
    EXPECT_EQ(window.Events().currentEvents.size(), 1);
}

} // namespace
