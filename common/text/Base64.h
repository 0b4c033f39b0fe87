#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

/**
 * Base64 with the standard alphabet (RFC 4648), '=' padding and no line breaks.
 */

QString Base64Encode(QByteArrayView bytes);
QString Base64Encode(const void* data, qsizetype length);

/** The text in the ANSI code page (Windows-1252), then Base64 of those bytes. */
QString Base64EncodeAnsi(const QString& text);

/**
 * The lenient decoder that file messages from tablets need: every byte outside the
 * alphabet is skipped and '=' is ignored wherever it stands. Fails only when the
 * remaining characters leave a single one over (fewer than 8 bits of a last byte).
 */
std::optional<QByteArray> Base64DecodeLenient(QByteArrayView text);
