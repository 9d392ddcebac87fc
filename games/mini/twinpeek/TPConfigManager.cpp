/*
 * Turns the shipped JSON document into the map of bot levels and looks single levels up by key.
 * LoadGameDetailsFromFile parses the document and passes its "bot_data" member to FillBotDetail,
 * which checks each level and then replaces the whole map. A pointer from Find therefore goes
 * stale with the next load that finds "bot_data", so callers copy the numbers they need.
 */
#include "games/mini/twinpeek/TPConfigManager.h"

#include "engine/Log.h"
#include "framework/UtilJson.h"
#include "games/mini/common/GameConfig.h"
#include "framework/QBDebug.h"

namespace jollivo::twinpeek {
using common::ConfigInteger;
using common::ConfigNumber;
using common::ConfigObject;

const TPBotDetail* TPConfigDetail::Find(const std::string& levelKey) const {
  if (!BotDetails) return nullptr;
  auto it = BotDetails->find(levelKey);
  return it == BotDetails->end() ? nullptr : &it->second;
}

void TPConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(kResourceName);
  if (!document) {
    vintor::QBDebug::LogError(std::string("Twinpeek: no configuration document \"") + kResourceName + "\"");
    return;
  }
  if (const vintor::JsonValue* bots = document->find("bot_data")) FillBotDetail(ConfigObject(*bots));
}

void TPConfigManager::FillBotDetail(const vintor::JsonObjectPtr& json) {
  // Levels gather in a local map first. If "bot_data" is there but holds no object, this map stays
  // empty and still replaces the old levels.
  std::map<std::string, TPBotDetail> levels;
  if (json) {
    for (const auto& [name, value] : *json) {
      vintor::JsonObjectPtr level = ConfigObject(value);
      const vintor::JsonValue* count = level ? level->find("count") : nullptr;
      const vintor::JsonValue* speed = level ? level->find("speed") : nullptr;
      const vintor::JsonValue* delay = level ? level->find("delay") : nullptr;
      if (!count || !speed || !delay || !count->isNumber() || !speed->isNumber() || !delay->isNumber()) {
        vintor::QBDebug::LogError("Twinpeek: bot level \"" + name + "\" needs the numbers \"count\", \"speed\" and \"delay\"");
        continue;
      }
      levels[name] = {ConfigInteger(*count), ConfigNumber(*speed), ConfigNumber(*delay)};
    }
  }
  GameConfigDetail.BotDetails = std::move(levels);
}

}  // namespace jollivo::twinpeek
