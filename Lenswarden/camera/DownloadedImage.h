#pragma once

#include "camera/CameraBackend.h"

#include <QByteArray>

/** One picture downloaded from the camera into memory: its directory record and its bytes. */
class CDownloadedImage
{
public:
    CDownloadedImage(const CameraItemInfo& info, QByteArray bytes);
    virtual ~CDownloadedImage();

    const CameraItemInfo& info() const { return m_info; }
    const QByteArray& bytes() const { return m_bytes; }

    /** The file name ends in ".jpg", ignoring case, and the bytes begin like a JPEG. */
    bool isJpeg() const;

private:
    CameraItemInfo m_info;
    QByteArray m_bytes;
};
