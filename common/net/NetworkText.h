#pragma once

#include <QString>

struct sockaddr;

/**
 * Text for a reply to a peer, with NUL and every other control character of the outside texts
 * quoted in it dropped: the peer reads a reply up to its first zero byte.
 */
QString ReplyText(const QString& text);

/** The address of an IPv4 socket address as dotted decimal text; empty for any other family. */
QString SockaddrToText(const sockaddr* address);

/**
 * The editor's local IPv4 address: the last address of an up, non-loopback adapter, found on
 * the first call and kept for the program's run; empty when there is none.
 */
QString GetLocalIpAddress();
