#pragma once

#include <QString>

/**
 * MD5 digests of files, remembered by path together with the file's size, modification time
 * and identity, so that asking again about an unchanged file does not read it. Shared by all
 * threads of the program.
 */
namespace FileMd5Cache {

/** The file's digest as FileMd5Hex gives it; empty when it cannot be read. */
QString Md5Hex(const QString& path);

/** Reads the file whatever the cache holds, and remembers the result. */
QString FreshMd5Hex(const QString& path);

} // namespace FileMd5Cache
