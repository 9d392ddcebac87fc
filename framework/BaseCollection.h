#pragma once
// A fixed, indexable array of models built in one pass from a JSON array whose elements are
// all objects (or null), and its sorted form.
//
// The raw array is kept only for callers that serialise it again: Add(model) and Remove
// change the models alone, Add(record) appends to both. Every change makes a new model
// array, so an iteration in progress goes on over the array it started with. Main thread.
//
//   LeaderboardItemCollection rows(doc->at("rows").array());
//   for (const auto& row : rows) show(row);
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/Errors.h"
#include "framework/Json.h"
#include "framework/ToText.h"

namespace vintor::core {

template <class T>
class BaseCollection {
 public:
  using Model = std::shared_ptr<T>;
  // Builds one model from one object, or from null for a null element.
  using ItemCtor = std::function<Model(const JsonObjectPtr&)>;
  using Models = std::vector<Model>;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Model;
    using difference_type = std::ptrdiff_t;
    using pointer = const Model*;
    using reference = const Model&;

    const_iterator() = default;
    const_iterator(std::shared_ptr<const Models> items, std::size_t index) : items_(std::move(items)), index_(index) {}
    reference operator*() const { return (*items_)[index_]; }
    pointer operator->() const { return &(*items_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }

   private:
    std::shared_ptr<const Models> items_;  // the array this iteration walks, kept alive
    std::size_t index_ = 0;
  };

  BaseCollection(JsonArrayPtr collection, ItemCtor itemCtor) : _Collection(collection), _ItemCtor(std::move(itemCtor)) {
    UpdateRaw(std::move(collection));
  }
  virtual ~BaseCollection() = default;

  // Builds the models from a new array; an absent one keeps the models there are. An element
  // that is neither an object nor null raises InvalidCastError and changes nothing.
  void UpdateRaw(JsonArrayPtr collection) {
    if (!collection) {
      _Collection = nullptr;
      return;
    }
    auto items = std::make_shared<Models>();
    items->reserve(collection->size());
    for (const JsonValue& element : *collection) {
      if (!element.isNull() && !element.isObject()) throw InvalidCastError("collection element is not an object");
      items->push_back(_ItemCtor(element.object()));
    }
    _Collection = std::move(collection);
    _Items = std::move(items);
  }

  // An index outside the models raises std::out_of_range.
  const Model& Item(int index) const {
    if (!_Items || index < 0) throw std::out_of_range("index");
    return _Items->at(static_cast<std::size_t>(index));
  }
  int Count() const { return _Items ? static_cast<int>(_Items->size()) : 0; }
  // By identity; -1 when the model is not there.
  int IndexOf(const Model& model) const {
    if (!_Items) return -1;
    auto hit = std::find(_Items->begin(), _Items->end(), model);
    return hit == _Items->end() ? -1 : static_cast<int>(hit - _Items->begin());
  }

  const_iterator begin() const { return {_Items, 0}; }
  const_iterator end() const { return {_Items, static_cast<std::size_t>(Count())}; }

  void Add(Model model) {
    auto items = _Items ? std::make_shared<Models>(*_Items) : std::make_shared<Models>();
    items->push_back(std::move(model));
    _Items = std::move(items);
  }
  void Add(const JsonObjectPtr& record) {
    if (!_Collection) _Collection = JsonArray::make();
    _Collection->push_back(record);
    Add(_ItemCtor(record));
  }
  // Every occurrence of the model, by identity; the raw array keeps its record.
  void Remove(const Model& model) {
    if (!_Items) return;
    auto items = std::make_shared<Models>();
    std::copy_if(_Items->begin(), _Items->end(), std::back_inserter(*items), [&](const Model& m) { return m != model; });
    _Items = std::move(items);
  }

  // The array given last, with records of removed models and without models added alone.
  JsonArrayPtr GetRaw() const { return _Collection; }

  virtual std::string ToString() const {
    std::string models;
    if (Count() < 1) {
      models = "<empty>";
    } else {
      for (std::size_t i = 0; i < _Items->size(); ++i) {
        if (i > 0) models.append("\n\t");
        models.append(ToText((*_Items)[i]));
      }
    }
    return "[Collection Count:" + std::to_string(Count()) + "\n" + models + "]";
  }

 protected:
  JsonArrayPtr _Collection;
  ItemCtor _ItemCtor;
  std::shared_ptr<const Models> _Items;
};

// A collection sorted by a three-way comparison when built and whenever Sort is called
// (Add and Remove do not sort). Ties may come out in any order.
template <class T>
class BaseCollectionSorted : public BaseCollection<T> {
 public:
  using typename BaseCollection<T>::Model;
  using typename BaseCollection<T>::ItemCtor;
  using Compare = std::function<int(const Model&, const Model&)>;

  BaseCollectionSorted(JsonArrayPtr collection, ItemCtor itemCtor, Compare sortFunction)
      : BaseCollection<T>(std::move(collection), std::move(itemCtor)), _SortFunction(std::move(sortFunction)) {
    Sort();
  }

  virtual void Sort() {
    if (!this->_Items || !_SortFunction) return;
    auto items = std::make_shared<typename BaseCollection<T>::Models>(*this->_Items);
    // Merge sorting stays inside the array even under a comparison that is not a strict
    // weak order, which a quick sort does not promise.
    std::stable_sort(items->begin(), items->end(), [this](const Model& a, const Model& b) { return _SortFunction(a, b) < 0; });
    this->_Items = std::move(items);
  }

 protected:
  Compare _SortFunction;
};

}  // namespace vintor::core
