#include "model/ProgramVersion.h"

#include "app/VersionText.h"

QString ProgramVersionText()
{
    // The editor never shows the revision number.
    FileVersion version = VersionText::buildVersion();
    version.revision = 0;
    return VersionText::format(version);
}
