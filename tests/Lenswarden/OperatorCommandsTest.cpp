// What the operator sends the tablet: the login, logout and sync texts, their dialogs, and
// touch commands from other programs of the same user.
#include "commands/LocalCommandServer.h"
#include "commands/TabletCommands.h"
#include "core/LenswardenSettings.h"
#include "crypto/StoredSecretCipher.h"
#include "ui/LoginDialog.h"
#include "ui/SyncDialog.h"
#include "ui/UserPrompts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace {

// Fills in the fields of all three methods, so a text or dialog that picked up a field of another
// method would show. The method is taken over with its spelling unchanged.
CLenswardenSettings syncSettings(const char* method, const char* postPassword = "")
{
    CLenswardenSettings settings;
    settings.method = QString::fromLatin1(method);
    settings.getUrl = QStringLiteral("http://10.0.0.5:8080/events");
    settings.postUrl = QStringLiteral("https://sync.example/post");
    settings.postPassword = QString::fromLatin1(postPassword);
    settings.dropboxPrefix = QStringLiteral("booth/");
    return settings;
}

} // namespace

TEST(TabletCommands, TextsWithTheirMembersInOrder)
{
    struct Case
    {
        QString text;
        const char* expected;
    };
    // Get and Post send different addresses under the same member name, eventSyncServer. An empty
    // post password stays an empty string instead of being encrypted. Method names are matched
    // with their capital letter, so "get" yields an empty text.
    const Case cases[] = {
        {TabletCommands::logout(), R"({"cmd":"logout"})"},
        {TabletCommands::sync(syncSettings("Get")),
         R"({"cmd":"sync","method":"get","eventSyncServer":"http://10.0.0.5:8080/events"})"},
        {TabletCommands::sync(syncSettings("Post")),
         R"({"cmd":"sync","method":"post","eventSyncServer":"https://sync.example/post","eventSyncServerPostPassword":""})"},
        {TabletCommands::sync(syncSettings("Dropbox")), R"({"cmd":"sync","method":"dropbox","dropboxPrefix":"booth/"})"},
        {TabletCommands::sync(syncSettings("get")), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));

    // Passwords travel as cipher text the booth app can decrypt.
    const auto login = nlohmann::ordered_json::parse(TabletCommands::login(QStringLiteral("ann"), QStringLiteral("p\u00e4ss")).toStdString());
    // ordered_json keeps members in the order they were parsed, so this also checks the order cmd,
    // user, pw. The comparison holds because the same password gives the same cipher text on each
    // call. The letter outside ASCII shows that the password survives the round trip.
    EXPECT_EQ(login.dump(), R"({"cmd":"login","user":"ann","pw":")" + EncryptStoredSecret(QStringLiteral("p\u00e4ss")).toStdString() + "\"}");
    EXPECT_EQ(DecryptStoredSecret(QString::fromStdString(login.at("pw").get<std::string>())), QStringLiteral("p\u00e4ss"));
    const auto post = nlohmann::ordered_json::parse(TabletCommands::sync(syncSettings("Post", "pw1")).toStdString());
    EXPECT_EQ(DecryptStoredSecret(QString::fromStdString(post.at("eventSyncServerPostPassword").get<std::string>())),
              QStringLiteral("pw1"));
}

// Goes through the methods in one open dialog, so that fields shown for one method must be hidden
// again for the next. The first case finds Get already chosen by setValues.
TEST(SyncDialog, ShowsTheFieldsOfTheChosenMethod)
{
    struct Case
    {
        const char* method;
        const char* label;
        bool get, post, dropbox;
    };
    const Case cases[] = {
        {"Get", "Sync server URL:", true, false, false},
        {"Post", "Sync server URL:", false, true, false},
        {"Dropbox", "Dropbox prefix:", false, false, true},
    };
    CSyncDialog dialog;
    dialog.setValues(syncSettings("Get"), QStringLiteral("ann@box"));
    // isVisible is false for a child of a window that is not shown, so without this the checks for
    // visible fields would fail.
    dialog.show();
    for (const Case& c : cases) {
        // The widgets are found by their object names, which are numbers written as text. Renaming
        // one in the dialog means changing it here too.
        dialog.findChild<QComboBox*>(QStringLiteral("1015"))->setCurrentText(QString::fromLatin1(c.method));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1016"))->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1017"))->isVisible(), c.get) << c.method;
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1020"))->isVisible(), c.post) << c.method;
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1019"))->isVisible(), c.post) << c.method;
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1018"))->isVisible(), c.post) << c.method;
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("1021"))->isVisible(), c.dropbox) << c.method;
    }
    // The loop ended on Dropbox, so that is the method taken. The Get address is still handed over
    // although its field is hidden by then.
    CLenswardenSettings taken;
    dialog.takeValues(taken);
    EXPECT_EQ(taken.method, QStringLiteral("Dropbox"));
    EXPECT_EQ(taken.getUrl, QStringLiteral("http://10.0.0.5:8080/events"));
}

// An empty account name stands for a tablet that is not signed into Dropbox. The refusal has to
// leave the dialog open so that another method can be chosen.
TEST(SyncDialog, DropboxNeedsTheTabletSignedIntoDropbox)
{
    // The prompts are shared by the whole program, so what an earlier test left there is cleared
    // first.
    UserPrompts::reset();
    CSyncDialog dialog;
    dialog.setValues(syncSettings("Dropbox"), QString());
    dialog.show();
    // The answer is set before the click because the prompt comes up while the click is being
    // handled.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Lenswarden\nUnable to sync via Dropbox because the app is not signed into Dropbox"));
    // A dialog that has not been closed also has the result Rejected, so it is the visibility that
    // shows the click was turned down.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.findChild<QComboBox*>(QStringLiteral("1015"))->setCurrentText(QStringLiteral("Get"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(LocalCommandServer, AnotherUserGetsNoCommandThrough)
{
    // The client process below changes its group and user, which the system grants to root.
    if (geteuid() != 0)
        GTEST_SKIP() << "skipped: acting as another user needs root";
    // A folder anyone may enter, so that only the socket itself stands in the other user's way.
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString path = folder.path() + QStringLiteral("/commands");
    CLocalCommandServer server;
    QString error;
    ASSERT_TRUE(server.listen(path, error)) << error.toStdString();
    // Set up before the first client runs and kept for both attempts, so the count at the end
    // covers them together.
    QSignalSpy commands(&server, &CLocalCommandServer::touchCommand);

    // Runs a client as user and group 65534 and returns the one line it prints: the answer it
    // received, or the error number it met. The group is changed before the user, because after
    // giving up root the process may no longer change it. The command ends with a zero byte.
    const auto asOtherUser = [&path] {
        QProcess other;
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QStringLiteral("python3"),
                    {QStringLiteral("-c"), QStringLiteral("import os, socket, sys\n"
                                                          "os.setgid(65534); os.setuid(65534)\n"
                                                          "s = socket.socket(socket.AF_UNIX)\n"
                                                          "try:\n"
                                                          "    s.connect(sys.argv[1]); s.sendall(b'start\\0')\n"
                                                          "    print('answer', s.recv(100))\n"
                                                          "except OSError as e:\n"
                                                          "    print('refused', e.errno)\n"),
                     path});
        // The server lives in this thread and needs its event loop to deal with the client. A
        // blocking wait for the process would keep it from running. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.state() == QProcess::NotRunning; }, 10000));
        return other.readAll().trimmed();
    };
    // The socket is its owner's only; and were it open to all, a client of another user is dropped unheard.
    EXPECT_EQ(asOtherUser(), "refused 13"); // EACCES
    // With the socket file opened to others, connecting succeeds and the server itself has to turn
    // the client away.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther));
    const QByteArray dropped = asOtherUser();
    // What the client sees depends on when the connection is closed: an empty read, a reset
    // connection (104) or a broken pipe while sending (32).
    EXPECT_TRUE(dropped == "answer b''" || dropped == "refused 104" || dropped == "refused 32") << dropped.constData();
    EXPECT_EQ(commands.count(), 0);
}
