#pragma once

#include <QString>

/**
 * The text with every password masked, for log and trace lines: a JSON text whose members
 * "pw", "password", "eventSyncServerPostPassword" or "hash" (the Connect proof) hold strings gets those values
 * replaced, also inside string members that are JSON texts themselves (a TOUCH value). In a
 * text that does not parse, such members are masked where they stand written out plainly.
 * Any other text comes back unchanged.
 */
QString MaskSecretsForLog(const QString& text);
