#pragma once
// The stand-in's Message service: template pushes are recorded, handed to the push hub by
// each recipient's push token (PushHub.h), and each recipient finds one in its inbox
// (GetMessages) with the template id as title and the push's data. The
// sender is the caller's session; posting and message actions stay unimplemented.
//
// Rules it keeps:
// - A push goes only to players the sender may reach: its friends, the members of a running
//   voice call it is in, and the members of the group its push is tagged with, when the
//   sender is one of them. Any other receiver (a stranger, an id that is no player's) refuses
//   the whole push with PERMISSION_DENIED, naming the receiver; nothing is sent or kept.
//   The Group service keeps no groups, so a group is known only once a test names its
//   members (SetGroupMembers).
// - A push names 1 to kMaxReceivers receivers, and its data is at most kMaxDataBytes (the
//   push payload's own cap); a larger one is refused with INVALID_ARGUMENT.
// - An inbox keeps a player's latest kInboxMessages messages, each for kMessageLifetime;
//   all inboxes together keep kMaxMessages, the oldest leaving first. A GetMessages answer
//   is thus at most about 400 KiB, well inside what a client reads.
//
//   api.messages->Pushes();   // the latest pushes as sent
//   api.messages->SetGroupMembers("g-1", {me, amy, bob});
//
// Runs on gRPC's threads; the store locks.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "backend/proto/Protos/message.grpc.pb.h"
#include "devserver/CallPool.h"
#include "devserver/api/AudioService.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/RecentLog.h"
#include "devserver/api/SessionCalls.h"
#include "devserver/api/SocialGraph.h"

namespace devserver {

class MessageStore {
 public:
  static constexpr size_t kMaxReceivers = 64;
  static constexpr size_t kMaxDataBytes = 4096;
  static constexpr size_t kInboxMessages = 100;
  static constexpr size_t kMaxMessages = 20000;
  static constexpr std::chrono::hours kMessageLifetime{24 * 7};
  static constexpr size_t kMaxGroupMembers = 256;

  // Whether the sender reaches the receiver by friendship or a shared call.
  using Reaches = std::function<bool(const std::string& sender, const std::string& receiver)>;

  Answer SendPush(const std::string& caller, const api::SendPushRequest& request, const Reaches& reaches);
  api::ErrorCode Inbox(const std::string& caller, const api::GetMessagesRequest& request, api::GetMessagesReply& reply);

  // The pushes sent, the latest the log keeps (RecentLog.h).
  std::vector<api::SendPushRequest> Pushes() const { return pushes_.Entries(); }
  void LogCalls(size_t cap) { pushes_.SetCap(cap); }
  // Test control: the members of a chat group or lobby, which the push rules read.
  void SetGroupMembers(const std::string& groupId, std::set<std::string> members);
  size_t KeptMessages() const;

 private:
  struct Kept {
    int number;  // of its id, in the order messages came
    api::PlayerMessage message;
  };
  bool InGroupLocked(const std::string& groupId, const std::string& player) const;
  // Messages are sent in time order, so the oldest of all is the first of byAge_.
  void ForgetExpiredLocked(int64_t now);
  void DropOldestLocked(const std::string& receiver);

  mutable std::mutex mutex_;
  RecentLog<api::SendPushRequest> pushes_;
  std::map<std::string, std::deque<Kept>> inboxes_;
  std::set<std::pair<int, std::string>> byAge_;  // (number, receiver) of every kept message
  std::map<std::string, std::set<std::string>> groups_;
  int nextId_ = 1;
};

class MessageService final : public api::Message::CallbackService {
 public:
  MessageService(std::shared_ptr<PlayerStore> players, std::shared_ptr<PushHub> hub,
                 std::shared_ptr<SocialGraph> social, std::shared_ptr<CallStore> calls)
      : players_(std::move(players)),
        hub_(std::move(hub)),
        social_(std::move(social)),
        calls_(std::move(calls)),
        store_(std::make_shared<MessageStore>()) {}
  const std::shared_ptr<MessageStore>& store() const { return store_; }

  grpc::ServerUnaryReactor* SendPush(grpc::CallbackServerContext*, const api::SendPushRequest*,
                                     api::SendPushReply*) override;
  grpc::ServerUnaryReactor* GetMessages(grpc::CallbackServerContext*, const api::GetMessagesRequest*,
                                        api::GetMessagesReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<PushHub> hub_;
  std::shared_ptr<SocialGraph> social_;
  std::shared_ptr<CallStore> calls_;
  std::shared_ptr<MessageStore> store_;
};

}  // namespace devserver
