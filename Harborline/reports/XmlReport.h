#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

class ReportProgress;

/**
 * One report over the XML files below a base folder: it is handed every file the scan finds
 * and then builds its text, with "\n" line ends.
 */
class XmlReport
{
public:
    virtual ~XmlReport() = default;

    /** One file whose name ends in ".xml" (any case), with its bytes. */
    virtual void ReadFile(const QString& path, const QByteArray& bytes) = 0;
    /** The result after the scan; aborted when the scan was stopped. */
    virtual QString Result(bool aborted) = 0;
};

using XmlFileFn = std::function<void(const QString& path, const QByteArray& bytes)>;

/**
 * Depth first through base and its subfolders in the order the file system lists them, handing
 * each readable file ending in ".xml" (any case) to read; stops before the next entry once abort
 * is set. Folders that are links are not entered (a link could make the walk endless); files are
 * read through links. What cannot be read is skipped.
 */
void ScanXmlFiles(const QString& base, const std::atomic<bool>& abort, const XmlFileFn& read);

/** The scan and the result as the report dialogs show them: trimmed, with "\r\n" line ends. */
QString RunReport(XmlReport& report, const QString& base, const ReportProgress& progress);

/** The text trimmed at both ends with every "\n" turned into "\r\n". */
QString FinishReportText(const QString& text);

/** A text read from a file as one table cell: line breaks and tabs become blanks, so rows and columns hold. */
QString TableCell(const QString& text);
