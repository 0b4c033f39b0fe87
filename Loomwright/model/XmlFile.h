#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

/**
 * Loading and saving the editor's XML files.
 *
 * Loading keeps a text that is only white space (when it is an element's only content), and whitespace in
 * attribute values that was written as character references. Saving writes UTF-8 with an XML declaration
 * and tab indentation that never touches mixed content; a carriage return in a text is written as a
 * character reference, so every reader gets it back. Files are replaced atomically: a reader such as the
 * sync server sees the old file or the new one, never a part.
 */
namespace XmlFile {

/** Parses bytes; false with *error set when they are not well-formed XML. */
bool Parse(const QByteArray& bytes, pugi::xml_document& document, QString* error = nullptr);

/** Loads and parses a file; false with *error set when it cannot be read or is not well-formed XML. */
bool Load(const QString& path, pugi::xml_document& document, QString* error = nullptr);

/** The document as the bytes of a file. */
QByteArray Serialize(const pugi::xml_document& document);

/** Writes the document to path through a temporary file; false with *error set on failure. */
bool Save(const pugi::xml_document& document, const QString& path, QString* error = nullptr);

} // namespace XmlFile
