/*
 * Wraps the email request file for text requests, adding the lookup of text_info, the reading of
 * earlier statuses and the appending of new ones. Parse comes first; the lookups then return
 * handles into the one document that Save writes out. Reading accepts a send_status in either of
 * two places, while writing goes only to the one below text_info.
 */
#include "texting/TextRequestFile.h"

#include <cstring>

bool TextRequestFile::Parse(const QByteArray& bytes)
{
    return m_file.Parse(bytes);
}

pugi::xml_node TextRequestFile::Root() const
{
    return m_file.Root();
}

pugi::xml_node TextRequestFile::TextInfo() const
{
    const pugi::xml_node root = Root();
    if (std::strcmp(root.name(), EmailRequestFile::kRootTag) != 0)
        return {};
    return root.child("text_info");
}

pugi::xml_node TextRequestFile::SendStatus() const
{
    // Pugixml lets a lookup on an empty node give another empty node, so a missing text_info needs
    // no check here.
    const pugi::xml_node below = TextInfo().child("send_status");
    return below ? below : Root().child("send_status");
}

bool TextRequestFile::IsFinished() const
{
    int statuses = 0;
    // Elements count whatever their name, and the text must match as a whole. Four error statuses
    // leave the request open and a fifth finishes it, whereas a single "sent" does so at once.
    // Without a send_status the count stays 0.
    for (const pugi::xml_node child : SendStatus().children()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString text = Text(child);
        if (text.compare(QLatin1String("sent"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("queued"), Qt::CaseInsensitive) == 0)
            return true;
        ++statuses;
    }
    return statuses >= kMaxAttempts;
}

pugi::xml_node TextRequestFile::EnsureSendStatus()
{
    pugi::xml_node info = TextInfo();
    pugi::xml_node sendStatus = info.child("send_status");
    if (!sendStatus)
        sendStatus = info.append_child("send_status");
    return sendStatus;
}

void TextRequestFile::AppendStatus(const QString& text, const QDateTime& localTime)
{
    // Without a text_info the node is empty and the calls below do nothing. Pugixml copies the
    // strings, so the temporary byte arrays may end with each statement.
    pugi::xml_node status = EnsureSendStatus().append_child("status");
    status.append_attribute("date") = localTime.toString(QStringLiteral("yyyy/MM/dd")).toUtf8().constData();
    status.append_attribute("time") = localTime.toString(QStringLiteral("HH:mm:ss")).toUtf8().constData();
    status.text().set(text.toUtf8().constData());
}

bool TextRequestFile::Save(const QString& path) const
{
    return m_file.Save(path);
}

QString TextRequestFile::Text(const pugi::xml_node& node)
{
    return EmailRequestFile::Text(node);
}
