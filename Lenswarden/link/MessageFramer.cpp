/*
 * Finds message boundaries one byte at a time: it either collects from "{" up to the zero byte or,
 * after an overflow, skips to the next zero.
 */
#include "link/MessageFramer.h"

MessageFramer::MessageFramer(qsizetype limit)
    : m_limit(limit)
{
}

MessageFramer::Result MessageFramer::feed(char byte)
{
    if (m_overflow) {
        if (byte == '\0')
            m_overflow = false;
        return Result::Pending;
    }
    if (m_buffer.isEmpty() && byte != '{')
        return Result::Pending;
    m_buffer.append(byte);
    // Tested before the limit, so a text of exactly m_limit bytes still passes. "{}" with its zero
    // is 3 bytes and is dropped.
    if (byte == '\0') {
        const bool taken = m_buffer.size() > 5 && m_buffer.at(m_buffer.size() - 2) == '}';
        if (taken)
            m_message = m_buffer.left(m_buffer.size() - 1);
        m_buffer.clear();
        return taken ? Result::Message : Result::Dropped;
    }
    if (m_buffer.size() > m_limit) {
        m_buffer.clear();
        m_overflow = true;
        return Result::Overflow;
    }
    return Result::Pending;
}

void MessageFramer::reset()
{
    m_buffer.clear();
    m_overflow = false;
}
