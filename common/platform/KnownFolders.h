#pragma once

#include <QString>

/** The user's and the program's well-known folders, without a trailing "/". */
namespace KnownFolders {

QString documents();
QString desktop();
QString profile();
QString temporary();

/**
 * The folder that holds a program's own files (templates, themes):
 * "<executable dir>/../share/quillon/<program>" when installed, else the source tree's resources/
 * (a program run from its build folder).
 */
QString programFolder(const QString& program);

} // namespace KnownFolders
