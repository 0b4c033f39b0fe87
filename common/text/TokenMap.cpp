/*
 * Keeps the entries in a list for their order and a hash from key to list position for lookup; set
 * keeps the two in step.
 */
#include "text/TokenMap.h"

#include "text/LiteralGuard.h"

void TokenMap::insert(const QString& key, const QString& value)
{
    set(key, value);
}

void TokenMap::insertLiteral(const QString& key, const QString& value)
{
    set(key, LiteralGuard::guard(value));
}

bool TokenMap::contains(const QString& key) const
{
    return m_index.contains(key);
}

QString TokenMap::value(const QString& key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? QString() : LiteralGuard::restore(m_entries.at(*it).replacement);
}

void TokenMap::set(const QString& key, const QString& replacement)
{
    const auto it = m_index.constFind(key);
    if (it != m_index.cend()) {
        m_entries[*it].replacement = replacement;
        return;
    }
    // The size before the append is the new entry's position, which stays valid because entries
    // are never removed.
    m_index.insert(key, m_entries.size());
    m_entries.append({key, replacement});
}
