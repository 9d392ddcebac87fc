/*
 * Declares the static calls that turn game values into backend requests. Values that form a
 * payload go through the signed POST path of APIClientExtensions, while the status and time calls
 * put theirs in a GET query. Either way the reply text is parsed into an APIResponse before the
 * callback sees it; only the third-party country lookup hands over plain text. The class has no
 * data of its own, but its requests share the reachability flag and failure count kept behind that
 * pipeline, so a failed POST makes later GETs answer without a request until a POST succeeds.
 */
#pragma once
// One builder per endpoint of the REST backend: each takes the request's values and, last,
// the reply's callback, builds the payload (or the query), starts the request as a job and
// returns that job. The job ends once the callback has run; the callback runs at most once,
// on the main thread. Addresses are the base address of the settings followed by the
// endpoint's path. Version and build travel as texts ("1.5", "12").
//
// Only API calls these; the payload members are the backend's, in its order. Main thread.
//
//   APIClient::SessionCheck(playerId, sessionId, "android", deviceId, 1.5f, 12, [](const APIResponse& reply) { ... });
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/Job.h"
#include "framework/Json.h"
#include "framework/api/APIClientExtensions.h"
#include "framework/api/GameCatalogues.h"

namespace vintor::api {

// Text and Ids are aliases of const references, not types of their own, so the compiler accepts
// any two Text arguments in swapped order. The parameter order differs between builders; check it
// here for each call instead of copying the argument list of a neighbour.
class APIClient {
 public:
  using Text = const std::string&;
  using JobPtr = std::shared_ptr<Job>;
  using Ids = const std::vector<std::string>&;

  // Each path starts with a slash because Address puts it straight after the base address. A path
  // without one would run into the last segment of the base, and a base that ends in a slash would
  // give two.
  struct EndPoints {
    static constexpr const char* StatusPing = "/Status/Ping";
    static constexpr const char* StatusVersion = "/Status/Version";
    static constexpr const char* GetServerTime = "/Util/GetTime";
    static constexpr const char* PlayerStats = "/Player/Stats";
    static constexpr const char* PlayerLogin = "/Player/Login";
    static constexpr const char* MatchCancel = "/Match/Cancel";
    static constexpr const char* PostData = "/Analytics/PostData";
    static constexpr const char* TournamentFetchConfig = "/Tournament/FetchConfig";
    static constexpr const char* TournamentFetchAvailable = "/Tournament/FetchAvailable";
  };
  // The base address followed by the path.
  static std::string Address(const char* path);

  // GETs with the query "?dt=&vr=&ab=" (the ping adds "&id=&dn="); every value is
  // percent-encoded.
  static JobPtr StatusPing(Text deviceType, float version, std::int32_t build, Text playerId, Text deviceName,
                           ApiDone callback);
  // For "android", 1.5f and 12 the query is "?dt=android&vr=1.5&ab=12". As a GET it stays out of
  // the failure count, so repeated calls that fail do not bring the server-unavailable event
  // closer.
  static JobPtr StatusVersion(Text deviceType, float version, std::int32_t build, ApiDone callback);
  // While the reachability flag is down the callback gets the "Not connected" error reply with no
  // request made, so look at the reply's error before reading a time from it.
  static JobPtr GetServerTime(Text deviceType, float version, std::int32_t build, ApiDone callback);
  // A plain GET of any address; the callback gets the body of a 2xx reply, else none.
  static JobPtr PlayerGetCountryFromThirdPartyURL(Text url, TextDone callback);

  // The device id comes before the device type here, the reverse of SessionCheck and SessionKill.
  // No session id is taken.
  static JobPtr SessionCreate(Text playerId, Text deviceId, Text deviceType, float version, std::int32_t build, Text os,
                              Text deviceFamily, Text deviceName, Text carrier, Text language, ApiDone callback);
  // When a POST's error contains "403", the session-expired event has already been raised by the
  // time the callback runs, so a callback that raises it as well would have it handled twice.
  static JobPtr SessionCheck(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                             std::int32_t build, ApiDone callback);
  // Takes no session id: the player and the device are all the caller passes to name what is to
  // end.
  static JobPtr SessionKill(Text playerId, Text deviceType, Text deviceId, float version, std::int32_t build,
                            ApiDone callback);
  // The device name, family and os come in the opposite order to SessionCreate, which takes os,
  // family, name. All are texts, so a list copied from there compiles with the values in the wrong
  // places.
  static JobPtr PlayerRegister(Text name, Text deviceType, Text deviceId, float version, std::int32_t build,
                               Text deviceName, Text deviceFamily, Text os, Text carrier, Text language,
                               ApiDone callback);
  static JobPtr PlayerGet(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                          std::int32_t build, ApiDone callback);
  // This lookup and the two after it need neither a player id nor a session id, so the platform id
  // alone is enough to call them. Their signatures are identical, and an id of the wrong platform
  // is not caught at compile time.
  static JobPtr PlayerGetPlayerByGameCenterId(Text gameCenterId, ApiDone callback);
  static JobPtr PlayerGetPlayerByGooglePlayId(Text googlePlayId, ApiDone callback);
  static JobPtr PlayerGetPlayerByFacebookId(Text facebookId, ApiDone callback);
  static JobPtr PlayerSignUpWithGooglePlay(Text googlePlayId, ApiDone callback);
  static JobPtr PlayerCheckForUsername(Text username, ApiDone callback);
  // The device id precedes the device type, as in SessionCreate.
  static JobPtr PlayerCheckForUsernameAndDevice(Text username, Text deviceId, Text deviceType, ApiDone callback);
  // The optional keeps "no custom data" apart from an empty text: pass std::nullopt for the first
  // and "" for the second.
  static JobPtr PlayerClaimItem(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                std::int32_t build, Text gameElementId, const std::optional<std::string>& customData,
                                ApiDone callback);
  static JobPtr PlayerClaimEscrow(Text playerId, Text sessionId, Text escrowId, ApiDone callback);
  // One request and one callback cover the whole list, whereas a loop over PlayerClaimEscrow
  // starts a job, and gets a reply, for each escrow.
  static JobPtr PlayerClaimEscrowList(Text playerId, Text sessionId, Ids escrows, ApiDone callback);
  // The quantity is signed, so the type lets zero and negative numbers through; the caller has to
  // pass the amount it means.
  static JobPtr PlayerConsumeItem(Text playerId, Text sessionId, Text gameElementId, std::int32_t quantity,
                                  ApiDone callback);
  static JobPtr PlayerGetEscrowsByType(Text playerId, Text sessionId, Text type, ApiDone callback);
  static JobPtr PlayerUpdateGooglePlayId(Text playerId, Text sessionId, Text googlePlayId, ApiDone callback);
  static JobPtr PlayerUpdateGameCenterId(Text playerId, Text sessionId, Text gameCenterId, ApiDone callback);
  // Needs the Facebook token besides the id, unlike the Google Play and Game Center forms. The id
  // goes first.
  static JobPtr PlayerUpdateFacebookId(Text playerId, Text sessionId, Text facebookId, Text facebookToken,
                                       ApiDone callback);
  // The parts travel as their JSON text.
  static JobPtr PlayerChangeCostume(Text playerId, Text costumeId, const JsonObjectPtr& avParts, Text sessionId,
                                    Text deviceType, Text deviceId, float version, std::int32_t build,
                                    ApiDone callback);
  // The new name stands between the player id and the session id, where PlayerGet has the session
  // id directly after the player.
  static JobPtr PlayerChangeName(Text playerId, Text newName, Text sessionId, Text deviceType, Text deviceId,
                                 float version, std::int32_t build, ApiDone callback);
  static JobPtr PlayerCheckName(Text playerId, Text name, Text sessionId, float version, std::int32_t build,
                                ApiDone callback);
  // The time zone comes just before the version. A double and a float convert into each other
  // silently, so swapping the two compiles and sends each under the other's meaning.
  static JobPtr PlayerUpdatePushToken(Text playerId, Text providerId, Text deviceType, Text deviceId, Text deviceToken,
                                      Text sessionId, double timeZone, float version, std::int32_t build,
                                      ApiDone callback);
  // Has the same neighbouring pair as PlayerUpdatePushToken: time zone first, then version.
  static JobPtr PlayerUpdateTimeZone(Text playerId, Text sessionId, double timeZone, float version, std::int32_t build,
                                     ApiDone callback);
  static JobPtr PlayerGetURLForCountry(float version, std::int32_t build, ApiDone callback);
  static JobPtr PlayerUpdateCountry(Text playerId, Text sessionId, Text data, Text deviceType, Text deviceId,
                                    float version, std::int32_t build, ApiDone callback);
  static JobPtr PlayerUpdateFlag(Text playerId, Text sessionId, Text flag, Text deviceType, Text deviceId,
                                 float version, std::int32_t build, ApiDone callback);
  // The round statistics are a list of JSON objects, so one call can carry several rounds or, with
  // an empty list, none.
  static JobPtr MatchStart(Text playerId, Text sessionId, Text matchId, Text matchType, float version,
                           std::int32_t build, Text gameId, Text deviceType, Text deviceId,
                           const std::vector<JsonObjectPtr>& roundStats, ApiDone callback);
  // The round id sits between the match id and the match type. An argument list taken from
  // MatchStart therefore needs it inserted there, not appended.
  static JobPtr MatchRoundStart(Text playerId, Text sessionId, Text matchId, Text roundId, Text matchType,
                                float version, std::int32_t build, Text gameId, Text deviceType, Text deviceId,
                                ApiDone callback);
  // The two flags are adjacent: the win comes first, privacy second. With true, false the match is
  // won and not private; swapped, it would be reported as lost and private. The game id moves
  // ahead of the version here, unlike in MatchStart.
  static JobPtr MatchEnd(Text playerId, Text sessionId, Text matchId, Text matchType, Text gameId, bool teamDidWin,
                         bool isPrivate, float version, std::int32_t build, Text deviceType, Text deviceId,
                         const std::vector<JsonObjectPtr>& roundStats, ApiDone callback);
  // The element type of the vector selects between the two PurchaseMake overloads. Pass a typed
  // vector, not "{}": with empty braces a string literal for src converts to bool more readily
  // than to std::string, and the other overload is chosen. Device id precedes device type in both.
  static JobPtr PurchaseMake(Text playerId, Text sessionId, Text deviceId, Text deviceType, float version,
                             std::int32_t build, const std::vector<PurchasableItem>& inGameElements, Text src,
                             ApiDone callback);
  // (element id, currency, offer flag, package id)
  using ElementTuple = std::tuple<std::string, std::string, bool, std::string>;
  // Each tuple has an offer flag of its own at position 2, separate from isOffer, which applies to
  // the call as a whole. The id and the currency at positions 0 and 1 are both texts, so their
  // order matters.
  static JobPtr PurchaseMake(Text playerId, Text sessionId, Text deviceId, Text deviceType, float version,
                             std::int32_t build, const std::vector<ElementTuple>& inGameElements, bool isOffer,
                             ApiDone callback);
  // Takes the same tuples as the PurchaseMake overload above but has no call-wide offer flag.
  static JobPtr OfferPurchaseMake(Text playerId, Text sessionId, Text deviceId, Text deviceType, float version,
                                  std::int32_t build, const std::vector<ElementTuple>& inGameElements,
                                  ApiDone callback);
  static JobPtr OffersGet(Text playerId, Text sessionId, Text locale, Text deviceType, Text deviceId, float version,
                          std::int32_t build, ApiDone callback);
  // The offer type goes after the device id and before the version, not next to the locale.
  static JobPtr OffersGetByType(Text playerId, Text sessionId, Text locale, Text deviceType, Text deviceId,
                                Text offerType, float version, std::int32_t build, ApiDone callback);
  // The claim number is an integer placed before the device values; the build, also an integer,
  // comes after the version.
  static JobPtr OfferClaim(Text playerId, Text sessionId, Text offerId, std::int32_t claimNumber, Text deviceType,
                           Text deviceId, float version, std::int32_t build, ApiDone callback);
  // The signature is the first argument and the sender's id the second, so the player id does not
  // lead as it does in RequestGetFriendRequests.
  static JobPtr RequestAddFriendRequest(Text signature, Text senderId, Text senderName, Text currentCharacter,
                                        const JsonObjectPtr& appliedMods, Text receiverId, Text sessionId,
                                        Text deviceType, Text deviceId, float version, std::int32_t build,
                                        ApiDone callback);
  static JobPtr RequestGetFriendRequests(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                         std::int32_t build, ApiDone callback);
  static JobPtr RequestPendingRequests(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                       std::int32_t build, ApiDone callback);
  // One call serves both answers, chosen by the flag: true for an accepted request, false for one
  // that is not. RequestUpdateMatchRequest has the very same parameters, so calling one for the
  // other compiles.
  static JobPtr RequestUpdateFriendRequest(Text playerId, Text receiverId, Text sessionId, bool isRequestAccepted,
                                           Text deviceType, Text deviceId, float version, std::int32_t build,
                                           ApiDone callback);
  // The sender's costume and the zone are not sent.
  static JobPtr RequestAddMatchRequest(Text signature, Text senderId, Text senderName, Text senderCostume,
                                       const JsonObjectPtr& appliedMods, Text roomId, Text zoneName, Text mapName,
                                       Text matchType, Text receiverId, bool isPrivate, Text sessionId, Text deviceType,
                                       Text deviceId, float version, std::int32_t build, ApiDone callback);
  static JobPtr RequestGetMatchRequests(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                        std::int32_t build, ApiDone callback);
  static JobPtr RequestUpdateMatchRequest(Text playerId, Text receiverId, Text sessionId, bool isRequestAccepted,
                                          Text deviceType, Text deviceId, float version, std::int32_t build,
                                          ApiDone callback);
  static JobPtr InboxGet(Text playerId, Text sessionId, Text deviceType, ApiDone callback);
  // The deleted ids come first, the read ones second. Both lists have the same type, and swapping
  // them would report read messages as deleted.
  static JobPtr InboxUpdate(Text playerId, Text sessionId, Ids deleted, Ids read, ApiDone callback);
  // The single id is a separate argument from the list of player ids. Type, title, text and key
  // are four texts in a row, so only their order tells them apart.
  static JobPtr InboxPost(Text playerId, Text sessionId, Ids playerIds, Text type, Text title, Text text, Text key,
                          ApiDone callback);
  // The device id is not sent.
  static JobPtr GetSearchPlayer(Text playerId, Text searchTerm, Text sessionId, bool searchById, bool returnFriendModel,
                                Text deviceType, Text deviceId, float version, std::int32_t build, ApiDone callback);
  static JobPtr FriendGetAll(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                             std::int32_t build, ApiDone callback);
  static JobPtr FriendGetStatus(Text playerId, Text sessionId, Text deviceType, Text deviceId, float version,
                                std::int32_t build, ApiDone callback);
  // The player comes first and the friend second, both ahead of the session id.
  static JobPtr FriendRemoveFriend(Text playerId, Text friendId, Text sessionId, Text deviceType, Text deviceId,
                                   float version, std::int32_t build, ApiDone callback);
  // The ids are one comma-separated text, not an Ids list, so the caller joins them first: "12"
  // and "34" become "12,34".
  static JobPtr FriendInvite(Text playerId, Text sessionId, Text friendsFacebookIdsCSV, ApiDone callback);
  // The version and build come before the device values here, the other way round from
  // FriendGetAll.
  static JobPtr FriendCheckInvites(Text playerId, Text sessionId, float version, std::int32_t build, Text deviceType,
                                   Text deviceId, ApiDone callback);
  // The page number precedes the page size. Passing 2, 50 asks for page 2 with 50 entries;
  // swapped, it would ask for page 50 with 2.
  static JobPtr LeaderboardGlobal(Text playerId, Text sessionId, std::int32_t pageNumber, std::int32_t pageSize,
                                  Text deviceType, Text deviceId, float version, std::int32_t build, ApiDone callback);
  static JobPtr LeaderboardFriend(Text playerId, Text sessionId, std::int32_t pageNumber, std::int32_t pageSize,
                                  Text deviceType, Text deviceId, float version, std::int32_t build, ApiDone callback);
  // The time stamp is 64 bits wide; keep it so on the caller's side, since passing it through a
  // 32-bit integer could cut it off.
  static JobPtr SyncGetLevels(Text playerId, Text sessionId, Text locale, std::int64_t lastSyncedTimeStamp,
                              float version, std::int32_t build, ApiDone callback);
  static JobPtr SyncGetGameElements(Text playerId, Text sessionId, Text locale, std::int64_t lastSyncedTimeStamp,
                                    float version, std::int32_t build, ApiDone callback);
  // The caller supplies the address itself; the remaining arguments are those of SyncGetLevels and
  // SyncGetGameElements in the same order.
  static JobPtr GetSyncData(Text address, Text playerId, Text sessionId, Text locale, std::int64_t lastSyncedTimeStamp,
                            float version, std::int32_t build, ApiDone callback);
  static JobPtr SyncGetDataVersion(float currentVersion, ApiDone callback);
  // Takes no player or session id, only texts that say which data is wanted, in the order type,
  // label, locale.
  static JobPtr DataSync(Text type, Text label, Text locale, ApiDone callback);
  // The build travels as a single's text.
  static JobPtr DataStatus(Text deviceType, float version, float build, ApiDone callback);
  // The player who blocks comes first and the one to be blocked third, after the session id.
  // ChatUnBlock has the same shape, so only the method name separates the two actions.
  static JobPtr ChatBlock(Text playerId, Text sessionId, Text playerIdToBlock, float version, std::int32_t build,
                          ApiDone callback);
  static JobPtr ChatUnBlock(Text playerId, Text sessionId, Text playerIdToUnBlock, float version, std::int32_t build,
                            ApiDone callback);
  static JobPtr ChatBlockedList(Text playerId, Text sessionId, float version, std::int32_t build, ApiDone callback);
  // The reporting player is first and the reported one second; the session id comes last before
  // the callback.
  static JobPtr ReportPlayer(Text playerId, Text reportedPlayerId, Text reason, Text sessionId, ApiDone callback);
  // The second id is named for the reporting player here, not the reported one as in ReportPlayer,
  // so the two argument lists are not interchangeable.
  static JobPtr SupplementReport(Text playerId, Text reportingPlayerId, Text context, Text sessionId,
                                 const JsonObjectPtr& inf, ApiDone callback);
};

}  // namespace vintor::api
