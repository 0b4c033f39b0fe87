#pragma once

#include "email/EmailRequestFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <pugixml.hpp>

/**
 * One XML text file as the text sender holds it from the first read to the final save, so the
 * status is appended to exactly what was read. Loading and the atomic save are those of the
 * email request file (the tablet writes both kinds alike); the rest is the text request's own.
 */
class TextRequestFile
{
public:
    /** A request with this many statuses has been tried often enough. */
    static constexpr int kMaxAttempts = 5;

    /** False when the bytes are not well-formed XML. */
    bool Parse(const QByteArray& bytes);

    pugi::xml_node Root() const;
    /** The text_info child of a root with the right tag; empty otherwise. */
    pugi::xml_node TextInfo() const;

    /** The send_status below text_info or, when there is none, one below the root. */
    pugi::xml_node SendStatus() const;
    /**
     * True when the request is not to be tried again: its send_status holds 5 or more elements,
     * or one whose text is "sent" or "queued" in any case.
     */
    bool IsFinished() const;

    /** Appends <status date="%Y/%m/%d" time="%H:%M:%S">text</status> to text_info's send_status, made when missing. */
    void AppendStatus(const QString& text, const QDateTime& localTime);
    /** text_info's send_status, appended empty when missing. */
    pugi::xml_node EnsureSendStatus();

    /** Writes the whole document back to path through a temporary file. */
    bool Save(const QString& path) const;

    static QString Text(const pugi::xml_node& node);

private:
    EmailRequestFile m_file;
};
