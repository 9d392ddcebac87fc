#pragma once
// The wrapper of the backend Chat service as the chat proxy reaches it: one operation per call
// the chat uses, each of the one call shape (GRPCClientBase), cancelled after RPC_TIMEOUT with
// no deadline, and every call carrying the session's Authorization and ClientTime headers: the
// calls change or reveal other players' channels, so none goes without them.
//
// Each operation answers exactly once:
// - listing and online status: a QBAPIResponse from the reply's Status (the channels; the
//   online map only on success), a failed call code 10702 (credentials refused) or 2 with
//   "Cancelled", a reply without its Status code 2 with the generic text;
// - group calls (update, make public, join): (code is 0, the status text, the channel URL), a
//   failed call (false, the generic text, "");
// - delete: (code is 0, the channel URL), a failed call (false, the generic text);
// - message update: (code is 0, the message id) a frame later, through QBDispatcher; a failed
//   call (false, the generic text) at once.
// The online-status fetch runs on the caller's token and has no time-out of its own.
//
//   QBProxyService proxy(channel, env);
//   proxy.ListChannels(me, [](QBAPIResponse<QBProxyService::Channels> r) { ... });
//
// Main thread only.
#include <grpcpp/channel.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/GRPCClientBase.h"
#include "backend/proto/Protos/chat.pb.h"
#include "sdk/rpc/ServiceStub.h"

namespace api {
class Chat;  // the generated service: its header is included by the source file only
}

namespace quenbrook {

class IQBProxyService {
 public:
  using Channels = std::vector<api::ChatChannel>;
  using OnlineMap = std::map<std::string, bool>;
  // (ok, text): the channel URL or message id on a reply, the generic text on a failed call.
  using TextDone = OnceCallback<void(bool ok, const std::string& text)>;
  // (ok, the server's status text or the generic text, the channel URL or "")
  using GroupDone = OnceCallback<void(bool ok, const std::string& text, const std::string& convId)>;

  virtual ~IQBProxyService() = default;
  virtual void UpdateMessage(const std::string& messageId, const std::string& customType, const std::string& message,
                             const std::string& customData, const std::string& convId, const std::string& existingHash,
                             const std::string& newHash, TextDone onUpdate) = 0;
  virtual void DeleteChat(const std::string& convName, const std::string& convId, TextDone onDelete) = 0;
  virtual void MakeChatGroupPublic(const std::string& convName, const std::string& convId, bool isPublic,
                                   GroupDone onUpdated) = 0;
  virtual void JoinChatGroup(const std::string& convName, const std::string& convId, const std::string& userId,
                             GroupDone onJoined) = 0;
  virtual void ListChannels(const std::string& playerId, Done<Channels> callback) = 0;
  virtual void FetchOnlineStatus(const std::vector<std::string>& playerIds, CancellationToken token,
                                 Done<OnlineMap> callback) = 0;
  virtual void UpdateChatGroup(const std::string& convName, const std::string& convId, const std::string& customData,
                               const std::string& customType, GroupDone onUpdated) = 0;
};

class QBProxyService final : public GRPCClientBase, public IQBProxyService {
 public:
  static constexpr const char* kCancelled = "Cancelled";

  QBProxyService(std::shared_ptr<grpc::Channel> channel, ClientEnvironment env = {});
  ~QBProxyService() override;

  void UpdateMessage(const std::string& messageId, const std::string& customType, const std::string& message,
                     const std::string& customData, const std::string& convId, const std::string& existingHash,
                     const std::string& newHash, TextDone onUpdate) override;
  void DeleteChat(const std::string& convName, const std::string& convId, TextDone onDelete) override;
  void MakeChatGroupPublic(const std::string& convName, const std::string& convId, bool isPublic,
                           GroupDone onUpdated) override;
  void JoinChatGroup(const std::string& convName, const std::string& convId, const std::string& userId,
                     GroupDone onJoined) override;
  void ListChannels(const std::string& playerId, Done<Channels> callback) override;
  void FetchOnlineStatus(const std::vector<std::string>& playerIds, CancellationToken token,
                         Done<OnlineMap> callback) override;
  void UpdateChatGroup(const std::string& convName, const std::string& convId, const std::string& customData,
                       const std::string& customType, GroupDone onUpdated) override;

 private:
  // A channel update, join or the like: (code is 0, status text, convId), or the failure's.
  template <class Reply, class Request, class Start>
  void Group(Request request, Start start, const std::string& convId, GroupDone done);
  // A listing or status call's failure: the mapped code with "Cancelled", or the generic
  // text for a reply without its Status.
  template <class T>
  QBAPIResponse<T> ListFailed(const RpcFailure& failure) const;

  sdk::ServiceStub<api::Chat> stub_;
};

}  // namespace quenbrook
