/*
 * Hands out two strings fixed at build time; both macros must expand to string literals.
 */
#include "qr/QrDefaults.h"

namespace QrDefaults {

QString SecureCodePassword()
{
    return QStringLiteral(LOOMWRIGHT_SECURE_QR_PASSWORD);
}

QString CommandLineBaseUrl()
{
    return QStringLiteral(LOOMWRIGHT_QR_COMMAND_LINE_BASE_URL);
}

} // namespace QrDefaults
