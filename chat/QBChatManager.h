#pragma once
// The chat core, as far as start-up and the in-app notifications use it: the one-time set-up
// after a phone user signs in, the display name and picture the hosted chat service shows,
// and the conversations it holds, fetches and creates. The chat client and its
// conversations come with the chat subsystem; until then the set-up only notes that it
// ran, nothing is connected, so user details are not sent, no conversation is held and
// every fetch or creation answers a failure at once.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "framework/LocalStorage.h"
#include "framework/OnceCallback.h"
#include "framework/Replaceable.h"
#include "platform/analytics/AnalyticsParameterTracking.h"

namespace quenbrook {

class QBChatManager : public vintor::Replaceable<QBChatManager> {
 public:
  using UserInfoDone = OnceCallback<void(bool, const std::string&)>;

  virtual ~QBChatManager() = default;

  // Once only: the chat client, the online-status pollers and the chat events.
  virtual void SetUp() { isSetUp_ = true; }
  bool IsSetUp() const { return isSetUp_; }
  // Sends both to the hosted chat service when connected and both are non-empty; the
  // callback (may be none) hears whether they were sent.
  virtual void UpdateUserInfo(const std::string& /*displayName*/, const std::string& /*pictureUrl*/,
                              UserInfoDone callback) {
    std::move(callback).Run(false, "");
  }

  using ChatDone = OnceCallback<void(bool ok, std::shared_ptr<QBChatConversation> conversation)>;
  // The held conversation with that id, or none.
  virtual std::shared_ptr<QBChatConversation> GetChatConversation(const std::string& /*convId*/) { return nullptr; }
  // The held group at once, else fetched from the chat service.
  virtual void GetGroupChat(const std::string& /*groupId*/, ChatDone callback, bool /*forceRefresh*/) {
    std::move(callback).Run(false, nullptr);
  }
  // The held one-to-one conversation with the player, else one created for it.
  virtual void CreatePrivateChat(const std::string& /*receiverName*/, const std::string& /*receiverId*/,
                                 const std::string& /*customData*/, ChatDone callback, bool /*isAutoAdd*/) {
    std::move(callback).Run(false, nullptr);
  }

  // The held conversations that are neither hidden nor audio groups; none until connected.
  virtual std::vector<std::shared_ptr<QBChatConversation>> VisibleConversations() { return {}; }

  static constexpr const char* kInviteFriendSessionsKey = "qb_invite_friend_sessions";
  static constexpr int kInviteFriendSessions = 3;
  // True for the first three sessions counted from the first time this is asked, when the
  // session count of then is stored.
  virtual bool CanShowInviteFriend() {
    std::shared_ptr<vintor::LocalStorage> store = vintor::LocalStorage::Instance();
    const std::int32_t sessions = AnalyticsParameterTracking::Instance().TotalSessions();
    if (!store->HasKey(kInviteFriendSessionsKey)) {
      store->SetInt(kInviteFriendSessionsKey, sessions);
      store->Save();
    }
    return sessions < kInviteFriendSessions + store->GetInt(kInviteFriendSessionsKey);
  }

 private:
  bool isSetUp_ = false;
};

}  // namespace quenbrook
