/*
 * Wraps a std::vector so that callers can work with `int` positions and get an exception for a bad
 * one. Every method that takes a position, count or size passes it through one range check before
 * the vector is touched. Iterators are the vector's own: they are not checked, and adding or
 * removing elements can invalidate them.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace kavina {

/// A list of values with `int` positions. A position outside it, or a negative size, throws
/// std::out_of_range. It never deletes what a pointer in it points to.
template <typename T>
class CsList {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    CsList() = default;
    CsList(std::initializer_list<T> items) : m_items(items) {}
    CsList(std::vector<T> items) : m_items(std::move(items)) {}

    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T& operator[](int index) { return m_items[Checked(index, GetSize() - 1)]; }
    const T& operator[](int index) const { return m_items[Checked(index, GetSize() - 1)]; }
    const std::vector<T>& Items() const { return m_items; }

    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }

    /// Returns the new element's position.
    int Add(T item) {
        m_items.push_back(std::move(item));
        return GetSize() - 1;
    }
    // Takes its argument by value, so the elements can be moved out of the copy, and a list can be
    // appended to itself.
    void Append(CsList other) { std::move(other.begin(), other.end(), std::back_inserter(m_items)); }
    void Copy(const CsList& other) { *this = other; }
    // The position equal to the size is allowed and appends.
    void InsertAt(int index, T item) { m_items.insert(begin() + Checked(index, GetSize()), std::move(item)); }
    // The value is its own upper limit, so only a negative size is refused. New elements are
    // value-initialized: 0 for numbers, null for pointers.
    void SetSize(int size) { m_items.resize(Checked(size, size)); }
    void SetAtGrow(int index, T item) {
        // Never shrinks the list. With 2 elements, index 4 grows it to 5 and leaves positions 2
        // and 3 value-initialized; index -1 keeps the size, and the access below throws.
        SetSize(std::max(GetSize(), index + 1));
        (*this)[index] = std::move(item);
    }
    void RemoveAt(int index, int count = 1) {
        const auto first = begin() + Checked(index, GetSize());
        // The count may reach just to the end: from index 3 of 5, 2 is accepted and 3 throws with
        // nothing removed.
        m_items.erase(first, first + Checked(count, GetSize() - index));
    }
    void RemoveAll() { m_items.clear(); }

    /// The first equal element, or the last one; -1 when there is none.
    int Find(const T& item, bool backwards = false) const {
        if (backwards)
            return static_cast<int>(m_items.rend() - std::find(m_items.rbegin(), m_items.rend(), item)) - 1;
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    bool Contains(const T& item) const { return Find(item) >= 0; }

    friend bool operator==(const CsList&, const CsList&) = default;

private:
    static int Checked(int value, int largest) {
        // `largest` is itself allowed. For element access to an empty list it is -1, so every
        // index throws.
        if (value < 0 || value > largest)
            throw std::out_of_range("CsList: position out of range");
        return value;
    }

    std::vector<T> m_items;
};

} // namespace kavina
