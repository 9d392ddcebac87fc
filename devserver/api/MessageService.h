#pragma once
// The stand-in's Message service: template pushes are recorded, handed to the push hub by
// each recipient's push token (PushHub.h), and each recipient finds one in its inbox
// (GetMessages) with the template id as title and the push's data. The
// sender is the caller's session; posting and message actions stay unimplemented.
//
//   api.messages->Pushes();   // the latest pushes as sent
//
// Runs on gRPC's threads; the store locks.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/proto/Protos/message.grpc.pb.h"
#include "devserver/api/PlayerStore.h"
#include "devserver/api/PushHub.h"
#include "devserver/api/RecentLog.h"

namespace devserver {

class MessageStore {
 public:
  api::ErrorCode SendPush(const std::string& caller, const api::SendPushRequest& request);
  api::ErrorCode Inbox(const std::string& caller, const api::GetMessagesRequest& request, api::GetMessagesReply& reply);

  // The pushes sent, the latest the log keeps (RecentLog.h).
  std::vector<api::SendPushRequest> Pushes() const { return pushes_.Entries(); }
  void LogCalls(size_t cap) { pushes_.SetCap(cap); }

 private:
  mutable std::mutex mutex_;
  RecentLog<api::SendPushRequest> pushes_;
  std::map<std::string, std::vector<api::PlayerMessage>> inboxes_;
  int nextId_ = 1;
};

class MessageService final : public api::Message::Service {
 public:
  MessageService(std::shared_ptr<PlayerStore> players, std::shared_ptr<PushHub> hub)
      : players_(std::move(players)), hub_(std::move(hub)), store_(std::make_shared<MessageStore>()) {}
  const std::shared_ptr<MessageStore>& store() const { return store_; }

  grpc::Status SendPush(grpc::ServerContext*, const api::SendPushRequest*, api::SendPushReply*) override;
  grpc::Status GetMessages(grpc::ServerContext*, const api::GetMessagesRequest*, api::GetMessagesReply*) override;

 private:
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<PushHub> hub_;
  std::shared_ptr<MessageStore> store_;
};

}  // namespace devserver
