#pragma once

#include "model/SimpleEmailToken.h"

#include <QList>
#include <QString>

/** The starting content of the simple sharing email. */
namespace SimpleEmailDefaults {

/** The ten insertions in order, each with its sample value and built-in HTML fragment. */
QList<CSimpleEmailToken> BuiltInInsertions();

/** The page used when no email template is loaded. */
QString BuiltInPage();

} // namespace SimpleEmailDefaults
