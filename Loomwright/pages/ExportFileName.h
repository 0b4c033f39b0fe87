#pragma once

#include <QString>

/** The name of a partial export: the chosen name, with ".xml" appended unless it ends so, ignoring case. */
QString WithXmlExtension(const QString& path);
