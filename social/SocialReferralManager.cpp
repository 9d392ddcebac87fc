/*
 * Carries referrals in both directions. Inbound, a link's inviter code and the backend's referral
 * JSON go into local storage under two separate keys, where they wait until IsInvitedByReferral or
 * CheckAndHandleReferralData reads them. Outbound, a parameter map becomes a short link through
 * the link client, which is then either handed back to the caller or shared with a text. Room
 * invites and game shares differ only in the parameters and texts they prepare, and both end in
 * ShareGameLink.
 */
#include "social/SocialReferralManager.h"

#include "backend/clients/models/QBPlayerProfile.h"
#include "base/profile/PlayerProfile.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/QBDebug.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/EventParameterMapping.h"
#include "shell/catalogue/GameSettingsManager.h"
#include "base/util/QBConstants.h"
#include "framework/CompositeFormat.h"
#include "shell/catalogue/GameItem.h"
#include "shell/catalogue/GameSettingsConfig.h"
#include "shell/screens/TutorialService.h"
#include "shell/social/DeeplinkManager.h"
#include "shell/util/QBShareUtility.h"

namespace quenbrook {
namespace {

vintor::LocalStorage& Store() { return *vintor::LocalStorage::Instance(); }

// The signed-in player's own referral code; empty before sign-in.
std::string OwnReferralCode() {
  // CurrentPlayer is itself a callable that may be unset, so both it and the profile it returns
  // are tested before use.
  const auto& current = playerProfileEnvironment().CurrentPlayer;
  auto profile = current ? current() : nullptr;
  return profile ? profile->referalCode() : std::string();
}

bool TutorialDone() {
  // A missing tutorial service counts as a tutorial not done, which lets
  // CheckAndHandleReferralData drop the referral when single onboarding is forced.
  engine::Handle<ui::TutorialService> tutorial = ui::TutorialService::Instance();
  return tutorial && tutorial->HasCompletedTutorial();
}

bool ForcesSingleOnboarding() {
  // Without loaded settings nothing is forced, so referral data is routed as usual.
  auto settings = GameSettingsManager::ConfigDetails();
  return settings && settings->ForceSingleOnboarding();
}

// The link parameters every game link carries: the game, its link data and its sender.
sdk::links::LinkParameters GameLinkParameters(const QBReferralManager::Sender& sender,
                                              const vintor::JsonObjectPtr& deeplinkDictionary) {
  sdk::links::LinkParameters parameters{{"view", "game"}};
  // An empty value leaves its key out of the link altogether, so a reader of the link sees an
  // absent parameter and not a blank one.
  auto put = [&parameters](const char* key, const std::string& value) {
    if (!value.empty()) parameters[key] = value;
  };
  put("item", sender.game ? sender.game->Id().value_or("") : "");
  // An empty dictionary is skipped here because it would be written as "{}", which the non-empty
  // test in put would let through.
  if (deeplinkDictionary && !deeplinkDictionary->empty())
    put("game_deeplink", vintor::WriteJson(vintor::JsonValue(deeplinkDictionary)));
  put("creatorid", sender.playerId);
  put("creatorName", sender.playerName);
  put("creatorurl", sender.pictureUrl.value_or(""));
  return parameters;
}

constexpr const char* kWhatsAppPackage = "com.whatsapp";
constexpr const char* kRoomCodeFormat = " Room Code: {0}";

}  // namespace

void SocialReferralManager::Init() {
  // std::exchange sets the flag and returns its old value, so the first call goes on and a
  // repeated call stops here.
  if (std::exchange(initialised_, true)) return;
  // This only ever raises the flag. SetReferralData later overwrites it with the answer it is
  // given, in either direction.
  if (!PlayerProfile::IsRegistered()) isNewUser_ = true;
}

void SocialReferralManager::OnDynamicLink(const sdk::links::LinkParameters& parameters) {
  if (!initialised_) return;
  auto code = parameters.find("refcode");
  // The newest code wins: a later link with another code replaces the stored one, while a link
  // without a code leaves it alone.
  if (code != parameters.end() && !code->second.empty()) Store().SetString(kInviterCodeKey, code->second);
}

std::string SocialReferralManager::InviterRefCode() { return Store().GetStringOrDefault(kInviterCodeKey); }

bool SocialReferralManager::IsInvitedByReferral() {
  // For example, a stored "AB1" counts as an invitation for an unregistered player and for one
  // whose own code is "CD2", but not for the registered player whose own code is "AB1".
  const std::string code = InviterRefCode();
  if (code.empty()) return false;
  // A player's own code never invites them.
  return !PlayerProfile::IsRegistered() || OwnReferralCode() != code;
}

void SocialReferralManager::SetReferralData(bool isNewUser, const std::string& referralDataAsJson, bool fromRegistration) {
  // The flag is taken before the data is looked at, so it also changes when there is no referral
  // data.
  isNewUser_ = isNewUser;
  if (referralDataAsJson.empty()) {
    Store().DeleteKey(kReferralDataKey);
    DeeplinkManager::didOnboardGameViaReferral = false;
    return;
  }
  Store().SetString(kReferralDataKey, referralDataAsJson);
  // The data is stored on both paths, but the join is logged only for a registration, so
  // recognising an existing player adds no join event.
  if (!fromRegistration) return;
  std::optional<vintor::JsonValue> data = vintor::TryParseJson(referralDataAsJson);
  // Text that isn't JSON, JSON that isn't an object, a missing channel and a channel that isn't a
  // string all end as an empty channel in the event, which is logged regardless.
  const vintor::JsonValue* channel = data && data->isObject() ? data->object()->find("channel") : nullptr;
  const auto channelText = channel ? channel->stringIf() : std::nullopt;
  GameAnalyticsEventTracker::Instance().LogJoinViaReferralAction(EventParameterMapping::ViaScreen, isNewUser,
                                                                 channelText ? std::string(*channelText) : "", nullptr);
}

void SocialReferralManager::CheckAndHandleReferralData(OnceCallback<void(bool)> callback) {
  auto answer = [&callback](bool routed) { std::move(callback).Run(routed); };
  // With single onboarding forced and the tutorial unfinished, the referral is discarded and not
  // postponed: finishing the tutorial later won't bring it back.
  if (!TutorialDone() && ForcesSingleOnboarding()) {
    Store().DeleteKey(kReferralDataKey);
    return answer(false);
  }
  std::optional<vintor::JsonValue> data = vintor::TryParseJson(Store().GetStringOrDefault(kReferralDataKey));
  // The pointer looks into `data`, which has to stay in scope while it is used. Stored data
  // without a view answers false and is left in the store.
  const vintor::JsonValue* view = data && data->isObject() ? data->object()->find("view") : nullptr;
  if (!view) return answer(false);
  // Handled once: the data goes before it is routed, so a route that comes back here ends.
  Store().DeleteKey(kReferralDataKey);
  // Only the stored text was deleted; the parsed copy in `data` is still whole and is what gets
  // routed.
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
  // A number's text is never empty, so "tp" is always in the link, even as "0". The channel type
  // below treats zero as none: 0 leaves "ch" out and 3 gives "3".
  put("tp", std::to_string(static_cast<int32_t>(request.type)));
  put("ch", request.channelType ? std::to_string(request.channelType) : "");
  put("view", request.deeplinkType);
  put("creatorid", request.playerId);
  put("creatorName", request.playerName);
  put("creatorurl", request.picUrl);
  put("channel", request.channel);
  put("refcode", OwnReferralCode());
  std::string url;
  // An empty string from create means success, with the link written to `url`; any other text is
  // the error to log.
  if (std::string error = links_->create(parameters, url); !error.empty()) {
    vintor::QBDebug::LogError("referral link: " + error);
    return std::move(callback).Run(false, "");
  }
  std::move(callback).Run(true, url);
}

void SocialReferralManager::ShareGameLink(const Sender& sender, sdk::links::LinkParameters parameters,
                                          const std::string& subject, const std::string& text,
                                          const std::string& image, const std::string& package, LinkDone callback) {
  // Callers may pass no callback here, so each early exit goes through this test. It must not be
  // used after the callback has been moved into `shared` below.
  auto answer = [&callback](bool shared) {
    if (callback) std::move(callback).Run(shared);
  };
  if (!links_) return answer(false);
  // The two values added here overwrite any "channel" or "refcode" the caller put in the map.
  if (package == kWhatsAppPackage) parameters["channel"] = "whatsapp";
  if (const std::string code = OwnReferralCode(); !code.empty()) parameters["refcode"] = code;
  std::string url;
  if (std::string error = links_->create(parameters, url); !error.empty()) {
    vintor::QBDebug::LogError("game link of " + sender.playerId + ": " + error);
    return answer(false);
  }
  // Share is always given something it can call: the caller's callback, or one that ignores the
  // result. From here on the answer is Share's to give.
  QBShareUtility::ShareDone shared = callback ? QBShareUtility::ShareDone(std::move(callback)) : QBShareUtility::ShareDone([](bool) {});
  QBShareUtility::Share(SocialMediaShareType::General, subject, text + " \n\n " + url, package, image,
                        std::move(shared), package.empty(), -1);
}

void SocialReferralManager::SendGameRoomInviteReferralLink(const Sender& sender, vintor::JsonObjectPtr deeplinkDictionary,
                                                           const std::string& roomCode, const std::string& roomDetails,
                                                           LinkDone callback, const std::string& targetPackageName,
                                                           const std::string& customSubject,
                                                           const std::string& customPrefixMessage,
                                                           const std::string& customImgUrl) {
  std::shared_ptr<GameSettingsConfig> config = GameSettingsManager::ConfigDetails();
  // The setting may be missing at two levels, no config or no entry for room invites, and both
  // leave a null pointer that the choices below test.
  std::shared_ptr<InviteSetting> setting = config ? config->GetInviteSetting(QBConstants::GAME_ROOM_INVITE_TYPE) : nullptr;
  const std::string gameName = sender.game ? sender.game->Name() : std::string();
  // The subject, message and picture are each chosen separately, in the same order: the caller's
  // text, then the app setting, then the built-in constant. A caller can thus replace the subject
  // alone.
  const std::string subject =
      !customSubject.empty() ? customSubject : setting ? setting->Subject() : std::string(QBConstants::INVITE_SUBJECT);
  const std::string format = setting ? setting->MessageFormat() : std::string(QBConstants::GAME_ROOM_INVITE_TEXT_FORMAT);
  // A custom message is used exactly as given, so braces in it are not read as placeholders. The
  // room code follows either kind: "Join me" with room "X7" becomes "Join me Room Code: X7".
  const std::string message = (!customPrefixMessage.empty() ? customPrefixMessage : vintor::CompositeFormat(format, {gameName})) +
                              vintor::CompositeFormat(kRoomCodeFormat, {roomCode});
  const std::string image =
      !customImgUrl.empty() ? customImgUrl : setting ? setting->ImageUrl() : QBConstants::Current().INVITE_IMG_URL;
  sdk::links::LinkParameters parameters = GameLinkParameters(sender, deeplinkDictionary);
  // Unlike the values from GameLinkParameters, type and room are written without an emptiness
  // test, so a room invite always carries both keys.
  parameters["tp"] = QBConstants::GAME_ROOM_INVITE_TYPE;
  parameters["room"] = roomCode;
  if (!roomDetails.empty()) parameters["roomDetails"] = roomDetails;
  ShareGameLink(sender, std::move(parameters), subject, message, image, targetPackageName, std::move(callback));
}

void SocialReferralManager::ShareGameReferralLink(const Sender& sender, const std::string& referralType,
                                                  const std::string& subject, const std::string& text,
                                                  const std::string& shareImgUrl,
                                                  vintor::JsonObjectPtr deeplinkDictionary, LinkDone callback,
                                                  const std::string& targetPackageName) {
  sdk::links::LinkParameters parameters = GameLinkParameters(sender, deeplinkDictionary);
  if (!referralType.empty()) parameters["tp"] = referralType;
  ShareGameLink(sender, std::move(parameters), subject, text, shareImgUrl, targetPackageName, std::move(callback));
}

}  // namespace quenbrook
