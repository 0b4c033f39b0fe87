#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

/**
 * Reads and writes one registry key in registry export syntax
 * ("Windows Registry Editor Version 5.00", or "REGEDIT4").
 *
 * Files are read in UTF-8 or in UTF-16LE, as the registry editor exports them (with or without
 * the byte-order mark), and written in UTF-8. Values map to QVariant types: REG_SZ and
 * REG_EXPAND_SZ to QString, REG_DWORD to quint32, REG_QWORD to quint64 and REG_BINARY to
 * QByteArray. A string stored as hex(1) or hex(2) bytes counts only when it is empty or an even
 * number of bytes ending in a zero character. Any other value (other types, data that does not
 * parse) is kept as a RawValue, which reads as absent and is written back as it was.
 * The key's own path is kept under kSectionEntry.
 */
namespace RegistryFileFormat {

inline constexpr char16_t kSectionEntry[] = u"[section]";

/** A value the store does not read, kept so that writing the key back loses nothing. */
struct RawValue
{
    QString data; // the text after "=", continuation lines joined

    bool operator==(const RawValue&) const = default;
};

/**
 * The values of a file, or nothing when it is no registry export: neither UTF-8 nor UTF-16LE
 * text, no header line first, or a line that is no key, value or comment.
 */
std::optional<QMap<QString, QVariant>> parse(const QByteArray& bytes);
QByteArray serialize(const QMap<QString, QVariant>& values);

} // namespace RegistryFileFormat

Q_DECLARE_METATYPE(RegistryFileFormat::RawValue)
