#include "net/NetworkText.h"

#include "platform/AdapterScan.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

QString SockaddrToText(const sockaddr* address)
{
    if (!address || address->sa_family != AF_INET)
        return {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(address);
    return AdapterScan::dottedText(ntohl(ipv4->sin_addr.s_addr));
}

QString GetLocalIpAddress()
{
    static const QString address = [] {
        const std::optional<quint32> found = AdapterScan::localIpAddress(AdapterScan::localAdapters());
        return found ? AdapterScan::dottedText(*found) : QString();
    }();
    return address;
}
