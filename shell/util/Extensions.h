#pragma once
// A sequence cut into batches, lazily: nothing is read or checked until the first batch is
// asked for. Each batch is a new list of batchSize elements in sequence order, the last one
// holding the rest; a sequence with no elements gives one empty list. A batch is handed out
// once the element after it has been read (or the sequence has ended).
//
// The sequence is held by value (a pointer, std::shared_ptr or std::optional is held as such
// and may be empty). Starting the batches raises std::out_of_range for a batch size of 0 or
// less and std::invalid_argument for an empty sequence handle.
//
//   for (const std::vector<Contact>& batch : Extensions::Split(contacts, 100)) upload(batch);
//
// Whatever thread holds it.
#include <iterator>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/UtilLists.h"

namespace quenbrook {

template <class S>
class Batches {
 public:
  using Element = vintor::Util::detail::ElementOf<S>;
  using Batch = std::vector<Element>;

  Batches(S sequence, int batchSize) : sequence_(std::move(sequence)), batchSize_(batchSize) {}

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Batch;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    const Batch& operator*() const { return *current_; }
    const Batch* operator->() const { return &*current_; }
    iterator& operator++() {
      advance();
      return *this;
    }
    void operator++(int) { advance(); }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.current_; }

   private:
    friend class Batches;
    using Source = decltype(std::ranges::begin(*vintor::Util::detail::RangeOf(std::declval<const S&>())));
    using SourceEnd = decltype(std::ranges::end(*vintor::Util::detail::RangeOf(std::declval<const S&>())));

    iterator(Source at, SourceEnd end, std::size_t batchSize) : at_(at), end_(end), batchSize_(batchSize) { advance(); }

    void advance() {
      if (finished_) {
        current_.reset();
        return;
      }
      for (; at_ != end_; ++at_) {
        if (filling_.size() == batchSize_) {
          current_ = std::exchange(filling_, Batch{});
          filling_.push_back(*at_);
          ++at_;
          return;
        }
        filling_.push_back(*at_);
      }
      current_ = std::move(filling_);
      finished_ = true;
    }

    Source at_{};
    SourceEnd end_{};
    std::size_t batchSize_ = 0;
    Batch filling_;
    std::optional<Batch> current_;
    bool finished_ = false;
  };

  iterator begin() const {
    if (batchSize_ <= 0) throw std::out_of_range("Batch size cannot be less than or equal to 0 (Parameter 'batchSize')");
    const auto* range = vintor::Util::detail::RangeOf(sequence_);
    if (!range) throw std::invalid_argument("Input cannot be null (Parameter 'collection')");
    return iterator(std::ranges::begin(*range), std::ranges::end(*range), static_cast<std::size_t>(batchSize_));
  }
  std::default_sentinel_t end() const { return {}; }

 private:
  S sequence_;
  int batchSize_;
};

struct Extensions {
  template <class S>
  static Batches<std::remove_cvref_t<S>> Split(S&& sequence, int batchSize) {
    return Batches<std::remove_cvref_t<S>>(std::forward<S>(sequence), batchSize);
  }
};

}  // namespace quenbrook
