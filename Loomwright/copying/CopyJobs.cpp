/*
 * Runs a clone, an import or a profile copy from start to end and gathers the result in a
 * CopyOutcome. In both jobs a FolderCopy does the file work, and its aborted, error and
 * createdFolder values are taken over. An abort returns at once; otherwise, when there is no
 * error, the copy is finished by an edit of its event file or a check for its settings file.
 * Status lines pass through recording(), so outcome.status ends as the last line sent.
 */
#include "copying/CopyJobs.h"

#include "copying/FolderCopy.h"
#include "event/EventInfo.h"
#include "event/FolderPaths.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// Keeps the last status line for the outcome while passing it on.
CopyHooks recording(const CopyHooks& hooks, QString& last)
{
    CopyHooks recorded = hooks;
    // The lambda holds a reference to last, so the recorded hooks must not outlive the CopyOutcome
    // whose status they fill. The caller's status function is held by value.
    recorded.status = [&last, status = hooks.status](const QString& line) {
        last = line;
        status(line);
    };
    return recorded;
}

QString updateEventInfo(const CloneRequest& request)
{
    try {
        CEventInfo copied;
        // LoadEventInfo builds its path from the root and folderName, so the name must be set
        // first. A name that is set also keeps the record from being read as a legacy event.
        copied.folderName = request.newFolder;
        if (!copied.LoadEventInfo(request.destinationRoot))
            return QStringLiteral("Error updating event_info.xml file");
        copied.title = request.newTitle;
        copied.description = request.newDescription;
        if (!copied.SaveEventInfo())
            return QStringLiteral("Error updating event_info.xml file");
        return {};
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Exception updating event_info.xml file");
    }
}

} // namespace

CopyOutcome RunCloneEvent(const CloneRequest& request, const CopyHooks& hooks)
{
    CopyOutcome outcome;
    const CopyHooks recorded = recording(hooks, outcome.status);
    recorded.status(request.importMode ? QStringLiteral("Importing event...") : QStringLiteral("Cloning event..."));
    FolderCopy copy(recorded);
    copy.copyTree(request.sourceRoot, request.sourceFolder, request.destinationRoot, request.newFolder);
    outcome.aborted = copy.aborted();
    outcome.error = copy.error();
    outcome.createdFolder = copy.createdFolder();
    // An aborted copy sends no closing line, so status keeps the last line sent during the copy.
    if (outcome.aborted)
        return outcome;
    // A failed copy keeps its own error, and the event file is then left alone.
    if (outcome.error.isEmpty())
        outcome.error = updateEventInfo(request);
    if (!outcome.error.isEmpty())
        recorded.status(QStringLiteral("Error cloning event:\n") + outcome.error);
    else
        recorded.status(request.importMode ? QStringLiteral("Event imported.") : QStringLiteral("Event cloned."));
    return outcome;
}

CopyOutcome RunCopyProfile(const QString& sourceSettingsPath, const QString& destinationFolder, const CopyHooks& hooks)
{
    CopyOutcome outcome;
    const CopyHooks recorded = recording(hooks, outcome.status);
    recorded.status(QStringLiteral("Copying profile..."));
    const QFileInfo source(sourceSettingsPath);
    FolderCopy copy(recorded);
    // The settings file itself is not passed on; it arrives as one of the files of its folder,
    // which is why its presence is checked afterwards.
    copy.copyFiles(WithoutTrailingSeparators(source.absolutePath()), destinationFolder);
    outcome.aborted = copy.aborted();
    outcome.error = copy.error();
    outcome.createdFolder = copy.createdFolder();
    if (outcome.aborted)
        return outcome;
    const QString copied = JoinFolder(destinationFolder, source.fileName());
    // A settings file that the copy skips (a link, a hidden name) would leave the profile without one.
    if (outcome.error.isEmpty() && !QFileInfo(copied).isFile())
        outcome.error = QStringLiteral("Error copying file:\n") + sourceSettingsPath + QStringLiteral("to\n") + copied;
    if (!outcome.error.isEmpty()) {
        recorded.status(QStringLiteral("Error copying profile:\n") + outcome.error);
    } else {
        outcome.resultPath = copied;
        recorded.status(QStringLiteral("Profile copied."));
    }
    return outcome;
}
