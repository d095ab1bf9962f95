/*
 * Keeps reference counts in step with a plain vector of pointers, so T must be a pointer type
 * whose target has retain and release. The methods that add an element retain it and those that
 * remove one release it; pushBack and insert skip null, which lets the loops call through elements
 * unchecked. Reads hand out the bare pointer without a retain, so a caller that keeps one past its
 * removal needs its own reference. The mutable iterators bypass the counting: they suit
 * reordering, not replacing an element.
 */
#pragma once

#include "engine/base/Ref.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// A list that owns one reference to each element: it retains on insert and releases on removal and destruction.
// Copies retain every element again; a move hands the references over.
template <class T> class RefVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    explicit RefVector(std::size_t capacity) { _data.reserve(capacity); }
    RefVector(std::initializer_list<T> list) {
        for (T object : list)
            pushBack(object);
    }
    ~RefVector() { clear(); }

    RefVector(const RefVector& other) : _data(other._data) { retainAll(); }
    RefVector(RefVector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The old elements are released last, once the new ones are in place and retained, so
            // a destructor set off here finds the list already complete.
            std::vector<T> old = std::move(_data);
            _data = other._data;
            retainAll();
            for (T object : old)
                object->release();
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
            other._data.clear();
        }
        return *this;
    }

    void reserve(std::size_t n) { _data.reserve(n); }
    std::size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    std::size_t capacity() const { return _data.capacity(); }

    T at(std::size_t index) const { return _data.at(index); }
    T operator[](std::size_t index) const { return _data[index]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }

    // Index of the first occurrence, or -1.
    long getIndex(const T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    bool contains(const T object) const { return getIndex(object) >= 0; }

    void pushBack(T object) {
        if (!object) return;
        object->retain();
        _data.push_back(object);
    }
    void insert(std::size_t index, T object) {
        // The index may equal the size, which appends; a larger one is outside what the vector
        // allows.
        if (!object) return;
        object->retain();
        _data.insert(_data.begin() + static_cast<long>(index), object);
    }
    void erase(std::size_t index) {
        if (index >= _data.size()) return;
        // The slot goes before the release, since the release may destroy the object and its
        // destructor may look at this list.
        T object = _data[index];
        _data.erase(_data.begin() + static_cast<long>(index));
        object->release();
    }
    // Removes the first occurrence (or every one).
    void eraseObject(T object, bool removeAll = false) {
        for (std::size_t i = 0; i < _data.size();) {
            if (_data[i] == object) {
                // The next element slides into slot i, so i stays put: removing every A from A, A,
                // B erases twice at 0, then steps past B.
                erase(i);
                if (!removeAll) return;
            } else {
                ++i;
            }
        }
    }
    void clear() {
        // The elements move to a local list first, so destructors that call back see an empty list
        // and can't disturb the loop.
        std::vector<T> old;
        old.swap(_data);
        for (T object : old)
            object->release();
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    const std::vector<T>& data() const { return _data; }

private:
    void retainAll() {
        for (T object : _data)
            object->retain();
    }

    std::vector<T> _data;
};

} // namespace engine
