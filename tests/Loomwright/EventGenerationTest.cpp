/*
 * Generates complete events from small themes and checks what lands on disk. The fixture writes a
 * theme and fills the setup answers; BuildEventSkeleton and CreateEventFolders then prepare the
 * event, and GenerateEvent fills its folders. The results are judged by a Python script that calls
 * outside tools, so xmllint, md5sum, pngcheck and jpeginfo must be installed. Further tests cover
 * failed saves and a set of fixture themes in both orientations.
 */
#include "model/PhotoboothSettings.h"
#include "screens/EventGenerator.h"
#include "wizard/EventSkeleton.h"
#include "wizard/SetupAnswers.h"

#include "TestEnvironment.h"
#include "ThemeFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Content for the theme's GIF file. The script has no picture check for this suffix, but the file
// must still be listed in the manifest with a matching digest.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Checks an event folder with independent tools: xmllint on every XML file, md5sum against every
// manifest entry (and every listed file in the manifest), pngcheck and jpeginfo on the pictures.
// Prints one line per problem.
const char* kCheckEvent = R"(import os, subprocess, sys
import xml.etree.ElementTree as ET
event = sys.argv[1]
problems = []
def run(*command):
    r = subprocess.run(command, capture_output=True, text=True)
    if r.returncode != 0:
        problems.append(' '.join(command) + ': ' + r.stdout + r.stderr)
    return r.stdout
for folder, _, files in os.walk(event):
    for name in files:
        path = os.path.join(folder, name)
        lower = name.lower()
        if lower.endswith('.xml'):
            run('xmllint', '--noout', path)
        elif lower.endswith('.png'):
            run('pngcheck', '-q', path)
        elif lower.endswith('.jpg'):
            run('jpeginfo', '-c', path)
for folder, _, files in os.walk(event):
    if 'settings.xml' not in files:
        continue
    entries = {f.get('src'): f.get('md5') for f in ET.parse(os.path.join(folder, 'manifest.xml')).getroot().iter('file')}
    listed = sorted(n for n in files if n.lower().rsplit('.', 1)[-1] in ('jpg', 'png', 'gif', 'xml') and n != 'manifest.xml')
    if sorted(entries) != listed:
        problems.append('manifest lists %s, folder has %s' % (sorted(entries), listed))
    for name, md5 in entries.items():
        digest = run('md5sum', os.path.join(folder, name)).split(' ')[0]
        if digest != md5:
            problems.append('%s: manifest %s, md5sum %s' % (name, md5, digest))
for p in problems:
    print(p)
)";

// Holds one temporary folder with "themes" and "events" side by side, plus the answers that select
// the "Fixture" theme. Tests adjust m_answers before building a skeleton.
class EventGenerationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"events"_s);
        png(u"exit.png"_s, qRgb(200, 0, 0));
        // The braces are part of the file name on disk. Pictures lie both at the top of the theme
        // and in orientation subfolders, so the generator has to look in both places.
        png(u"iPad/portrait/standby_to_stills_ready_{W50%B10%}.png"_s, qRgb(0, 200, 0));
        png(u"gallery_cancel.png"_s, qRgb(0, 0, 200));
        png(u"session_cancel_{R10T10}.png"_s, qRgb(0, 0, 200));
        png(u"menu_close.png"_s, qRgb(255, 255, 255));
        png(u"color_{L100}.png"_s, qRgb(255, 0, 0));
        png(u"bw_{L300}.png"_s, qRgb(0, 0, 0));
        png(u"sending_email.png"_s, qRgb(9, 9, 9));
        // Despite the helper's name this produces a JPEG, because the suffix decides the format.
        // It gives the script's jpeginfo check a source picture to work from.
        png(u"background_tiled.jpg"_s, qRgb(30, 60, 90));
        file(u"portrait/keyboard_email.xml"_s, "<keyboard/>");
        file(u"standby_{W20%}.gif"_s, kGif);
        m_answers.eventName = u"Party"_s;
        m_answers.theme = u"Fixture"_s;
        m_answers.addStyles = true;
        m_answers.menuForOptions = true;
    }

    QString themePath(const QString& relative) const { return m_dir.filePath(u"themes/Fixture/"_s + relative); }

    // Writes a 40x20 picture in one solid colour and creates any subfolder the name contains, such
    // as "iPad/portrait".
    void png(const QString& relative, QRgb colour) const
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(themePath(relative)).path());
        ASSERT_TRUE(image.save(themePath(relative)));
    }

    void file(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(themePath(relative)).path());
        QFile out(themePath(relative));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // Does the two steps that must precede GenerateEvent: working out the paths and settings, then
    // creating the folders. The events path is passed with a trailing slash. EXPECT is used
    // because ASSERT cannot appear in a function that returns a value, so a failure here is
    // recorded and the skeleton is returned anyway.
    EventSkeleton skeleton() const
    {
        EventSkeleton made = BuildEventSkeleton(m_answers, CPhotoboothSettings(), m_dir.filePath(u"events"_s) + u'/',
                                                m_dir.filePath(u"themes"_s));
        QString error;
        EXPECT_TRUE(CreateEventFolders(made, &error)) << error.toStdString();
        return made;
    }

    QTemporaryDir m_dir;
    SetupAnswers m_answers;
};

TEST_F(EventGenerationTest, GeneratedEventHasEveryFileWithValidXmlPicturesAndDigests)
{
    EventSkeleton event = skeleton();
    GenerateEvent(event, m_answers);

    const QDir settingsFolder(event.settingsFolder);
    // Compares the whole sorted listing, so a leftover or unexpected file fails the test just as a
    // missing one does.
    EXPECT_EQ(settingsFolder.entryList(QDir::Files, QDir::Name),
              (QStringList{u"after_session.png"_s, u"before_session.png"_s, u"confirm_printing.png"_s,
                           u"default_background.jpg"_s, u"gallery.png"_s, u"gallery_share.png"_s,
                           u"keyboard_email.xml"_s, u"manifest.xml"_s, u"menu1.png"_s, u"menu1_selected.png"_s,
                           u"preview.png"_s, u"ready_overlay.png"_s, u"sending_email.png"_s, u"settings.xml"_s,
                           u"share.png"_s, u"standby.png"_s, u"standby_{W20%}.gif"_s}));
    EXPECT_TRUE(QFile::exists(event.eventFolder + u"/event_info.xml"_s));

    QByteArray output;
    // Exit code 0 shows only that the script ran to its end, since it prints problems without
    // changing the code. The empty output is what shows that none were found.
    EXPECT_EQ(TestEnvironment::runProgram(u"python3"_s, {u"-c"_s, QString::fromUtf8(kCheckEvent), event.eventFolder}, &output), 0);
    EXPECT_EQ(output.toStdString(), "");

    // The touch actions as written, in the order the buttons were made, the standby one twice.
    EXPECT_EQ(TestEnvironment::runProgram(
                  u"python3"_s,
                  {u"-c"_s,
                   u"import sys, xml.etree.ElementTree as ET\n"
                   "for a in ET.parse(sys.argv[1]).getroot().iter('action'): print(a.text)"_s,
                   event.settingsPath},
                  &output),
              0);
    // Python ends its output with a newline; SkipEmptyParts drops the empty last piece that
    // splitting would leave.
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{u"exitFromStandby"_s, u"standbyToStills"_s, u"standbyToStills"_s, u"galleryExit"_s,
                           u"exitFromBeforeAfterSession"_s, u"menu1Close"_s, u"menu1ColorStyle"_s, u"menu1MonoStyle"_s,
                           u"exitFromReady"_s}))
        << output.toStdString();
}

// Blocks one output file at a time and uses what is already on disk to show how far generation
// got.
TEST_F(EventGenerationTest, FailedSavesNameTheFileAndStopBeforeTheNextStep)
{
    struct Case {
        const char* blocked;
        const char* message;
        bool settingsWritten;
    };
    // %1 becomes the event folder. If settings.xml cannot be saved, no manifest may follow; if
    // event_info.xml cannot, the manifest is already there. So the order is pictures, settings,
    // manifest, event info.
    for (const Case& c : {Case{"portrait/settings.xml", "Unable to save event settings file:\n%1/portrait/settings.xml", false},
                          Case{"event_info.xml", "Unable to save event info in folder:\n%1", true}}) {
        EventSkeleton event = skeleton();
        // A folder where the file should go: no save can replace it.
        ASSERT_TRUE(QDir(event.eventFolder).mkpath(QString::fromLatin1(c.blocked)));
        try {
            GenerateEvent(event, m_answers);
            // Reached only if GenerateEvent did not throw. An exception of another type is not
            // caught here and fails the test.
            ADD_FAILURE() << c.blocked << " did not fail";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromLatin1(c.message).arg(event.eventFolder));
        }
        EXPECT_EQ(QFile::exists(event.settingsFolder + u"/manifest.xml"_s), c.settingsWritten) << c.blocked;
        // Present in both cases, because the pictures are written before the first save that can
        // be blocked here.
        EXPECT_TRUE(QFile::exists(event.settingsFolder + u"/standby.png"_s)) << c.blocked;
        // Both rows use the event name "Party", so the folder with its blocking subfolder has to
        // go before the next skeleton is made.
        QDir(event.eventFolder).removeRecursively();
    }
}

TEST_F(EventGenerationTest, EveryFixtureThemeGivesAValidEventInBothOrientations)
{
    const QString themes = m_dir.filePath(u"fixtures"_s);
    for (const QString& theme : WriteFixtureThemes(themes)) {
        for (const bool portrait : {true, false}) {
            m_answers.theme = theme;
            m_answers.portrait = portrait;
            // Theme and orientation both go into the name, so the events sharing one parent folder
            // do not collide.
            m_answers.eventName = theme + (portrait ? u" portrait"_s : u" landscape"_s);
            EventSkeleton event =
                BuildEventSkeleton(m_answers, CPhotoboothSettings(), m_dir.filePath(u"events"_s) + u'/', themes);
            QString error;
            ASSERT_TRUE(CreateEventFolders(event, &error)) << error.toStdString();
            GenerateEvent(event, m_answers);
            QByteArray output;
            EXPECT_EQ(TestEnvironment::runProgram(u"python3"_s, {u"-c"_s, QString::fromUtf8(kCheckEvent), event.eventFolder},
                                                  &output),
                      0);
            EXPECT_EQ(output.toStdString(), "") << m_answers.eventName.toStdString();
            // Of the fixture themes, only "full" is expected to end up with this text in the
            // settings. The comparison must be false for the others, which shows that the text
            // does not leak into them.
            EXPECT_EQ(event.settings.textMsgGif == u"Here is your GIF"_s, theme == u"full"_s) << theme.toStdString();
        }
    }
}

} // namespace
