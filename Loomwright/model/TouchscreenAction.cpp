#include "model/TouchscreenAction.h"

#include "model/XmlElements.h"

namespace {

void renameLocal(QString& name, const QString& local, const QString& plain)
{
    if (name.indexOf(local) > 0)
        name.replace(local, plain);
}

} // namespace

void CTouchscreenAction::WriteXml(pugi::xml_node parent) const
{
    pugi::xml_node element = parent.append_child("action");
    SetElementText(element, name);
    AppendRealAttribute(element, "x", rect.x);
    AppendRealAttribute(element, "y", rect.y);
    AppendRealAttribute(element, "w", rect.w);
    AppendRealAttribute(element, "h", rect.h);
}

CTouchscreenAction CTouchscreenAction::ReadXml(pugi::xml_node element)
{
    CTouchscreenAction action;
    ReadRealAttribute(element, "x", action.rect.x);
    ReadRealAttribute(element, "y", action.rect.y);
    ReadRealAttribute(element, "w", action.rect.w);
    ReadRealAttribute(element, "h", action.rect.h);
    action.name = ElementText(element);
    renameLocal(action.name, QStringLiteral("EmailLocal"), QStringLiteral("Email"));
    renameLocal(action.name, QStringLiteral("TextLocal"), QStringLiteral("Text"));
    return action;
}
