#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace pugi {
class xml_node;
}

/** One email or text share as the Sharing Logs report lists it. */
struct CSharingInfo
{
    bool sent = false;
    QString xmlFile;       // full path of the request file
    QString date;
    QString time;
    QString photoboothSummary; // as written in the request
    QString to;            // recipient address, or the phone number of a text
    QString cc;            // the copy recipients joined with ", " (emails only)
    QHash<QString, QString> userData; // answer key -> answer text
};

using CSharingList = QList<CSharingInfo>;

enum class ShareKind { Email, Text };

/**
 * Reads the share of a request file: root is the booth root element, info its `email_info` or
 * `text_info`. nullopt when info has no `to`. The date and time are the root's (when the guest
 * asked), also for a sent share.
 */
std::optional<CSharingInfo> ReadShare(const pugi::xml_node& root, const pugi::xml_node& info, ShareKind kind,
                                      const QString& path);
