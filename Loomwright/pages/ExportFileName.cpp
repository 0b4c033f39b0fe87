/*
 * Adds ".xml" where needed: "a.XML" stays, "a.txt" becomes "a.txt.xml".
 */
#include "pages/ExportFileName.h"

QString WithXmlExtension(const QString& path)
{
    if (path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".xml");
}
