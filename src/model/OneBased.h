// A 1-based array: element 0 exists and holds nothing, element i is item i.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace veltrano {

// Thrown for an index outside an array, as the framework's out-of-range failure.
class OutOfBounds : public std::out_of_range {
public:
    explicit OutOfBounds(const std::string& what) : std::out_of_range(what) {}
};

// Storage always holds element 0; ubound() is the index of the last element,
// so an array of n items has ubound() == n and items 1..n.
template <class T>
class OneBased {
public:
    OneBased() : items_(1) {}
    explicit OneBased(int32_t ubound) : items_(static_cast<std::size_t>(ubound < 0 ? 0 : ubound) + 1) {}
    OneBased(std::initializer_list<T> oneBasedItems) : items_(1)
    {
        for (const T& item : oneBasedItems)
            items_.push_back(item);
    }

    int32_t ubound() const { return static_cast<int32_t>(items_.size()) - 1; }
    int32_t count() const { return ubound(); }
    bool empty() const { return ubound() == 0; }

    // Checked access, elements 0..ubound().
    T& operator()(int32_t i) { return items_.at(check(i)); }
    const T& operator()(int32_t i) const { return items_.at(check(i)); }
    // Unchecked access for inner loops that have already checked their range.
    T& operator[](int32_t i) { return items_[static_cast<std::size_t>(i)]; }
    const T& operator[](int32_t i) const { return items_[static_cast<std::size_t>(i)]; }

    void append(T value) { items_.push_back(std::move(value)); }
    // Inserts before element i (1 <= i <= ubound()+1); later items move up.
    void insert(int32_t i, T value)
    {
        if (i < 1 || i > ubound() + 1)
            throw OutOfBounds("OneBased::insert index " + std::to_string(i));
        items_.insert(items_.begin() + i, std::move(value));
    }
    // Removes element i (1 <= i <= ubound()); later items move down.
    void remove(int32_t i)
    {
        if (i < 1 || i > ubound())
            throw OutOfBounds("OneBased::remove index " + std::to_string(i));
        items_.erase(items_.begin() + i);
    }
    // Sets the upper bound; kept items keep their values, new ones are T{}.
    void resize(int32_t newUbound) { items_.resize(static_cast<std::size_t>(newUbound < 0 ? 0 : newUbound) + 1); }
    void clear() { items_.resize(1); items_[0] = T{}; }

    // Items 1..ubound() for range-for loops.
    auto begin() { return items_.begin() + 1; }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin() + 1; }
    auto end() const { return items_.end(); }

    // The whole storage, element 0 included.
    std::vector<T>& storage() { return items_; }
    const std::vector<T>& storage() const { return items_; }

    friend bool operator==(const OneBased& a, const OneBased& b) { return a.items_ == b.items_; }

private:
    std::size_t check(int32_t i) const
    {
        if (i < 0 || i > ubound())
            throw OutOfBounds("index " + std::to_string(i) + " outside 0.." + std::to_string(ubound()));
        return static_cast<std::size_t>(i);
    }

    std::vector<T> items_;
};

} // namespace veltrano
