/*
 * Reads the shipped JSON document into the held configuration in two stages: the plain numbers go
 * straight into detail_, while the pattern list is built aside and moved in once it is complete.
 * The helpers in the unnamed namespace throw on a missing key or a wrong shape, and
 * LoadGameDetailsFromFile catches and logs what they throw.
 */
#include "games/mini/pennyvault/CPConfigManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "framework/JsonConvert.h"
#include "framework/UtilJson.h"
#include "games/mini/pennyvault/CPGameConstants.h"
#include "framework/QBDebug.h"

namespace jollivo::pennyvault {
namespace {

using C = CPGameConstants;

int32_t Required(const vintor::JsonObject& object, const char* key) {
  const vintor::JsonValue* value = object.find(key);
  if (!value) throw std::invalid_argument(std::string("\"") + key + "\" is missing");
  return vintor::JsonConvert::ToInteger<int32_t>(*value);
}

vintor::JsonArrayPtr RequiredArray(const vintor::JsonValue& value, const char* key) {
  if (!value.isArray()) throw std::invalid_argument(std::string("\"") + key + "\" is not an array");
  return value.array();
}

// The reference points into the parsed element, so it may be used only while the document's list
// is held.
const vintor::JsonObject& RequiredObject(const vintor::JsonValue& value, const char* within) {
  if (!value.isObject()) throw std::invalid_argument(std::string("an element of \"") + within + "\" is not an object");
  return *value.object();
}

}  // namespace

std::vector<CPItemDetail> CPConfigManager::FillItemDetailsFromJson(const vintor::JsonObject& pattern) {
  std::vector<CPItemDetail> items;
  const vintor::JsonValue* list = pattern.find(C::kItemDetailsKey);
  if (!list) return items;
  const vintor::JsonArrayPtr elements = RequiredArray(*list, C::kItemDetailsKey);
  for (const vintor::JsonValue& element : *elements) {
    const vintor::JsonObject& item = RequiredObject(element, C::kItemDetailsKey);
    // Both fields must be there: one item without its cost throws out of the whole load, so
    // patterns already read in the same pass are dropped with it.
    items.push_back({Required(item, C::kItemIdKey), Required(item, C::kItemCostKey)});
  }
  return items;
}

void CPConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(C::kConfigFilePathKey);
  if (!document) {
    vintor::QBDebug::LogError(std::string("Pennyvault: no configuration document \"") + C::kConfigFilePathKey + "\"");
    return;
  }
  try {
    // Each number is written as soon as it converts. A fault in the third one therefore leaves the
    // first two updated and the rest, patterns included, as they were.
    for (auto [key, field] : {std::pair{C::kSessionTimeKey, &detail_.SessionTimer},
                              std::pair{C::kFiveCoinCountKey, &detail_.FiveCoinCount},
                              std::pair{C::kTwoCoinCountKey, &detail_.TwoCoinCount},
                              std::pair{C::kOneCoinCountKey, &detail_.OneCoinCount},
                              std::pair{C::kTargetScoreKey, &detail_.TargetScore}})
      if (const vintor::JsonValue* value = document->find(key)) *field = vintor::JsonConvert::ToInteger<int32_t>(*value);

    const vintor::JsonValue* list = document->find(C::kPatternDetailsKey);
    if (!list) return;
    std::vector<CPPatternDetail> patterns;
    const vintor::JsonArrayPtr elements = RequiredArray(*list, C::kPatternDetailsKey);
    for (const vintor::JsonValue& element : *elements) {
      const vintor::JsonObject& pattern = RequiredObject(element, C::kPatternDetailsKey);
      patterns.push_back({Required(pattern, C::kPatternIdKey), FillItemDetailsFromJson(pattern)});
    }
    // Reached only when every element was read, so the old list is replaced whole: if the last of
    // three patterns lacks its id, none of the three is kept.
    detail_.PatternDetails = std::move(patterns);
  } catch (const std::exception& fault) {
    vintor::QBDebug::LogError(std::string("Pennyvault: faulty configuration, the patterns stay as they were: ") + fault.what());
  }
}

}  // namespace jollivo::pennyvault
