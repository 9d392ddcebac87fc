#pragma once
// The stand-in's Friend service over the shared SocialGraph: friend and blocked lists,
// blocking, unblocking and removing, and the suggestions a test sets. Every call needs a
// session, whose player is the actor.
//
// Runs on gRPC's threads; the graph locks.
#include <memory>

#include "backend/proto/Protos/friend.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/SocialGraph.h"

namespace devserver {

class FriendService final : public api::Friend::CallbackService {
 public:
  FriendService(std::shared_ptr<PlayerStore> players, std::shared_ptr<SocialGraph> graph)
      : players_(std::move(players)), graph_(std::move(graph)) {}

  using Context = grpc::CallbackServerContext;
  grpc::ServerUnaryReactor* GetFriendsList(Context*, const api::GetFriendsListRequest*,
                                           api::GetFriendsListReply*) override;
  grpc::ServerUnaryReactor* RemoveFriend(Context*, const api::RemoveFriendRequest*, api::RemoveFriendReply*) override;
  grpc::ServerUnaryReactor* BlockFriend(Context*, const api::BlockFriendRequest*, api::BlockFriendReply*) override;
  grpc::ServerUnaryReactor* UnblockFriend(Context*, const api::UnblockFriendRequest*,
                                          api::UnblockFriendReply*) override;
  grpc::ServerUnaryReactor* GetBlockedList(Context*, const api::GetBlockedListRequest*,
                                           api::GetBlockedListReply*) override;
  grpc::ServerUnaryReactor* SuggestFriends(Context*, const api::SuggestFriendsRequest*,
                                           api::SuggestFriendsReply*) override;
  grpc::ServerUnaryReactor* AcknowledgeSuggestions(Context*, const api::AcknowledgeSuggestionsRequest*,
                                                   api::AcknowledgeSuggestionsReply*) override;
  grpc::ServerUnaryReactor* RemoveSuggestions(Context*, const api::RemoveSuggestionsRequest*,
                                              api::RemoveSuggestionsReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<SocialGraph> graph_;
};

}  // namespace devserver
