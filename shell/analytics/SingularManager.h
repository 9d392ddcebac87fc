#pragma once
// The attribution service the app uses, as a kept scene component: it sets the service's
// SDK up once (with the social network's app id and the app's two link handlers), hands it
// the push token as the platform raises it, turns a resolved link's passthrough text into
// the session's source, and forwards events. Every operation sets the SDK up first when
// nothing has yet; an empty push token never reaches it.
//
//   SingularManager::LogEvent("jollivo_session_start");   // sets the SDK up on first use
//
// Main thread; resolved links and the advertising id arrive as engine callbacks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "framework/Json.h"
#include "framework/SceneSingleton.h"
#include "sdk/attribution/Attribution.h"

namespace quenbrook::core {

class SingularManager : public engine::Behaviour, public vintor::SceneSingleton<SingularManager> {
 public:
  static constexpr const char* GAME_CODE = "jollivo";  // not used
  static constexpr const char* kSDKObjectName = "SingularSDKObject";

  // Instance(): the one in the loaded scenes, else a new one on a new kept object of this name.
  static constexpr const char* kObjectName = "SingularManager";
  // Once: marks the manager initialised and sets the SDK up.
  static void Init();
  static void RegisterToken(const std::string& token);
  static void LogEvent(const std::string& evtName);
  static void LogEvent(const std::string& evtName, const std::vector<sdk::attribution::Value>& args);
  static void LogEvent(const std::string& evtName, const sdk::attribution::Properties& args);

  // Only while no SDK object is set: starts the SDK on this manager's object, renamed.
  void SetUpSingular();
  // The SDK's callbacks. A passthrough holding "refer" makes the session a referral link's,
  // else one holding "game" a game link's; anything else changes nothing.
  void OnSingularLinkResolved(const sdk::attribution::ResolvedLink& linkParams);
  void OnDeferredDeepLink(const std::string& /*deepLink*/) {}

  // The object that carries the SDK once it is set up.
  engine::Handle<engine::GameObject> sdkObject;
  bool IsInitialized = false;
  // Not used in this build.
  vintor::JsonObjectPtr attrDict = vintor::JsonObject::make();
  std::optional<std::string> InstallType, InstallSource, InstallCampaign;
  // None until the platform has answered.
  std::optional<std::string> AdvertisingId;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::uint64_t pushTokenId_ = 0;
};

}  // namespace quenbrook::core
