// The facade's operations on the player's own account: sign-up and linked ids, character
// and name, direct edits of the cached player, the push token, country and flag, player
// lookups and match reports.
#include <any>
#include <map>

#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/UtilDevice.h"
#include "framework/UtilLog.h"
#include "framework/UtilTime.h"
#include "framework/Utf16.h"
#include "framework/api/API.h"
#include "framework/api/APIClient.h"
#include "framework/api/APIState.h"
#include "framework/api/ApiEvents.h"
#include "framework/api/ApiSettings.h"
#include "framework/api/Schema.h"
#include "framework/api/SocialLogin.h"

namespace vintor::api {

using namespace detail;
using R = Schema::APIResponse::ResultFields;

namespace {

constexpr const char* kInvalidSession = "Invalid Session";

bool updated(const APIResponse& reply) { return flag(reply, R::Updated).value_or(false); }

// A round's values as a JSON object: texts, booleans, numbers and JSON values as they are.
JsonObjectPtr roundObject(const std::map<std::string, std::any>& values) {
  auto round = JsonObject::make();
  for (const auto& [key, value] : values) {
    JsonValue json;
    if (const auto* text = std::any_cast<std::string>(&value)) json = *text;
    else if (const auto* chars = std::any_cast<const char*>(&value)) json = *chars;
    else if (const auto* flag = std::any_cast<bool>(&value)) json = *flag;
    else if (const auto* small = std::any_cast<std::int32_t>(&value)) json = *small;
    else if (const auto* large = std::any_cast<std::int64_t>(&value)) json = *large;
    else if (const auto* single = std::any_cast<float>(&value)) json = *single;
    else if (const auto* real = std::any_cast<double>(&value)) json = *real;
    else if (const auto* given = std::any_cast<JsonValue>(&value)) json = *given;
    round->set(key, std::move(json));
  }
  return round;
}

std::vector<JsonObjectPtr> roundObjects(const quenbrook::core::models::MatchStats::Details& details) {
  std::vector<JsonObjectPtr> rounds;
  for (const auto& round : details) rounds.push_back(roundObject(round));
  return rounds;
}

ApiCallback lookupReply(PlayerCallback callback) {
  return [callback](const APIResponse& reply) {
    JsonObjectPtr document = objectOf(reply, R::Player);
    if (callback) callback(document ? std::make_shared<api::Player>(document) : nullptr);
  };
}

}  // namespace

void API::SignUpWithGooglePlay(const std::string& gameServicesId, BoolTextCallback callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerSignUpWithGooglePlay(gameServicesId, [callback](const APIResponse& reply) {
    bool created = good(reply, {R::Created, R::SessionId}) && flag(reply, R::Created).value_or(false);
    if (created) {
      CheckAndRefreshSession(reply);
      CheckAndRefreshPlayer(reply);
      CheckAndRefreshBlockedId(reply);
      InitDataTracking();
    }
    saveCachedPlayer();
    if (callback) callback(created, message(reply));
  });
}

void API::PlayerUpdateGooglePlayId(const std::string& gameServicesId, BoolTextCallback callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerUpdateGooglePlayId(cachedPlayerId(), sessionId(), gameServicesId,
                                      [callback](const APIResponse& reply) {
                                        if (callback) callback(updated(reply), message(reply));
                                      });
}

void API::PlayerUpdateGameCenterId(const std::string& gameCenterId, BoolTextCallback callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerUpdateGameCenterId(cachedPlayerId(), sessionId(), gameCenterId, [callback](const APIResponse& reply) {
    bool done = updated(reply);
    Util::Log(std::string("[API] PlayerUpdateGameCenterId Response: ") + (done ? "True" : "False") + " :- " +
                  message(reply).value_or(""),
              50);
    if (callback) callback(done, message(reply));
  });
}

std::shared_ptr<Job> API::UpdateFacebook(EscrowIdsCallback callback) {
  std::shared_ptr<SocialLogin> login = SocialLogin::Installed();
  if (login && login->IsLoggedIn()) return PlayerUpdateFacebookId(login->UserId(), login->AccessToken(), callback);
  if (callback) callback(false, std::string(kInvalidSession), std::nullopt);
  return nullptr;
}

std::shared_ptr<Job> API::PlayerUpdateFacebookId(const std::string& socialId, const std::string& accessToken,
                                                 EscrowIdsCallback callback) {
  if (!CheckSession(callback, false, std::string(kInvalidSession), std::nullopt)) return nullptr;
  return APIClient::PlayerUpdateFacebookId(
      cachedPlayerId(), sessionId(), socialId, accessToken, [callback](const APIResponse& reply) {
        std::optional<std::vector<std::string>> escrows = std::vector<std::string>{};
        bool linked = updated(reply);
        if (linked) {
          if (reply.Result()->contains(R::EscrowList)) escrows = GetEscrowIdListFromResponse(reply);
          GetAllFriends();
        }
        if (callback) callback(linked, message(reply), std::move(escrows));
      });
}

void API::ChangeCharacter(const std::string& characterId, const JsonObjectPtr& avatarParts, BoolCallback callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerChangeCostume(ownId(), characterId, avatarParts, sessionId(), kDeviceType, Util::DeviceId(),
                                 version(), build(), [characterId, avatarParts, callback](const APIResponse& reply) {
                                   bool changed = updated(reply);
                                   if (changed && Player()) {
                                     Player()->UpdateEquippedAvatar(characterId, avatarParts);
                                     if (good(reply, {R::AvatarParts}))
                                       Player()->UpdateAvatarParts(arrayOf(reply, R::AvatarParts));
                                   }
                                   if (callback) callback(changed);
                                 });
}

void API::UpdateCharacterAttachments(const std::string& characterId, const JsonObjectPtr& attachments,
                                     BoolCallback callback) {
  ChangeCharacter(characterId, attachments, [characterId, attachments, callback](bool changed) {
    if (changed) LocalStorage::Instance()->SetString(characterId, WriteJson(attachments));
    if (callback) callback(changed);
  });
}

void API::ChangeName(const std::string& newName, BoolCallback callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerChangeName(ownId(), newName, sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                              [callback](const APIResponse& reply) {
                                bool changed = updated(reply);
                                if (changed) {
                                  JsonObjectPtr names = objectOf(reply, R::Player);
                                  if (names && Player()) {
                                    for (const char* key : {Schema::Player::PlayerName, Schema::Player::PlayerNameSuffix})
                                      if (const JsonValue* value = names->find(key)) Player()->Set(key, *value);
                                    saveCachedPlayer();
                                  }
                                  RaiseNameChangedEvent();
                                }
                                if (callback) callback(changed);
                              });
}

void API::CheckName(const std::string& name, BoolTextCallback callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerCheckName(ownId(), name, sessionId(), version(), build(), [callback](const APIResponse& reply) {
    if (!callback) return;
    if (good(reply, {R::Banned})) {
      callback(flag(reply, R::Banned).value_or(false), message(reply));
    } else {
      callback(false, std::string());
    }
  });
}

void API::SetPlayerData(const std::string& key, JsonValue value) {
  auto entries = JsonObject::make();
  entries->set(key, std::move(value));
  SetPlayerData(entries);
}

void API::SetPlayerData(const JsonObjectPtr& entries) {
  if (!entries) return;
  for (const auto& [key, value] : *entries) {
    if (!Player()) return;
    Player()->Set(key, value);
    saveCachedPlayer();
  }
}

void API::UpdatePushToken(const std::string& token, BoolCallback callback) {
  UpdatePushToken(token, std::string(), std::move(callback));
}

void API::UpdatePushToken(const std::string& token, const std::string& providerId, BoolCallback callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerUpdatePushToken(ownId(), providerId, kDeviceType, Util::DeviceId(), token, sessionId(),
                                   Util::GetTimeZone(), version(), build(), [callback](const APIResponse& reply) {
                                     if (callback) callback(updated(reply));
                                   });
}

void API::GetAndUpdateCountryInfo(BoolCallback callback) {
  if (!CheckSession(callback, false)) return;
  std::shared_ptr<api::Player> player = Player();
  if (!player || !player->Country().value_or("").empty()) {
    if (callback) callback(false);
    return;
  }
  APIClient::PlayerGetCountryFromThirdPartyURL(ApiSettings::Settings().geolocationUrl,
                                               [callback](const std::optional<std::string>& description) {
                                                 UpdateCountryCode(description, callback);
                                               });
}

void API::UpdateCountryCode(const std::optional<std::string>& countryData, BoolCallback callback) {
  if (!countryData || countryData->empty()) {
    if (callback) callback(false);
    return;
  }
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerUpdateCountry(cachedPlayerId(), sessionId(), *countryData, kDeviceType, Util::DeviceId(), version(),
                                 build(), [callback](const APIResponse& reply) {
                                   bool done = updated(reply);
                                   const JsonValue* country = done ? reply.Result()->find(Schema::Player::Country) : nullptr;
                                   if (country && country->isString() && !country->asString().empty()) {
                                     std::string code = country->asString();
                                     SetPlayerData(Schema::Player::Country, code);
                                     SDKActions::OnPlayerCountryUpdated().raise(code);
                                   }
                                   if (callback) callback(done);
                                 });
}

void API::UpdateFlag(const std::string& flagText, BoolCallback callback) {
  if (!CheckSession(callback, false)) return;
  if (!Player()) {
    if (callback) callback(false);
    return;
  }
  APIClient::PlayerUpdateFlag(cachedPlayerId(), sessionId(), flagText, kDeviceType, Util::DeviceId(), version(),
                              build(), [flagText, callback](const APIResponse& reply) {
                                bool done = updated(reply);
                                if (done) {
                                  SetPlayerData(Schema::Player::Flag, flagText);
                                  SDKActions::OnPlayerFlagUpdated().raise(flagText);
                                }
                                if (callback) callback(done);
                              });
}

void API::GetPlayer(PlayerCallback callback) {
  if (IsRegisteredPlayer()) return GetPlayerById(ownId(), std::move(callback));
  if (callback) callback(nullptr);
}

void API::GetPlayerById(const std::string& playerId, PlayerCallback callback) {
  if (!CheckSession(callback, nullptr)) return;
  std::string id = utf16::ToLower(playerId);
  bool own = id == utf16::ToLower(ownId());
  APIClient::PlayerGet(id, sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                       [own, callback](const APIResponse& reply) {
                         JsonObjectPtr document = objectOf(reply, R::Player);
                         std::shared_ptr<api::Player> player;
                         if (document && own && Player()) {
                           Player()->UpdateDoc(document);
                           player = Player();
                         } else if (document) {
                           // Another player's document never replaces the own cached one.
                           player = std::make_shared<api::Player>(document);
                         }
                         if (callback) callback(player);
                       });
}

void API::GetPlayerByGameCenterId(const std::string& gameCenterId, PlayerCallback callback) {
  APIClient::PlayerGetPlayerByGameCenterId(gameCenterId, lookupReply(std::move(callback)));
}

void API::GetPlayerByGooglePlayId(const std::string& gameServicesId, PlayerCallback callback) {
  APIClient::PlayerGetPlayerByGooglePlayId(gameServicesId, lookupReply(std::move(callback)));
}

void API::GetPlayerByFacebookId(const std::string& socialId, PlayerCallback callback) {
  APIClient::PlayerGetPlayerByFacebookId(socialId, lookupReply(std::move(callback)));
}

void API::MatchStart(const std::string& matchId, const std::string& gameId, const std::string& matchMode,
                     const quenbrook::core::models::MatchStats::Details& details, BoolCallback callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::MatchStart(cachedPlayerId(), sessionId(), matchId, matchMode, version(), build(), gameId, kDeviceType,
                        Util::DeviceId(), roundObjects(details), [callback](const APIResponse& reply) {
                          storeServerTime(reply);
                          if (callback) callback(good(reply));
                        });
}

void API::MatchEnd(const quenbrook::core::models::MatchStats& match,
                   std::function<void(bool, ElementList unlocked, std::optional<RewardList> rewards)> callback) {
  if (!CheckSession(callback, false, ElementList{}, std::nullopt)) return;
  APIClient::MatchEnd(cachedPlayerId(), sessionId(), match.MatchId, match.MatchMode, match.GameId, match.DidWin,
                      match.IsPrivate, version(), build(), kDeviceType, Util::DeviceId(), roundObjects(match.MatchDetails),
                      [callback](const APIResponse& reply) {
                        bool ended = false;
                        ElementList unlocked;
                        std::optional<RewardList> rewards = RewardList{};
                        if (good(reply, {R::Updated})) {
                          storeServerTime(reply);
                          if (updated(reply)) {
                            if (objectOf(reply, R::Player)) {
                              CheckAndUpdatePlayer(reply);
                              rewards = RewardItem::GetRewardItemFromDoc(arrayOf(reply, R::RewardedItems));
                              unlocked = elementsOf(arrayOf(reply, R::UnlockedItems));
                              SDKActions::OnPlayerUpdated().raise();
                            }
                            if (reply.Result()->contains(R::EscrowList))
                              SDKActions::OnMatchEndEscowUpdated().raise(arrayOf(reply, R::EscrowList));
                            ended = true;
                          }
                        }
                        saveCachedPlayer();
                        if (callback) callback(ended, std::move(unlocked), std::move(rewards));
                      });
}

}  // namespace vintor::api
