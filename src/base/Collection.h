/*
 * Holds each value in its own heap allocation and keeps only the pointers in a vector, so growth
 * moves pointers and leaves the values in place. The iterator hides that extra level from
 * range-for. New() needs a default-constructible T, while Add() and copying need a copyable one.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tarvio::base {

// An owning list of values with stable addresses: New() hands out a reference that stays valid
// while later items are added. Copying copies every item.
template <typename T> class Collection {
public:
  Collection() = default;
  Collection(const Collection &other) { Assign(other); }
  Collection &operator=(const Collection &other) {
    // Without this test, self-assignment would replace every item by a copy and invalidate
    // references to them.
    if (this != &other)
      Assign(other);
    return *this;
  }
  Collection(Collection &&) noexcept = default;
  Collection &operator=(Collection &&) noexcept = default;

  T &New() { return *items_.emplace_back(std::make_unique<T>()); }
  T &Add(const T &item) { return *items_.emplace_back(std::make_unique<T>(item)); }
  // at() throws std::out_of_range for an index past the end.
  T &Items(std::size_t index) { return *items_.at(index); }
  const T &Items(std::size_t index) const { return *items_.at(index); }
  T &operator[](std::size_t index) { return Items(index); }
  const T &operator[](std::size_t index) const { return Items(index); }
  int Count() const { return static_cast<int>(items_.size()); }
  bool isEmpty() const { return items_.empty(); }
  void Clear() { items_.clear(); }
  // The index is not checked and must be below Count(). Later items move down one position but
  // keep their addresses.
  void Delete(std::size_t index) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // The copy is finished before the swap, so an exception while copying leaves this list as it
  // was. References to the old items end here.
  void Assign(const Collection &other) {
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(other.items_.size());
    for (const auto &item : other.items_)
      copy.push_back(std::make_unique<T>(*item));
    items_ = std::move(copy);
  }

  // Range-for over the values themselves.
  template <typename It> struct Iterator {
    It it;
    // The first dereference gives the unique_ptr, the second the value.
    auto &operator*() const { return **it; }
    Iterator &operator++() {
      ++it;
      return *this;
    }
    bool operator!=(const Iterator &o) const { return it != o.it; }
  };
  auto begin() {
    return Iterator<typename std::vector<std::unique_ptr<T>>::iterator>{items_.begin()};
  }
  auto end() { return Iterator<typename std::vector<std::unique_ptr<T>>::iterator>{items_.end()}; }
  auto begin() const {
    return Iterator<typename std::vector<std::unique_ptr<T>>::const_iterator>{items_.begin()};
  }
  auto end() const {
    return Iterator<typename std::vector<std::unique_ptr<T>>::const_iterator>{items_.end()};
  }

private:
  std::vector<std::unique_ptr<T>> items_;
};

} // namespace tarvio::base
