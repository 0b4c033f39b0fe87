/*
 * Runs one QProcess either detached or to its end, and reports the outcome in a CommandResult. The
 * fields are filled as each stage succeeds, so an early return leaves the later ones at their
 * defaults.
 */
#include "process/RunCommand.h"

#include <QProcess>

CommandResult RunCommandCapture(const CommandLine& command, bool wait, QString* output)
{
    CommandResult result;
    // Cleared before any return, so a failed or detached run leaves no old text.
    if (output)
        output->clear();
    if (command.isEmpty()) {
        result.startError = QStringLiteral("No program given");
        return result;
    }

    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    // A child that reads input gets end of file at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!wait) {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        result.started = process.startDetached();
        if (!result.started)
            result.startError = process.errorString();
        return result;
    }

    if (output)
        process.setProcessChannelMode(QProcess::MergedChannels);
    else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    process.start();
    if (!process.waitForStarted(-1)) {
        result.startError = process.errorString();
        return result;
    }
    result.started = true;
    // -1 lifts the default 30-second limit.
    process.waitForFinished(-1);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    // A crashed process has no meaningful exit code, so -1 stands in.
    result.exitCode = result.crashed ? -1 : process.exitCode();
    return result;
}
