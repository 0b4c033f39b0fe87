#pragma once

#include "texting/MediaAttachment.h"
#include "texting/TextHttp.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <functional>

#include <pugixml.hpp>

/** The request whose picture is uploaded, and the moment of the pass. */
struct MediaUploadContext
{
    pugi::xml_node textInfo;
    QString requestPath;
    QString requestFolder;
    qint64 queuedTime = 0;
    qint64 passTime = 0;
};

/**
 * The media upload of text requests: checks the request's first attachment, prepares a JPEG of
 * a photo in a private temporary folder (mode 0700), and uploads it to the media server of
 * ServiceHosts in two multipart requests, a challenge and the file. Failures that end the
 * request, or keep it waiting for its picture, are thrown as TextRequestError; failures of the
 * upload itself are logged and give no address, so the text goes without its link.
 */
class MediaUploader
{
public:
    using LogLine = std::function<void(const QString&)>;

    /** How long a request may stay pending while its picture is still arriving. */
    static constexpr qint64 kChecksumWaitSeconds = 20;

    explicit MediaUploader(LogLine logLine, TextHttpLimits limits = {});

    /** The picture's public address; empty when the upload gave none. */
    QString Upload(const MediaUploadContext& context);

    /** "%Y%m%d_" of the file's creation + SHA-256 of md5 text, size and file name + the name's extension. */
    static QString ImageName(const QString& md5, qint64 size, const QString& fileName, const QDateTime& created);
    /** The SHA-1 of the answer rule with every "{challenge}" replaced by the challenge. */
    static QString ChallengeAnswer(const QString& challenge, const QString& rule);

private:
    QString ConfinedAttachment(const MediaAttachment& attachment, const MediaUploadContext& context) const;
    QString PrepareJpeg(const QString& attachmentPath, const MediaAttachment& attachment, const QString& answer);
    QString SecondRequest(QList<TextFormField> fields, const QString& attachmentPath, const QString& uploadPath);

    LogLine m_logLine;
    TextHttpLimits m_limits;
    QTemporaryDir m_folder;
};
