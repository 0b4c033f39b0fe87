#pragma once

#include "process/CommandLine.h"

#include <QString>

/**
 * The command that opens an image in the operator's image editor. The configured command line is
 * split once; when it holds "%1" after its first character every "%1" stands for the image path,
 * else the path is appended as an argument of its own. Nothing of the path is ever read as
 * command syntax. Empty when the command line or the path is empty.
 */
CommandLine ImageEditorCommand(const QString& commandLine, const QString& imagePath);

/** The command that shows a folder in the desktop's file manager. */
CommandLine FileManagerCommand(const QString& folder);
