#pragma once

#include <QByteArray>
#include <QByteArrayView>

/**
 * The ChaCha20 stream cipher (RFC 8439) on OpenSSL: XORs data with the key stream of a
 * 32-byte key, a 12-byte nonce and a 32-bit initial block counter. Encryption and
 * decryption are the same operation. Returns an empty array when the key or nonce
 * has the wrong size.
 */
QByteArray ChaCha20Xor(QByteArrayView key, QByteArrayView nonce, quint32 initialCounter, QByteArrayView data);
