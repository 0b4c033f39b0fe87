#pragma once

/** Opens the hub's online help page in the default browser (Help buttons, F1, "View help online"). */
void OpenOnlineHelp();
