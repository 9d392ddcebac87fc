#pragma once
// The chat's side of the backend Chat service: it hands the wrapper (backend/clients/
// QBProxyService) the names and ids of conversations, turns listed channels into
// conversations (chat/QBChatChannel) and is the backend's online-status refresh function.
// Without a wrapper of its own it takes the app's shared backend channel on first use; with
// none there (no facade yet) each operation answers as a failed call would, once.
//
//   QBChatProxy proxy;   // the chat manager's, for the life of the app
//   proxy.ListChannels([](bool ok, auto conversations) { ... });
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "backend/clients/CancellationSource.h"
#include "backend/clients/QBProxyService.h"
#include "base/chat/QBChatConversation.h"
#include "base/chat/QBChatMessage.h"
#include "engine/Routine.h"
#include "engine/WeakReceiver.h"
#include "framework/OnceCallback.h"

namespace quenbrook {

class QBChatProxy {
 public:
  using ConversationPtr = std::shared_ptr<QBChatConversation>;
  using ConversationList = std::vector<ConversationPtr>;
  using ListDone = OnceCallback<void(bool ok, std::shared_ptr<ConversationList> conversations)>;
  using TextDone = IQBProxyService::TextDone;
  using GroupDone = IQBProxyService::GroupDone;

  // The backend waits this long before each online-status fetch.
  static constexpr double kStatusWait = 5.0;

  explicit QBChatProxy(std::unique_ptr<IQBProxyService> service = nullptr);
  ~QBChatProxy();

  // There is a way to the backend: a wrapper given, or the app's shared channel.
  bool HasService() { return Service() != nullptr; }
  // The local player's channels: (true, the conversations, empty when none), or (false, none).
  void ListChannels(ListDone callback);
  void DeleteChat(const std::string& convName, const std::string& convId, TextDone callback);
  void MakeChatGroupPublic(const ConversationPtr& conversation, bool isPublic, GroupDone callback);
  void UpdateChatGroup(const std::string& convName, const std::string& convId, const std::string& customData,
                       const std::string& customType, GroupDone callback);
  void JoinChatGroup(const ConversationPtr& conversation, GroupDone callback);
  // The message's current custom type goes with the new text and data.
  void UpdateMessage(const std::shared_ptr<QBChatMessage>& message, const std::string& newMsg,
                     const std::string& newCustomData, const std::string& convId, const std::string& existingHash,
                     const std::string& newHash, TextDone callback);
  // One batch's online states to the bus (Online or Offline, last seen -1), after the wait;
  // ends early, asking nothing, once the token is cancelled.
  engine::Routine RefreshStatus(std::vector<std::string> users, CancellationToken token);

 private:
  IQBProxyService* Service();

  std::unique_ptr<IQBProxyService> service_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
