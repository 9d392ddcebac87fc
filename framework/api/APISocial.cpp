// The facade's social operations: requests, invitations, the inbox calls, search, the
// friend list, blocking, reports, leaderboards and the user-name check.
#include <algorithm>
#include <exception>

#include "backend/clients/models/QBUser.h"
#include "engine/Log.h"
#include "framework/UtilDevice.h"
#include "framework/UtilHash.h"
#include "framework/Utf16.h"
#include "framework/api/API.h"
#include "framework/api/APIClient.h"
#include "framework/api/APIState.h"
#include "framework/api/ApiEvents.h"
#include "framework/api/InboxManager.h"
#include "framework/api/LocalPlayer.h"
#include "framework/api/Schema.h"
#include "framework/QBDebug.h"

namespace vintor::api {

using namespace detail;
using R = Schema::APIResponse::ResultFields;
using QBUser = quenbrook::core::models::QBUser;

namespace {

// Stands in for the reply's own message when a flag is false or missing.
constexpr const char* kFlagFailed = "There was an error, please try again.";

// Used to tell whether an id is the player's own, so ids that differ just in letter case count as
// the same.
bool sameIgnoringCase(const std::string& a, const std::string& b) { return utf16::ToLower(a) == utf16::ToLower(b); }

// Empty, not none, when no local player is installed, so a request can be built without one.
std::string playerName() {
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  return local ? local->PlayerName() : std::string();
}
std::string currentCharacter() {
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  return local ? local->CurrentCharacter().value_or("") : std::string();
}

// A new GUID in its 8-4-4-4-12 text form.
std::string signature() {
  std::string digits = Util::NewGuid();
  // The positions count the dashes already put in, so they must go in ascending order: 8, then
  // 8+1+4 = 13, then 18 and 23. The 32 digits become 36 characters.
  for (std::size_t at : {8u, 13u, 18u, 23u}) digits.insert(at, 1, '-');
  return digits;
}

// The flag under the key with the reply's text, or the generic error text when the flag is
// false; a reply that fails answers false with that text too.
ApiDone flagReply(const char* key, BoolTextDone callback) {
  // The key is captured as a pointer, so it has to outlive the request; the callers here pass
  // schema constants.
  return [key, callback = std::move(callback)](const APIResponse& reply) mutable {
    std::optional<bool> sent = flag(reply, key);
    bool ok = sent.value_or(false);
    std::move(callback).Run(ok, ok ? message(reply) : std::optional<std::string>(kFlagFailed));
  };
}

// A model list from the array under the key; none when the reply fails or an element cannot
// be read.
template <class Build>
auto listReply(const APIResponse& reply, const char* key, Build build) -> decltype(build(JsonArrayPtr())) {
  // The return type is that of the build function, worked out without calling it. An empty return
  // is therefore a none for an optional list and a null for a pointer.
  JsonArrayPtr array = arrayOf(reply, key);
  if (!array) return {};
  try {
    // One unreadable element throws away the whole list; the warning is the trace of it, and the
    // caller hears the same as for a failed reply.
    return build(array);
  } catch (const std::exception& error) {
    vintor::QBDebug::LogWarning(std::string("a reply's list could not be read: ") + error.what());
    return {};
  }
}

// The type is not read from the reply: it is handed to the parser for the whole array, and like a
// key it must outlive the request.
ApiDone requestsReply(const char* type, OnceCallback<void(std::optional<RequestList>)> callback) {
  return [type, callback = std::move(callback)](const APIResponse& reply) mutable {
    auto requests = listReply(reply, R::Requests,
                              [type](const JsonArrayPtr& array) { return Request::GetRequestListFromJsonArray(array, type); });
    std::move(callback).Run(std::move(requests));
  };
}

// The mark is set before the event, so listeners already see the request as dismissed.
void dismiss(const std::shared_ptr<Request>& request) {
  request->IsDimissed = true;
  SDKActions::OnRequestDismissed().raise(request);
}

// These names are sent with a match invitation, so renaming an enumerator must not change its
// text. A value outside the list gives an empty text.
const char* gameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::Solo: return "Solo";
    case GameMode::Local: return "Local";
    case GameMode::Multi_Single: return "Multi_Single";
    case GameMode::Multi_Team: return "Multi_Team";
    case GameMode::Multi_Group: return "Multi_Group";
  }
  return "";
}

// The answer to a match request: (flag, the reply's text) for a reply holding "accepted",
// raising the answered event; false when the reply fails.
void answerMatchRequest(const APIResponse& reply, const std::shared_ptr<Request>& request, bool fromNotification,
                        BoolTextDone callback) {
  // The event is raised for a declined match as well, since it needs the flag to be present, not
  // true. A reply that fails raises nothing and passes no text.
  std::optional<bool> accepted = flag(reply, Schema::APIResponse::Accepted);
  if (accepted) SDKActions::OnRequestAnswered().raise(request, fromNotification);
  std::move(callback).Run(accepted.value_or(false), accepted ? message(reply) : std::nullopt);
}

OnceCallback<void(const APIResponse&)> leaderboardReply(OnceCallback<void(std::shared_ptr<Leaderboard>)> callback) {
  return [callback = std::move(callback)](const APIResponse& reply) mutable {
    // The page is built over the whole result object, not over the list alone, and stays null when
    // the results are missing.
    std::shared_ptr<Leaderboard> page = good(reply, {R::LeaderboardResults}) ? std::make_shared<Leaderboard>(reply.Result()) : nullptr;
    std::move(callback).Run(page);
  };
}

// Guards of a report: a refused target answers false, a bot true; both send nothing.
bool reportAllowed(const std::string& playerId, bool botsPass, BoolDone& callback) {
  // The callback comes by reference: on a refusal it is run here, otherwise it stays intact for
  // the caller to move into its request. An empty id and the player's own id are refused before
  // the bot test.
  if (playerId.empty() || sameIgnoringCase(playerId, ownId())) {
    std::move(callback).Run(false);
    return false;
  }
  // A bot is recognised by "BOT" anywhere in its id, with case respected. ReportPlayer asks for
  // this shortcut and answers true at once; SupplementReport does not, so there such an id goes on
  // to the session check.
  if (botsPass && playerId.find("BOT") != std::string::npos) {
    std::move(callback).Run(true);
    return false;
  }
  return API::CheckSession(callback, false);
}

}  // namespace

// Deleted and read messages travel in one request, and one "updated" flag answers for both lists.
void API::InboxUpdate(const std::vector<std::string>& deleted, const std::vector<std::string>& read,
                      BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::InboxUpdate(ownId(), sessionId(), deleted, read,
                         flagReply(Schema::APIResponse::Updated, std::move(callback)));
}

void API::InboxPost(const std::vector<std::string>& recipients, const std::string& type, const std::string& title,
                    const std::string& text, const std::string& key, BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::InboxPost(ownId(), sessionId(), recipients, type, title, text, key,
                       flagReply(Schema::APIResponse::Success, std::move(callback)));
}

// Settles what can be decided locally, then sends the request. The early answers need no session,
// as they stand before the session check.
void API::SendFriendRequest(const std::string& receiverId, BoolTextDone callback) {
  // Refers to the callback and moves it out, so it may be used once, and not after the callback
  // has gone into the request.
  auto answer = [&callback](bool ok, const char* text) {
    std::move(callback).Run(ok, std::optional<std::string>(text));
  };
  if (sameIgnoringCase(receiverId, ownId())) return answer(false, "Cannot add yourself to your friends list");
  // The list may not have been fetched yet; without it this test is skipped and the request goes
  // to the server.
  std::shared_ptr<FriendsCollection> friends = Friends();
  if (friends && friends->isFriendsWith(receiverId)) return answer(false, "This user is already your friend");
  // The sender sees an ordinary success although nothing was sent.
  if (receiverId.find("BOT") != std::string::npos) return answer(true, "Friend Request Sent.");
  if (!CheckSession(callback, false, std::nullopt)) return;
  JsonObjectPtr equipped = Player() ? Player()->ItemsEquippedDoc() : nullptr;
  // A new signature is made for every request, so two requests to the same receiver carry
  // different ones.
  APIClient::RequestAddFriendRequest(signature(), ownId(), playerName(), currentCharacter(), equipped, receiverId,
                                     sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                                     flagReply(Schema::APIResponse::Invited, std::move(callback)));
}

void API::SendFBFriendRequest(const std::string& receiverId, BoolTextDone callback) {
  SendFriendRequest(receiverId, std::move(callback));
}

void API::UpdateFriendRequest(const std::string& senderId, const std::string& requestId, bool accepted,
                              BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  // Wrapped rather than passed on directly, so that the event can follow the caller's own answer.
  ApiDone answer = flagReply(Schema::APIResponse::Accepted, std::move(callback));
  APIClient::RequestUpdateFriendRequest(senderId, requestId, sessionId(), accepted, kDeviceType, Util::DeviceId(),
                                        version(), build(),
                                        [answer = std::move(answer)](const APIResponse& reply) mutable {
                                          std::move(answer).Run(reply);
                                          // Raised for a failed reply too, with false, so a
                                          // listener cannot tell a failure from a refusal by it.
                                          SDKActions::OnUpdateFriendRequest().raise(
                                              flag(reply, Schema::APIResponse::Accepted).value_or(false));
                                        });
}

// Sends the answer that the request object already carries in IsAccepted, so the caller sets that
// before the call. A usable acceptance also adds the sender to the local list, without waiting for
// a full fetch.
void API::RespondToFriendRequest(const std::shared_ptr<Request>& request, bool fromNotification,
                                 BoolTextDone callback) {
  // Dismissed before the session check, so the request counts as dismissed even if nothing can be
  // sent or the reply fails.
  dismiss(request);
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::RequestUpdateFriendRequest(
      request->SenderId().value_or(""), request->ReceiverId().value_or(""), sessionId(), request->IsAccepted,
      kDeviceType, Util::DeviceId(), version(), build(),
      [request, fromNotification, callback = std::move(callback)](const APIResponse& reply) mutable {
        bool accepted = flag(reply, Schema::APIResponse::Accepted).value_or(false);
        if (accepted) {
          SDKActions::OnRequestAnswered().raise(request, fromNotification);
          // With no list loaded there is nothing to extend, and the local cache is not rewritten
          // either. Missing sender details become empty texts.
          if (std::shared_ptr<FriendsCollection> friends = Friends()) {
            friends->AddFriend(request->SenderId().value_or(""), request->SenderName().value_or(""),
                               request->SenderAvatarURL().value_or(""), request->SenderEquippedDoc(), false);
            UpdateLocalFriendsCache();  // the new friend is there after a restart too
          }
        }
        std::move(callback).Run(accepted, accepted ? message(reply) : std::optional<std::string>(kFlagFailed));
        // Comes after the callback and whatever the outcome, so listeners that refresh do so once
        // the caller has been told.
        SDKActions::OnRequestUpdated().raise();
      });
}

void API::GetPendingFriendRequests(OnceCallback<void(std::optional<RequestList>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::RequestGetFriendRequests(ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                                      requestsReply(Request::FRIEND_REQUEST, std::move(callback)));
}

void API::GetPendingMatchRequests(OnceCallback<void(std::optional<RequestList>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::RequestGetMatchRequests(ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                                     requestsReply(Request::MATCH_REQUEST, std::move(callback)));
}

// Fetches both kinds in one request and joins them into one list, friend requests first.
void API::GetPendingRequests(OnceCallback<void(std::optional<RequestList>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::RequestPendingRequests(
      ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
      [callback = std::move(callback)](const APIResponse& reply) mutable {
        // Both lists must be in the reply, even when match requests are going to be left out
        // below.
        if (!good(reply, {R::FriendRequests, R::MatchRequests})) {
          std::move(callback).Run(std::nullopt);
          return;
        }
        RequestList all;
        auto append = [&all, &reply](const char* key, const char* type) {
          auto requests = listReply(reply, key, [type](const JsonArrayPtr& array) {
            return Request::GetRequestListFromJsonArray(array, type);
          });
          // A list that could not be read adds nothing and does not spoil the other one. The
          // answer is then a shorter or empty list, whereas none is kept for a failed reply.
          if (requests) all.insert(all.end(), requests->begin(), requests->end());
        };
        append(R::FriendRequests, Request::FRIEND_REQUEST);
        // While polling for match requests is not allowed, those in the reply are passed over.
        if (MatchRequestPollingAllowed()) append(R::MatchRequests, Request::MATCH_REQUEST);
        // Stored before the callback, so code that works out the age of a request there uses the
        // time of this reply.
        storeServerTime(reply);
        std::move(callback).Run(std::move(all));
      });
}

void API::InboxGet(OnceCallback<void(std::optional<InboxList>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::InboxGet(ownId(), sessionId(), kDeviceType,
                      [callback = std::move(callback)](const APIResponse& reply) mutable {
                        // An inbox that cannot be read gives none, which callers can tell from an
                        // inbox without messages.
                        auto messages = listReply(reply, R::Messages, [](const JsonArrayPtr& array) {
                          return InboxManager::GetInboxListFromJsonArray(array);
                        });
                        std::move(callback).Run(std::move(messages));
                      });
}

// The three unnamed parameters are accepted but not sent. The callback hears the "invited" flag,
// and a failed reply answers false.
void API::InviteFriendToMatch(const std::string& receiverId, const std::string& roomId, const std::string& zoneName,
                              const std::string& gameId, GameMode gameMode, bool isPrivate, const std::string&,
                              std::int32_t, std::int32_t, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  // The equipped items come from the local player here, not from the cached account player that
  // SendFriendRequest uses; without a local player none are sent.
  std::shared_ptr<LocalPlayer> local = LocalPlayer::Installed();
  APIClient::RequestAddMatchRequest(
      signature(), ownId(), playerName(), currentCharacter(), local ? local->ItemsEquipped() : nullptr, roomId,
      zoneName, gameId, gameModeName(gameMode), receiverId, isPrivate, sessionId(), kDeviceType, Util::DeviceId(),
      version(), build(), [callback = std::move(callback)](const APIResponse& reply) mutable {
        std::move(callback).Run(flag(reply, Schema::APIResponse::Invited).value_or(false));
      });
}

void API::UpdateMatchRequest(const std::string& senderId, const std::string& receiverId, bool accepted,
                             BoolTextDone callback) {
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::RequestUpdateMatchRequest(
      senderId, receiverId, sessionId(), accepted, kDeviceType, Util::DeviceId(), version(), build(),
      [callback = std::move(callback)](const APIResponse& reply) mutable {
        // Kept as an optional to tell a refusal from a failure: a false flag still passes the
        // reply's message, a failed reply passes none.
        std::optional<bool> sent = flag(reply, Schema::APIResponse::Accepted);
        std::move(callback).Run(sent.value_or(false), sent ? message(reply) : std::nullopt);
        SDKActions::OnRequestUpdated().raise();
      });
}

// Works like the friend variant in its order: dismiss, check the session, send, answer, then raise
// the update event. No friend list is touched.
void API::RespondToMatchRequest(const std::shared_ptr<Request>& request, bool fromNotification, BoolTextDone callback) {
  dismiss(request);
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::RequestUpdateMatchRequest(
      request->SenderId().value_or(""), request->ReceiverId().value_or(""), sessionId(), request->IsAccepted,
      kDeviceType, Util::DeviceId(), version(), build(),
      [request, fromNotification, callback = std::move(callback)](const APIResponse& reply) mutable {
        // Raises the answered event and runs the callback, so the update event that follows is the
        // last thing heard.
        answerMatchRequest(reply, request, fromNotification, std::move(callback));
        SDKActions::OnRequestUpdated().raise();
      });
}

// Differs from RespondToMatchRequest in two ways: the answer counts as not coming from a
// notification, and the update event is not raised afterwards.
void API::RespondToMatchRequestAPI(const std::shared_ptr<Request>& request, BoolTextDone callback) {
  dismiss(request);
  if (!CheckSession(callback, false, std::nullopt)) return;
  APIClient::RequestUpdateMatchRequest(request->SenderId().value_or(""), request->ReceiverId().value_or(""),
                                       sessionId(), request->IsAccepted, kDeviceType, Util::DeviceId(), version(),
                                       build(),
                                       [request, callback = std::move(callback)](const APIResponse& reply) mutable {
                                         answerMatchRequest(reply, request, false, std::move(callback));
                                       });
}

void API::GetSearchResult(const std::string& searchTerm,
                          OnceCallback<void(std::optional<std::vector<UserPtr>>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return;
  APIClient::GetSearchPlayer(ownId(), searchTerm, sessionId(), false, false, kDeviceType, Util::DeviceId(), version(),
                             build(), [callback = std::move(callback)](const APIResponse& reply) mutable {
                               auto users = listReply(reply, R::Users, [](const JsonArrayPtr& array) {
                                 // The optional is spelled out so that listReply's empty return
                                 // means none. With a plain vector a failed search would look like
                                 // one without hits.
                                 return std::optional<std::vector<UserPtr>>(QBUser::GetUserListFromJsonArray(array));
                               });
                               std::move(callback).Run(std::move(users));
                             });
}

void API::SearchPlayerById(const std::string& playerId, OnceCallback<void(UserPtr)> callback) {
  if (!CheckSession(callback, nullptr)) return;
  // Uses the same request as the search by term, with the id in place of the term and both flags
  // true instead of false.
  APIClient::GetSearchPlayer(ownId(), playerId, sessionId(), true, true, kDeviceType, Util::DeviceId(), version(),
                             build(), [callback = std::move(callback)](const APIResponse& reply) mutable {
                               // Here the build function returns a pointer, so a failed or
                               // unreadable reply gives a null user.
                               UserPtr user = listReply(reply, R::Users, [](const JsonArrayPtr& array) {
                                 return QBUser::GetUserObjectFromJsonArray(array);
                               });
                               std::move(callback).Run(user);
                             });
}

void API::FriendGetStatus(OnceCallback<void(JsonArrayPtr)> callback) {
  if (!CheckSession(callback, nullptr)) return;
  APIClient::FriendGetStatus(ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                             [callback = std::move(callback)](const APIResponse& reply) mutable {
                               // The array is passed on as it came, without building a collection;
                               // a failed reply gives null.
                               std::move(callback).Run(arrayOf(reply, R::Friends));
                             });
}

// Replaces the shared friend list with a freshly fetched one. When the fetch fails or cannot be
// read, the current list stays, no event is raised and the callback gets null.
void API::GetAllFriends(OnceCallback<void(std::shared_ptr<FriendsCollection>)> callback) {
  if (!CheckSession(callback, nullptr)) return;
  APIClient::FriendGetAll(ownId(), sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                          [callback = std::move(callback)](const APIResponse& reply) mutable {
                            auto fetched = listReply(reply, R::Friends, [](const JsonArrayPtr& array) {
                              return std::make_shared<FriendsCollection>(array);
                            });
                            if (fetched) {
                              // Must happen before the new list is installed below, since
                              // afterwards Friends() would return the new list and the old
                              // statuses could not be reached.
                              if (std::shared_ptr<FriendsCollection> current = Friends())
                                FriendsCollection::CopyOnlineStatus(current.get(), *fetched);
                              Friends(fetched);
                              // Raised once the new list is in place, so listeners that call
                              // Friends() get it.
                              RaiseOnFriendsUpdated();
                            }
                            std::move(callback).Run(fetched);
                          });
}

void API::RemoveFriend(const std::string& friendId, BoolDone callback) {
  if (!CheckSession(callback, false)) return;
  APIClient::FriendRemoveFriend(ownId(), friendId, sessionId(), kDeviceType, Util::DeviceId(), version(), build(),
                                [friendId, callback = std::move(callback)](const APIResponse& reply) mutable {
                                  bool removed = flag(reply, R::Removed).value_or(false);
                                  if (removed) {
                                    // The friend leaves the local list and its cache at once; the
                                    // full fetch that follows then brings the list in line with
                                    // the server. The callback does not wait for that fetch.
                                    if (std::shared_ptr<FriendsCollection> friends = Friends())
                                      friends->RemoveFriend(friendId);
                                    UpdateLocalFriendsCache();
                                    GetAllFriends();
                                  }
                                  std::move(callback).Run(removed);
                                });
}

// Returns no job when there is no session; the callback has then been answered with false, so a
// caller must test the pointer before using it. The outcome depends on the reply being good, not
// on a flag in it.
std::shared_ptr<Job> API::ChatBlockPlayerId(const std::string& playerId, BoolDone callback) {
  if (!CheckSession(callback, false)) return nullptr;
  return APIClient::ChatBlock(
      ownId(), sessionId(), playerId, version(), build(),
      [callback = std::move(callback)](const APIResponse& reply) mutable { std::move(callback).Run(good(reply)); });
}

// Follows the same rules as blocking, including the missing job without a session.
std::shared_ptr<Job> API::ChatUnBlockPlayerId(const std::string& playerId, BoolDone callback) {
  if (!CheckSession(callback, false)) return nullptr;
  return APIClient::ChatUnBlock(
      ownId(), sessionId(), playerId, version(), build(),
      [callback = std::move(callback)](const APIResponse& reply) mutable { std::move(callback).Run(good(reply)); });
}

std::shared_ptr<Job> API::ChatBlockedList(OnceCallback<void(std::optional<std::vector<std::string>>)> callback) {
  if (!CheckSession(callback, std::nullopt)) return nullptr;
  return APIClient::ChatBlockedList(
      ownId(), sessionId(), version(), build(),
      [callback = std::move(callback)](const APIResponse&) mutable { std::move(callback).Run(std::nullopt); });
}

// Page number and size go to the server unchanged, so their valid range is the server's to decide.
// A reply without results gives a null page.
void API::GetGlobalLeaderboard(std::int32_t pageNumber, std::int32_t pageSize,
                               OnceCallback<void(std::shared_ptr<Leaderboard>)> callback) {
  if (!CheckSession(callback, nullptr)) return;
  APIClient::LeaderboardGlobal(ownId(), sessionId(), pageNumber, pageSize, kDeviceType, Util::DeviceId(), version(),
                               build(), leaderboardReply(std::move(callback)));
}

void API::GetFriendLeaderboard(std::int32_t pageNumber, std::int32_t pageSize,
                               OnceCallback<void(std::shared_ptr<Leaderboard>)> callback) {
  if (!CheckSession(callback, nullptr)) return;
  APIClient::LeaderboardFriend(ownId(), sessionId(), pageNumber, pageSize, kDeviceType, Util::DeviceId(), version(),
                               build(), leaderboardReply(std::move(callback)));
}

// Looks through the ids that ReportPlayer has stored. The comparison is exact, unlike the test for
// the player's own id, so the same spelling has to be used.
bool API::IsPlayerAlreadyReported(const std::string& playerId) {
  const auto& reported = state()._reportedPlayerIds;
  return std::find(reported.begin(), reported.end(), playerId) != reported.end();
}

// Does not look at earlier reports before sending, so a caller that wants one report per player
// asks IsPlayerAlreadyReported first.
void API::ReportPlayer(const std::string& reportedId, const std::string& reason, BoolDone callback) {
  // On a false return the callback has already been run, so nothing may use it after this.
  if (!reportAllowed(reportedId, true, callback)) return;
  APIClient::ReportPlayer(ownId(), reportedId, reason, sessionId(),
                          [reportedId, callback = std::move(callback)](const APIResponse& reply) mutable {
                            bool taken = good(reply);
                            // Keeps an id from being stored twice: a second good report of the
                            // same player leaves one entry. A failed report stores nothing, so it
                            // can be tried again.
                            if (taken && !IsPlayerAlreadyReported(reportedId))
                              state()._reportedPlayerIds.push_back(reportedId);
                            std::move(callback).Run(taken);
                          });
}

void API::SupplementReport(const std::string& reportingPlayerId, const std::string& context,
                           const JsonObjectPtr& information, BoolDone callback) {
  // Refuses an empty id and the player's own before a session is asked for, as ReportPlayer does.
  if (!reportAllowed(reportingPlayerId, false, callback)) return;
  APIClient::SupplementReport(
      ownId(), reportingPlayerId, context, sessionId(), information,
      [callback = std::move(callback)](const APIResponse& reply) mutable { std::move(callback).Run(good(reply)); });
}

// Asks for the lower-case form, so "Anna" and "ANNA" are one name. No session is checked, which
// lets it run before the player has one. False covers a failed reply as well as a name that is not
// taken.
std::shared_ptr<Job> API::CheckIfUsernameExists(const std::string& userName, BoolDone callback) {
  return APIClient::PlayerCheckForUsername(utf16::ToLower(userName),
                                           [callback = std::move(callback)](const APIResponse& reply) mutable {
                                             std::move(callback).Run(flag(reply, R::Exists).value_or(false));
                                           });
}

}  // namespace vintor::api
