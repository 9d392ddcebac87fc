#pragma once
// The wrapper of the backend Friend service: the friend list, blocked players, blocking,
// unblocking and removing, and the server's friend suggestions.
//
// Operations have the shape of GRPCClientBase. Only one full friend-list fetch runs at a
// time: a second one while the first is out answers code 2 at once (inside the call) and
// sends nothing. StopFetch() ends the running full fetch: it answers code 2 and, being
// asked for, raises no session event; its time-out still does. A
// reply is read only for a caller who listens: without a completion it is dropped unread,
// and the server clock does not move. After Dispose() nothing is sent and nobody answered.
// Note the argument orders: the list and remove operations take the player id first, the
// others the game id.
//
//   friends.FetchAllFriends(me, "platform", [](QBAPIResponse<QBFriendMap> r) { ... });
//   friends.BlockUser("platform", me, otherId, done);
//
// Main thread only.
#include <grpcpp/channel.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/clients/models/QBFriend.h"
#include "backend/clients/models/QBPlayerDescriptions.h"
#include "backend/proto/Protos/friend.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Friend;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

// By player id.
using QBFriendMap = std::optional<std::map<std::string, std::shared_ptr<core::models::QBFriend>>>;
using QBUserList = std::optional<std::vector<std::shared_ptr<core::models::QBUser>>>;
using QBSuggestionList = std::optional<std::vector<core::models::QBPlayerDescriptions>>;

class QBFriendClient final : public GRPCClientBase {
 public:
  // The page size that asks for the whole list at once.
  static constexpr int kWholeList = 10000000;

  QBFriendClient(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBFriendClient() override;

  bool IsInitialized() const { return stub_.IsOpen(); }
  void Dispose();

  // Code 0: the friends by player id, each marked a friend (a later entry with the same id
  // replaces the earlier); any other code: none.
  void GetFriendList(const std::string& playerId, const std::string& gameId, int count, int pageNum,
                     Done<QBFriendMap> callback);
  // The whole list in one page, one fetch at a time.
  void FetchAllFriends(const std::string& playerId, const std::string& gameId, Done<QBFriendMap> callback);
  bool IsFetchingFriends() const { return fetching_; }
  // Cancels the running full fetch's source, if one is held, and lets go of it.
  void StopFetch();

  void RemoveFriend(const std::string& playerId, const std::string& friendId, const std::string& gameId,
                    Done<bool> callback);
  void BlockUser(const std::string& gameId, const std::string& playerId, const std::string& userId,
                 Done<bool> callback);
  void UnBlockUser(const std::string& gameId, const std::string& playerId, const std::string& userId,
                   Done<bool> callback);
  // The blocked players (not marked friends) when the reply lists any, else none.
  void GetBlockedList(const std::string& gameId, const std::string& playerId, int count, int pageNum,
                      Done<QBUserList> callback);
  // The suggestions in the reply's order when it lists any, else none.
  void SuggestFriends(const std::string& gameId, const std::string& playerId, Done<QBSuggestionList> callback);
  void AcknowledgeSuggestionsRequest(const std::string& gameId, const std::string& playerId,
                                     const std::vector<std::string>& userIds, Done<bool> callback);
  // An empty list sends nothing and answers code 2 with the generic text.
  void RemoveSuggestions(const std::string& gameId, const std::string& playerId,
                         const std::vector<std::string>& userIds, Done<bool> callback);

 private:
  template <class Reply, class T, class Request, class Start, class Map>
  void Call(Request request, Start start, Done<T> callback, Map map, bool read = true,
            std::optional<CancellationToken> token = std::nullopt);
  void ListFriends(const std::string& playerId, const std::string& gameId, int count, int pageNum,
                   Done<QBFriendMap> callback, bool read, std::optional<CancellationToken> token = std::nullopt);

  sdk::ServiceStub<api::Friend> stub_;
  bool fetching_ = false;
  // The full fetch's own cancellation: its time-out, and StopFetch.
  std::unique_ptr<CancellationSource> fetchSource_;
};

}  // namespace quenbrook
