#pragma once
// The facade's own listener on QBEventManager: a chat or server login that succeeded asks
// the facade for the next step. It adds its three handlers when initialised and keeps
// them as long as it lives (the facade keeps it for the whole run).
//
//   QBEventListener listener([&](const std::string& id) { sdk.Login(id); },
//                            [&](const std::string& id) { sdk.FetchConversations(id); });
//   listener.Init();
//
// Main thread only.
#include <functional>
#include <string>

#include "platform/events/QBEventManager.h"

namespace quenbrook::core {

class QBEventListener {
 public:
  using Step = std::function<void(const std::string&)>;

  // login: QBSDKManager.Login with a user id; fetchConversations: QBSDKManager.FetchConversations.
  QBEventListener(Step login, Step fetchConversations);
  ~QBEventListener();
  QBEventListener(const QBEventListener&) = delete;
  QBEventListener& operator=(const QBEventListener&) = delete;

  void Init() { RegisterEvents(); }
  // OnInit, OnServerConnect and OnChatLoginEnd, in that order.
  void RegisterEvents();

  void OnInit(bool status, const std::string& msg);
  // A successful connect logs in with a new GUID as the user id.
  void OnServerConnect(bool status, const std::string& msg);
  // A successful chat login with a user that has an id fetches that user's conversations.
  void OnLogin(bool status, const std::string& msg, const QBUserPtr& user);

 private:
  Step login_, fetchConversations_;
  QBEventManager::OnInitDel::Id initId_ = 0;
  QBEventManager::OnServerConnectDel::Id connectId_ = 0;
  QBEventManager::OnLoginDel::Id loginId_ = 0;
};

}  // namespace quenbrook::core
