/*
 * Loads the configuration document into mConfigData and answers lookups from it. Read and AsObject
 * take in the accepted JSON forms and turn a bad number into a logged fault, so one wrong entry
 * does not stop the rest of the load. Lists and bot levels are built aside and then moved in
 * whole, so a reload replaces them rather than adding to them.
 */
#include "games/mini/slicehaul/SHConfigManager.h"

#include <exception>

#include "engine/Log.h"
#include "framework/JsonConvert.h"
#include "framework/UtilJson.h"
#include "games/mini/slicehaul/SHGameConstants.h"
#include "framework/QBDebug.h"

namespace jollivo::slicehaul {
namespace {

using K = SHGameConstants;

void LogFault(const std::string& what) { vintor::QBDebug::LogError("Slicehaul: configuration " + what); }

// An object given either as itself or as a string of JSON text.
vintor::JsonObjectPtr AsObject(const vintor::JsonValue& value) {
  // Text is parsed first; a value that is neither text nor an object gives null, which Read treats
  // as a missing member.
  if (const auto text = value.stringIf()) return vintor::Util::DeSerializeJSON(*text);
  return value.isObject() ? value.object() : nullptr;
}

// The member as an integer (a number or a numeric text); false, logged, when it is missing or
// does not read as one.
template <class T>
bool Read(const vintor::JsonObjectPtr& object, const char* key, const std::string& where, T& out) {
  // A null object takes the same path as an absent key, so callers can pass the result of AsObject
  // unchecked.
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  try {
    if (value) {
      if constexpr (std::is_same_v<T, double>) {
        // std::stod throws on text that does not start with a number. The assignment then never
        // happens, so out keeps its earlier value.
        out = value->isString()    ? std::stod(std::string(value->asString()))
              : value->isInteger() ? double(value->asInteger())
                                   : value->asDouble();
      } else {
        out = vintor::JsonConvert::ToInteger<T>(*value);
      }
      return true;
    }
  } catch (const std::exception&) {
  }
  LogFault(where + " needs the number \"" + key + "\"");
  return false;
}

}  // namespace

void SHConfigManager::LoadSlicehaulConfigFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(K::kConfigFilePath);
  // Returning here leaves all of mConfigData as it was before the call.
  if (!document) return LogFault(std::string("\"") + K::kConfigFilePath + "\" is missing or unreadable");
  SHConfigDetail& c = mConfigData;
  for (auto [key, field] : {std::pair{K::kSessionDurationKey, &c.SessionDuration}, std::pair{K::kNumOfSliceKey, &c.NumberOfSlices},
                            std::pair{K::kUnitScoreKey, &c.UnitScoreForPizza}, std::pair{K::kTargetScoreKey, &c.TargetScore}})
    if (document->contains(key)) Read(document, key, "document", *field);

  if (const vintor::JsonValue* worms = document->find(K::kWormDataKey); worms && worms->isArray()) {
    std::vector<SHWormDetail> list;
    for (const vintor::JsonValue& element : *worms->array()) {
      vintor::JsonObjectPtr entry = AsObject(element);
      SHWormDetail worm;
      const vintor::JsonValue* id = entry ? entry->find(K::kWormIdKey) : nullptr;
      if (id && id->isString()) worm.WormId = id->asString();
      else LogFault("worm kind needs the text \"worm_id\"");
      // The results are ignored on purpose of the list: a kind with a bad member is still added,
      // with 0 for that member.
      Read(entry, K::kDamageCountkey, "worm kind \"" + worm.WormId + "\"", worm.DamageCount);
      Read(entry, K::kProabilityCountkey, "worm kind \"" + worm.WormId + "\"", worm.ProabilityCount);
      list.push_back(std::move(worm));
    }
    c.WormDetails = std::move(list);
  } else {
    LogFault("has no \"worm_data\" array");
  }

  if (const vintor::JsonValue* spawns = document->find(K::kWormSpawnDetailkey); spawns && spawns->isArray()) {
    std::vector<SHWormSpawnDetail> list;
    for (const vintor::JsonValue& element : *spawns->array()) {
      vintor::JsonObjectPtr entry = AsObject(element);
      SHWormSpawnDetail spawn;
      Read(entry, K::kMinIndexkey, "worm spawn point", spawn.MinIndex);
      Read(entry, K::kMaxIndexkey, "worm spawn point", spawn.MaxIndex);
      // Added even if an end failed to read, so it still counts in GetTotalNumberOfWorms, with 0
      // for that end.
      list.push_back(spawn);
    }
    c.WormSpawnDetails = std::move(list);
  } else {
    LogFault("has no \"worm_spawn\" array");
  }

  const vintor::JsonValue* bots = document->find(K::kBotDataKey);
  // When the value is present but is no object, null goes in and the held levels are emptied.
  if (bots) FillBotDetail(AsObject(*bots));
  // Checks the result rather than the document, so a level dropped for a bad delay is reported
  // here too.
  for (const char* level : {K::kEasyBotKey, K::kMediumBotKey, K::kHardKey})
    if (!GetBotDetailsFor(level)) LogFault(std::string("has no bot level \"") + level + "\"");
}

void SHConfigManager::FillBotDetail(const vintor::JsonObjectPtr& json) {
  std::map<std::string, SHBotDetail> levels;
  if (json) {
    for (const auto& [name, value] : *json) {
      vintor::JsonObjectPtr level = AsObject(value);
      SHBotDetail detail;
      const std::string where = "bot level \"" + name + "\"";
      // Unlike a worm kind, a level is kept only if both delays read; if the minimum fails, the
      // maximum is not tried, so one fault is logged for the pair.
      if (Read(level, K::kMinDelayKey, where, detail.MinDelay) && Read(level, K::kMaxDelayKey, where, detail.MaxDelay))
        levels[name] = detail;
    }
  }
  // Destroys the old levels, and with them whatever pointers GetBotDetailsFor gave out earlier.
  mConfigData.BotDetails = std::move(levels);
}

int32_t SHConfigManager::GetDamageCountFor(const std::string& wormId) const {
  for (const SHWormDetail& worm : mConfigData.WormDetails)
    if (worm.WormId == wormId) return worm.DamageCount;
  return 0;
}

const SHBotDetail* SHConfigManager::GetBotDetailsFor(const std::string& levelKey) const {
  // Uses find because operator[] would add an empty level for an unknown key, and cannot be called
  // on a const map.
  auto it = mConfigData.BotDetails.find(levelKey);
  return it == mConfigData.BotDetails.end() ? nullptr : &it->second;
}

}  // namespace jollivo::slicehaul
