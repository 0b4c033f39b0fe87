/*
 * Keeps each key twice: in a hash for counting and in one bucket for the walk that settles ties.
 */
#include "reports/TallyMap.h"

quint32 TallyMap::Hash(const QString& key)
{
    const qsizetype length = key.size();
    // A key of 13 units gives step 2, so units 0, 2, 4 up to 12 are hashed.
    const qsizetype step = 1 + length / 10;
    quint32 hash = 2166136261u;
    for (qsizetype i = 0; i < length; i += step)
        hash = (hash * 16777619u) ^ key[i].unicode();
    return hash;
}

void TallyMap::Add(const QString& key)
{
    auto found = m_counts.find(key);
    if (found == m_counts.end()) {
        m_counts.insert(key, 1);
        m_buckets[Hash(key) % kBuckets].push_back(key);
    } else {
        ++found.value();
    }
}

int TallyMap::Value(const QString& key) const
{
    return m_counts.value(key, 0);
}

int TallyMap::Total() const
{
    int total = 0;
    for (const int count : m_counts)
        total += count;
    return total;
}

std::optional<std::pair<QString, int>> TallyMap::Busiest() const
{
    std::optional<std::pair<QString, int>> best;
    int bestCount = 0;
    for (const std::vector<QString>& bucket : m_buckets) {
        // Walking backwards with a strict comparison means that of two equal counts in one bucket,
        // the key first counted later wins.
        for (auto key = bucket.rbegin(); key != bucket.rend(); ++key) {
            const int count = m_counts.value(*key);
            if (count > bestCount) {
                bestCount = count;
                best.emplace(*key, count);
            }
        }
    }
    return best;
}
