/*
 * Checks how the queue decides which request files are still to be tried. A scan walks the texts
 * folder and looks at each XML file it has not examined yet: an unfinished text request becomes
 * pending with the current time, an unreadable one is logged, and others are passed over. The sent
 * record names sends whose status never reached the file; these are written back instead of being
 * queued. The fixture hands the queue its own log and clock, so both can be checked exactly. The
 * last test covers the request file by itself.
 */
#include "texting/TextQueue.h"

#include "crypto/Digests.h"
#include "email/SentRecord.h"
#include "texting/TextRequestFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Kept apart from the closing tag so that a test can place elements inside text_info or beside it.
const QByteArray kRoot = "<quillon_systems_photobooth name=\"iPad\" id=\"1\" app=\"a\">";
const QByteArray kEnd = "</quillon_systems_photobooth>";

QByteArray textRequest(const QByteArray& inside = {}, const QByteArray& besideInfo = {})
{
    return kRoot + "<text_info><to>+15550100</to><message>Hi</message>" + inside + "</text_info>" + besideInfo + kEnd;
}

// The statuses appear in the order given, oldest first, all with the same fixed time.
QByteArray statuses(std::initializer_list<const char*> texts)
{
    QByteArray bytes = "<send_status>";
    for (const char* text : texts)
        bytes += "<status date=\"2026/12/24\" time=\"10:00:00\">" + QByteArray(text) + "</status>";
    return bytes + "</send_status>";
}

class TextQueueTest : public ::testing::Test
{
protected:
    // Creates missing folders and replaces an existing file. A failed assertion returns only from
    // this helper; the test itself goes on.
    void write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    void scan() { m_queue.ScanTextFolder(m_folder.path() + QStringLiteral("/texts")); }

    QTemporaryDir m_folder;
    // Members are built in the order they are declared: the record needs the folder, and the queue
    // below needs the record, so the order must stay. The record lies beside "texts", where scans
    // do not reach it.
    SentRecord m_record{m_folder.filePath(QStringLiteral("record/sent.jsonl"))};
    QStringList m_log;
    qint64 m_now = 1000;
    TextQueue m_queue{m_record, [this](const QString& line) { m_log.append(line); }, [this] { return m_now; }};
};

TEST_F(TextQueueTest, QueuesTextRequestsThatMayStillBeTriedAtAnyDepth)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool queued;
    };
    // Four errors leave one more attempt, the fifth ends it. "sent" and "queued" finish a request
    // in either letter case, and also when the statuses stand beside text_info.
    const Case cases[] = {
        {"plain.xml", textRequest(), true},
        {"upper.XML", textRequest(), true},
        {"a/b/c/d/deep.xml", textRequest(), true},
        {"two_errors.xml", textRequest(statuses({"error: a", "error: b"})), true},
        {"then_sent.xml", textRequest(statuses({"error: a", "error: b", "SENT"})), false},
        {"queued.xml", textRequest(statuses({"Queued"})), false},
        {"four_errors.xml", textRequest(statuses({"error: 1", "error: 2", "error: 3", "error: 4"})), true},
        {"five_errors.xml", textRequest(statuses({"error: 1", "error: 2", "error: 3", "error: 4", "error: 5"})), false},
        {"sent_beside_info.xml", textRequest({}, statuses({"sent"})), false},
        {"email.xml", kRoot + "<email_info><to>a@example.com</to></email_info>" + kEnd, false},
        {"other_root.xml", "<photobooth><text_info/></photobooth>", false},
        {"later.xml.bak", textRequest(), false},
        {"notes.txt", textRequest(), false},
    };
    for (const Case& c : cases)
        write(QStringLiteral("texts/") + QString::fromLatin1(c.name), c.bytes);
    scan();

    for (const Case& c : cases) {
        const QString file = path(QStringLiteral("texts/") + QString::fromLatin1(c.name));
        EXPECT_EQ(m_queue.PendingTexts().count(file), c.queued ? 1u : 0u) << c.name;
        if (c.queued) {
            // The pending time is the clock's value at the scan, not the age of the file.
            EXPECT_EQ(m_queue.PendingTexts()[file], 1000) << c.name;
        }
    }
    EXPECT_EQ(m_queue.TextFilesSeen().size(), 11); // every .xml in any case, nothing else
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'\n').toStdString();
}

TEST_F(TextQueueTest, AFileIsExaminedOncePerRunUnlessItCouldNotBeReadYet)
{
    write(QStringLiteral("texts/done.xml"), textRequest(statuses({"sent"})));
    const QByteArray whole = textRequest();
    // The first 40 bytes end inside the root's opening tag, like a file that is still being
    // copied.
    write(QStringLiteral("texts/arriving.xml"), whole.left(40));
    scan();
    scan();
    // Two scans, one line: the file is tried again each time, but its failure is logged only once.
    EXPECT_EQ(m_log, QStringList{QStringLiteral("Send text thread: invalid XML file: ")
                                 + path(QStringLiteral("texts/arriving.xml"))});
    EXPECT_TRUE(m_queue.PendingTexts().empty());

    // A new file and the completed one are found by the next pass; a rewritten valid file is not.
    m_now = 1005;
    write(QStringLiteral("texts/arriving.xml"), whole);
    write(QStringLiteral("texts/done.xml"), textRequest());
    write(QStringLiteral("texts/new/added.xml"), textRequest());
    scan();
    const std::map<QString, qint64> expected{{path(QStringLiteral("texts/arriving.xml")), 1005},
                                             {path(QStringLiteral("texts/new/added.xml")), 1005}};
    // done.xml was examined as finished in the first pass, so its new content without a status
    // goes unnoticed. Both others carry the time of the pass that could read them.
    EXPECT_EQ(m_queue.PendingTexts(), expected);
    EXPECT_EQ(m_log.size(), 1);
}

TEST_F(TextQueueTest, AMissingFolderYieldsNothing)
{
    // The "texts" folder is created only by write(), which this test does not call.
    scan();
    EXPECT_TRUE(m_queue.TextFilesSeen().isEmpty());
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(TextQueueTest, ASendStillOwedItsStatusIsWrittenInsteadOfQueued)
{
    const QByteArray bytes = textRequest(statuses({"error: once"}));
    write(QStringLiteral("texts/owed.xml"), bytes);
    write(QStringLiteral("texts/changed.xml"), textRequest());
    // An entry ties a path to the checksum of the bytes that were sent. The one for owed.xml
    // matches its content; the one for changed.xml was made from other bytes, so that file counts
    // as a new request and is queued.
    ASSERT_TRUE(m_record.Add({BufferMd5Hex(bytes), QStringLiteral("2026/12/26"), QStringLiteral("09:05:07"),
                              path(QStringLiteral("texts/owed.xml"))}));
    ASSERT_TRUE(m_record.Add({BufferMd5Hex(QByteArray("an older request")), QStringLiteral("2026/12/24"),
                              QStringLiteral("10:00:00"), path(QStringLiteral("texts/changed.xml"))}));
    scan();
    EXPECT_EQ(m_queue.PendingTexts(), (std::map<QString, qint64>{{path(QStringLiteral("texts/changed.xml")), 1000}}));

    // The scan only recognises the owed send; this call writes its status to the file.
    m_queue.WriteBackRecordedSends();
    QFile file(path(QStringLiteral("texts/owed.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TextRequestFile saved;
    ASSERT_TRUE(saved.Parse(file.readAll()));
    EXPECT_TRUE(saved.IsFinished());
    // The new status follows the old error and carries the recorded time of the send, not the time
    // of writing.
    const pugi::xml_node last = saved.TextInfo().child("send_status").last_child();
    EXPECT_STREQ(last.text().get(), "sent");
    EXPECT_STREQ(last.attribute("date").value(), "2026/12/26");
    EXPECT_STREQ(last.attribute("time").value(), "09:05:07");
    // Read afresh from the disk: the entry written back and the one that no longer matched are
    // both gone.
    EXPECT_TRUE(SentRecord(m_folder.filePath(QStringLiteral("record/sent.jsonl"))).Entries().isEmpty());
}

TEST(TextRequestFile, StatusesGoBelowTextInfoEvenWhenTheRootHoldsOne)
{
    TextRequestFile request;
    ASSERT_TRUE(request.Parse(kRoot + "<text_info><to>1</to></text_info>" + statuses({"error: old"}) + kEnd));
    // With none below text_info, the root's element is the one found.
    EXPECT_EQ(request.SendStatus(), request.Root().child("send_status"));
    request.AppendStatus(QStringLiteral("error: new"), QDateTime(QDate(2026, 12, 26), QTime(9, 5, 7)));
    const pugi::xml_node below = request.TextInfo().child("send_status");
    ASSERT_TRUE(below);
    EXPECT_STREQ(below.child("status").text().get(), "error: new");
    // Once text_info has its own element, it takes precedence, and the root's old one stays
    // untouched.
    EXPECT_EQ(request.SendStatus(), below);
    EXPECT_STREQ(request.Root().child("send_status").child("status").text().get(), "error: old");
}

} // namespace
