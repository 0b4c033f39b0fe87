/*
 * Makes plain text of peer input and addresses; the IPv4 texts all come from
 * AdapterScan::dottedText.
 */
#include "net/NetworkText.h"

#include "platform/AdapterScan.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

QString ReplyText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Line breaks and tabs are control characters too, so the result is a single line.
        if (c.category() != QChar::Other_Control)
            result.append(c);
    }
    return result;
}

QString SockaddrToText(const sockaddr* address)
{
    if (!address || address->sa_family != AF_INET)
        return {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    // Socket addresses hold network byte order.
    return AdapterScan::dottedText(ntohl(ipv4->sin_addr.s_addr));
}

QString GetLocalIpAddress()
{
    // An empty result is kept as well, so an adapter that comes up later is not noticed.
    static const QString address = [] {
        const std::optional<quint32> found = AdapterScan::localIpAddress(AdapterScan::localAdapters());
        return found ? AdapterScan::dottedText(*found) : QString();
    }();
    return address;
}
