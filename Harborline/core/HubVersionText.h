#pragma once

#include <QString>

/** Harborline's version text, shown in its window title, its start-up line and its About box. */
QString HubVersionText();
