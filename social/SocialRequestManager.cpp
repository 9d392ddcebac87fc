/*
 * Keeps a map of requests by type and signature and a second map of who sent them. GetRequests
 * brings the first map in line with the backend's pending list, then passes each newly found
 * received request to DescribeSender, which fills the second map and raises the event. AddRequest
 * and RemoveRequest edit the first map directly and raise nothing. Answers arrive later through
 * callbacks, so those that touch the maps first check that the manager still exists.
 */
#include "social/SocialRequestManager.h"

#include "backend/clients/CancellationSource.h"
#include "backend/clients/ClientConstants.h"
#include "base/profile/PlayerProfile.h"
#include "engine/Threads.h"
#include "platform/facade/QBSDKManager.h"
#include "sdk/android/AndroidPlatform.h"

namespace quenbrook {

namespace {

core::models::QBPlayerReference ReferenceOf(const QBPlayerProfilePtr& player) {
  core::models::QBPlayerReference reference;
  reference.PlayerId = player->playerId();
  reference.DisplayName = player->displayName();
  reference.UserName = player->userName();
  reference.AvatarUrl = player->picUrl();
  return reference;
}

}  // namespace

bool SocialRequestManager::SentByMe(const core::models::QBRequest& request) {
  const std::string sender = request.data->senderId();
  if (request.data->type() != QBRequestType::CONTACT) return sender == PlayerProfile::Id().value_or("");
  // Both numbers are normalised so that differences in how they are written don't hide a match. A
  // player without a number has sent no contact request.
  const std::string own = sdk::android::normalisedPhoneNumber(PlayerProfile::PhoneNumber().value_or(""));
  return !own.empty() && sdk::android::normalisedPhoneNumber(sender) == own;
}

void SocialRequestManager::GetRequests(QBRequestType type, const std::string& playerId, const std::string& gameId,
                                       std::function<void(bool)> callback) {
  engine::assertMainThread("SocialRequestManager::GetRequests");
  if (!core::QBSDKManager::HasInstance() || playerId.empty()) {
    if (callback) callback(false);
    return;
  }
  core::QBSDKManager::Instance().SDK().GetPendingRequests(
      playerId, gameId, type, [this, alive = alive_.Watch(), type, callback](QBAPIResponse<QBRequestMap> reply) {
        // The manager may be destroyed before the reply comes. Then nothing of it may be touched,
        // and the caller's callback isn't run either.
        if (alive.Gone()) return;
        if (!reply.IsSuccess() || !reply.Response()) {
          if (callback) callback(false);
          return;
        }
        const std::map<std::string, QBRequestPtr>& pending = *reply.Response();
        // Only this type's entries are compared. With a and b cached and b and c pending, a is
        // erased, b keeps its cached object and c is added below.
        std::erase_if(requests_, [&](const auto& entry) {
          return entry.first.first == type && !pending.count(entry.first.second);
        });
        for (const auto& [signature, request] : pending) {
          // Skipping requests without data, as AddRequest also does, lets other methods read
          // request->data unchecked. Skipping cached ones keeps a repeated fetch from announcing
          // them twice.
          if (!request || !request->data || requests_.count({type, signature})) continue;
          requests_[{type, signature}] = request;
          if (!SentByMe(*request)) DescribeSender(request);
        }
        if (callback) callback(true);
      });
}

void SocialRequestManager::DescribeSender(RequestPtr request) {
  const std::string sender = request->data->senderId();
  auto described = [this, alive = alive_.Watch(), request, sender](const QBPlayerProfilePtr& player) {
    if (alive.Gone() || !player || player->playerId().empty()) return;
    // The sender is stored before the event is raised, so a listener can call GetSenderDetailsFor
    // at once. The key is the id as the request names it, a phone number for contacts.
    senders_[sender] = ReferenceOf(player);
    OnNewRequestReceived.raise(request);
  };
  if (request->data->type() != QBRequestType::CONTACT) {
    core::QBSDKManager::Instance().SDK().GetPlayer(sender, [described](QBAPIResponse<QBPlayerProfilePtr> reply) {
      if (reply.IsSuccess()) described(reply.Response());
    });
    return;
  }
  // The search callback captures this source, which keeps it alive for as long as the callback is
  // held.
  auto timeout = std::make_shared<CancellationSource>();
  timeout->CancelAfter(QBConstants::RPC_TIMEOUT);
  core::QBSDKManager::Instance().SearchPlayers(
      sender, QBSearchType::PHONENUMBER, 1, 1, timeout->Token(),
      [timeout, described](bool ok, QBPlayerClient::Profiles players) {
        if (ok && players && !players->empty()) described(players->front());
      });
}

void SocialRequestManager::AddRequest(RequestPtr request) {
  if (!request || !request->data) return;
  // An entry with the same type and signature is replaced. std::move is only a cast here; the
  // pointer is emptied in the assignment, after the key has been read from it.
  requests_[{request->data->type(), request->data->signature()}] = std::move(request);
}

void SocialRequestManager::RemoveRequest(QBRequestType type, const std::string& signature) {
  requests_.erase({type, signature});
}

bool SocialRequestManager::IsFriendRequestAlreadySentTo(const std::string& playerId) {
  // The key holds no receiver, so the whole cache is searched; the answer is only as fresh as the
  // last fetch or edit.
  for (const auto& [key, request] : requests_)
    if (key.first == QBRequestType::FRIEND && SentByMe(*request) && request->data->receiverId() == playerId) return true;
  return false;
}

core::models::QBPlayerReference SocialRequestManager::GetSenderDetailsFor(const std::string& senderId) {
  auto it = senders_.find(senderId);
  return it == senders_.end() ? core::models::QBPlayerReference() : it->second;
}

void SocialRequestManager::GetRequestAcceptedDetailsFor(
    const std::string& receiverId, std::function<void(const core::models::QBPlayerReference&)> callback) {
  if (!core::QBSDKManager::HasInstance() || !callback) return;
  // The callback captures nothing of the manager, so it needs no liveness check. On failure the
  // caller hears nothing.
  core::QBSDKManager::Instance().SDK().GetPlayer(receiverId, [callback](QBAPIResponse<QBPlayerProfilePtr> reply) {
    if (reply.IsSuccess() && reply.Response()) callback(ReferenceOf(reply.Response()));
  });
}

}  // namespace quenbrook
