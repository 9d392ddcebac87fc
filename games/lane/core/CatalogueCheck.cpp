#include "games/lane/core/CatalogueCheck.h"

#include <exception>

#include "engine/Log.h"

namespace jollivo::lane {

std::string LoadError(const std::string& document, const std::string& item, const std::string& key,
                      const std::string& what) {
  std::string message = document + ": item " + item + ": key " + key + ": " + what;
  engine::logError(message);
  return message;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    pieces.push_back(text.substr(start, comma - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string> CheckItem(const std::string& document, const std::string& itemName,
                                   const vintor::core::BaseModel& item, const std::vector<CheckedKey>& keys) {
  std::vector<std::string> errors;
  for (const CheckedKey& checked : keys) {
    try {
      switch (checked.kind) {
        case ValueKind::Int: (void)item.GetInt(checked.key); break;
        case ValueKind::Float: (void)item.GetFloat(checked.key); break;
        case ValueKind::Bool: (void)item.GetBool(checked.key); break;
      }
    } catch (const std::exception& fault) {
      errors.push_back(LoadError(document, itemName, checked.key, "\"" + item.GetAsString(checked.key) + "\" does not read (" + fault.what() + ")"));
    }
  }
  return errors;
}

}  // namespace jollivo::lane
