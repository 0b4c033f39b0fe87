/*
 * Converts a touch area to and from XML, mapping older action names to the current ones on
 * reading.
 */
#include "model/TouchscreenAction.h"

#include "model/XmlElements.h"

namespace {

void renameLocal(QString& name, const QString& local, const QString& plain)
{
    // The test is above 0, not above -1, so a name that starts with the old part stays:
    // "SendEmailLocal" becomes "SendEmail", but "EmailLocal" is kept.
    if (name.indexOf(local) > 0)
        name.replace(local, plain);
}

} // namespace

void CTouchscreenAction::WriteXml(pugi::xml_node parent) const
{
    pugi::xml_node element = parent.append_child("action");
    SetElementText(element, name);
    AppendRectAttributes(element, rect);
}

CTouchscreenAction CTouchscreenAction::ReadXml(pugi::xml_node element)
{
    CTouchscreenAction action;
    ReadRectAttributes(element, action.rect);
    action.name = ElementText(element);
    renameLocal(action.name, QStringLiteral("EmailLocal"), QStringLiteral("Email"));
    renameLocal(action.name, QStringLiteral("TextLocal"), QStringLiteral("Text"));
    return action;
}
