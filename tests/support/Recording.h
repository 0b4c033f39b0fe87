#pragma once

#include <QHash>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

/**
 * What a test double was given, in order, from any thread: log lines, queued jobs, commands,
 * screenshots. waitUntil() blocks on a condition variable, so it suits values that worker
 * threads add; for values that arrive through the event loop use QTest::qWaitFor on values().
 */
template<typename T>
class RecordedList
{
public:
    void add(const T& value)
    {
        {
            std::lock_guard lock(m_mutex);
            m_values.append(value);
        }
        m_changed.notify_all();
    }

    QList<T> values() const
    {
        std::lock_guard lock(m_mutex);
        return m_values;
    }

    qsizetype size() const
    {
        std::lock_guard lock(m_mutex);
        return m_values.size();
    }

    bool contains(const T& value) const
    {
        std::lock_guard lock(m_mutex);
        return m_values.contains(value);
    }

    std::optional<T> last() const
    {
        std::lock_guard lock(m_mutex);
        return m_values.isEmpty() ? std::nullopt : std::optional<T>(m_values.last());
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_values.clear();
    }

    /** Waits until condition holds for the values recorded; returns its last result. */
    bool waitUntil(const std::function<bool(const QList<T>&)>& condition, int timeoutMs = 10000) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return condition(m_values); });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QList<T> m_values;
};

/**
 * The latest value a test double was given per key, from any thread: the texts and levels of
 * a display, the state of an indicator. Keys need qHash, as for QHash.
 */
template<typename Key, typename Value>
class RecordedValues
{
public:
    void set(const Key& key, const Value& value)
    {
        {
            std::lock_guard lock(m_mutex);
            m_values.insert(key, value);
        }
        m_changed.notify_all();
    }

    /** The value last set for key, or Value() when none was. */
    Value value(const Key& key) const
    {
        std::lock_guard lock(m_mutex);
        return m_values.value(key);
    }

    bool contains(const Key& key) const
    {
        std::lock_guard lock(m_mutex);
        return m_values.contains(key);
    }

    /** Waits until the value of key satisfies condition (a key never set counts as Value()). */
    bool waitUntil(const Key& key, const std::function<bool(const Value&)>& condition, int timeoutMs = 10000) const
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return condition(m_values.value(key)); });
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QHash<Key, Value> m_values;
};
