/*
 * Builds a share record from a session's XML: date, time and summary come from the root element,
 * and the recipient, copies, status and answers from the share's own element. Missing optional
 * elements need no checks, because pugixml returns null nodes whose text and children are empty.
 */
#include "reports/SharingInfo.h"

#include <pugixml.hpp>

namespace {

QString text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}

bool isElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

QString joinCopies(const pugi::xml_node& info)
{
    QStringList copies;
    // Addresses may stand directly in a cc element or in its child elements, and both forms are
    // gathered. One cc with the text "a" and another with children "b" and "c" give "a, b, c";
    // blank ones leave no stray comma.
    for (const pugi::xml_node& cc : info.children("cc")) {
        const QString own = text(cc).trimmed();
        if (!own.isEmpty())
            copies.append(own);
        for (const pugi::xml_node& child : cc.children()) {
            if (!isElement(child))
                continue;
            const QString address = text(child).trimmed();
            if (!address.isEmpty())
                copies.append(address);
        }
    }
    return copies.join(QStringLiteral(", "));
}

// One matching status is enough, whatever the others say. "queued" counts as sent for text
// messages only, so a queued email stays unsent.
bool isSent(const pugi::xml_node& info, ShareKind kind)
{
    for (const pugi::xml_node& status : info.child("send_status").children()) {
        if (!isElement(status))
            continue;
        const QString value = text(status);
        if (value.compare(QLatin1String("sent"), Qt::CaseInsensitive) == 0
            || (kind == ShareKind::Text && value.compare(QLatin1String("queued"), Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

} // namespace

std::optional<CSharingInfo> ReadShare(const pugi::xml_node& root, const pugi::xml_node& info, ShareKind kind,
                                      const QString& path)
{
    // A share without its own element or a "to" element is no share; an empty "to" is still
    // accepted.
    const pugi::xml_node to = info.child("to");
    if (!info || !to)
        return std::nullopt;
    CSharingInfo share;
    share.xmlFile = path;
    share.date = text(root.child("date"));
    share.time = text(root.child("time"));
    share.photoboothSummary = text(root.child("photobooth_summary"));
    share.to = text(to);
    if (kind == ShareKind::Email)
        share.cc = joinCopies(info);
    share.sent = isSent(info, kind);
    for (const pugi::xml_node& answer : info.child("user_data").children()) {
        if (!isElement(answer))
            continue;
        // The key joins the element name with its index, or its id when the index is missing or
        // empty: an element "answer" with index 2 becomes "answer:2", and with neither attribute
        // "answer:".
        QString key = QString::fromUtf8(answer.attribute("index").value());
        if (key.isEmpty())
            key = QString::fromUtf8(answer.attribute("id").value());
        share.userData.insert(QString::fromUtf8(answer.name()) + u':' + key, text(answer));
    }
    return share;
}
