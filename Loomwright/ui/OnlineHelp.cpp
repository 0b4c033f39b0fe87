/*
 * Joins the page name directly to the fixed help address, adding no separator.
 */
#include "ui/OnlineHelp.h"

#include "ui/UserPrompts.h"

void OpenOnlineHelp(const QString& page)
{
    UserPrompts::openUrl(QUrl(QStringLiteral(LOOMWRIGHT_HELP_URL) + page));
}
