/*
 * Splits command lines, fills in tokens and runs the result as a real process. CommandLine holds a
 * program and a list of arguments, and RunCommandCapture starts it, either waiting for output and
 * exit code or returning at once. Arguments stay separate list entries all the way, so no shell
 * interprets them. The tests run python3, sh and small scripts, and use files in the test home
 * folder to see what really happened.
 */
#include "process/RunCommand.h"

#include "Polling.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TEST(CommandLine, SplitsLikeQProcess)
{
    // Inside quotes, three quotes in a row stand for one literal quote. In the last group of four,
    // three give the quote after hi and the fourth closes the argument.
    const CommandLine command =
        CommandLine::split(QStringLiteral("  \"/opt/My Tools/run\" -x \"a b\" \"say \"\"\"hi\"\"\"\" c  "));
    EXPECT_EQ(command.program, QStringLiteral("/opt/My Tools/run"));
    EXPECT_EQ(command.arguments,
              QStringList({QStringLiteral("-x"), QStringLiteral("a b"), QStringLiteral("say \"hi\""), QStringLiteral("c")}));
    EXPECT_TRUE(CommandLine::split(QStringLiteral("   ")).isEmpty());
    // displayText has to quote the arguments again, or "a b" would come back as two.
    EXPECT_EQ(CommandLine::split(command.displayText()).arguments, command.arguments) << "log text splits back";
}

TEST(RunCommand, TabletValuesStayOneArgumentAndReachNoShell)
{
    const QString folder = TestEnvironment::home() + QStringLiteral("/inject");
    QDir().mkpath(folder);
    // The names below use a relative path, so a shell that ran one of them would leave its pwned
    // file in this folder.
    QDir::setCurrent(folder);
    const QStringList names = {QStringLiteral("$(touch pwned)"), QStringLiteral("a\"; touch pwned; \""),
                               QStringLiteral("`touch pwned` & touch pwned | x > pwned")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TokenMap map;
        map.insertLiteral(QStringLiteral("{ipadName}"), name);
        // The script prints how many arguments it got and then the first one. The quotes, spaces
        // and semicolons in the name must not be split, although it is inserted into command line
        // text.
        CommandLine command = CommandLine::expand(
            QStringLiteral("python3 -c \"import sys; print(len(sys.argv) - 1); print(sys.argv[1])\" {ipadName}"), map);
        // Added straight to the list, so the space in the file name needs no quotes.
        command.arguments.append(folder + QStringLiteral("/photo 1.jpg"));
        QString output;
        const CommandResult result = RunCommandCapture(command, true, &output);
        ASSERT_TRUE(result.started) << result.startError.toStdString();
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(output, QStringLiteral("2\n") + name + u'\n') << "the name and the file path, one argument each";
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/pwned")));
    }
}

TEST(RunCommand, WaitCaptureExitCodeAndStartFailure)
{
    QString output;
    // Even numbers go to standard output and odd ones to standard error, with a flush after each.
    // They come back in counting order only if both streams share one channel. The 3000 lines make
    // 13890 bytes, so the output has to be collected in several reads.
    CommandResult result = RunCommandCapture(
        CommandLine::split(QStringLiteral("python3 -c \"import sys\nfor i in range(3000): print(i, file=sys.stderr if i % 2 else sys.stdout, flush=True)\nsys.exit(3)\"")),
        true, &output);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 3);
    QStringList expected;
    for (int i = 0; i < 3000; ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(output, expected.join(u'\n') + u'\n') << "more than 1023 bytes, in order, both streams";

    result = RunCommandCapture(CommandLine::split(QStringLiteral("/nonexistent/program -x")), true, &output);
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.startError.isEmpty());
    // The variable still held the numbers of the first run, so a failed start has to clear it.
    EXPECT_TRUE(output.isEmpty());
    // A failed start must be reported even when the caller does not wait for the program to end.
    result = RunCommandCapture(CommandLine::split(QStringLiteral("/nonexistent/program")), false);
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.startError.isEmpty());
    // An empty command has no program to run and counts as not started.
    EXPECT_FALSE(RunCommandCapture(CommandLine(), true).started);
}

TEST(RunCommand, ProgramBesideOursIsFound)
{
    // The process id keeps test programs that run at the same time from using the same script.
    const QString name = QStringLiteral("quillon-beside-%1.sh").arg(QCoreApplication::applicationPid());
    const QString script = QCoreApplication::applicationDirPath() + u'/' + name;
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho \"beside $1\"\n");
    file.close();
    // A new file is not executable, and without this permission the start would fail.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const CommandLine command = CommandLine::split(name + QStringLiteral(" -x"));
    // The bare name is already replaced by the full path when the line is split, not when the
    // program is started.
    EXPECT_EQ(command.program, script);
    QString output;
    const CommandResult result = RunCommandCapture(command, true, &output);
    // Removed before the results are checked, so a failed check leaves no script beside the
    // program.
    QFile::remove(script);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(output, QStringLiteral("beside -x\n"));
}

TEST(RunCommand, WithoutWaitingReturnsAtOnce)
{
    // The program ends only once the test has created the go file, so it is surely still running.
    const QString marker = TestEnvironment::home() + QStringLiteral("/detached-done");
    const QString go = TestEnvironment::home() + QStringLiteral("/detached-go");
    // The argument after the sh -c script becomes $0, which makes marker $1 and go $2.
    CommandLine command{QStringLiteral("sh"),
                        {QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$2\" ]; do sleep 0.01; done; : > \"$1\""),
                         QStringLiteral("sh"), marker, go}};
    const CommandResult result = RunCommandCapture(command, false);
    EXPECT_TRUE(result.started);
    // The program is still running, so this 0 is not its own exit code.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(marker));
    QFile goFile(go);
    ASSERT_TRUE(goFile.open(QIODevice::WriteOnly));
    goFile.close();
    // Nothing here can wait for the detached program, so the test polls for the file it creates at
    // the end. The file also proves that the program outlived the call.
    EXPECT_TRUE(pollUntil([&] { return QFileInfo::exists(marker); }));
}
