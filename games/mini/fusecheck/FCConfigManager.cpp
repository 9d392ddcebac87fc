/*
 * Fills the detail struct behind the getters from one JSON document, taking three keys one by one.
 * A key that fails its check leaves the other two to load, so a document may hold just the values
 * it wants to change.
 */
#include "games/mini/fusecheck/FCConfigManager.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "framework/UtilJson.h"
#include "games/mini/fusecheck/FCGameConstants.h"
#include "framework/QBDebug.h"

namespace jollivo::fusecheck {

void FCConfigManager::LoadGameDetailsFromFile() {
  vintor::JsonObjectPtr document = vintor::Util::DeSerializeJsonDocFromResource(FCGameConstants::kConfigFilePathKey);
  if (!document) {
    vintor::QBDebug::LogError(std::string("Fusecheck: no readable configuration document \"") +
                     FCGameConstants::kConfigFilePathKey + "\"");
    return;
  }
  auto take = [&](const char* key, int32_t& into) {
    const vintor::JsonValue* value = document->find(key);
    // Text does not count as a number: "session_tm" given as "60" in quotes is passed over like an
    // absent key.
    if (!value || !value->isNumber()) return;
    if (value->isInteger()) {
      into = static_cast<int32_t>(value->asInteger());
      return;
    }
    // The default rounding mode sends halves to the even integer.
    into = static_cast<int32_t>(std::nearbyint(value->asDouble()));
  };
  take(FCGameConstants::kSessionDurationKey, mGameConfigDetail.SessionDuration);
  take(FCGameConstants::kTragetScoreKey, mGameConfigDetail.TargetScore);
  take(FCGameConstants::kBombProbabilityKey, mGameConfigDetail.BombProbability);
}

}  // namespace jollivo::fusecheck
