#pragma once
// The load check of the lane battle's catalogues: every value a reader will parse is parsed
// once when the document loads, so a value that does not parse is a load error naming the
// document, the item and the key, and never an exception out of a catalogue at play time.
//
//   errors = CheckItems("Hornclash/Config", items, {{"gamePlayTime", ValueKind::Int}});
//
// No state; main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/BaseModel.h"
#include "shell/catalogue/Catalogue.h"

namespace jollivo::lane {

enum class ValueKind { Int, Float, Bool };

struct CheckedKey {
  const char* key;
  ValueKind kind;
};

// One message per value that is there and does not read as its kind; absent keys read as 0.
// `itemName` names the item in the messages (its id, else its place).
std::vector<std::string> CheckItem(const std::string& document, const std::string& itemName,
                                   const vintor::core::BaseModel& item, const std::vector<CheckedKey>& keys);

// CheckItem over every item, each named by the text of `idKey` (its place when that is empty).
template <class U>
std::vector<std::string> CheckItems(const std::string& document, const std::vector<std::shared_ptr<U>>& items,
                                    const char* idKey, const std::vector<CheckedKey>& keys) {
  std::vector<std::string> errors;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string name = items[i]->GetAsString(idKey);
    if (name.empty()) name = "#" + std::to_string(i);
    for (std::string& error : CheckItem(document, name, *items[i], keys)) errors.push_back(std::move(error));
  }
  return errors;
}

// The text split at every comma, pieces kept as they are (blanks and empty pieces too).
std::vector<std::string> SplitAtCommas(const std::string& text);

// "<document>: item <item>: key <key>: <what>", logged as an error and returned.
std::string LoadError(const std::string& document, const std::string& item, const std::string& key,
                      const std::string& what);

// A catalogue of the lane battle: read-only at run time, with what its load check found
// (filled by the class's PostLoad).
template <class T, class U>
class CheckedCatalogue : public quenbrook::Catalogue<T, U> {
 public:
  void Save() override {}
  static const std::vector<std::string>& LoadErrors() { return T::Instance()->loadErrors_; }
  static bool Usable() { return LoadErrors().empty(); }

 protected:
  std::vector<std::string> loadErrors_;
};

}  // namespace jollivo::lane
