#include "platform/events/QBEventListener.h"

#include <utility>

#include "backend/clients/models/QBUser.h"
#include "base/util/Guid.h"

namespace quenbrook::core {

QBEventListener::QBEventListener(Step login, Step fetchConversations)
    : login_(std::move(login)), fetchConversations_(std::move(fetchConversations)) {}

// The buses outlive the listener, so its handlers must not.
QBEventListener::~QBEventListener() {
  auto& events = QBEventManager::Instance();
  events.OnInit.remove(initId_);
  events.OnServerConnect.remove(connectId_);
  events.OnChatLoginEnd.remove(loginId_);
}

void QBEventListener::RegisterEvents() {
  auto& events = QBEventManager::Instance();
  initId_ = events.OnInit.add([this](bool status, const std::string& msg) { OnInit(status, msg); });
  connectId_ = events.OnServerConnect.add([this](bool status, const std::string& msg) { OnServerConnect(status, msg); });
  loginId_ = events.OnChatLoginEnd.add(
      [this](bool status, const std::string& msg, const QBUserPtr& user) { OnLogin(status, msg, user); });
}

void QBEventListener::OnInit(bool, const std::string&) {}

void QBEventListener::OnServerConnect(bool status, const std::string&) {
  if (status && login_) login_(NewGuidText());
}

void QBEventListener::OnLogin(bool status, const std::string&, const QBUserPtr& user) {
  if (status && user && !user->playerId().empty() && fetchConversations_) fetchConversations_(user->playerId());
}

}  // namespace quenbrook::core
