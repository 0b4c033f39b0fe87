#pragma once

#include <QByteArray>

/**
 * Cuts the tablet's byte stream into JSON messages, each ended by one zero byte.
 * Bytes before a message's "{" are dropped. A message counts only when it holds more than
 * five bytes with its zero and "}" stands right before the zero. A message that grows
 * beyond the limit is dropped up to its zero byte.
 */
class MessageFramer
{
public:
    enum class Result { Pending, Message, Dropped, Overflow };

    static constexpr qsizetype kDefaultLimit = 4 * 1024 * 1024;

    explicit MessageFramer(qsizetype limit = kDefaultLimit);

    /** Takes one byte; on Message the text (without its zero byte) is in message(). */
    Result feed(char byte);
    const QByteArray& message() const { return m_message; }
    /** No message is half received. */
    bool isEmpty() const { return m_buffer.isEmpty() && !m_overflow; }
    void reset();

private:
    qsizetype m_limit;
    QByteArray m_buffer;
    QByteArray m_message;
    bool m_overflow = false;
};
