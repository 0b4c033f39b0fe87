#pragma once

#include <QString>

/** A program file's four-part version (major.minor.build.revision). */
struct FileVersion
{
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;
};

namespace VersionText {

/**
 * The version as the programs show it: "major.minor.build.revision" when the revision
 * is not 0, else "major.minor" when the build is 0, else "major.minor.build".
 */
QString format(const FileVersion& version);

/** The version this build was made with (the project version, revision 0). */
FileVersion buildVersion();

} // namespace VersionText
