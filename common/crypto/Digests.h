#pragma once

#include "crypto/Md5.h"

#include <QByteArrayView>
#include <QString>

/**
 * Digests as lower-case hexadecimal text.
 *
 * Sha1Hex and Sha256Hex hash the text in the ANSI code page (Windows-1252; characters it
 * cannot hold become '?'), as the booth app's proofs expect. FileMd5Hex streams the file
 * in chunks, so any size is fine.
 */

QString Sha1Hex(const QString& text);
QString Sha256Hex(const QString& text);

/** MD5 of bytes, 32 digits. */
QString BufferMd5Hex(QByteArrayView bytes);
QString BufferMd5Hex(const void* data, qsizetype length);

/** MD5 of the whole file, 32 digits; empty when the file cannot be opened or read. */
QString FileMd5Hex(const QString& path);
