#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/**
 * The request side of the local sync server's wire form: one GET per connection, of which
 * only the first line is read.
 */
namespace SyncRequest {

/** The most a request may send before its first line ends. */
constexpr qsizetype kMaxRequestBytes = 8192;

/**
 * The decoded target of a request: the bytes up to the first zero byte must hold a line feed
 * and begin with "GET " (exact case); the target is the first line's text after that, trimmed,
 * up to its first blank. A "+" stays a plus sign and a "*" (also "%2A") arrives as "+".
 * Empty when the request is refused.
 */
std::optional<QString> DecodedTarget(const QByteArray& request);

/** Why a target names no file that may be served. */
enum class Refusal { None, Unsafe, NotFound, NoType, NotAFile };

struct Resolved
{
    Refusal refusal = Refusal::None;
    /** The path below the root (also for NotFound, for the message). */
    QString path;
    QString mimeType;
};

/**
 * Finds the file a decoded target names below the events root. "/" and "\" both separate
 * and empty components are dropped; a ".." component, a colon or a control character makes
 * it Unsafe, and so does a symbolic link that leads out of the root. The file must exist,
 * have a type of SyncMimeType, and be a regular file.
 */
Resolved ResolveTarget(const QString& eventsRootFolder, const QString& decodedTarget);

/** The Content-Type for a path's extension, compared ignoring case; empty for any other. */
QString SyncMimeType(const QString& path);

/** The header of a file reply, up to and with its empty line. */
QByteArray OkHeader(const QString& mimeType, qint64 size);

/** The whole reply to every refused request, zero byte included. */
QByteArray Refusal404();

} // namespace SyncRequest
