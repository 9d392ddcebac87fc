#pragma once
// Deep links, as far as the catalogues and the in-app notifications use them: the game a
// campaign link forced the onboarding into, the variant reported meanwhile, and routing a
// link's data to its screen. Links and their routing come with the social subsystem; until
// then no link forces anything and routing does nothing.
//
// Main thread only.
#include <map>
#include <string>

#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class DeeplinkManager : public vintor::Replaceable<DeeplinkManager> {
 public:
  virtual ~DeeplinkManager() = default;

  // The game id stored under "fgm"; empty when there is none.
  virtual std::string ForcedOnboardedGameId() { return {}; }
  // Empty when no link forces the onboarding.
  virtual std::string ForcedVariantName() { return {}; }
  // A link cached a forced onboarding game ("fgm") or a forced onboarding type.
  virtual bool HasCachedForceOnboardedGameId() { return !ForcedOnboardedGameId().empty(); }
  virtual bool HasCachedForceOnboardedType() { return false; }
  // The game id of the forced onboarding, or empty.
  virtual std::string ForcedOnboardedGame() { return ForcedOnboardedGameId(); }
  // Routes the link's data to the screen its "view" names. The screens come with the social
  // subsystem; until then the data is logged and dropped.
  virtual void HandleDeeplinkData(const std::map<std::string, std::string>& data) {
    auto dictionary = vintor::JsonObject::make();
    for (const auto& [key, value] : data) dictionary->set(key, value);
    vintor::QBDebug::Log("deep link: " + vintor::WriteJson(vintor::JsonValue(dictionary)));
  }
};

}  // namespace quenbrook
