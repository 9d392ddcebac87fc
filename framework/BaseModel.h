#pragma once
// A typed view over one shared JSON document: the base of every data class.
//
// A model never copies its document. Two models over one object see each other's writes,
// and whoever writes the object out later writes what the models set. A model may have no
// document (a nested model for a missing key): it then reads every key as absent and
// ignores writes.
//
// Absent keys are not errors: numbers read 0, GetBool false, GetString none, GetAsString
// the empty text, lists none or empty. A value that is there but unusable raises: numeric
// text that does not parse (FormatError), a number out of range (std::overflow_error), a
// non-boolean under GetBool (InvalidCastError). Numbers may be stored as JSON numbers or as
// numeric texts: "7" and 7 read alike.
//
//   class Card : public vintor::core::BaseModel {
//    public:
//     using BaseModel::BaseModel;
//     int Cost() const { return GetInt("cst"); }
//   };
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Errors.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"
#include "framework/UtilLists.h"

namespace vintor::core {

// Key names that documents of every kind share.
struct BaseSchema {
  static constexpr const char* Id = "id";
  static constexpr const char* CreatedTimeStamp = "cts";
  static constexpr const char* LastModifiedTimeStamp = "lts";
};

// The member names of an enumeration, for GetEnum. Specialise it beside the enumeration:
//   template <> struct EnumMembers<Gender> {
//     static constexpr std::pair<std::string_view, Gender> list[] = {{"Male", Gender::Male}, ...};
//   };
template <class E>
struct EnumMembers;

class BaseModel {
 public:
  BaseModel() = default;
  explicit BaseModel(JsonObjectPtr document) : _Record(std::move(document)) {}
  virtual ~BaseModel() = default;

  std::optional<std::string> Id() const { return GetString(BaseSchema::Id); }

  // The entry itself; a key that is not there raises std::out_of_range.
  const JsonValue& Item(std::string_view key) const;
  void Item(std::string_view key, JsonValue value) { Set(key, std::move(value)); }

  // Swaps the document the model reads; nothing is copied.
  virtual void UpdateDoc(JsonObjectPtr document) { _Record = std::move(document); }

  std::int32_t GetInt(std::string_view key) const { return readNumber<std::int32_t>(key); }
  std::int64_t GetLong(std::string_view key) const { return readNumber<std::int64_t>(key); }
  std::uint32_t GetUInt(std::string_view key) const { return readNumber<std::uint32_t>(key); }
  float GetFloat(std::string_view key) const { return readNumber<float>(key); }
  double GetDouble(std::string_view key) const { return readNumber<double>(key); }
  bool GetBool(std::string_view key) const;
  // The value when it is a string; none for an absent key or a value of another kind.
  std::optional<std::string> GetString(std::string_view key) const;
  // The value's text form (a number's digits, a node's JSON); the empty text when absent.
  std::string GetAsString(std::string_view key) const;
  // True when the document has the key, also when it holds null.
  bool HasKey(std::string_view key) const { return _Record && _Record->contains(key); }
  // The strings of the array under the key, other elements skipped; never none.
  std::vector<std::string> GetStringList(std::string_view key) const;

  // The node under the key when it is one of kind T (JsonObjectPtr or JsonArrayPtr), else
  // a null handle.
  template <class T>
    requires(std::is_same_v<T, JsonObjectPtr> || std::is_same_v<T, JsonArrayPtr>)
  T Get(std::string_view key) const {
    const JsonValue* value = find(key);
    if (!value) return nullptr;
    if constexpr (std::is_same_v<T, JsonObjectPtr>) {
      return value->object();
    } else {
      return value->array();
    }
  }

  // GetString as the name of a member of E, matched exactly; a decimal text is taken as the
  // member's number. Anything else, an absent key included, raises std::invalid_argument.
  template <class E>
  E GetEnum(std::string_view key) const {
    std::optional<std::string> text = GetString(key);
    if (!text) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
    for (const auto& [name, member] : EnumMembers<E>::list) {
      if (name == *text) return member;
    }
    if (auto number = TryParseNumber<std::int64_t>(*text)) return static_cast<E>(*number);
    throw std::invalid_argument("Requested value '" + *text + "' was not found.");
  }

  // The converter's result for the object under the key, or for a null handle when there is
  // none there: a converter passed here must take a null document.
  template <class Converter>
  auto GetModel(std::string_view key, Converter converter) const {
    return converter(Get<JsonObjectPtr>(key));
  }

  // Adds the entry or replaces its value, as it is given; nothing without a document.
  void Set(std::string_view key, JsonValue value);

  virtual JsonObjectPtr GetRaw() const { return _Record; }

  // Writes the document's text under the key into the app-wide device store.
  virtual void Save(const std::string& key) const;

  // The document's JSON text ("null" for none).
  virtual std::string ToString() const;

  // The converter's result for every element of kind TJson (a JsonValue alternative:
  // JsonObjectPtr by default) of the array under the key, in order; other elements (null
  // ones too) are skipped. None when the value is absent or not an array, or the converter
  // is empty.
  template <class TJson = JsonObjectPtr, class Converter>
  auto GetModelListFromArray(std::string_view key, Converter converter) const {
    return listFromArray<TJson>(Get<JsonArrayPtr>(key), converter);
  }

  // The same over any document; a value that is there but not an array raises
  // InvalidCastError. None for no document, an absent or null value, an empty converter.
  template <class TJson = JsonObjectPtr, class Converter>
  static auto GetListFromArray(const JsonObjectPtr& document, std::string_view key, Converter converter) {
    const JsonValue* value = document ? document->find(key) : nullptr;
    if (value && !value->isNull() && !value->isArray()) throw InvalidCastError("value is not an array");
    return listFromArray<TJson>(value ? value->array() : nullptr, converter);
  }

 protected:
  const JsonValue* find(std::string_view key) const { return _Record ? _Record->find(key) : nullptr; }

  template <class TJson, class Converter>
  static auto listFromArray(const JsonArrayPtr& array, const Converter& converter) {
    using Result = std::remove_cvref_t<std::invoke_result_t<const Converter&, const TJson&>>;
    std::optional<std::vector<Result>> out;
    if (!array || Util::detail::IsEmptyCallable(converter)) return out;
    out.emplace();
    for (const JsonValue& element : *array) {
      if constexpr (std::is_same_v<TJson, std::string>) {
        if (const auto text = element.stringIf()) out->push_back(converter(std::string(*text)));
      } else if (const TJson* item = element.getIf<TJson>()) {
        out->push_back(converter(*item));
      }
    }
    return out;
  }

  JsonObjectPtr _Record;

 private:
  // Through the value's text form, so a numeric text and a number read alike.
  template <class T>
  T readNumber(std::string_view key) const {
    const JsonValue* value = find(key);
    return value ? ParseNumber<T>(ValueText(*value)) : T{};
  }
};

}  // namespace vintor::core
