#pragma once
// The request cache the app installs (QBRequestManager::SetInstance): the requests the local
// player sent and received, by type and signature, as the backend's pending lists last gave
// them and as the SDK's sends and answers changed them since, and the players who sent the
// received ones.
//
// A fetch (GetRequests) merges the type's pending list: requests no longer listed leave the
// cache, and each received request not cached before is added, its sender described (a
// contact request names its sender by phone number, looked up among the players; any other
// by player id) and then raised as OnNewRequestReceived. A sender who can't be described is
// not announced.
//
//   requests.GetRequests(QBRequestType::CONTACT, playerId, "platform", nullptr);
//
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/WeakReceiver.h"
#include "platform/social/QBRequestManager.h"

namespace quenbrook {

class SocialRequestManager final : public QBRequestManager {
 public:
  void GetRequests(QBRequestType type, const std::string& playerId, const std::string& gameId,
                   std::function<void(bool)> callback) override;
  void AddRequest(RequestPtr request) override;
  void RemoveRequest(QBRequestType type, const std::string& signature) override;
  bool IsFriendRequestAlreadySentTo(const std::string& playerId) override;
  core::models::QBPlayerReference GetSenderDetailsFor(const std::string& senderId) override;
  void GetRequestAcceptedDetailsFor(const std::string& receiverId,
                                    std::function<void(const core::models::QBPlayerReference&)> callback) override;

 private:
  // Whether the local player sent it: by player id, or by phone number for a contact request.
  static bool SentByMe(const core::models::QBRequest& request);
  void DescribeSender(RequestPtr request);

  std::map<std::pair<QBRequestType, std::string>, RequestPtr> requests_;
  std::map<std::string, core::models::QBPlayerReference> senders_;  // by the sender id requests name
  vintor::WeakReceiver alive_;
};

}  // namespace quenbrook
