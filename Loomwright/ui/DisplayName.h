#pragma once

#include <QString>

/** The editor's name in its window title and as the caption of every message box. */
inline const QString kEditorDisplayName = QStringLiteral("Quillon Ruvaz Event Editor");
