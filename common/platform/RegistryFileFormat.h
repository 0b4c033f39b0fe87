#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

/**
 * Reads and writes one registry key in registry export syntax
 * ("Windows Registry Editor Version 5.00").
 *
 * Values map to QVariant types: REG_SZ and REG_EXPAND_SZ to QString, REG_DWORD to
 * quint32, REG_QWORD to quint64 and REG_BINARY to QByteArray. The key's own path
 * is kept under kSectionEntry. Value types the store does not use are skipped.
 */
namespace RegistryFileFormat {

inline constexpr char16_t kSectionEntry[] = u"[section]";

QMap<QString, QVariant> parse(const QByteArray& text);
QByteArray serialize(const QMap<QString, QVariant>& values);

} // namespace RegistryFileFormat
