#pragma once

#include <QString>

#include <pugixml.hpp>

#include <vector>

/** One attachment of an XML email file: what the file element asks for and the file that goes out. */
struct CAttachmentInfo
{
    CAttachmentInfo() = default;
    explicit CAttachmentInfo(const QString& path);

    QString sourcePath;
    QString attachPath; // the source, or a temporary JPEG made from it
    int index = 0;
    QString name;
    bool attach = true;
    QString preview;
    bool isInline = false;
    int marginTop = -1;
    int marginLeft = -1;
    int marginBottom = -1;
    int marginRight = -1;
    int cropX = -1;
    int cropY = -1;
    int cropWidth = -1;
    int cropHeight = -1;
    int maxWidth = -1;
    int maxHeight = -1;
    int rotation = 0;

    bool operator==(const CAttachmentInfo&) const = default;
};

/** Where the request lies and when it was queued, for reading its file elements. */
struct AttachmentContext
{
    QString requestPath;
    QString requestFolder;
    qint64 queuedTime = 0; // seconds since 1970
    qint64 passTime = 0;
};

/** A file still missing or with the wrong checksum this long after it was queued is given up. */
constexpr qint64 kAttachmentWaitSeconds = 20;

/**
 * Reads the file children of attachments in order. Each name must lead to a regular file
 * below the request's folder and match its md5 attribute; otherwise throws EmailRequestError:
 * to retry later while the request is at most 20 s old, then to give up.
 */
std::vector<CAttachmentInfo> ReadAttachmentRecords(const pugi::xml_node& attachments, const AttachmentContext& context);
