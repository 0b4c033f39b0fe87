/*
 * Keeps one picture's record and bytes together and accepts it as a JPEG only if both its name and
 * its first two bytes agree.
 */
#include "camera/DownloadedImage.h"

CDownloadedImage::CDownloadedImage(const CameraItemInfo& info, QByteArray bytes)
    : m_info(info)
    , m_bytes(std::move(bytes))
{
}

CDownloadedImage::~CDownloadedImage() = default;

bool CDownloadedImage::isJpeg() const
{
    return m_info.fileName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) && m_bytes.size() > 2 &&
           static_cast<unsigned char>(m_bytes.at(0)) == 0xFF && static_cast<unsigned char>(m_bytes.at(1)) == 0xD8;
}
