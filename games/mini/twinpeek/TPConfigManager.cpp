#include "games/mini/twinpeek/TPConfigManager.h"

#include <cmath>

#include "engine/Log.h"
#include "framework/UtilJson.h"

namespace jollivo::twinpeek {
namespace {

// An object given either as itself or as a string of JSON text.
vintor::JsonObjectPtr AsObject(const vintor::JsonValue& value) {
  if (const std::string* text = value.getIf<std::string>()) return vintor::Util::DeSerializeJSON(*text);
  return value.object();
}

double Number(const vintor::JsonValue& value) {
  return value.isInteger() ? static_cast<double>(value.asInteger()) : value.asDouble();
}

// Halves go to the even integer.
int32_t RoundToEven(double value) {
  const double down = std::floor(value);
  const double fraction = value - down;
  double rounded = fraction < 0.5 ? down : fraction > 0.5 ? down + 1 : (std::fmod(down, 2) == 0 ? down : down + 1);
  return static_cast<int32_t>(rounded);
}

}  // namespace

const TPBotDetail* TPConfigDetail::Find(const std::string& levelKey) const {
  if (!BotDetails) return nullptr;
  auto it = BotDetails->find(levelKey);
  return it == BotDetails->end() ? nullptr : &it->second;
}

void TPConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(kResourceName);
  if (!document) {
    engine::logError(std::string("Twinpeek: no configuration document \"") + kResourceName + "\"");
    return;
  }
  if (const vintor::JsonValue* bots = document->find("bot_data")) FillBotDetail(AsObject(*bots));
}

void TPConfigManager::FillBotDetail(const vintor::JsonObjectPtr& json) {
  std::map<std::string, TPBotDetail> levels;
  if (json) {
    for (const auto& [name, value] : *json) {
      vintor::JsonObjectPtr level = AsObject(value);
      const vintor::JsonValue* count = level ? level->find("count") : nullptr;
      const vintor::JsonValue* speed = level ? level->find("speed") : nullptr;
      const vintor::JsonValue* delay = level ? level->find("delay") : nullptr;
      if (!count || !speed || !delay || !count->isNumber() || !speed->isNumber() || !delay->isNumber()) {
        engine::logError("Twinpeek: bot level \"" + name + "\" needs the numbers \"count\", \"speed\" and \"delay\"");
        continue;
      }
      levels[name] = {RoundToEven(Number(*count)), Number(*speed), Number(*delay)};
    }
  }
  GameConfigDetail.BotDetails = std::move(levels);
}

}  // namespace jollivo::twinpeek
