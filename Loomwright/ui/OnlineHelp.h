#pragma once

#include <QString>

/** Opens one page of the editor's online help ("sharing_settings.htm") in the default browser. */
void OpenOnlineHelp(const QString& page);
