/*
 * Formats the build's version on first use and returns that same text afterwards.
 */
#include "HubVersionText.h"

#include "app/VersionText.h"

QString HubVersionText()
{
    static const QString text = VersionText::format(VersionText::buildVersion());
    return text;
}
