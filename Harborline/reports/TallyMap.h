#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

/**
 * Counts by key, walked in a fixed order that decides the statistics' ties: 17 buckets by a
 * hash of the key's UTF-16 units (every s-th unit, s = 1 + length / 10), buckets in order and,
 * within a bucket, the key counted first in the run last.
 */
class TallyMap
{
public:
    static constexpr int kBuckets = 17;

    void Add(const QString& key);
    int Value(const QString& key) const;
    int Total() const;
    /** The key with the highest count, the first met in walk order among equals; nullopt when empty. */
    std::optional<std::pair<QString, int>> Busiest() const;

    static quint32 Hash(const QString& key);

private:
    QHash<QString, int> m_counts;
    std::array<std::vector<QString>, kBuckets> m_buckets; // keys in the order they were first counted
};
