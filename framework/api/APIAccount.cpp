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

// Serves as the message text when Facebook linking stops before a request is sent, both when no
// login is ready and when the session check refuses.
constexpr const char* kInvalidSession = "Invalid Session";

// A reply without the Updated flag counts as not updated. Several handlers use reply.Result()
// without a null check, and do so only after this has returned true, so keep that order when
// adding fields to read.
bool updated(const APIResponse& reply) { return flag(reply, R::Updated).value_or(false); }

// A round's values as a JSON object: texts, booleans, numbers and JSON values as they are.
JsonObjectPtr roundObject(const std::map<std::string, std::any>& values) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it matches
  // exact types only: a std::int32_t 7 is found by the std::int32_t branch and by no other. A new
  // kind of value needs a branch of its own.
  auto round = JsonObject::make();
  for (const auto& [key, value] : values) {
    JsonValue json;
    // Inside this chain the local name flag hides the helper flag() that reads reply fields, so
    // the helper can't be called by its plain name here.
    if (const auto* text = std::any_cast<std::string>(&value)) json = *text;
    else if (const auto* chars = std::any_cast<const char*>(&value)) json = *chars;
    else if (const auto* flag = std::any_cast<bool>(&value)) json = *flag;
    else if (const auto* small = std::any_cast<std::int32_t>(&value)) json = *small;
    else if (const auto* large = std::any_cast<std::int64_t>(&value)) json = *large;
    else if (const auto* single = std::any_cast<float>(&value)) json = *single;
    else if (const auto* real = std::any_cast<double>(&value)) json = *real;
    else if (const auto* given = std::any_cast<JsonValue>(&value)) json = *given;
    // The key is written even when no branch matched. A stored unsigned 3, for example, fits none
    // of the types above, so its key gets a default-constructed JsonValue rather than being left
    // out.
    round->set(key, std::move(json));
  }
  return round;
}

// Keeps the order of the rounds. Empty details give an empty vector, which the client then sends
// as an empty array.
std::vector<JsonObjectPtr> roundObjects(const quenbrook::core::models::MatchStats::Details& details) {
  std::vector<JsonObjectPtr> rounds;
  for (const auto& round : details) rounds.push_back(roundObject(round));
  return rounds;
}

// Turns a player callback into a reply callback for the three lookups by linked id. The player is
// built fresh from the reply, so the cached own player stays untouched even if the id belongs to
// the same account.
ApiDone lookupReply(PlayerDone callback) {
  // The lambda must be mutable because running the callback moves it out of the capture, which
  // also means this handler is good for one reply.
  return [callback = std::move(callback)](const APIResponse& reply) mutable {
    JsonObjectPtr document = objectOf(reply, R::Player);
    // A reply without a player object answers null, so callers can't tell an unknown id from a
    // failed request here.
    std::move(callback).Run(document ? std::make_shared<api::Player>(document) : nullptr);
  };
}

}  // namespace

void API::SignUpWithGooglePlay(const std::string& gameServicesId, BoolTextDone callback) {
  // The values after the callback match its parameters in order and form the answer for a refused
  // session. This method doesn't run the callback itself on that path; the same pattern opens most
  // operations below.
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerSignUpWithGooglePlay(
      gameServicesId, [callback = std::move(callback)](const APIResponse& reply) mutable {
        // A sign-up counts only if the reply passes good() for both Created and SessionId and the
        // flag is true. The session id matters because the next step takes the session from this
        // same reply.
        bool created = good(reply, {R::Created, R::SessionId}) && flag(reply, R::Created).value_or(false);
        if (created) {
          // The session, the player and the blocked id are taken over from the reply before
          // tracking starts, so InitDataTracking() runs after the new account's state has been
          // picked up.
          CheckAndRefreshSession(reply);
          CheckAndRefreshPlayer(reply);
          CheckAndRefreshBlockedId(reply);
          InitDataTracking();
        }
        // Runs after a refused sign-up too; the save isn't tied to created.
        saveCachedPlayer();
        std::move(callback).Run(created, message(reply));
      });
}

void API::PlayerUpdateGooglePlayId(const std::string& gameServicesId, BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerUpdateGooglePlayId(cachedPlayerId(), sessionId(), gameServicesId,
                                      [callback = std::move(callback)](const APIResponse& reply) mutable {
                                        // Linking the id changes nothing in the cached player
                                        // here; the caller gets just the server's verdict and
                                        // message.
                                        std::move(callback).Run(updated(reply), message(reply));
                                      });
}

void API::PlayerUpdateGameCenterId(const std::string& gameCenterId, BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerUpdateGameCenterId(cachedPlayerId(), sessionId(), gameCenterId,
                                      [callback = std::move(callback)](const APIResponse& reply) mutable {
                                        bool done = updated(reply);
                                        // A missing message is logged as empty text, while the
                                        // callback below still receives the optional itself and
                                        // can see that there was none.
                                        Util::Log(std::string("[API] PlayerUpdateGameCenterId Response: ") +
                                                      (done ? "True" : "False") + " :- " + message(reply).value_or(""),
                                                  50);
                                        std::move(callback).Run(done, message(reply));
                                      });
}

// Takes the user id and token from the installed login and passes them to PlayerUpdateFacebookId.
// No installed login and a login that isn't signed in are treated alike.
std::shared_ptr<Job> API::UpdateFacebook(EscrowIdsDone callback) {
  std::shared_ptr<SocialLogin> login = SocialLogin::Installed();
  if (login && login->IsLoggedIn())
    return PlayerUpdateFacebookId(login->UserId(), login->AccessToken(), std::move(callback));
  // The callback has already run when null is returned, so a null job means there is nothing to
  // wait for or cancel. The escrow list is nullopt here because no request was made.
  std::move(callback).Run(false, std::string(kInvalidSession), std::nullopt);
  return nullptr;
}

std::shared_ptr<Job> API::PlayerUpdateFacebookId(const std::string& socialId, const std::string& accessToken,
                                                 EscrowIdsDone callback) {
  if (!CheckSession(callback, false, std::string(kInvalidSession), std::nullopt)) return nullptr;
  return APIClient::PlayerUpdateFacebookId(cachedPlayerId(), sessionId(), socialId, accessToken,
                                           [callback = std::move(callback)](const APIResponse& reply) mutable {
                                             // Starts as an empty list, not nullopt, so the
                                             // callback can tell the cases apart: nullopt when
                                             // nothing was sent, an empty list when a reply came
                                             // without escrows, and a filled list when the reply
                                             // carried them.
                                             std::optional<std::vector<std::string>> escrows =
                                                 std::vector<std::string>{};
                                             bool linked = updated(reply);
                                             // The result is read only behind this check; a
                                             // refused link may come without one.
                                             if (linked) {
                                               if (reply.Result()->contains(R::EscrowList))
                                                 escrows = GetEscrowIdListFromResponse(reply);
                                               // Starts a refresh of the friends once the account
                                               // is linked. Its outcome isn't waited for, so the
                                               // callback below may run while the old friends are
                                               // still in place.
                                               GetAllFriends();
                                             }
                                             std::move(callback).Run(linked, message(reply), std::move(escrows));
                                           });
}

// Asks the server first and touches the cached player only after it agrees. The id and parts are
// captured by the handler because the reply carries no copy that this code relies on.
void API::ChangeCharacter(const std::string& characterId, const JsonObjectPtr& avatarParts, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerChangeCostume(
      ownId(), characterId, avatarParts, sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
      [characterId, avatarParts, callback = std::move(callback)](const APIResponse& reply) mutable {
        bool changed = updated(reply);
        // The cached player is looked up again when the reply arrives, since it may be gone by
        // then. The callback still reports the server's answer in that case.
        if (changed && Player()) {
          // The requested parts are put on first, then the parts list from the reply is applied if
          // it has one.
          Player()->UpdateEquippedAvatar(characterId, avatarParts);
          if (good(reply, {R::AvatarParts})) Player()->UpdateAvatarParts(arrayOf(reply, R::AvatarParts));
        }
        std::move(callback).Run(changed);
      });
}

void API::UpdateCharacterAttachments(const std::string& characterId, const JsonObjectPtr& attachments,
                                     BoolDone callback) {
  // ChangeCharacter does the session check and the cache update; this method adds the local copy
  // of the attachments.
  ChangeCharacter(characterId, attachments,
                  [characterId, attachments, callback = std::move(callback)](bool changed) mutable {
                    // Written only after the server agreed, so the stored attachments don't run
                    // ahead of the account. The bare character id is the storage key, which gives
                    // one entry per character, replaced by each accepted change.
                    if (changed) LocalStorage::Instance()->SetString(characterId, WriteJson(attachments));
                    std::move(callback).Run(changed);
                  });
}

void API::ChangeName(const std::string& newName, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerChangeName(ownId(), newName, sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                              [callback = std::move(callback)](const APIResponse& reply) mutable {
                                bool changed = updated(reply);
                                if (changed) {
                                  // The name is read from the reply and not from the requested
                                  // text, because it comes together with a suffix that the caller
                                  // doesn't know.
                                  JsonObjectPtr names = objectOf(reply, R::Player);
                                  if (names && Player()) {
                                    // A key the reply leaves out keeps its cached value. Both keys
                                    // are set before the single save below.
                                    for (const char* key : {Schema::Player::PlayerName, Schema::Player::PlayerNameSuffix})
                                      if (const JsonValue* value = names->find(key)) Player()->Set(key, *value);
                                    saveCachedPlayer();
                                  }
                                  // Raised for each accepted change, even if the reply had no
                                  // player object or no player is cached, so listeners can't
                                  // assume the cached name differs.
                                  RaiseNameChangedEvent();
                                }
                                std::move(callback).Run(changed);
                              });
}

void API::CheckName(const std::string& name, BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::PlayerCheckName(ownId(), name, sessionId(), version(), build(),
                             [callback = std::move(callback)](const APIResponse& reply) mutable {
                               // The boolean means banned, so true is the bad outcome. False
                               // covers both an allowed name and a reply that fails this test; the
                               // latter comes with an empty text.
                               if (good(reply, {R::Banned})) {
                                 std::move(callback).Run(flag(reply, R::Banned).value_or(false), message(reply));
                               } else {
                                 std::move(callback).Run(false, std::string());
                               }
                             });
}

void API::SetPlayerData(const std::string& key, JsonValue value) {
  auto entries = JsonObject::make();
  entries->set(key, std::move(value));
  SetPlayerData(entries);
}

// Null entries are ignored. Each entry is set and saved on its own, so three entries cause three
// saves; without a cached player the loop ends at once and nothing is stored.
void API::SetPlayerData(const JsonObjectPtr& entries) {
  if (!entries) return;
  for (const auto& [key, value] : *entries) {
    if (!Player()) return;
    Player()->Set(key, value);
    saveCachedPlayer();
  }
}

void API::UpdatePushToken(const std::string& token, BoolDone callback) {
  // An empty provider id is sent as it is; the other overload doesn't replace it.
  UpdatePushToken(token, std::string(), std::move(callback));
}

void API::UpdatePushToken(const std::string& token, const std::string& providerId, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerUpdatePushToken(
      ownId(), providerId, kDeviceType, Util::DeviceId(), token, sessionId(), Util::GetTimeZone(), version(), build(),
      [callback = std::move(callback)](const APIResponse& reply) mutable { std::move(callback).Run(updated(reply)); });
}

// Works in two steps: the geolocation address gives a text, then UpdateCountryCode sends that text
// to the server, which answers with the country.
void API::GetAndUpdateCountryInfo(BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  std::shared_ptr<api::Player> player = Player();
  // A missing and an empty country both count as unknown and let the lookup go on. A known country
  // answers false, so false doesn't always mean that something failed.
  if (!player || !player->Country().value_or("").empty()) {
    std::move(callback).Run(false);
    return;
  }
  APIClient::PlayerGetCountryFromThirdPartyURL(
      ApiSettings::Settings().geolocationUrl,
      [callback = std::move(callback)](const std::optional<std::string>& description) mutable {
        // The session is checked again inside this call, as it may have ended while the lookup was
        // running.
        UpdateCountryCode(description, std::move(callback));
      });
}

void API::UpdateCountryCode(const std::optional<std::string>& countryData, BoolDone callback) {
  if (!countryData || countryData->empty()) {
    std::move(callback).Run(false);
    return;
  }
  if (!CheckSession(callback, false)) return;
  APIClient::PlayerUpdateCountry(cachedPlayerId(), sessionId(), *countryData, kDeviceType, Util::DeviceId(), version(),
                                 build(), [callback = std::move(callback)](const APIResponse& reply) mutable {
                                   bool done = updated(reply);
                                   // The result is searched only when done is true, which keeps a
                                   // reply without a result from being dereferenced.
                                   const JsonValue* country = done ? reply.Result()->find(Schema::Player::Country) : nullptr;
                                   if (country && country->isString() && !country->asString().empty()) {
                                     std::string code(country->asString());
                                     // The country comes from the reply, not from the text that
                                     // was sent. It is cached before the event, so listeners that
                                     // read the player find the new value; without a usable
                                     // country, done is still reported.
                                     SetPlayerData(Schema::Player::Country, code);
                                     SDKActions::OnPlayerCountryUpdated().raise(code);
                                   }
                                   std::move(callback).Run(done);
                                 });
}

void API::UpdateFlag(const std::string& flagText, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  // A flag is not sent without a cached player, since there would be nothing to store it in
  // afterwards.
  if (!Player()) {
    std::move(callback).Run(false);
    return;
  }
  APIClient::PlayerUpdateFlag(cachedPlayerId(), sessionId(), flagText, kDeviceType, Util::DeviceId(), version(),
                              build(), [flagText, callback = std::move(callback)](const APIResponse& reply) mutable {
                                bool done = updated(reply);
                                if (done) {
                                  // Stores the text that was sent, as the reply isn't read for a
                                  // flag, and does so before raising the event.
                                  SetPlayerData(Schema::Player::Flag, flagText);
                                  SDKActions::OnPlayerFlagUpdated().raise(flagText);
                                }
                                std::move(callback).Run(done);
                              });
}

void API::GetPlayer(PlayerDone callback) {
  if (IsRegisteredPlayer()) return GetPlayerById(ownId(), std::move(callback));
  // An unregistered player gets null at once, before this method returns.
  std::move(callback).Run(nullptr);
}

void API::GetPlayerById(const std::string& playerId, PlayerDone callback) {
  if (!CheckSession(callback, nullptr)) return;
  // Both sides are lowered before comparing, so "AB12" matches an own id of "ab12". The lowered
  // form is also the one sent to the server.
  std::string id = utf16::ToLower(playerId);
  bool own = id == utf16::ToLower(ownId());
  APIClient::PlayerGet(id, sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                       [own, callback = std::move(callback)](const APIResponse& reply) mutable {
                         JsonObjectPtr document = objectOf(reply, R::Player);
                         std::shared_ptr<api::Player> player;
                         // The own document is merged into the cached player, and the callback
                         // receives that cached player, so changes made to it by the caller are
                         // changes to the cache. With no cached player the next branch builds a
                         // separate one.
                         if (document && own && Player()) {
                           Player()->UpdateDoc(document);
                           player = Player();
                         } else if (document) {
                           // Another player's document never replaces the own cached one.
                           player = std::make_shared<api::Player>(document);
                         }
                         std::move(callback).Run(player);
                       });
}

void API::GetPlayerByGameCenterId(const std::string& gameCenterId, PlayerDone callback) {
  // The three lookups by linked id make no session check, and the client sends no session id with
  // them.
  APIClient::PlayerGetPlayerByGameCenterId(gameCenterId, lookupReply(std::move(callback)));
}

void API::GetPlayerByGooglePlayId(const std::string& gameServicesId, PlayerDone callback) {
  APIClient::PlayerGetPlayerByGooglePlayId(gameServicesId, lookupReply(std::move(callback)));
}

void API::GetPlayerByFacebookId(const std::string& socialId, PlayerDone callback) {
  APIClient::PlayerGetPlayerByFacebookId(socialId, lookupReply(std::move(callback)));
}

void API::MatchStart(const std::string& matchId, const std::string& gameId, const std::string& matchMode,
                     const quenbrook::core::models::MatchStats::Details& details, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  // The match id, mode and game id are all strings, and the game id comes after version and build
  // here but directly after the mode in MatchEnd. A swapped pair would still compile.
  APIClient::MatchStart(cachedPlayerId(), sessionId(), matchId, matchMode, version(), build(), gameId, kDeviceType,
                        Util::DeviceId(), roundObjects(details),
                        [callback = std::move(callback)](const APIResponse& reply) mutable {
                          // The server time is stored for a failed start as well, before the
                          // callback runs.
                          storeServerTime(reply);
                          std::move(callback).Run(good(reply));
                        });
}

void API::MatchEnd(const quenbrook::core::models::MatchStats& match,
                   OnceCallback<void(bool, ElementList unlocked, std::optional<RewardList> rewards)> callback) {
  if (!CheckSession(callback, false, ElementList{}, std::nullopt)) return;
  APIClient::MatchEnd(cachedPlayerId(), sessionId(), match.MatchId, match.MatchMode, match.GameId, match.DidWin,
                      match.IsPrivate, version(), build(), kDeviceType, Util::DeviceId(),
                      roundObjects(match.MatchDetails),
                      [callback = std::move(callback)](const APIResponse& reply) mutable {
                        bool ended = false;
                        ElementList unlocked;
                        // An empty list stands for an answered request without rewards; nullopt is
                        // used only when the session check refuses.
                        std::optional<RewardList> rewards = RewardList{};
                        if (good(reply, {R::Updated})) {
                          storeServerTime(reply);
                          if (updated(reply)) {
                            // Rewards and unlocked items are read only when the reply carries a
                            // player. The player is updated before the event is raised, so
                            // listeners see the state after the match.
                            if (objectOf(reply, R::Player)) {
                              CheckAndUpdatePlayer(reply);
                              rewards = RewardItem::GetRewardItemFromDoc(arrayOf(reply, R::RewardedItems));
                              unlocked = elementsOf(arrayOf(reply, R::UnlockedItems));
                              SDKActions::OnPlayerUpdated().raise();
                            }
                            // Escrows are announced independently of the player object: an
                            // accepted end without a player still raises this event and reports
                            // ended as true.
                            if (reply.Result()->contains(R::EscrowList))
                              SDKActions::OnMatchEndEscowUpdated().raise(arrayOf(reply, R::EscrowList));
                            ended = true;
                          }
                        }
                        // Saves on failure too, and before the callback, so the caller runs after
                        // the save call.
                        saveCachedPlayer();
                        std::move(callback).Run(ended, std::move(unlocked), std::move(rewards));
                      });
}

}  // namespace vintor::api
