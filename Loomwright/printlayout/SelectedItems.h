#pragma once

#include <set>

/**
 * The selected items of one kind of the print layout: indices into print_layout, print_captions or
 * print_QR_codes, iterated in index order.
 */
class CSelectedItems
{
public:
    using const_iterator = std::set<int>::const_iterator;

    void RemoveAll() { m_indices.clear(); }
    void Insert(int index) { m_indices.insert(index); }
    bool Lookup(int index) const { return m_indices.count(index) != 0; }
    void Remove(int index) { m_indices.erase(index); }
    int Count() const { return int(m_indices.size()); }
    bool IsEmpty() const { return m_indices.empty(); }
    /** The lowest index; -1 when empty. */
    int First() const { return m_indices.empty() ? -1 : *m_indices.begin(); }

    /** Holds exactly the indices of other. */
    void Copy(const CSelectedItems& other) { m_indices = other.m_indices; }
    /** Holds exactly index. */
    void SelectOnly(int index);
    bool IsEqual(const CSelectedItems& other) const { return m_indices == other.m_indices; }
    bool operator==(const CSelectedItems& other) const { return IsEqual(other); }

    const_iterator begin() const { return m_indices.begin(); }
    const_iterator end() const { return m_indices.end(); }

private:
    std::set<int> m_indices;
};
