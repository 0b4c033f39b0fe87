#pragma once

#include "model/EmailTemplateSettings.h"

#include <QString>

#include <pugixml.hpp>

/**
 * Fills the template from a loaded email_template.xml: the fragment of each token (a later one of the same
 * token wins, one without a token is ignored) and, when the file has one, the HTML body. Throws
 * std::runtime_error("XML file is not email_template file"), the template unchanged, when the root is not
 * "quillon_ravaz" with an "email_template" child.
 */
void ReadEmailTemplateXml(const pugi::xml_document& document, CEmailTemplateSettings& target = EmailTemplate);

/** email_template.xml in the editor's program folder. */
QString EmailTemplatePath();

/**
 * Loads and reads an email template file. Throws std::runtime_error with the text to show:
 * "email template file not found:\n" or "email_template file is not a valid XML file:\n" with the path,
 * or the reader's text.
 */
void LoadEmailTemplateFile(const QString& path, CEmailTemplateSettings& target = EmailTemplate);
