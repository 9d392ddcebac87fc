/*
 * Feeds the attribution SDK through static entry points that each run Init first, so whichever
 * token or event comes first starts the SDK. Init works on the singleton instance and returns
 * early once its flag is set; SetUpSingular then starts the SDK with callbacks that hold a handle
 * to the manager. Awake and OnDestroy bracket the push token subscription, whose handler is the
 * same RegisterToken that outside callers use. Resolved links flow the other way, into the
 * analytics session source.
 */
#include "shell/analytics/SingularManager.h"

#include "base/util/QBConstants.h"
#include "engine/Application.h"
#include "platform/events/GameActionManager.h"
#include "platform/social/PushnotificationManager.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "shell/analytics/AnalyticsSDKs.h"

namespace quenbrook::core {

namespace {

sdk::attribution::Attribution& SDK() { return *vintor::analytics::AnalyticsSDKs::Current().attribution; }

// The tracker's session sources of a resolved link.
constexpr const char* kReferralLinkSrc = "referral_link";
constexpr const char* kGameLinkSrc = "game_link";

}  // namespace

void SingularManager::Awake() {
  gameObject().keepAcrossLoads();
  engine::Application::requestAdvertisingIdentifierAsync(
      [self = engine::Handle<SingularManager>(this)](const std::string& id, bool, const std::string&) {
        // The answer is asynchronous and may come after the manager is destroyed, so the handle is
        // tested first.
        if (self) self->AdvertisingId = id;
      });
  pushTokenId_ = GameActionManager::SDKActions::OnPushTokenReceived.add(
      [](const std::string& token) { RegisterToken(token); });
  // A token raised before this manager was made is not raised again: it takes the current one.
  if (PushnotificationManager::HasInstance()) {
    if (std::string token = PushnotificationManager::Instance().PushToken(); !token.empty()) RegisterToken(token);
  }
}

void SingularManager::OnDestroy() { GameActionManager::SDKActions::OnPushTokenReceived.remove(pushTokenId_); }

void SingularManager::Init() {
  auto manager = Instance();
  if (manager->IsInitialized) return;
  // Set before the setup runs, so an Init reached from inside the setup returns at once.
  manager->IsInitialized = true;
  manager->SetUpSingular();
}

void SingularManager::SetUpSingular() {
  // A direct call to this method leaves IsInitialized false; a later Init then stops here instead
  // of starting the SDK twice.
  if (sdkObject) return;
  sdkObject = engine::Handle<engine::GameObject>(&gameObject());
  sdkObject->setName(kSDKObjectName);
  auto self = engine::Handle<SingularManager>(this);
  SDK().start({.socialAppId = QBConstants::Current().FACEBOOK_APP_ID,
               .onResolvedLink =
                   [self](const sdk::attribution::ResolvedLink& link) {
                     if (self) self->OnSingularLinkResolved(link);
                   },
               .onDeferredLink =
                   [self](const std::string& deepLink) {
                     if (self) self->OnDeferredDeepLink(deepLink);
                   }});
}

void SingularManager::RegisterToken(const std::string& token) {
  Init();
  // An empty token has still started the SDK through Init; only the hand-over is skipped.
  if (!token.empty()) SDK().setPushToken(token);
}

void SingularManager::LogEvent(const std::string& evtName) {
  Init();
  SDK().event(evtName);
}

void SingularManager::LogEvent(const std::string& evtName, const std::vector<sdk::attribution::Value>& args) {
  Init();
  SDK().event(evtName, args);
}

void SingularManager::LogEvent(const std::string& evtName, const sdk::attribution::Properties& args) {
  Init();
  SDK().event(evtName, args);
}

void SingularManager::OnSingularLinkResolved(const sdk::attribution::ResolvedLink& linkParams) {
  const std::string& passthrough = linkParams.passthrough;
  if (passthrough.empty()) return;
  // The order decides when both words occur: "game_refer" counts as a referral link. The search is
  // case-sensitive, so "Refer" alone matches neither.
  if (passthrough.find("refer") != std::string::npos)
    AnalyticsParameterTracking::Instance().SetSessionSrc(kReferralLinkSrc);
  else if (passthrough.find("game") != std::string::npos)
    AnalyticsParameterTracking::Instance().SetSessionSrc(kGameLinkSrc);
}

}  // namespace quenbrook::core
