#pragma once

#include "process/CommandLine.h"

#include <QString>

/** How a command run ended. */
struct CommandResult
{
    bool started = false;
    QString startError; // why the program could not be started; empty when it started
    int exitCode = 0;   // the program's exit code when waited for; 0 when not waited for
    bool crashed = false;
};

/**
 * Runs a program with its arguments, without a shell.
 *
 * Without wait it starts the program detached (no child is left behind to reap) and returns
 * at once. With wait it blocks until the program ends; when output is given it receives
 * standard output and standard error together, in the order written, decoded from the
 * locale's encoding. A program that cannot start gives started == false and startError,
 * never an exit code.
 */
CommandResult RunCommandCapture(const CommandLine& command, bool wait, QString* output = nullptr);
