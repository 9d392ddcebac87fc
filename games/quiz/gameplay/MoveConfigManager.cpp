/*
 * Reads the values of a move config from its JSON and finds configs by id. Faulty values are
 * logged with the config's id and replaced by none or 0, so callers need no error handling of
 * their own.
 */
#include "games/quiz/gameplay/MoveConfigManager.h"

#include "engine/Log.h"
#include "games/quiz/gameplay/WholeNumber.h"

namespace jollivo::bekora {

std::optional<engine::Vector2> MoveConfig::Pair(const char* key) const { return ReadPair(key, true); }

std::optional<engine::Vector2> MoveConfig::ExactPair(const char* key) const { return ReadPair(key, false); }

std::optional<engine::Vector2> MoveConfig::ReadPair(const char* key, bool whole) const {
  vintor::JsonArrayPtr pair = Get<vintor::JsonArrayPtr>(key);
  // An absent or empty pair is a normal case and is not logged; elements after the second are
  // ignored.
  if (!pair || pair->empty()) return std::nullopt;
  if (pair->size() < 2 || !(*pair)[0].isNumber() || !(*pair)[1].isNumber()) {
    engine::logError("Move config " + Id().value_or("") + ": \"" + key + "\" is not a pair of numbers");
    return std::nullopt;
  }
  // Under whole, 2.5 becomes 2 and 3.5 becomes 4; otherwise 2.5 stays as it is.
  auto read = [whole](const vintor::JsonValue& number) {
    if (number.isInteger()) return static_cast<float>(number.asInteger());
    return static_cast<float>(whole ? RoundHalfToEven(number.asDouble()) : number.asDouble());
  };
  return engine::Vector2{read((*pair)[0]), read((*pair)[1])};
}

bool MoveConfig::Has(const char* key) const {
  const vintor::JsonObjectPtr raw = GetRaw();
  return raw && raw->contains(key);
}

float MoveConfig::Number(const char* key) const {
  try {
    return GetFloat(key);
  } catch (const std::exception& error) {
    engine::logError("Move config " + Id().value_or("") + ": \"" + key + "\" " + error.what());
    return 0;
  }
}

std::shared_ptr<MoveConfig> MoveConfigManager::GetConfig(const std::string& id) {
  // An entry without an id matches no request, not even an empty one.
  for (const std::shared_ptr<MoveConfig>& config : Entries())
    if (config->Id() == id) return config;
  return nullptr;
}

}  // namespace jollivo::bekora
