#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

/**
 * The one element the hub writes into a photo booth summary file:
 * <status date="%Y/%m/%d" time="%H:%M:%S">printed</status> as the last child of the print
 * image's `output` element.
 */
namespace PrintStatus {

/** The element for a local time. */
QByteArray StatusElement(const QDateTime& localTime);

/**
 * The bytes of a UTF-8 summary file with the status inserted just before `output` ends. Every
 * other byte stays as it was, so no element, attribute, text, comment or line end changes.
 * Nothing when the bytes are not well-formed UTF-8 XML or hold no photo session with `output`.
 */
std::optional<QByteArray> WithPrintedStatus(const QByteArray& bytes, const QDateTime& localTime);

/** Reads the file, inserts the status and replaces the file through a temporary one. */
bool AppendPrintStatus(const QString& path, const QDateTime& localTime);

} // namespace PrintStatus
