#pragma once

#include <QString>

/**
 * The cipher of stored passwords and tokens, shared with the booth app: ChaCha20 with the
 * system key, nonce and initial block counter (build settings) over the text's UTF-8 bytes.
 * Cipher text is upper-case hexadecimal, two digits per byte; empty text stays empty.
 */

QString EncryptStoredSecret(const QString& text);

/** The plain text of hexadecimal cipher text; empty when the text is not hexadecimal. */
QString DecryptStoredSecret(const QString& cipherText);

/** A text beginning with ':' holds cipher text after the colon; any other text is returned as it is. */
QString DecryptMarkedText(const QString& text);
