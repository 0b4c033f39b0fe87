/*
 * Expands placeholders with a map built afresh per call; paths convert backslashes last, covering
 * those inside placeholder values.
 */
#include "HubTemplates.h"

#include "text/PlaceholderTokens.h"

QString ExpandHubTemplate(const QString& text)
{
    TokenMap map;
    BuildTokenMap(map);
    QString expanded = text;
    ExpandTokens(map, expanded);
    return expanded;
}

QString ExpandHubPath(const QString& pathTemplate)
{
    return ExpandHubTemplate(pathTemplate).replace(u'\\', u'/');
}
