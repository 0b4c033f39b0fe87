#pragma once

#include "email/AttachmentInfo.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

/**
 * Prepares the attachments of one request: photos cut, cropped, shrunk and turned as their
 * file element asks, videos replaced by a still when a preview is asked for. Results are
 * JPEGs (quality 90) in a private folder (mode 0700) that the processor owns; every file in it
 * is created exclusively and named from sanitised text only. Whatever fails, the record keeps
 * a file that exists: the tablet's own one.
 */
class AttachmentProcessor
{
public:
    using LogLine = std::function<void(const QString&)>;

    AttachmentProcessor();

    /** False when the private folder could not be made; nothing is processed then. */
    bool IsReady() const;
    QString Folder() const;

    void Process(std::vector<CAttachmentInfo>& records, bool autoRotateJpegs, const LogLine& logLine);

    /**
     * A new, empty file for a JPEG made from a source file: base name + "_" + name without its
     * surrounding braces + ".jpg", with a number added when that file exists already.
     */
    std::optional<QString> MakeTempJpegPath(const QString& baseName, const QString& name) const;

    /** Deletes every temporary file the records refer to. */
    static void RemoveTemporaryFiles(const std::vector<CAttachmentInfo>& records);

private:
    void ProcessPhoto(CAttachmentInfo& record, bool autoRotateJpegs);
    void MakePreview(CAttachmentInfo& record, const LogLine& logLine);
    bool SaveJpeg(CAttachmentInfo& record, const QImage& image);

    QTemporaryDir m_folder;
};

/** The picture of a photo after the margins, crop, size and rotation of its record; null when none is left. */
QImage ProcessPhotoImage(QImage image, const CAttachmentInfo& record);

/** The text with only letters, digits and " -_.{}()" kept, other characters as "_". */
QString SanitisedFileNamePart(const QString& text);
