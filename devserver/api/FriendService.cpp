/*
 * Turns each Friend call into one operation on the shared social graph, run in the call pool with
 * the session's player as the actor. Every method takes the same path: serveInPool gets a closure,
 * the closure gives serveAsCaller the player store, the context, the reply and a callback, and the
 * callback passes the caller's id and the request on to the graph. The service keeps nothing
 * beyond its two shared pointers, so what one call changes reaches the next through the graph.
 */
#include "devserver/api/FriendService.h"

#include "devserver/api/SessionCalls.h"

namespace devserver {

grpc::ServerUnaryReactor* FriendService::GetFriendsList(Context* c, const api::GetFriendsListRequest* request,
                                                        api::GetFriendsListReply* reply) {
  // The closure copies the context, request and reply pointers, not the messages, which gRPC keeps
  // until the reactor finishes. The hold comes before serveAsCaller, so a call given up while held
  // ends CANCELLED and never reaches the graph.
  return serveInPool(c, [=, this]() -> grpc::Status {
    // Held with the Player service's replies, so a test can stop a fetch in flight.
    if (!players_->WaitWhileHeld([c] { return c->IsCancelled(); }))
      return grpc::Status(grpc::StatusCode::CANCELLED, "the caller gave up");
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->FriendsList(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* FriendService::RemoveFriend(Context* c, const api::RemoveFriendRequest* request,
                                                      api::RemoveFriendReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The graph gets no reply to fill here: its result travels back through serveAsCaller, which
    // has the reply.
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->RemoveFriend(caller, *request); });
  });
}

grpc::ServerUnaryReactor* FriendService::BlockFriend(Context* c, const api::BlockFriendRequest* request,
                                                     api::BlockFriendReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // The callback captures by reference, so it is good only while this closure's variables live,
    // that is during the serveAsCaller call.
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Block(caller, *request); });
  });
}

grpc::ServerUnaryReactor* FriendService::UnblockFriend(Context* c, const api::UnblockFriendRequest* request,
                                                       api::UnblockFriendReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Unblock(caller, *request); });
  });
}

grpc::ServerUnaryReactor* FriendService::GetBlockedList(Context* c, const api::GetBlockedListRequest* request,
                                                        api::GetBlockedListReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->BlockedList(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* FriendService::SuggestFriends(Context* c, const api::SuggestFriendsRequest* request,
                                                        api::SuggestFriendsReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    // As with the friend and blocked lists, the graph writes the entries straight into the reply.
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Suggestions(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* FriendService::AcknowledgeSuggestions(Context* c,
                                                                const api::AcknowledgeSuggestionsRequest* request,
                                                                api::AcknowledgeSuggestionsReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->Acknowledge(caller, *request); });
  });
}

grpc::ServerUnaryReactor* FriendService::RemoveSuggestions(Context* c, const api::RemoveSuggestionsRequest* request,
                                                           api::RemoveSuggestionsReply* reply) {
  return serveInPool(c, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, c, reply,
                         [&](const std::string& caller) { return graph_->RemoveSuggestions(caller, *request); });
  });
}

}  // namespace devserver
