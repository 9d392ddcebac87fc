#include "games/mini/genieflip/GFConfigManager.h"

#include <cmath>

#include "engine/Log.h"
#include "framework/UtilJson.h"

namespace jollivo::genieflip {
namespace {

using K = GFGameConstants;

// An object given as itself or as a string of JSON text.
vintor::JsonObjectPtr AsObject(const vintor::JsonValue& value) {
  if (const std::string* text = value.getIf<std::string>()) return vintor::Util::DeSerializeJSON(*text);
  return value.object();
}

const vintor::JsonValue* NumberAt(const vintor::JsonObjectPtr& object, const char* key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isNumber() ? value : nullptr;
}

double Number(const vintor::JsonValue& value) {
  return value.isInteger() ? static_cast<double>(value.asInteger()) : value.asDouble();
}

// The default rounding: halves to the even integer.
int32_t Integer(const vintor::JsonValue& value) { return static_cast<int32_t>(std::nearbyint(Number(value))); }

}  // namespace

const char* BotKey(GFBotType type) {
  switch (type) {
    case GFBotType::eGFHardBot: return K::kHardKey;
    case GFBotType::eGFMediumBot: return K::kMediumBotKey;
    default: return K::kEasyBotKey;
  }
}

const GFBotDetail* GFGameConfigDetail::Find(const std::string& botKey) const {
  if (!BotDetails) return nullptr;
  auto it = BotDetails->find(botKey);
  return it == BotDetails->end() ? nullptr : &it->second;
}

void GFConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(K::kGenieflipConfigPath);
  if (!document) {
    engine::logError(std::string("Genieflip: no configuration document \"") + K::kGenieflipConfigPath + "\"");
    return;
  }
  if (const vintor::JsonValue* value = NumberAt(document, K::kSessionTimerKey)) mGameConfigDetail.SessionTimer = Integer(*value);
  if (const vintor::JsonValue* value = NumberAt(document, K::kWishDurationKey)) mGameConfigDetail.WishDuration = Integer(*value);
  if (const vintor::JsonValue* value = NumberAt(document, K::kScoreTargetKey)) mGameConfigDetail.TargetScore = Integer(*value);
  if (const vintor::JsonValue* patterns = document->find(K::kPatternDetailsKey)) FillPatterns(*patterns);
  if (const vintor::JsonValue* levels = document->find(K::kBotDataKey)) FillBotDetails(AsObject(*levels));
}

void GFConfigManager::FillPatterns(const vintor::JsonValue& patterns) {
  std::vector<GFPatternDetail> list;
  if (vintor::JsonArrayPtr items = patterns.array()) {
    for (const vintor::JsonValue& item : *items) {
      vintor::JsonObjectPtr pattern = item.object();
      const vintor::JsonValue* id = NumberAt(pattern, K::kPatternIdKey);
      if (!id) {
        engine::logError(std::string("Genieflip: a pattern without \"") + K::kPatternIdKey + "\" is left out");
        continue;
      }
      GFPatternDetail detail{Integer(*id), {}};
      if (const vintor::JsonValue* sequence = pattern->find(K::kWishSequenceKey); sequence && sequence->array())
        for (const vintor::JsonValue& wish : *sequence->array())
          if (wish.isNumber()) detail.WishSequence.push_back(Integer(wish));
      list.push_back(std::move(detail));
    }
  }
  mGameConfigDetail.PatternDetails = std::move(list);
}

void GFConfigManager::FillBotDetails(const vintor::JsonObjectPtr& levels) {
  std::map<std::string, GFBotDetail> details;
  if (levels) {
    for (const auto& [name, value] : *levels) {
      vintor::JsonObjectPtr level = AsObject(value);
      const vintor::JsonValue* right = NumberAt(level, K::kCorrectWishProbKey);
      const vintor::JsonValue* wrong = NumberAt(level, K::kWrongWishProbKey);
      const vintor::JsonValue* fastest = NumberAt(level, K::kMinTimeKey);
      const vintor::JsonValue* slowest = NumberAt(level, K::kMaxTimKey);
      const vintor::JsonValue* attempts = NumberAt(level, K::kTotalAttemptsKey);
      if (!right || !wrong || !fastest || !slowest || !attempts) {
        engine::logError("Genieflip: bot level \"" + name + "\" needs the numbers \"" + K::kCorrectWishProbKey + "\", \"" +
                         K::kWrongWishProbKey + "\", \"" + K::kMinTimeKey + "\", \"" + K::kMaxTimKey + "\" and \"" +
                         K::kTotalAttemptsKey + "\"; it is left out");
        continue;
      }
      details[name] = {Number(*right), Number(*wrong), Number(*fastest), Number(*slowest), Integer(*attempts)};
    }
  }
  mGameConfigDetail.BotDetails = std::move(details);
}

}  // namespace jollivo::genieflip
