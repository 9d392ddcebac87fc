/*
 * Keeps friends in memory by game id and then player id. Refresh asks the backend and answers from
 * this cache, which the SDK fills through UpdateFriends before the reply. Lists handed out are new
 * vectors over the same friend objects, so reordering one leaves the cache alone, while
 * RefreshFriend's changes show in lists already given.
 */
#include "social/SocialFriendManager.h"

#include <algorithm>
#include <cctype>

#include "base/util/QBConstants.h"
#include "engine/Threads.h"
#include "platform/events/GameActionManager.h"
#include "platform/facade/QBSDKManager.h"

namespace quenbrook {

using core::QBFriendList;
using core::models::QBFriend;

namespace {

std::string Platform() { return std::string(QBConstants::platformGameId); }

std::string Folded(const std::string& text) {
  std::string folded = text;
  // Taken as unsigned char because tolower is undefined for negative values, which bytes above 127
  // can be as plain char.
  std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
  return folded;
}

}  // namespace

void SocialFriendManager::Refresh(const std::string& gameId, RefreshDone callback, bool forceRefresh) {
  engine::assertMainThread("SocialFriendManager::Refresh");
  const bool facade = core::QBSDKManager::HasInstance();
  // The test stops at a missing facade, so Instance() is reached only when there is one. A refusal
  // answers false, still with the cached list.
  if (!facade || !core::QBSDKManager::IsRegisteredPhoneUser() ||
      (!forceRefresh && core::QBSDKManager::Instance().HasRunningGame()))
    return std::move(callback).Run(false, gameId, ListOf(gameId));
  // The live SDK puts a fetched list in this cache (UpdateFriends) before it answers.
  core::QBSDKManager::Instance().SDK().GetAllMyFriends(
      gameId, [this, alive = alive_.Watch(), gameId, callback = std::move(callback)](QBAPIResponse<QBFriendMap> reply) mutable {
        if (alive.Gone()) return std::move(callback).Run(false, gameId, nullptr);
        // A failed fetch also answers with the list, as the cache last had it.
        std::move(callback).Run(reply.IsSuccess(), gameId, ListOf(gameId));
      });
}

// Looks only among the platform's friends and ignores strangers. An empty name or picture keeps
// the old one, but the online state and sign-in time are always overwritten.
void SocialFriendManager::RefreshFriend(const std::string& friendId, const std::string& friendName, const std::string& picUrl,
                                        bool isOnline, int64_t lastSignIn) {
  std::shared_ptr<QBFriend> known = GetFriendDetails(Platform(), friendId);
  if (!known) return;
  if (!friendName.empty()) known->displayName(friendName);
  if (!picUrl.empty() && picUrl != known->picUrl()) known->picUrl(picUrl);
  known->SetIsOnline(isOnline);
  known->LastSignInTime(lastSignIn);
}

std::shared_ptr<QBFriend> SocialFriendManager::GetFriendDetails(const std::string& gameId, const std::string& playerId) {
  auto game = friends_.find(gameId);
  if (game == friends_.end()) return nullptr;
  auto found = game->second.find(playerId);
  return found == game->second.end() ? nullptr : found->second;
}

// Replaces the game's whole map: a friend absent from the new one is dropped without
// OnFriendRemoved.
void SocialFriendManager::UpdateFriends(const std::string& gameId, const FriendMap& friends) { friends_[gameId] = friends; }

void SocialFriendManager::AddFriend(const std::string& gameId, std::shared_ptr<QBFriend> friendToAdd) {
  if (!friendToAdd || friendToAdd->playerId().empty()) return;
  // Creates the game's entry if there is none and replaces a friend with the same id.
  friends_[gameId][friendToAdd->playerId()] = std::move(friendToAdd);
}

void SocialFriendManager::RemoveFriend(const std::string& gameId, const std::string& playerId) {
  auto game = friends_.find(gameId);
  if (game == friends_.end() || game->second.erase(playerId) == 0) return;
  // Raised after the erase, so a listener that calls IsFriend already gets false.
  core::GameActionManager::FriendActions::OnFriendRemoved.raise(playerId);
}

bool SocialFriendManager::IsFriend(const std::string& gameId, const std::string& playerId) {
  return GetFriendDetails(gameId, playerId) != nullptr;
}

QBFriendList SocialFriendManager::JollivoFriends() { return ListOf(Platform()); }

QBFriendList SocialFriendManager::GetJollivoFriendsSortedByOnline_DisplayName() {
  QBFriendList friends = ListOf(Platform());
  if (!friends) return nullptr;
  std::stable_sort(friends->begin(), friends->end(), [](const std::shared_ptr<QBFriend>& a, const std::shared_ptr<QBFriend>& b) {
    const int onlineA = static_cast<int>(a->CurrOnlineStatus()), onlineB = static_cast<int>(b->CurrOnlineStatus());
    // The higher status value comes first.
    if (onlineA != onlineB) return onlineA > onlineB;
    const std::string nameA = Folded(a->displayName()), nameB = Folded(b->displayName());
    // Folded names put "anna" before "Bob", where plain byte order would not; names equal but for
    // case fall back to byte order, "Anna" before "anna".
    return nameA != nameB ? nameA < nameB : a->displayName() < b->displayName();
  });
  return friends;
}

// Null means the game has no entry; an entry without friends gives an empty list.
QBFriendList SocialFriendManager::ListOf(const std::string& gameId) const {
  auto game = friends_.find(gameId);
  if (game == friends_.end()) return nullptr;
  auto list = std::make_shared<std::vector<std::shared_ptr<QBFriend>>>();
  for (const auto& [id, known] : game->second) list->push_back(known);
  return list;
}

}  // namespace quenbrook
