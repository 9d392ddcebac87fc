#pragma once
// A list of models kept in step with the raw JSON array it was built from.
//
// The models are built from the array's object entries. Insert, Add, RemoveAt, Remove and
// Clear change the model list and then the raw array the same way (the record of a model is
// its document), so a document that holds the array serialises what the list holds. Writing
// an element through Item changes the model list only. Main thread; changing the list while
// iterating it invalidates the iterators, as for any std::vector.
//
//   BaseList<Friend> friends(doc->at("fr").array(), [](const JsonObjectPtr& o) { return std::make_shared<Friend>(o); });
//   friends.Add(std::make_shared<Friend>(record));   // the raw array gains `record` too
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "framework/Json.h"
#include "framework/UtilLists.h"

namespace vintor::core {

template <class T>
class BaseList {
 public:
  using Model = std::shared_ptr<T>;
  using RecordToModel = std::function<Model(const JsonObjectPtr&)>;
  using ModelToRecord = std::function<JsonObjectPtr(const Model&)>;
  using const_iterator = typename std::vector<Model>::const_iterator;

  // An absent array or converter gives an empty list whose raw changes go nowhere.
  BaseList(JsonArrayPtr rawRecords, RecordToModel recordToModel)
      : BaseList(std::move(rawRecords), std::move(recordToModel), RecordOf) {}
  virtual ~BaseList() = default;

  // The models built from the array's object entries, in order; none for an absent array
  // or converter.
  static std::optional<std::vector<Model>> GetListFromArray(const JsonArrayPtr& array, const RecordToModel& convert) {
    if (!array || !convert) return std::nullopt;
    std::vector<Model> out;
    for (const JsonValue& element : *array) {
      if (JsonObjectPtr record = element.object()) out.push_back(convert(record));
    }
    return out;
  }

  const Model& Item(int index) const { return _Records.at(checked(index)); }
  void Item(int index, Model model) { _Records.at(checked(index)) = std::move(model); }
  int IndexOf(const Model& model) const {
    return Util::IndexOf(_Records, [&](const Model& m) { return m == model; });
  }
  int Count() const { return static_cast<int>(_Records.size()); }
  bool IsReadOnly() const { return false; }
  bool Contains(const Model& model) const { return IndexOf(model) >= 0; }

  void Insert(int index, Model model) {
    if (index < 0 || index > Count() || !rawFits(index, true)) throw std::out_of_range("index");
    _Records.insert(_Records.begin() + index, model);
    if (_Conveter_ModelToRecord) _Insert(index, _Conveter_ModelToRecord(model));
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= Count() || !rawFits(index, false)) throw std::out_of_range("index");
    _Records.erase(_Records.begin() + index);
    if (_Conveter_ModelToRecord) _RemoveAt(index);
  }
  void Add(Model model) {
    _Records.push_back(model);
    if (_Conveter_ModelToRecord) _Add(_Conveter_ModelToRecord(model));
  }
  bool Remove(const Model& model) {
    if (_Conveter_ModelToRecord) _Remove(_Conveter_ModelToRecord(model));
    int index = IndexOf(model);
    if (index < 0) return false;
    _Records.erase(_Records.begin() + index);
    return true;
  }
  void Clear() {
    _Records.clear();
    _Clear();
  }

  // Copies the models into the array from the index on; the array must have room for all.
  void CopyTo(std::span<Model> array, int index) const {
    if (index < 0) throw std::out_of_range("arrayIndex");
    if (array.size() < static_cast<std::size_t>(index) + _Records.size()) {
      throw std::invalid_argument("Index is greater than or equal to array length");
    }
    std::copy(_Records.begin(), _Records.end(), array.begin() + index);
  }

  const_iterator begin() const { return _Records.begin(); }
  const_iterator end() const { return _Records.end(); }

  JsonArrayPtr GetRaw() const { return _RawRecords; }
  // The raw array's object entries, in order.
  std::vector<JsonObjectPtr> GetRawEnumerator() const {
    std::vector<JsonObjectPtr> out;
    if (_RawRecords) {
      for (const JsonValue& element : *_RawRecords) {
        if (JsonObjectPtr record = element.object()) out.push_back(record);
      }
    }
    return out;
  }
  template <class Converter>
  auto ConvertAll(Converter converter) const {
    return Util::Select(_Records, converter);
  }

  // Rebuilds the models from the raw array.
  void ReLoadModels() { _Records = GetListFromArray(_RawRecords, _Conveter_RecordToModel).value_or(std::vector<Model>{}); }

 protected:
  BaseList(JsonArrayPtr rawRecords, RecordToModel recordToModel, ModelToRecord modelToRecord)
      : _RawRecords(std::move(rawRecords)),
        _Conveter_RecordToModel(std::move(recordToModel)),
        _Conveter_ModelToRecord(std::move(modelToRecord)) {
    ReLoadModels();
  }

  virtual void _Insert(int index, JsonObjectPtr record) {
    if (_RawRecords) _RawRecords->insert(static_cast<std::size_t>(index), std::move(record));
  }
  virtual void _RemoveAt(int index) {
    if (_RawRecords) _RawRecords->erase(static_cast<std::size_t>(index));
  }
  virtual void _Add(JsonObjectPtr record) {
    if (_RawRecords) _RawRecords->push_back(std::move(record));
  }
  virtual void _Remove(JsonObjectPtr record) {
    if (_RawRecords) _RawRecords->removeFirst(std::move(record));
  }
  virtual void _Clear() {
    if (_RawRecords) _RawRecords->clear();
  }

  JsonArrayPtr _RawRecords;
  std::vector<Model> _Records;
  RecordToModel _Conveter_RecordToModel;
  ModelToRecord _Conveter_ModelToRecord;

 private:
  static JsonObjectPtr RecordOf(const Model& model) { return model ? model->GetRaw() : nullptr; }

  static std::size_t checked(int index) {
    if (index < 0) throw std::out_of_range("index");
    return static_cast<std::size_t>(index);
  }

  // Whether the raw array takes the same change at the same index, so that a failure is
  // found before either list has changed.
  bool rawFits(int index, bool inserting) const {
    if (!_Conveter_ModelToRecord || !_RawRecords) return true;
    auto size = static_cast<int>(_RawRecords->size());
    return inserting ? index <= size : index < size;
  }
};

}  // namespace vintor::core
