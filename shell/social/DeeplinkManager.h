#pragma once
// Deep links as every layer reaches them: the game a campaign link forced the onboarding
// into and the onboarding's looks and last step, the inviter a link names, and routing a
// link's data to its screen. This narrow default forces nothing and routes nowhere; the
// app installs the social services' manager (social/SocialDeeplinkManager.h).
//
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/clients/models/QBUser.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/Replaceable.h"

namespace quenbrook {

class DeeplinkManager : public vintor::Replaceable<DeeplinkManager> {
 public:
  virtual ~DeeplinkManager() = default;

  // Once: starts push notifications and, with a stored forced onboarding game, its layout.
  virtual void Init() {}

  // The game id stored under "fgm"; empty when there is none.
  virtual std::string ForcedOnboardedGameId() { return {}; }
  // Empty when no link forces the onboarding.
  virtual std::string ForcedVariantName() { return {}; }
  // A link cached a forced onboarding game ("fgm") or a forced onboarding type.
  virtual bool HasCachedForceOnboardedGameId() { return !ForcedOnboardedGameId().empty(); }
  virtual bool HasCachedForceOnboardedType() { return false; }
  // The game id of the forced onboarding, or empty.
  virtual std::string ForcedOnboardedGame() { return ForcedOnboardedGameId(); }

  using Dictionary = std::map<std::string, std::string>;
  // Set when an unregistered player arrived through a link whose view is "game" or "subgame",
  // or through a forced-game link; cleared with the link's data.
  static inline bool didOnboardGameViaReferral = false;

  // The forced onboarding's background colour and overlay banner address; empty for none.
  virtual std::string ForcedOnboardBGColorHex() { return {}; }
  virtual std::string ForcedOnboardOverlayBanner() { return {}; }
  // Where the onboarding's last button leads; none when no link says.
  virtual std::optional<Dictionary> GetForcedGameOnboardingButtonAction() { return std::nullopt; }
  // The inviter of a pre-registration link, offline; none without one.
  virtual std::shared_ptr<core::models::QBUser> GetDeeplinkCreator() { return nullptr; }

  // Routes the link's data to the screen its "view" names. Without the social services the
  // data is logged and dropped.
  virtual void HandleDeeplinkData(const Dictionary& data) {
    vintor::QBDebug::Log("deep link: " + DictionaryText(data));
  }
  // The Game tab and the home screen, with the data as the screen's deep link.
  virtual void GoHome(const Dictionary& /*data*/) {}
  // Shows the Game tab and the group-invite creation screen, unloading a running game first;
  // nothing without the social services.
  virtual void GoToGroupInviteCreate() {}
  // Forgets the link's data (and didOnboardGameViaReferral).
  virtual void ClearDeeplinkData() { didOnboardGameViaReferral = false; }

  // A link's data as it came in JSON (a push's data, a stored link): none is refused; the
  // text values go on, anything else is no link value and is dropped.
  void HandleDeeplinkJson(const vintor::JsonObjectPtr& data) {
    if (!data) return vintor::QBDebug::LogError("deep link: no dictionary; refused");
    Dictionary dictionary;
    for (const auto& [key, value] : *data)
      if (value.isString()) dictionary[key] = value.asString();
    HandleDeeplinkData(dictionary);
  }

  static std::string DictionaryText(const Dictionary& data) {
    auto dictionary = vintor::JsonObject::make();
    for (const auto& [key, value] : data) dictionary->set(key, value);
    return vintor::WriteJson(vintor::JsonValue(dictionary));
  }
};

}  // namespace quenbrook
