#pragma once
// The chat services' members as the app's users: QBChatUser over a user record of the backend
// Chat service, QBSendBirdUser over a user of the hosted chat service's client. Both show a
// friend under the friend's names and picture, the local player under the current profile's,
// and anyone else under the service's nickname and picture; both keep an online state built
// from the service's report and, when made with listeners, follow the bus's online states for
// their id until they go. One built without listeners never changes its state by itself.
//
//   auto member = std::make_shared<QBSendBirdUser>(sdkUser, true);
//   member->displayName();   // the friend's name when the player knows them
//
// Main thread only; no locks.
#include <cstdint>
#include <memory>
#include <string>

#include "backend/clients/models/QBUser.h"
#include "backend/proto/Protos/chat.pb.h"
#include "sdk/chat/ChatClient.h"

namespace quenbrook {

// What both wrappers resolve the same way over the wrapped user's id, nickname and picture.
class QBChatServiceUser : public core::models::QBUser {
 public:
  ~QBChatServiceUser() override;

  std::string playerId() const override { return WrappedId(); }
  std::string displayName() const override;
  std::string userName() const override;
  std::string picUrl() const override;
  std::shared_ptr<core::models::FriendState> CurrFriendState() const override;
  std::string ContactName() const override;
  bool CanAddAsFriend() const override;

 protected:
  QBChatServiceUser() = default;
  // Builds the cached state from the service's report; with listeners, follows the bus.
  void Start(bool online, bool addListeners);
  void RebuildState(bool online);
  virtual std::string WrappedId() const = 0;
  virtual std::string WrappedNickname() const = 0;
  virtual std::string WrappedProfileUrl() const = 0;

 private:
  void OnOnlineStateUpdated(const std::string& friendId, core::models::OnlineStatus status);

  mutable std::shared_ptr<core::models::FriendState> state_;
  uint64_t presenceId_ = 0;
  bool listening_ = false;
};

class QBChatUser final : public QBChatServiceUser {
 public:
  QBChatUser(api::ChatUser user, bool addListeners);
  // Unix seconds, kept as the record's milliseconds.
  int64_t LastSignInTime() const override { return user_.lastseentat() / 1000; }
  void LastSignInTime(int64_t seconds) override { user_.set_lastseentat(seconds * 1000); }
  const api::ChatUser& Record() const { return user_; }

 private:
  std::string WrappedId() const override { return user_.userid(); }
  std::string WrappedNickname() const override { return user_.nickname(); }
  std::string WrappedProfileUrl() const override { return user_.profileurl(); }

  api::ChatUser user_;
};

class QBSendBirdUser final : public QBChatServiceUser {
 public:
  QBSendBirdUser(sdk::chat::User user, bool addListeners);
  // A fresher copy of the same member; the cached state follows its connection status.
  void Clone(const sdk::chat::User& user);
  const sdk::chat::User& SdkUser() const { return user_; }

 private:
  std::string WrappedId() const override { return user_.userId; }
  std::string WrappedNickname() const override { return user_.nickname; }
  std::string WrappedProfileUrl() const override { return user_.profileUrl; }

  sdk::chat::User user_;
};

}  // namespace quenbrook
