/*
 * Builds commands for outside programs, inserting the image path only after the command line has
 * been split, so blanks or quotes in it cannot start new arguments.
 */
#include "touchscreen/OutsideCommands.h"

CommandLine ImageEditorCommand(const QString& commandLine, const QString& imagePath)
{
    if (commandLine.trimmed().isEmpty() || imagePath.isEmpty())
        return {};
    CommandLine command = CommandLine::split(commandLine);
    if (command.isEmpty())
        return {};
    // Searching from index 1 ignores a "%1" at the very start.
    if (commandLine.indexOf(QLatin1String("%1"), 1) >= 1) {
        command.program.replace(QLatin1String("%1"), imagePath);
        for (QString& argument : command.arguments)
            argument.replace(QLatin1String("%1"), imagePath);
    } else {
        command.arguments.append(imagePath);
    }
    return command;
}

CommandLine FileManagerCommand(const QString& folder)
{
    return {QStringLiteral("xdg-open"), {folder}};
}
