/*
 * Gathers device bytes in one buffer shared by next() and take(), so a payload that arrived with
 * its message is still there for take().
 */
#include "ZeroTerminatedReader.h"

#include <QIODevice>

ZeroTerminatedReader::ZeroTerminatedReader(QIODevice& device)
    : m_device(device)
{
}

bool ZeroTerminatedReader::readMore(int waitMs)
{
    if (m_device.bytesAvailable() == 0 && !m_device.waitForReadyRead(waitMs))
        return false;
    m_pending.append(m_device.readAll());
    return true;
}

QByteArray ZeroTerminatedReader::next(int waitMs)
{
    while (!m_pending.contains('\0')) {
        // A partial message stays buffered after a timeout, and a later call can complete it.
        if (!readMore(waitMs))
            return {};
    }
    const qsizetype zero = m_pending.indexOf('\0');
    const QByteArray message = m_pending.left(zero);
    // Drops the zero too: "ab\0cd" returns "ab" and leaves "cd".
    m_pending.remove(0, zero + 1);
    return message;
}

QByteArray ZeroTerminatedReader::take(qsizetype size, int waitMs)
{
    while (m_pending.size() < size && readMore(waitMs)) {
    }
    const QByteArray bytes = m_pending.left(size);
    m_pending.remove(0, bytes.size());
    return bytes;
}
