#pragma once

#include "text/PlaceholderTokens.h"

#include <QString>
#include <QStringList>

/**
 * A command as a program and its arguments; nothing of it ever passes through a shell.
 *
 * A configured command line is split once, the way QProcess::splitCommand does: blanks
 * separate arguments, double quotes group, and three double quotes in a row stand for one literal quote.
 * Placeholders are then expanded inside each argument, so an outside value stays within the
 * argument it was written in; a file path is appended as an argument of its own.
 */
struct CommandLine
{
    QString program;
    QStringList arguments;

    bool isEmpty() const { return program.isEmpty(); }

    /** Splits a configured command line; a program named without a folder that lies in the program's own folder is taken from there. */
    static CommandLine split(const QString& commandLine);

    /** split(), then ExpandTokens on the program and on each argument. */
    static CommandLine expand(const QString& commandLine, const TokenMap& map,
                              TokenDialect dialect = TokenDialect::Hub);

    /** The command for a log line, written so that split() gives it back. */
    QString displayText() const;
};
