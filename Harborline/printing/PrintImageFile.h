#pragma once

#include "printing/FileStamp.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

/**
 * The print image a summary file names, held open once it is found, so that the file whose digest
 * was checked is the file that is decoded, even when a new upload replaces it meanwhile.
 *
 * The name must lead to a regular file below the summary's folder: no "..", no absolute path,
 * no link that leaves the folder, and no device or FIFO (which is never opened for reading).
 */
class PrintImageFile
{
public:
    /** Checked between chunks of a digest; false stops it. */
    using KeepGoingFn = std::function<bool()>;

    /** The path the output name gives below the folder; nothing when it would leave the folder. */
    static std::optional<QString> ResolveImagePath(const QString& summaryFolder, const QString& outputName);

    /** Opens the file when it is a regular file; false otherwise (closing what was open). */
    bool Open(const QString& path);
    bool IsOpen() const;
    FileStamp Stamp() const;

    /** Lower-case MD5 of the whole open file, streamed; empty when reading fails or keepGoing said stop. */
    QString Md5Hex(const KeepGoingFn& keepGoing);

    /** Decodes the open file (no EXIF turning, as the booth's print images are upright); null when that fails. */
    QImage Decode();

private:
    QFile m_file;
};
