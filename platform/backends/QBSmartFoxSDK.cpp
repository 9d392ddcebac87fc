/*
 * Translates the app's friend, presence and chat calls into requests on a zone-and-room client.
 * Init must come first, since it makes the client and the event manager listening to it; Connect
 * and Login follow. Results surface as bus events once ProcessEvents is called, so that call has
 * to be repeated for as long as the SDK is in use.
 */
#include "platform/backends/QBSmartFoxSDK.h"

#include "backend/clients/models/QBFriend.h"
#include "framework/QBDebug.h"
#include "framework/UtilJson.h"
#include "platform/backends/QBSmartFoxUtility.h"
#include "platform/events/QBEventManager.h"
#include "sdk/zoneroom/TcpZoneRoomClient.h"

namespace quenbrook::core {

using sdk::zoneroom::Payload;

QBSmartFoxSDK::QBSmartFoxSDK(QBSessionManager& sessions, ClientFactory factory)
    : QBAlternativeSDK(sessions, "QBSmartFoxSDK"), factory_(std::move(factory)) {
  if (!factory_) factory_ = [] { return std::make_shared<sdk::zoneroom::TcpZoneRoomClient>(); };
  // Both managers are static, so building a second SDK replaces them for the first one too.
  userManager = std::make_shared<QBUserManager::Made>();
  convManager = std::make_shared<QBConversationManager>();
}

void QBSmartFoxSDK::Init(InitDone, InitProgress) {
  // The old event manager lets go of the old client before the new one registers.
  mEventManager.reset();
  // Running Init again drops this object's hold on the earlier client and starts with a fresh,
  // unconnected one.
  client_ = factory_();
  mEventManager.emplace(client_, useEncryption);
}

// The pointer is borrowed: client_ remains the owner, so it should not be kept beyond the call, as
// the next Init may replace the client.
sdk::zoneroom::ZoneRoomClient* QBSmartFoxSDK::Ready(const char* operation) {
  if (!client_) vintor::QBDebug::LogError(std::string("QBSmartFoxSDK.") + operation + ": Init has not run");
  return client_.get();
}

void QBSmartFoxSDK::Connect(bool, Done<QBPlayerProfilePtr>) {
  if (auto* client = Ready("Connect")) client->loadConfig(vintor::Util::GetFilePath("/" + CONFIG_FILENAME), true);
}

void QBSmartFoxSDK::Login(const std::string& friendId) {
  if (auto* client = Ready("Login")) {
    client->login(friendId, "", "", {});
    client->initBuddyList();
  }
}

void QBSmartFoxSDK::FetchConversations(const std::string& userId) {
  convManager->FetchConversationsForUser(userId, nullptr);
}

void QBSmartFoxSDK::AddFriend(const QBFriendPtr& friendUser) {
  // A missing client is logged, but a null friend is skipped silently.
  if (auto* client = Ready("AddFriend"); client && friendUser) client->addBuddy(friendUser->playerId());
}

void QBSmartFoxSDK::RemoveFriend(const std::string& friendId, const std::string&) {
  if (auto* client = Ready("RemoveFriend")) client->removeBuddy(friendId);
}

void QBSmartFoxSDK::Disconnect() {
  if (auto* client = Ready("Disconnect")) client->disconnect();
}

void QBSmartFoxSDK::GoOnline(bool isVisible) {
  if (auto* client = Ready("GoOnline")) client->goOnline(isVisible);
}

void QBSmartFoxSDK::SendPrivateMessage(const std::string&, const std::string& friendId, const std::string& message) {
  auto* client = Ready("SendPrivateMessage");
  if (!client) return;
  if (!client->buddyByName(friendId)) {
    vintor::QBDebug::LogError("QBSmartFoxSDK.SendPrivateMessage: \"" + friendId + "\" is not in the buddy list");
    // The message is null here, so listeners must check the flag before touching it.
    QBEventManager::Instance().OnPrivateMessage.raise(false, "", nullptr);
    return;
  }
  client->sendBuddyMessage(message, friendId, Payload().putUtfString("recipient", friendId));
}

void QBSmartFoxSDK::MuteFriend(const std::string& friendId) {
  if (auto* client = Ready("MuteFriend")) client->blockBuddy(friendId, true);
}

void QBSmartFoxSDK::BlockFriend(const std::string& friendId) {
  auto* client = Ready("BlockFriend");
  if (!client) return;
  sdk::zoneroom::BuddyPtr buddy = client->buddyByName(friendId);
  if (!buddy) {
    QBEventManager::Instance().OnBlockFriend.raise(friendId, false, "\"" + friendId + "\" is not in the buddy list");
    return;
  }
  // This toggles: a buddy already blocked is sent false and so unblocked. MuteFriend, by contrast,
  // sends true each time.
  client->blockBuddy(friendId, !buddy->isBlocked);
}

void QBSmartFoxSDK::UpdateOnlineState(OnlineStatus state) {
  if (auto* client = Ready("UpdateOnlineState"))
    client->setBuddyVariables(Payload().putUtfString(sdk::zoneroom::Buddy::kStateVariable, QBSmartFoxUtility::GetStateForStatus(state)));
}

void QBSmartFoxSDK::UpdateStatus(const std::string& state) {
  if (auto* client = Ready("UpdateStatus")) client->setBuddyVariables(Payload().putUtfString(QBSmartFoxUtility::BUDDYVAR_STATE, state));
}

void QBSmartFoxSDK::ProcessEvents() {
  // Does not go through Ready, so polling before Init does nothing and fills no log.
  if (client_) client_->processEvents();
}

}  // namespace quenbrook::core
