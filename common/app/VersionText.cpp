/*
 * Formats a version by dropping trailing zero parts, though major and minor are kept.
 */
#include "VersionText.h"

namespace VersionText {

QString format(const FileVersion& version)
{
    if (version.revision != 0) {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(version.major)
            .arg(version.minor)
            .arg(version.build)
            .arg(version.revision);
    }
    if (version.build == 0)
        return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.build);
}

FileVersion buildVersion()
{
    return FileVersion{QUILLON_VERSION_MAJOR, QUILLON_VERSION_MINOR, QUILLON_VERSION_PATCH, 0};
}

} // namespace VersionText
