#pragma once

#include <QString>

/** A copy of one of the operator's templates (a setting) expanded with the placeholder values of now. */
QString ExpandHubTemplate(const QString& text);

/** The same for a file or folder template: "\" separators become "/" once it is expanded. */
QString ExpandHubPath(const QString& pathTemplate);
