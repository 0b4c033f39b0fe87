#pragma once

#include <QHash>
#include <QString>

/** The editor's email template: the HTML body of the simple email and the fragment of each placeholder. */
class CEmailTemplateSettings
{
public:
    /** Placeholder token, such as "{{facebook}}", to its HTML fragment. */
    QHash<QString, QString> insertions;
    QString msgHTML;
};

/** The one template, filled at start-up before any settings object is made; new settings read it. */
extern CEmailTemplateSettings EmailTemplate;
