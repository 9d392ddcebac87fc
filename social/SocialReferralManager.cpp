#include "social/SocialReferralManager.h"

#include "backend/clients/models/QBPlayerProfile.h"
#include "base/profile/PlayerProfile.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/QBDebug.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "shell/screens/TutorialService.h"
#include "shell/social/DeeplinkManager.h"

namespace quenbrook {
namespace {

vintor::LocalStorage& Store() { return *vintor::LocalStorage::Instance(); }

// The signed-in player's own referral code; empty before sign-in.
std::string OwnReferralCode() {
  const auto& current = playerProfileEnvironment().CurrentPlayer;
  auto profile = current ? current() : nullptr;
  return profile ? profile->referalCode() : std::string();
}

bool TutorialDone() {
  engine::Handle<ui::TutorialService> tutorial = ui::TutorialService::Instance();
  return tutorial && tutorial->HasCompletedTutorial();
}

bool ForcesSingleOnboarding() {
  auto settings = GameSettingsManager::ConfigDetails();
  return settings && settings->ForceSingleOnboarding();
}

}  // namespace

void SocialReferralManager::Init() {
  if (std::exchange(initialised_, true)) return;
  if (!PlayerProfile::IsRegistered()) isNewUser_ = true;
}

void SocialReferralManager::OnDynamicLink(const sdk::links::LinkParameters& parameters) {
  if (!initialised_) return;
  auto code = parameters.find("refcode");
  if (code != parameters.end() && !code->second.empty()) Store().SetString(kInviterCodeKey, code->second);
}

std::string SocialReferralManager::InviterRefCode() { return Store().GetStringOrDefault(kInviterCodeKey); }

bool SocialReferralManager::IsInvitedByReferral() {
  const std::string code = InviterRefCode();
  if (code.empty()) return false;
  // A player's own code never invites them.
  return !PlayerProfile::IsRegistered() || OwnReferralCode() != code;
}

void SocialReferralManager::SetReferralData(bool isNewUser, const std::string& referralDataAsJson, bool fromRegistration) {
  isNewUser_ = isNewUser;
  if (referralDataAsJson.empty()) {
    Store().DeleteKey(kReferralDataKey);
    DeeplinkManager::didOnboardGameViaReferral = false;
    return;
  }
  Store().SetString(kReferralDataKey, referralDataAsJson);
  if (!fromRegistration) return;
  std::optional<vintor::JsonValue> data = vintor::TryParseJson(referralDataAsJson);
  const vintor::JsonValue* channel = data && data->isObject() ? data->object()->find("channel") : nullptr;
  const std::string* channelText = channel ? channel->getIf<std::string>() : nullptr;
  GameAnalyticsEventTracker::Instance().LogJoinViaReferralAction(EventParameterMapping::ViaScreen, isNewUser,
                                                                 channelText ? *channelText : "", nullptr);
}

void SocialReferralManager::CheckAndHandleReferralData(OnceCallback<void(bool)> callback) {
  auto answer = [&callback](bool routed) { std::move(callback).Run(routed); };
  if (!TutorialDone() && ForcesSingleOnboarding()) {
    Store().DeleteKey(kReferralDataKey);
    return answer(false);
  }
  std::optional<vintor::JsonValue> data = vintor::TryParseJson(Store().GetStringOrDefault(kReferralDataKey));
  const vintor::JsonValue* view = data && data->isObject() ? data->object()->find("view") : nullptr;
  if (!view) return answer(false);
  // Handled once: the data goes before it is routed, so a route that comes back here ends.
  Store().DeleteKey(kReferralDataKey);
  DeeplinkManager::Instance().HandleDeeplinkJson(data->object());
  answer(true);
}

void SocialReferralManager::GetReferralLinkWithCustomData(const LinkRequest& request, ReferralLinkDone callback) {
  if (!links_) return std::move(callback).Run(false, "");
  sdk::links::LinkParameters parameters;
  auto put = [&parameters](const char* key, const std::string& value) {
    if (!value.empty()) parameters[key] = value;
  };
  put("item", request.gameId);
  put("custom", request.customData);
  put("tp", std::to_string(static_cast<int32_t>(request.type)));
  put("ch", request.channelType ? std::to_string(request.channelType) : "");
  put("view", request.deeplinkType);
  put("creatorid", request.playerId);
  put("creatorName", request.playerName);
  put("creatorurl", request.picUrl);
  put("channel", request.channel);
  put("refcode", OwnReferralCode());
  std::string url;
  if (std::string error = links_->create(parameters, url); !error.empty()) {
    vintor::QBDebug::LogError("referral link: " + error);
    return std::move(callback).Run(false, "");
  }
  std::move(callback).Run(true, url);
}

}  // namespace quenbrook
