#pragma once

#include <QString>
#include <QStringView>

/**
 * Keeps outside text inert while templates are expanded: its '{', '}', '%' and ','
 * are swapped for private-use characters, so no token, brace function or argument
 * separator can be made of them; restore() turns them back once expansion is done.
 */
namespace LiteralGuard {

QString guard(QStringView text);
QString restore(QStringView text);
bool isGuarded(QStringView text);

} // namespace LiteralGuard
