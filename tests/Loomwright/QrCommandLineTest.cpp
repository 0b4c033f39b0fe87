/*
 * Runs the built program as a separate process with QR options and checks its exit code, its error
 * output and the picture it writes. The picture is decoded again and compared with the expected
 * payload, so the checks do not depend on how the code is laid out. Output goes to the test home
 * folder. In these cases 0 means success, 1 a failure while making or saving the code, and 2 a bad
 * option.
 */
#include "qr/QrDefaults.h"

#include "Printers.h"
#include "QrPeers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

// The -1 stands for a run that timed out, did not start or crashed, and so cannot be mistaken for
// a code the tests expect.
struct EditorRun {
    int exitCode = -1;
    QString errors;
};

// The program as a script would start it: no display of any kind, not even Qt's offscreen platform.
EditorRun runEditor(const QStringList& arguments)
{
    QProcess editor;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables would lead Qt to a screen or pick a platform plugin, so they are taken out
    // of the copied environment; the rest is passed on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(LOOMWRIGHT_PROGRAM), arguments);
    EditorRun run;
    // A program that waits for input or a window would hang the test, so it gets 60 seconds.
    if (!editor.waitForFinished(60000)) {
        editor.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        editor.waitForFinished();
        return run;
    }
    run.exitCode = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(editor.readAllStandardError());
    // A finished run must leave standard output empty, whether it succeeded or failed.
    EXPECT_TRUE(editor.readAllStandardOutput().isEmpty());
    return run;
}

QString outputPath(const QString& name)
{
    return TestEnvironment::home() + u'/' + name;
}

// Checks size and content together. The password is needed for secure codes; without one the
// payload is read as an admin code.
void expectCode(const QString& path, const QStringList& payload, const QString& password = {})
{
    const QImage image(path);
    EXPECT_EQ(image.size(), QSize(500, 500));
    const QString text = QrPeers::DecodeImage(path);
    EXPECT_EQ(QrPeers::ReadPayload(text, password), payload) << text.toStdString();
}

} // namespace

// The payload starts with the base URL, followed by name=value:type items. The blank in the file
// name shows that the path is taken as a single argument.
TEST(QrCommandLineTest, AdminCodeIsWrittenWithoutADisplay)
{
    const QString path = outputPath(QStringLiteral("admin code.png"));
    const EditorRun run = runEditor({QStringLiteral("-qr_path"), path, QStringLiteral("-qr_username"), QStringLiteral("u"),
                               QStringLiteral("-qr_password"), QStringLiteral("p"), QStringLiteral("-qr_sync_url"),
                               QStringLiteral("http://10.0.0.5:8080")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    expectCode(path, {QrDefaults::CommandLineBaseUrl(), QStringLiteral("user=u:str"), QStringLiteral("pw=p:str"),
                      QStringLiteral("sync=http://10.0.0.5:8080:str")});
}

// Three runs share one output path: a password read from a file, a rejected expiry, and defaults
// for both password and expiry.
TEST(QrCommandLineTest, SecureCodeIsSignedWithTheGivenOrDefaultPassword)
{
    const QString path = outputPath(QStringLiteral("secure.png"));
    const QString passwordFile = outputPath(QStringLiteral("signing password"));
    {
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The line break at the end is not part of the password, as the expected payload below is
        // read without it.
        file.write("from a file\n");
    }
    const EditorRun signedRun = runEditor({QStringLiteral("-qr_cmd"), QStringLiteral("switchToStillsAndStart"),
                                     QStringLiteral("-qr_password_file"), passwordFile, QStringLiteral("-qr_base_url"),
                                     QStringLiteral("https://b.test/"), QStringLiteral("-qr_expiry"),
                                     QStringLiteral("2000000000"), QStringLiteral("-qr_path"), path});
    EXPECT_EQ(signedRun.exitCode, 0) << signedRun.errors.toStdString();
    expectCode(path,
               {QStringLiteral("https://b.test/"), QStringLiteral("c1=switchToStillsAndStart:str"),
                QStringLiteral("expiry=2000000000:int")},
               QStringLiteral("from a file"));

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const EditorRun defaultRun = runEditor({QStringLiteral("-qr_path"), path, QStringLiteral("-qr_cmd"), QStringLiteral("x"),
                                      QStringLiteral("-qr_expiry"), QStringLiteral("not-a-number")});
    // A malformed expiry ends the run and names the option instead of falling back to the default
    // time.
    EXPECT_EQ(defaultRun.exitCode, 2);
    EXPECT_TRUE(defaultRun.errors.contains(QStringLiteral("-qr_expiry"))) << defaultRun.errors.toStdString();

    // The path still holds the first code, so the test must stop here on failure; otherwise the
    // old picture would be decoded below.
    ASSERT_EQ(runEditor({QStringLiteral("-qr_path"), path, QStringLiteral("-qr_cmd"), QStringLiteral("x")}).exitCode, 0);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    const QStringList payload = QrPeers::ReadPayload(QrPeers::DecodeImage(path), QrDefaults::SecureCodePassword());
    ASSERT_EQ(payload.size(), 3) << payload.join(u'\n').toStdString();
    // Cuts the number out of the item: expiry=2000000000:int gives 2000000000:int after the equals
    // sign, then 2000000000 before the colon.
    const qint64 expiry = payload[2].section(u'=', 1).section(u':', 0, 0).toLongLong();
    // The default expiry is one day, 86400 seconds, after the moment the program ran. That moment
    // is unknown, so it is bracketed by the clock readings before and after.
    EXPECT_GE(expiry, before + 86400);
    EXPECT_LE(expiry, after + 86400);
}

// Whichever step fails, no picture may be left behind, and a missing target folder is not created.
TEST(QrCommandLineTest, FailuresArePrintedAndEndTheRunWithAnErrorCode)
{
    const QString missingFolder = outputPath(QStringLiteral("no such folder/code.png"));
    const QString written = outputPath(QStringLiteral("never.png"));
    const struct {
        QStringList arguments;
        int exitCode;
        QString error;
    } cases[] = {
        {{QStringLiteral("-qr_path"), missingFolder}, 1, QStringLiteral("Error saving QR code as:\n") + missingFolder},
        {{QStringLiteral("-qr_username"), QStringLiteral("u"), QStringLiteral("-qr_path")}, 2,
         QStringLiteral("Option -qr_path needs a value")},
        {{QStringLiteral("-qr_path"), written, QStringLiteral("-qr_logo_path"), outputPath(QStringLiteral("none.png"))},
         1, QStringLiteral("Unable to read the overlay image:\n") + outputPath(QStringLiteral("none.png"))},
        {{QStringLiteral("-qr_path"), written, QStringLiteral("-qr_vendor_id"), QString(3000, u'x')}, 1,
         QStringLiteral("The QR code text is too long to encode")},
    };
    // The error is compared by its start, so further text may follow it. The 3000 lower-case
    // letters of the last case exceed the 2953 bytes that the largest QR code can hold.
    for (const auto& test : cases) {
        const EditorRun run = runEditor(test.arguments);
        EXPECT_EQ(run.exitCode, test.exitCode) << test.error.toStdString();
        EXPECT_TRUE(run.errors.startsWith(test.error)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(written));
    }
    EXPECT_FALSE(QDir(outputPath(QStringLiteral("no such folder"))).exists());
}

// The logo is transparent except for a small opaque square in its middle, so one picture shows
// both that the overlay is painted and that transparency is respected.
TEST(QrCommandLineTest, OverlayIsDrawnOverTheWholeCode)
{
    const QString logo = outputPath(QStringLiteral("logo.png"));
    QImage overlay(100, 100, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    for (int y = 40; y < 60; ++y) {
        for (int x = 40; x < 60; ++x)
            overlay.setPixelColor(x, y, Qt::red);
    }
    ASSERT_TRUE(overlay.save(logo));
    const QString path = outputPath(QStringLiteral("with logo.png"));
    ASSERT_EQ(runEditor({QStringLiteral("-qr_path"), path, QStringLiteral("-qr_logo_path"), logo}).exitCode, 0);

    const QImage image(path);
    EXPECT_EQ(image.pixelColor(250, 250), QColor(Qt::red));
    // The corner lies in the white margin of the code, and a transparent overlay has to leave it
    // white.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    // The square hides some modules, but the error correction of the QR code still recovers the
    // text.
    EXPECT_EQ(QrPeers::ReadPayload(QrPeers::DecodeImage(path)), QStringList{QrDefaults::CommandLineBaseUrl()});
}
