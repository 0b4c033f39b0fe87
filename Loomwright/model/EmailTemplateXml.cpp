/*
 * Locates, loads and reads the email template file in three layers: the path, the file checks, and
 * the copying of a parsed document into the target.
 */
#include "model/EmailTemplateXml.h"

#include "model/XmlElements.h"
#include "model/XmlFile.h"
#include "model/XmlText.h"
#include "platform/KnownFolders.h"

#include <QFileInfo>

#include <stdexcept>
#include <string_view>

void ReadEmailTemplateXml(const pugi::xml_document& document, CEmailTemplateSettings& target)
{
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node element = root.child("email_template");
    // Both checks come before the target is touched, so a refused document leaves it as it was.
    if (std::string_view(root.name()) != "quillon_ravaz" || !element)
        throw std::runtime_error("XML file is not email_template file");
    target.insertions.clear();
    for (const pugi::xml_node text : element.child("insertions").children("text")) {
        const QString token = FromXmlUtf8(text.attribute("token").value());
        if (!token.isEmpty())
            target.insertions.insert(token, ElementText(text));
    }
    // Without a msgHTML element the old body stays, although the old fragments have already been
    // cleared.
    if (const pugi::xml_node body = element.child("msgHTML"))
        target.msgHTML = ElementText(body);
}

QString EmailTemplatePath()
{
    return KnownFolders::programFolder(QStringLiteral("loomwright")) + QStringLiteral("/email_template.xml");
}

void LoadEmailTemplateFile(const QString& path, CEmailTemplateSettings& target)
{
    // Checked first so that a missing file gets its own message instead of the one for invalid
    // XML.
    if (!QFileInfo(path).isFile())
        throw std::runtime_error((QStringLiteral("email template file not found:\n") + path).toStdString());
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        throw std::runtime_error((QStringLiteral("email_template file is not a valid XML file:\n") + path).toStdString());
    ReadEmailTemplateXml(document, target);
}
