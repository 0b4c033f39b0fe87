/*
 * Opens the help page from an address fixed at compile time.
 */
#include "OnlineHelp.h"

#include "ui/UserPrompts.h"

void OpenOnlineHelp()
{
    UserPrompts::openUrl(QUrl(QStringLiteral(HARBORLINE_HELP_URL)));
}
