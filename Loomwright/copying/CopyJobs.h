#pragma once

#include "copying/CopyControl.h"

#include <QString>

/** How a copy worker ended; the dialog shows status and, after a failure or an abort, may remove createdFolder. */
struct CopyOutcome
{
    bool aborted = false;
    QString error;
    /** The folder the copy made; empty when it made none. */
    QString createdFolder;
    /** The copy-profile worker's copied settings file. */
    QString resultPath;
    /** The last status line. */
    QString status;

    bool succeeded() const { return !aborted && error.isEmpty(); }
};

/** What the clone and import worker copies: sourceRoot + sourceFolder to destinationRoot + newFolder. */
struct CloneRequest
{
    bool importMode = false;
    QString sourceRoot;
    QString sourceFolder;
    QString destinationRoot;
    QString newFolder;
    QString newTitle;
    QString newDescription;
};

/**
 * The clone and import worker: copies the event folder, then gives the copy's event_info.xml the
 * new title and description (and so its new id). Status lines go through hooks.
 */
CopyOutcome RunCloneEvent(const CloneRequest& request, const CopyHooks& hooks);

/**
 * The copy-profile worker: copies the files of the settings file's folder into destinationFolder;
 * the result path is the copied settings file.
 */
CopyOutcome RunCopyProfile(const QString& sourceSettingsPath, const QString& destinationFolder, const CopyHooks& hooks);
