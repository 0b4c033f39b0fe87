/*
 * Checks the two functions that word the sync server's state, without a server or a socket:
 * SyncServerStatusLine() for the line shown to the user, and SyncBindErrorText() for a failed
 * bind. Both tests walk a table that pairs the inputs with the exact text.
 */
#include "sync/SyncStatusText.h"

#include "Printers.h"

#include <gtest/gtest.h>

namespace {

struct LineCase
{
    // Filled by position in the table: listening, files served, error text, bound port. A change
    // in the order of those fields changes what the rows mean.
    SyncServerStatus status;
    int port;
    const char* text;
};

TEST(SyncStatusTextTest, StatusLine)
{
    // The count appears only from one file on, and port 80 is left out of the address. When the
    // server is not listening, the five files served are not mentioned, and an empty error text
    // becomes "error not running".
    const LineCase cases[] = {
        {{true, 0, {}, 8080}, 8080, "Local sync server http://192.168.1.20:8080"},
        {{true, 1, {}, 8080}, 8080, "Local sync server http://192.168.1.20:8080, files served: 1"},
        {{true, 1234, {}, 9000}, 9000, "Local sync server http://192.168.1.20:9000, files served: 1234"},
        {{true, 3, {}, 80}, 80, "Local sync server http://192.168.1.20, files served: 3"},
        // A stale error text is not shown while listening.
        {{true, 0, QStringLiteral("error, socket 8080 in use"), 8080}, 8080, "Local sync server http://192.168.1.20:8080"},
        {{false, 5, {}, 0}, 8080, "Local sync server: error not running"},
        {{false, 0, QStringLiteral("error, socket 8080 in use"), 0}, 8080, "Local sync server: error, socket 8080 in use"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(SyncServerStatusLine(c.status, QStringLiteral("192.168.1.20"), c.port), QString::fromUtf8(c.text));
}

struct BindCase
{
    QAbstractSocket::SocketError error;
    int editorsWithEventsOpen;
    int port;
    const char* text;
};

TEST(SyncStatusTextTest, BindErrors)
{
    // The number of open editors matters only for AddressInUseError, and only from 2 on; that
    // message names no port. Other errors give the general text with the port, as the
    // SocketAccessError row shows despite its two editors.
    const BindCase cases[] = {
        {QAbstractSocket::AddressInUseError, 0, 8080, "error, socket 8080 in use"},
        {QAbstractSocket::AddressInUseError, 1, 8080, "error, socket 8080 in use"},
        {QAbstractSocket::AddressInUseError, 2, 8080, "error, another copy of the Event Editor is running"},
        {QAbstractSocket::AddressInUseError, 3, 81, "error, another copy of the Event Editor is running"},
        {QAbstractSocket::SocketAccessError, 2, 80, "error binding to socket 80"},
        {QAbstractSocket::UnsupportedSocketOperationError, 0, 70000, "error binding to socket 70000"},
    };
    for (const BindCase& c : cases)
        EXPECT_EQ(SyncBindErrorText(c.error, c.editorsWithEventsOpen, c.port), QString::fromUtf8(c.text));
}

} // namespace
