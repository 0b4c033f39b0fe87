/*
 * Checks how a folder scan picks the email requests to send and how a request file takes up a
 * status. Each test writes files into a temporary folder, scans it and looks at the pending map,
 * which holds the queuing time by path, and at the log. The clock is a plain number that the tests
 * set, so queuing times are exact. The record of finished sends is a file of its own, and a scan
 * compares it with the requests it finds.
 */
#include "email/EmailQueue.h"

#include "crypto/Digests.h"
#include "email/EmailRequestFile.h"
#include "email/SentRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Only the start tag, so whoever uses it has to add the end tag.
const QByteArray kRoot = "<quillon_systems_photobooth name=\"iPad\" id=\"1\" app=\"a\">";

// The status goes inside email_info. Left empty, it gives a request that has no send_status at
// all.
QByteArray emailRequest(const QByteArray& sendStatus = {})
{
    return kRoot + "<email_info><to>a@example.com</to><subject>S</subject><html_text>H</html_text>"
                   "<attachments/>" + sendStatus + "</email_info></quillon_systems_photobooth>";
}

// The member order matters: the record's path needs the folder, and the queue takes the record by
// reference. The queue's callbacks read m_now and m_log when they are called, so a test can move
// the clock between scans.
class EmailQueueTest : public ::testing::Test
{
protected:
    // The file is closed on return, so a scan that follows sees the whole content. A failed
    // assertion leaves only this helper, not the test.
    void write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }

    void scan() { m_queue.ScanEmailFolder(m_folder.path()); }

    QTemporaryDir m_folder;
    SentRecord m_record{m_folder.filePath(QStringLiteral("record/sent.jsonl"))};
    QStringList m_log;
    qint64 m_now = 1000;
    EmailQueue m_queue{m_record, [this](const QString& line) { m_log.append(line); }, [this] { return m_now; }};
};

TEST_F(EmailQueueTest, QueuesEveryUnsentEmailRequestBelowTheFolderOnce)
{
    write(QStringLiteral("a/request.xml"), emailRequest());
    write(QStringLiteral("b/request.XML"), emailRequest());
    write(QStringLiteral("b/deep/er/unsent.xml"), emailRequest("<send_status><status>error: x</status></send_status>"));
    write(QStringLiteral("b/photo.xml"), kRoot + "<photo_information/></quillon_systems_photobooth>");
    write(QStringLiteral("b/text.xml"), kRoot + "<text_info/></quillon_systems_photobooth>");
    write(QStringLiteral("b/other_root.xml"), "<photobooth><email_info/></photobooth>");
    write(QStringLiteral("b/notes.txt"), emailRequest());
    // A request counts as sent whatever the letter case of the text or the name of the element
    // holding it, even with an error before it. The file names differ in case alone, so the count
    // below needs a case-sensitive file system.
    for (const char* sent : {"sent", "SENT", "Sent"})
        write(QStringLiteral("sent/%1.xml").arg(QString::fromLatin1(sent)),
              emailRequest("<send_status><status>error: x</status><anything>" + QByteArray(sent)
                           + "</anything></send_status>"));
    scan();

    std::map<QString, qint64> expected{{path(QStringLiteral("a/request.xml")), 1000},
                                       {path(QStringLiteral("b/request.XML")), 1000},
                                       {path(QStringLiteral("b/deep/er/unsent.xml")), 1000}};
    EXPECT_EQ(m_queue.PendingEmails(), expected);
    // Nine are the three queued files, the three that are no email request and the three sent
    // ones. notes.txt is left out for its extension, though its content is a request.
    EXPECT_EQ(m_queue.EmailFilesSeen().size(), 9);
    EXPECT_TRUE(m_log.isEmpty());

    // Seen files are not read again, whatever happens to them.
    m_queue.PendingEmails().clear();
    m_now = 2000;
    // The file now holds a request that would be queued if it were read.
    write(QStringLiteral("b/photo.xml"), emailRequest());
    scan();
    EXPECT_TRUE(m_queue.PendingEmails().empty());
}

TEST_F(EmailQueueTest, AFileNotReadableYetIsExaminedAgainOnceItChanges)
{
    const QByteArray whole = emailRequest();
    // Forty bytes end inside the root's start tag, so the XML cannot be parsed.
    write(QStringLiteral("request.xml"), whole.left(40));
    scan();
    scan();
    // Two scans give one line: a file that has not changed is not reported again.
    EXPECT_EQ(m_log, QStringList{QStringLiteral("Send email thread: invalid XML file: ") + path(QStringLiteral("request.xml"))});
    EXPECT_TRUE(m_queue.PendingEmails().empty());

    m_now = 1007;
    write(QStringLiteral("request.xml"), whole);
    scan();
    // The time is that of the scan that could read the file, not of the first one at 1000.
    EXPECT_EQ(m_queue.PendingEmails(), (std::map<QString, qint64>{{path(QStringLiteral("request.xml")), 1007}}));
    EXPECT_EQ(m_log.size(), 1);
}

TEST_F(EmailQueueTest, SavingAStatusKeepsTheRestOfTheFileAndReplacesItWhole)
{
    // The unknown element, the entity, the accented letter and the indentation are there to show
    // that loading and saving alter none of them.
    const QByteArray original = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kRoot
        + "\n  <date>2026/12/26</date>\n  <email_info>\n    <to>a@example.com</to>\n    <user_data>"
          "<q index=\"1\">Caf\xc3\xa9 &amp; more</q></user_data>\n  </email_info>\n  <unknown x=\"1\"/>\n"
          "</quillon_systems_photobooth>\n";
    write(QStringLiteral("request.xml"), original);
    EmailRequestFile request;
    ASSERT_TRUE(request.Load(path(QStringLiteral("request.xml"))));
    request.AppendStatus(QStringLiteral("error: Gr\u00fc\u00dfe <&>"), QDateTime(QDate(2026, 12, 26), QTime(9, 5, 7)));
    ASSERT_TRUE(request.Save(path(QStringLiteral("request.xml"))));

    QFile file(path(QStringLiteral("request.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const QByteArray status = "<send_status><status date=\"2026/12/26\" time=\"09:05:07\">error: Gr\xc3\xbc\xc3\x9f"
                              "e &lt;&amp;&gt;</status></send_status>";
    QByteArray expected = original;
    // The status lands directly before the end tag of email_info, after the white space already
    // there; the rest must match byte for byte.
    expected.replace("</user_data>\n  </email_info>", "</user_data>\n  " + status + "</email_info>");
    EXPECT_EQ(saved.toStdString(), expected.toStdString());
    // Hidden files are listed as well, so a temporary file left over from saving would show.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("request.xml")});
}

TEST_F(EmailQueueTest, ARecordedSendOfAnotherVersionOfTheFileIsForgotten)
{
    write(QStringLiteral("request.xml"), emailRequest());
    // The checksum belongs to other bytes than the file now holds, so this entry says nothing
    // about the present request.
    ASSERT_TRUE(m_record.Add({BufferMd5Hex(QByteArray("an older request")), QStringLiteral("2026/12/24"),
                              QStringLiteral("10:00:00"), path(QStringLiteral("request.xml"))}));
    scan();
    EXPECT_EQ(m_queue.PendingEmails().size(), 1u);
    // A second record object reads the file from disk, which shows that the entry was dropped
    // there and not only in memory.
    EXPECT_TRUE(SentRecord(m_folder.filePath(QStringLiteral("record/sent.jsonl"))).Entries().isEmpty());
}

} // namespace
