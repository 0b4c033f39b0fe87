#pragma once

#include <QDateTime>
#include <QString>

#include <pugixml.hpp>

/**
 * One XML email file as the sender holds it from the first read to the final save, so the
 * status is appended to exactly what was read. Loading keeps the tablet's layout; saving
 * replaces the file atomically (a crash leaves the old file or the new one, never a part).
 */
class EmailRequestFile
{
public:
    static inline const char* const kRootTag = "quillon_systems_photobooth";

    /** False when the file cannot be read or is not well-formed XML. */
    bool Load(const QString& path);
    /** Loading from bytes already read. */
    bool Parse(const QByteArray& bytes);

    pugi::xml_node Root() const;
    /** The email_info child of a root with the right tag; empty otherwise. */
    pugi::xml_node EmailInfo() const;

    /** True when any child of send_status has the text "sent" in any case. */
    bool HasSentStatus() const;

    /** send_status, appended empty when missing; the first one when there are several. */
    pugi::xml_node EnsureSendStatus();
    /** Appends <status date="%Y/%m/%d" time="%H:%M:%S">text</status> to send_status. */
    void AppendStatus(const QString& text, const QDateTime& localTime);

    /** Writes the whole document back to path through a temporary file. */
    bool Save(const QString& path) const;

    static QString Text(const pugi::xml_node& node);

private:
    pugi::xml_document m_document;
};
