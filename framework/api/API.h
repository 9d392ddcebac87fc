#pragma once
// The REST client's facade: one static operation per backend operation, over the builders of
// APIClient, with the session, the cached player, the friend list and the server clock held
// here for the whole process.
//
// Every operation returns at once and answers through its callback (which may be empty)
// once, on the main thread: at once for a guard that refuses the call, later when the reply
// has been handled. Operations marked "session check" need a registered local player and a
// held session; without them the callback gets its defaults (false, none) at once and
// nothing is sent. Replies that fail (no reply, an HTTP error, a body that is not a JSON
// object, the backend's own error, a result without the keys an operation reads) give the
// operation's defaults. Nothing here raises.
//
// The friend list is loaded from its cache file on the first read while none is held, and
// every list stored through Friends(list) is written back to it. The cache is one text file,
// "<temporary cache folder>/Friends", holding the list's raw array as JSON (the empty text for
// no list), replaced atomically. A cache that cannot be read or written never fails a call:
// a damaged one is emptied and the list stays none until it is fetched again.
//
// Session ids, social tokens and the signing salt are never logged.
//
// Main thread (asserted); the events may be subscribed to from any thread.
//
//   API::StartSession([](const auto& sessionId, auto player) { if (sessionId) go(); });
//   API::SendFriendRequest(id, [](bool sent, const auto& text) { toast(text.value_or("")); });
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/MatchStats.h"
#include "framework/ConcurrentEvent.h"
#include "framework/Job.h"
#include "framework/Json.h"
#include "framework/UtilJson.h"
#include "framework/UtilTime.h"
#include "framework/api/APIClientExtensions.h"
#include "framework/api/APIResponse.h"
#include "framework/api/FriendsCollection.h"
#include "framework/api/GameCatalogues.h"
#include "framework/api/InboxItem.h"
#include "framework/api/KeyedEvent.h"
#include "framework/api/Leaderboard.h"
#include "framework/api/Player.h"
#include "framework/api/Request.h"

namespace quenbrook::core::models {
class QBUser;
}

namespace vintor::api {

using BoolDone = OnceCallback<void(bool)>;
// (outcome, the reply's text or the operation's own; none when there is none)
using BoolTextDone = OnceCallback<void(bool, const std::optional<std::string>&)>;
using PlayerDone = OnceCallback<void(std::shared_ptr<api::Player>)>;
using UserPtr = std::shared_ptr<quenbrook::core::models::QBUser>;
using RequestList = std::vector<std::shared_ptr<Request>>;
using InboxList = std::vector<std::shared_ptr<InboxItem>>;
using RewardList = std::vector<std::shared_ptr<RewardItem>>;
using ElementList = std::vector<std::shared_ptr<const core::BaseModel>>;

// The game modes a match invitation names.
enum class GameMode { Solo = 0, Local = 1, Multi_Single = 2, Multi_Team = 3, Multi_Group = 4 };

class API {
 public:
  // ---- The cached player and the friend list ----
  static std::shared_ptr<api::Player> Player();
  // Holds the model; a model also sets the analytics user id to the own id. Either way
  // LastPlayerSyncTime becomes now.
  static void Player(std::shared_ptr<api::Player> player);
  static DateTime LastPlayerSyncTime();

  // The held list, or the cached one when none is held; none when neither is there.
  static std::shared_ptr<FriendsCollection> Friends();
  // Holds the list (none drops it) and writes the cache file.
  static void Friends(std::shared_ptr<FriendsCollection> friends);
  // Writes the held list to the cache file; a failure is logged and swallowed.
  static void UpdateLocalFriendsCache();
  // The friend of the list with that id, or none (also without a list).
  static std::shared_ptr<PlayerFriend> GetFriendById(const std::optional<std::string>& id);
  // "<temporary cache folder>/Friends"; empty while the app has no cache folder, and then
  // nothing is read or written.
  static std::string FriendsCacheFilePath();

  // ---- Events ----
  // Keyed: a handler is added once per key.
  static KeyedEvent<>& OnSessionReceived();
  static KeyedEvent<>& OnSessionExpired();
  static KeyedEvent<>& OnSessionConflict();
  static KeyedEvent<>& OnRegistrationTimeOut();
  static KeyedEvent<const std::string&>& OnFriendStatusUpdated();  // friend id
  static KeyedEvent<>& OnFriendsUpdated();
  static ConcurrentEvent<>& OnNewVersionAvailable();
  static ConcurrentEvent<const std::string&>& OnServerUnavailable();
  static ConcurrentEvent<>& OnPlayerNotFound();
  static ConcurrentEvent<>& OnNameChanged();

  static void RaiseSessionReceivedEvent();
  // Drops the session (without the setter's side effects) and the in-flight creation.
  static void RaiseSessionExpiredEvent();
  // Drops the session; delivered once until a new session id is stored.
  static void RaiseOnSessionConflict();
  static void RaiseNewVersionAvailable();
  static void RaiseServerUnavailable(const std::string& message);
  static void RaiseOnRegistrationTimeOut();
  // Only for a registered player.
  static void RaiseOnFriendStatusUpdated(const std::string& friendId);
  // Only while there is a friend list.
  static void RaiseOnFriendsUpdated();
  static void RaiseNameChangedEvent();

  // ---- Status and session ----
  static std::optional<std::string> SessionId();
  // Stores the id and clears the server's unavailability; a non-empty id also ends a
  // conflict, updates the time zone, raises the bus's session event and notes the time.
  static void SessionId(std::optional<std::string> sessionId);
  static bool IsSessionValid();
  static bool IsSessionConflicted();
  static bool SessionCreateCallBeingExecuted();
  static bool IsServerAvailable();
  static bool IsNewVersionAvailable();
  static std::optional<std::string> ServerUnavailableMessage();
  static void ServerUnavailableMessage(std::optional<std::string> message);
  static std::string NewVersionMessage();
  static const std::optional<std::vector<std::string>>& BlockedIdList();

  // The server's clock: the last stored server time plus the local seconds since, plus 1;
  // 0 before any was stored.
  static std::int64_t ServerTimestamp();
  static void ServerTimestamp(std::int64_t unixSeconds);
  // The server's date-time; before any server time is known, asks for it and gives the
  // minimum date.
  static DateTime ServerTime();
  // The local clock less the last difference ServerTime measured.
  static DateTime LocalServerTime();
  static TimeSpan ServerTimeDiff();
  static void ServerTimeDiff(TimeSpan difference);

  // The session guard: a registered local player and a held session. Otherwise the
  // callback, when there is one, gets the defaults at once and is used up.
  template <class Done, class... Defaults>
  static bool CheckSession(Done& callback, const Defaults&... defaults) {
    if (IsRegisteredPlayer() && IsSessionValid()) return true;
    std::move(callback).Run(defaults...);
    return false;
  }
  static bool IsRegisteredPlayer();

  // The server ping: (reachable, message: "" after "OK", the server's after "MM",
  // "Not connected" otherwise).
  static std::shared_ptr<Job> Status(OnceCallback<void(bool, const std::string&)> callback = {});
  static void VersionCheck();
  // None, sending nothing and never calling back, while a creation is in flight.
  static std::shared_ptr<Job> StartSession(
      OnceCallback<void(const std::optional<std::string>&, std::shared_ptr<api::Player>)> callback = {});
  static void ClearSession();
  static void VerifySession(BoolDone callback);
  static void KillSession(BoolDone callback);
  // Session check.
  static void UpdateTimeZone(BoolDone callback = {});
  static void PlayerLoggedOut();
  static void LogOutAndClear();
  // Ignored (no callback) while a registration is in flight. Answers once: with the reply,
  // or with false and the empty text when no reply has come 60 s after the start (a reply
  // that comes later still signs the player in, silently).
  static void Register(const std::string& userName, const std::string& name, BoolTextDone callback);
  static void CheckAndRefreshSession(const APIResponse& reply);
  static void CheckAndRefreshPlayer(const APIResponse& reply);
  static void CheckAndUpdatePlayer(const APIResponse& reply);
  static void CheckAndRefreshBlockedId(const APIResponse& reply);
  static void InitDataTracking();
  // Session check; false when the reply holds no server time.
  static void GetServerTime(BoolDone callback = {});

  // ---- Catalogue data sync and start-up ----
  // A start-up step: takes its status callback, returns the job it started.
  using InitMethod = std::function<std::shared_ptr<Job>(BoolDone)>;
  static std::vector<InitMethod>& ApiInitMethods();
  // The start-up routine, for the caller to run as a job: version check, data-status check,
  // the queued steps, then (for a registered player) the session. Progress: n steps give
  // 1/(n+1), 0.5, 1; none give 0.5, 0.5, 1. Each job it starts is killed after 40 s; a step
  // killed before it reported ends start-up with false.
  // A start-up whose job is killed before it ends never answers.
  static engine::Routine InitAsync(SilentIfStopped<void(bool)> initCallback,
                                   std::function<void(float)> updateApiProgress);
  static std::shared_ptr<Job> FetchData(const std::string& resultKey, const std::string& label,
                                        const std::string& locale, OnceCallback<void(const APIResponse&)> callback);
  static std::shared_ptr<Job> FetchStoreItems(BoolDone callback);
  static std::shared_ptr<Job> FetchGameSettings(BoolDone callback);
  static std::shared_ptr<Job> FetchCharacters(BoolDone callback);
  static std::shared_ptr<Job> FetchAvatarParts(BoolDone callback);
  static std::shared_ptr<Job> FetchGameElements(BoolDone callback);
  // A sync call of APIClient: (player id, session id, locale, last sync time, version, build,
  // reply callback) -> its job.
  using Func = std::function<std::shared_ptr<Job>(const std::string&, const std::string&, const std::string&,
                                                  std::int64_t, float, std::int32_t, ApiDone)>;
  static std::shared_ptr<Job> UpdateGameData(std::int64_t lastSyncTime, const std::string& resultKey,
                                             const std::string& fileName, const Func& syncCall, BoolDone callback);
  // Writes the reply's whole result object to the catalogue document `fileName` (a resource
  // name) in the data folder, where the catalogue reads it, atomically; only when the data
  // set under the key is a non-empty array (else true, nothing written). Stores "sts".
  static bool SaveDataSyncToFile(const APIResponse& reply, const std::string& resultKey, const std::string& fileName,
                                 const Util::TextCodec& encoder = {});
  // The same whatever the data set holds.
  static bool SaveJsonDataSyncToFile(const APIResponse& reply, const std::string& resultKey,
                                     const std::string& fileName, const Util::TextCodec& encoder = {});
  // Queues the store fetch into ApiInitMethods when the local store differs from the
  // server's; false only for a reply that failed.
  static std::shared_ptr<Job> FetchDataStatus(BoolDone callback);

  // ---- Social ----
  static void InboxUpdate(const std::vector<std::string>& deleted, const std::vector<std::string>& read,
                          BoolTextDone callback);
  static void InboxPost(const std::vector<std::string>& recipients, const std::string& type, const std::string& title,
                        const std::string& text, const std::string& key, BoolTextDone callback);
  static bool MatchRequestPollingAllowed() { return true; }
  static void SendFriendRequest(const std::string& receiverId, BoolTextDone callback);
  static void SendFBFriendRequest(const std::string& receiverId, BoolTextDone callback);
  static void UpdateFriendRequest(const std::string& senderId, const std::string& requestId, bool accepted,
                                  BoolTextDone callback);
  static void RespondToFriendRequest(const std::shared_ptr<Request>& request, bool fromNotification,
                                     BoolTextDone callback);
  static void GetPendingFriendRequests(OnceCallback<void(std::optional<RequestList>)> callback);
  static void GetPendingMatchRequests(OnceCallback<void(std::optional<RequestList>)> callback);
  static void GetPendingRequests(OnceCallback<void(std::optional<RequestList>)> callback);
  static void InboxGet(OnceCallback<void(std::optional<InboxList>)> callback);
  // The event name, match-making score and tier are not sent.
  static void InviteFriendToMatch(const std::string& receiverId, const std::string& roomId, const std::string& zoneName,
                                  const std::string& gameId, GameMode gameMode, bool isPrivate,
                                  const std::string& eventName, std::int32_t matchMakingScore, std::int32_t tier,
                                  BoolDone callback);
  static void UpdateMatchRequest(const std::string& senderId, const std::string& receiverId, bool accepted,
                                 BoolTextDone callback);
  static void RespondToMatchRequest(const std::shared_ptr<Request>& request, bool fromNotification,
                                    BoolTextDone callback);
  static void RespondToMatchRequestAPI(const std::shared_ptr<Request>& request, BoolTextDone callback);
  static void GetSearchResult(const std::string& searchTerm,
                              OnceCallback<void(std::optional<std::vector<UserPtr>>)> callback);
  static void SearchPlayerById(const std::string& playerId, OnceCallback<void(UserPtr)> callback);
  static void FriendGetStatus(OnceCallback<void(JsonArrayPtr)> callback);
  static void GetAllFriends(OnceCallback<void(std::shared_ptr<FriendsCollection>)> callback = {});
  static void RemoveFriend(const std::string& friendId, BoolDone callback);
  // True only when the backend confirms the block.
  static std::shared_ptr<Job> ChatBlockPlayerId(const std::string& playerId, BoolDone callback);
  static std::shared_ptr<Job> ChatUnBlockPlayerId(const std::string& playerId, BoolDone callback);
  // The reply is not read: the callback gets none once it has come.
  static std::shared_ptr<Job> ChatBlockedList(OnceCallback<void(std::optional<std::vector<std::string>>)> callback);
  static void GetGlobalLeaderboard(std::int32_t pageNumber, std::int32_t pageSize,
                                   OnceCallback<void(std::shared_ptr<Leaderboard>)> callback);
  static void GetFriendLeaderboard(std::int32_t pageNumber, std::int32_t pageSize,
                                   OnceCallback<void(std::shared_ptr<Leaderboard>)> callback);
  static bool IsPlayerAlreadyReported(const std::string& playerId);
  // True once the backend has taken the report, which marks the player reported.
  static void ReportPlayer(const std::string& reportedId, const std::string& reason, BoolDone callback);
  static void SupplementReport(const std::string& reportingPlayerId, const std::string& context,
                               const JsonObjectPtr& information, BoolDone callback);
  // No session check.
  static std::shared_ptr<Job> CheckIfUsernameExists(const std::string& userName, BoolDone callback);

  // ---- Purchases, escrows and offers ----
  using TextsCallback = std::function<void(const std::vector<std::string>&)>;
  static void Purchase(const std::optional<std::vector<PurchasableItem>>& items, TextsCallback onSuccess,
                       std::function<void(const std::optional<std::string>&)> onError, TextsCallback onPartialSuccess,
                       std::optional<std::string> sourceName = std::nullopt);
  static void PurchaseItem(const std::string& elementId, const std::string& currency, BoolTextDone callback);
  static void PurchaseItem(const std::string& elementId, const std::string& currency, std::int32_t quantity,
                           BoolTextDone callback);
  static void PurchasePartItem(const std::string& elementId, const std::string& currency, std::int32_t quantity,
                               BoolTextDone callback);
  static void PurchaseModifier(const std::string& modifierId, const std::string& targetElementId,
                               BoolTextDone callback);
  static void PurchaseOfferItem(
      const std::string& offerPackId, const std::string& currency, const std::string& packageId,
      OnceCallback<void(bool, std::shared_ptr<OfferRewards>, const std::optional<std::string>&)> callback);
  static std::shared_ptr<OfferRewards> OfferBoughtItems();
  using ClaimDone = OnceCallback<void(bool, std::optional<RewardList> escrowRewards, ElementList unlocked,
                                      std::optional<RewardList> rewarded)>;
  static void PlayerClaimEscrow(const std::string& escrowId, ClaimDone callback);
  static void PlayerClaimEscrow(const std::vector<std::string>& escrowIds, ClaimDone callback);
  static void PlayerGetEscrowsByType(
      const std::string& type, OnceCallback<void(std::optional<std::vector<std::shared_ptr<EscrowData>>>)> callback);
  static void PlayerClaimItem(
      const std::string& elementId, const std::optional<std::string>& customData,
      OnceCallback<void(bool, const std::optional<std::string>&, std::optional<RewardList>, JsonValue)> callback);
  static void ConsumeItem(const std::string& elementId, std::int32_t quantity, BoolDone callback);
  using OffersDone = OnceCallback<void(std::optional<std::vector<std::shared_ptr<SpecialOfferItem>>>)>;
  static void OffersGet(OffersDone callback);
  static void GetOffersByType(const std::string& offerType, OffersDone callback);
  static void StoreOffersGet(OffersDone callback);
  static JsonArrayPtr GetStaticOfferJSON();
  static void OfferClaim(const std::string& offerId, std::int32_t claimNumber, BoolTextDone callback);
  static const std::optional<std::vector<std::shared_ptr<SpecialOfferItem>>>& Offers();
  // The "_id" texts of the reply's "escrows", in order; none without "escrows" or for an
  // empty array.
  static std::optional<std::vector<std::string>> GetEscrowIdListFromResponse(const APIResponse& reply);
  static std::optional<std::vector<std::shared_ptr<EscrowData>>> GetEscrowListFromResponse(const APIResponse& reply);

  // ---- The player's account ----
  static void SignUpWithGooglePlay(const std::string& gameServicesId, BoolTextDone callback);
  static void PlayerUpdateGooglePlayId(const std::string& gameServicesId, BoolTextDone callback);
  static void PlayerUpdateGameCenterId(const std::string& gameCenterId, BoolTextDone callback);
  using EscrowIdsDone =
      OnceCallback<void(bool, const std::optional<std::string>&, std::optional<std::vector<std::string>>)>;
  static std::shared_ptr<Job> UpdateFacebook(EscrowIdsDone callback);
  static std::shared_ptr<Job> PlayerUpdateFacebookId(const std::string& socialId, const std::string& accessToken,
                                                     EscrowIdsDone callback);
  static void ChangeCharacter(const std::string& characterId, const JsonObjectPtr& avatarParts, BoolDone callback);
  static void UpdateCharacterAttachments(const std::string& characterId, const JsonObjectPtr& attachments,
                                         BoolDone callback);
  static void ChangeName(const std::string& newName, BoolDone callback);
  static void CheckName(const std::string& name, BoolTextDone callback);
  static void SetPlayerData(const std::string& key, JsonValue value);
  static void SetPlayerData(const JsonObjectPtr& entries);
  static void UpdatePushToken(const std::string& token, BoolDone callback);
  static void UpdatePushToken(const std::string& token, const std::string& providerId, BoolDone callback);
  static void GetAndUpdateCountryInfo(BoolDone callback);
  static void UpdateCountryCode(const std::optional<std::string>& countryData, BoolDone callback);
  static void UpdateFlag(const std::string& flag, BoolDone callback);
  static void GetPlayer(PlayerDone callback);
  static void GetPlayerById(const std::string& playerId, PlayerDone callback);
  // Lookups of other players: the model is new and never becomes the cached player.
  static void GetPlayerByGameCenterId(const std::string& gameCenterId, PlayerDone callback);
  static void GetPlayerByGooglePlayId(const std::string& gameServicesId, PlayerDone callback);
  static void GetPlayerByFacebookId(const std::string& socialId, PlayerDone callback);
  // Stores the server time of the reply; the callback, when there is one, hears whether the
  // backend took the report. A round's values that JSON cannot hold travel as null.
  static void MatchStart(const std::string& matchId, const std::string& gameId, const std::string& matchMode,
                         const quenbrook::core::models::MatchStats::Details& details, BoolDone callback = {});
  static void MatchEnd(const quenbrook::core::models::MatchStats& match,
                       OnceCallback<void(bool, ElementList unlocked, std::optional<RewardList> rewards)> callback);

  // Tests: forgets the player, the list, the session, the clock and every flag; the events'
  // handlers and the cache file stay.
  static void Reset();
};

}  // namespace vintor::api
