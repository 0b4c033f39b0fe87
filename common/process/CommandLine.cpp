/*
 * Turns a configured command line into a program and arguments, and back into text for logs.
 * Splitting comes first and token expansion second, each argument on its own.
 */
#include "process/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

CommandLine CommandLine::split(const QString& commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    // Blank input gives an empty command, so isEmpty() is true for it.
    if (parts.isEmpty())
        return {};
    CommandLine command;
    command.program = parts.takeFirst();
    command.arguments = parts;
    // applicationDirPath() needs an application object. A name not found beside the program stays
    // bare.
    if (!command.program.contains(u'/') && QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + command.program;
        if (QFileInfo(beside).isFile())
            command.program = beside;
    }
    return command;
}

CommandLine CommandLine::expand(const QString& commandLine, const TokenMap& map, TokenDialect dialect)
{
    CommandLine command = split(commandLine);
    ExpandTokens(map, command.program, dialect);
    for (QString& argument : command.arguments)
        ExpandTokens(map, argument, dialect);
    return command;
}

QString CommandLine::displayText() const
{
    QStringList parts;
    for (const QString& part : QStringList(program) + arguments) {
        // An inner quote is tripled and the part wrapped: a "b becomes "a """b".
        if (part.isEmpty() || part.contains(u' ') || part.contains(u'"'))
            parts.append(u'"' + QString(part).replace(QStringLiteral("\""), QStringLiteral("\"\"\"")) + u'"');
        else
            parts.append(part);
    }
    return parts.join(u' ');
}
