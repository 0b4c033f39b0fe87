#pragma once

#include <QString>

/** Values of the QR codes that the booth app shares; build settings, never logged. */
namespace QrDefaults {

/** The password that signs a secure code when none is given (also the stored default of the secure dialog). */
QString SecureCodePassword();

/** The address in front of the query of the codes made on the command line. */
QString CommandLineBaseUrl();

} // namespace QrDefaults
