#include "TestEnvironment.h"

#include <QDir>
#include <QProcess>

namespace TestEnvironment {

QString home()
{
    return qEnvironmentVariable("HOME");
}

QString fixture(const QString& relativePath)
{
    return qEnvironmentVariable("QUILLON_FIXTURES") + u'/' + relativePath;
}

int runProgram(const QString& program, const QStringList& arguments, QByteArray* output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace TestEnvironment
