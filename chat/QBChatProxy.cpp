/*
 * Passes chat requests to the backend wrapper and turns its answers into conversations or bus
 * events. Each operation first asks Service() for a wrapper, and without one the callback
 * operations answer failure on the spot. Listing converts the reply before answering, while the
 * other callback operations hand their callback straight to the wrapper. RefreshStatus is a
 * coroutine that waits, fetches and raises online states, checking its token along the way.
 */
#include "chat/QBChatProxy.h"

#include "backend/clients/QBGameService.h"
#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "chat/QBChatChannel.h"
#include "engine/Threads.h"
#include "engine/Time.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"

namespace quenbrook {

using core::QBEventManager;
using core::models::OnlineStatus;

QBChatProxy::QBChatProxy(std::unique_ptr<IQBProxyService> service) : service_(std::move(service)) {}

QBChatProxy::~QBChatProxy() = default;

// Resolves the wrapper lazily. A null result is not remembered, so a call made before the facade
// or its channel exists fails, and a later one tries again. Once built, the wrapper is kept and
// the facade is no longer consulted.
IQBProxyService* QBChatProxy::Service() {
  if (service_) return service_.get();
  if (!core::QBSDKManager::HasInstance()) return nullptr;
  IQBGameService* game = core::QBSDKManager::GameService();
  if (!game || !game->GetChannel()) return nullptr;
  // Only the concrete QBGameService supplies an environment; another implementation of the
  // interface gets a default one.
  auto* shared = dynamic_cast<QBGameService*>(game);
  service_ = std::make_unique<QBProxyService>(game->GetChannel(), shared ? shared->Environment() : ClientEnvironment{});
  return service_.get();
}

void QBChatProxy::ListChannels(ListDone callback) {
  engine::assertMainThread("QBChatProxy::ListChannels");
  IQBProxyService* service = Service();
  if (!service) return std::move(callback).Run(false, nullptr);
  // The lambda owns the callback and captures nothing of the proxy. It is mutable because running
  // a once-callback consumes it.
  service->ListChannels(PlayerProfile::Id().value_or(""),
                        [callback = std::move(callback)](QBAPIResponse<IQBProxyService::Channels> result) mutable {
                          if (!result.IsSuccess()) return std::move(callback).Run(false, nullptr);
                          auto conversations = std::make_shared<ConversationList>();
                          // Building each channel also registers its members for presence tracking
                          // when the chat manager exists.
                          for (const api::ChatChannel& channel : result.Response())
                            conversations->push_back(std::make_shared<QBChatChannel>(channel));
                          std::move(callback).Run(true, std::move(conversations));
                        });
}

void QBChatProxy::DeleteChat(const std::string& convName, const std::string& convId, TextDone callback) {
  engine::assertMainThread("QBChatProxy::DeleteChat");
  IQBProxyService* service = Service();
  if (!service) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE());
  service->DeleteChat(convName, convId, std::move(callback));
}

void QBChatProxy::MakeChatGroupPublic(const ConversationPtr& conversation, bool isPublic, GroupDone callback) {
  engine::assertMainThread("QBChatProxy::MakeChatGroupPublic");
  IQBProxyService* service = Service();
  // A null conversation gets the same answer as a missing wrapper, and the check must come before
  // Title() and Id() are read.
  if (!service || !conversation) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  service->MakeChatGroupPublic(conversation->Title(), conversation->Id(), isPublic, std::move(callback));
}

void QBChatProxy::UpdateChatGroup(const std::string& convName, const std::string& convId,
                                  const std::string& customData, const std::string& customType, GroupDone callback) {
  engine::assertMainThread("QBChatProxy::UpdateChatGroup");
  IQBProxyService* service = Service();
  if (!service) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  service->UpdateChatGroup(convName, convId, customData, customType, std::move(callback));
}

void QBChatProxy::JoinChatGroup(const ConversationPtr& conversation, GroupDone callback) {
  engine::assertMainThread("QBChatProxy::JoinChatGroup");
  IQBProxyService* service = Service();
  if (!service || !conversation) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE(), "");
  service->JoinChatGroup(conversation->Title(), conversation->Id(), PlayerProfile::Id().value_or(""),
                         std::move(callback));
}

void QBChatProxy::UpdateMessage(const std::shared_ptr<QBChatMessage>& message, const std::string& newMsg,
                                const std::string& newCustomData, const std::string& convId,
                                const std::string& existingHash, const std::string& newHash, TextDone callback) {
  engine::assertMainThread("QBChatProxy::UpdateMessage");
  IQBProxyService* service = Service();
  if (!service || !message) return std::move(callback).Run(false, ErrorMessages::GENERIC_ERROR_MESSAGE());
  service->UpdateMessage(message->Id(), message->CustomType(), newMsg, newCustomData, convId, existingHash, newHash,
                         std::move(callback));
}

// Both parameters are taken by value so that the coroutine keeps its own copies across
// suspensions; references could dangle once the caller moves on.
engine::Routine QBChatProxy::RefreshStatus(std::vector<std::string> users, CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  // Measured on the frame clock, so a stop during the wait ends the batch before it asks.
  const double until = engine::Time::time() + kStatusWait;
  // Started at clock 12.0, this loops until the first frame at or past 17.0, looking at the token
  // once per frame.
  while (engine::Time::time() < until) {
    if (token.IsCancellationRequested()) co_return;
    co_await engine::nextFrame();
  }
  // The loop can end on the very frame in which the token was cancelled, so it is checked once
  // more before the fetch.
  if (token.IsCancellationRequested()) co_return;
  IQBProxyService* service = Service();
  if (!service) co_return;
  // Shared rather than a plain local, because after a stop the routine may be gone when the answer
  // arrives and sets the flag.
  auto answered = std::make_shared<bool>(false);
  service->FetchOnlineStatus(users, token, [answered](QBAPIResponse<IQBProxyService::OnlineMap> result) {
    *answered = true;
    // The flag is already set here, so a failed fetch also ends the wait; it just raises no
    // states.
    if (!result.IsSuccess()) return;
    for (const auto& [playerId, online] : result.Response())
      QBEventManager::Instance().OnUpdateOnlineState.raise(playerId, online ? OnlineStatus::Online : OnlineStatus::Offline,
                                                          -1);
  });
  // A stop ends the wait too: a fetch whose wrapper went meanwhile is never answered.
  auto heard = engine::waitUntil([answered, token] { return *answered || token.IsCancellationRequested(); });
  // Holds the routine open until the answer or a stop, so whoever runs it sees the batch end only
  // then.
  co_await heard;
}

}  // namespace quenbrook
