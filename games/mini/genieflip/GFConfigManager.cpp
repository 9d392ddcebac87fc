/*
 * Loading turns the shipped JSON document into the one GFGameConfigDetail that the manager keeps
 * and hands out by reference. Single numbers are written straight into it, while patterns and bot
 * levels are first gathered in local containers and then replace the old ones whole. Find looks up
 * a level by its key in the result, so it gives nothing until a load has filled the levels.
 */
#include "games/mini/genieflip/GFConfigManager.h"

#include "engine/Log.h"
#include "framework/UtilJson.h"
#include "games/mini/common/GameConfig.h"
#include "framework/QBDebug.h"

namespace jollivo::genieflip {
namespace {

using K = GFGameConstants;

// Null stands alike for a missing object, a missing key and a value that is not a number, so
// callers need one test. The result points into the object, which must outlive its use.
const vintor::JsonValue* NumberAt(const vintor::JsonObjectPtr& object, const char* key) {
  const vintor::JsonValue* value = object ? object->find(key) : nullptr;
  return value && value->isNumber() ? value : nullptr;
}

using common::ConfigInteger;
using common::ConfigNumber;
using common::ConfigObject;

}  // namespace

const char* BotKey(GFBotType type) {
  switch (type) {
    case GFBotType::eGFHardBot: return K::kHardKey;
    case GFBotType::eGFMediumBot: return K::kMediumBotKey;
    default: return K::kEasyBotKey;
  }
}

// The pointer leads into the stored map, and a later load replaces that map; look the level up
// again after loading.
const GFBotDetail* GFGameConfigDetail::Find(const std::string& botKey) const {
  if (!BotDetails) return nullptr;
  auto it = BotDetails->find(botKey);
  return it == BotDetails->end() ? nullptr : &it->second;
}

void GFConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(K::kGenieflipConfigPath);
  if (!document) {
    vintor::QBDebug::LogError(std::string("Genieflip: no configuration document \"") + K::kGenieflipConfigPath + "\"");
    return;
  }
  // A value of another type, such as text, is treated like an absent key and leaves the former
  // number in place.
  if (const vintor::JsonValue* value = NumberAt(document, K::kSessionTimerKey)) mGameConfigDetail.SessionTimer = ConfigInteger(*value);
  if (const vintor::JsonValue* value = NumberAt(document, K::kWishDurationKey)) mGameConfigDetail.WishDuration = ConfigInteger(*value);
  if (const vintor::JsonValue* value = NumberAt(document, K::kScoreTargetKey)) mGameConfigDetail.TargetScore = ConfigInteger(*value);
  if (const vintor::JsonValue* patterns = document->find(K::kPatternDetailsKey)) FillPatterns(*patterns);
  if (const vintor::JsonValue* levels = document->find(K::kBotDataKey)) FillBotDetails(ConfigObject(*levels));
}

void GFConfigManager::FillPatterns(const vintor::JsonValue& patterns) {
  std::vector<GFPatternDetail> list;
  // A value that is not an array skips the loop but still stores an empty list, so earlier
  // patterns go.
  if (vintor::JsonArrayPtr items = patterns.array()) {
    for (const vintor::JsonValue& item : *items) {
      vintor::JsonObjectPtr pattern = item.object();
      const vintor::JsonValue* id = NumberAt(pattern, K::kPatternIdKey);
      if (!id) {
        vintor::QBDebug::LogError(std::string("Genieflip: a pattern without \"") + K::kPatternIdKey + "\" is left out");
        continue;
      }
      // Finding an id proves that the pattern object exists, which is why it is used below without
      // a null test. Entries of the sequence that are not numbers are dropped: [1, "x", 3] becomes
      // 1, 3.
      GFPatternDetail detail{ConfigInteger(*id), {}};
      if (const vintor::JsonValue* sequence = pattern->find(K::kWishSequenceKey); sequence && sequence->array())
        for (const vintor::JsonValue& wish : *sequence->array())
          if (wish.isNumber()) detail.WishSequence.push_back(ConfigInteger(wish));
      list.push_back(std::move(detail));
    }
  }
  mGameConfigDetail.PatternDetails = std::move(list);
}

// Null levels, when the value could not be read as an object, store an empty map, after which Find
// returns null for every key.
void GFConfigManager::FillBotDetails(const vintor::JsonObjectPtr& levels) {
  std::map<std::string, GFBotDetail> details;
  if (levels) {
    for (const auto& [name, value] : *levels) {
      vintor::JsonObjectPtr level = ConfigObject(value);
      const vintor::JsonValue* right = NumberAt(level, K::kCorrectWishProbKey);
      const vintor::JsonValue* wrong = NumberAt(level, K::kWrongWishProbKey);
      const vintor::JsonValue* fastest = NumberAt(level, K::kMinTimeKey);
      const vintor::JsonValue* slowest = NumberAt(level, K::kMaxTimKey);
      const vintor::JsonValue* attempts = NumberAt(level, K::kTotalAttemptsKey);
      // All five numbers are required together, so no level is kept with a zero standing in for a
      // missing time or share.
      if (!right || !wrong || !fastest || !slowest || !attempts) {
        vintor::QBDebug::LogError("Genieflip: bot level \"" + name + "\" needs the numbers \"" + K::kCorrectWishProbKey + "\", \"" +
                         K::kWrongWishProbKey + "\", \"" + K::kMinTimeKey + "\", \"" + K::kMaxTimKey + "\" and \"" +
                         K::kTotalAttemptsKey + "\"; it is left out");
        continue;
      }
      // Values are matched to GFBotDetail's fields by position, so this order must change along
      // with the struct's.
      details[name] = {ConfigNumber(*right), ConfigNumber(*wrong), ConfigNumber(*fastest), ConfigNumber(*slowest),
                       ConfigInteger(*attempts)};
    }
  }
  mGameConfigDetail.BotDetails = std::move(details);
}

}  // namespace jollivo::genieflip
