/*
 * Holds the plain behaviour of a player's game record: building it, overwriting its main data, and
 * looking up or changing its resources, stats and unlocked items. A missing resource list is
 * created on add, but stats and unlocked items are changed only when their container exists.
 */
#include "backend/clients/models/QBPlayerGame.h"

#include <algorithm>

namespace quenbrook::core::models {

std::shared_ptr<QBPlayerGame> QBPlayerGame::GetPlayerGame(std::string gameId, std::string playerId, Wallets wallet,
                                                          NameMap avParts) {
  auto record = std::make_shared<QBPlayerGame>();
  record->gameId(std::move(gameId));
  record->playerId(std::move(playerId));
  record->Wallet(std::move(wallet));
  record->avatarParts(std::move(avParts));
  return record;
}

std::any QBPlayerGame::GetStat(const std::string&) { return {}; }

// Replaces rather than combines: empty values in the source overwrite too. Resources and stats are
// not copied here.
void QBPlayerGame::MergeFrom(QBPlayerGame& source) {
  gameId(source.gameId());
  playerId(source.playerId());
  Wallet(source.Wallet());
  PlayerInventory(source.PlayerInventory());
  avatarParts(source.avatarParts());
}

void QBPlayerGame::AddResource(std::shared_ptr<QBResource> resource) {
  if (!resource) return;
  auto& list = resources();
  if (!list) list.emplace();
  // Updates the entry of the same name in place, so adding "avatar" twice leaves one entry with
  // the second url, and the second object is not kept.
  for (auto& existing : *list) {
    if (existing->name() == resource->name()) {
      existing->bytesToUpload(resource->bytesToUpload());
      existing->url(resource->url());
      return;
    }
  }
  list->push_back(std::move(resource));
}

std::shared_ptr<QBResource> QBPlayerGame::AvatarResource() {
  const auto& list = resources();
  if (!list) return nullptr;
  for (const auto& resource : *list)
    if (resource->name() == "avatar") return resource;
  return nullptr;
}

std::shared_ptr<QBValue> QBPlayerGame::GetStatValue(const std::string& key) {
  const auto& stats = Stats();
  if (!stats) return nullptr;
  auto it = stats->find(key);
  return it == stats->end() ? nullptr : it->second;
}

void QBPlayerGame::SetStat(const std::string& key, std::any value) {
  auto& stats = Stats();
  if (!stats) return;
  // An existing value is changed in place, so code holding it sees the new one; a missing or null
  // entry gets a new value object.
  if (auto it = stats->find(key); it != stats->end() && it->second) {
    it->second->SetValue(std::move(value));
  } else {
    (*stats)[key] = std::make_shared<QBProtoValue>(std::move(value));
  }
}

void QBPlayerGame::AddUnlocked(const std::string& item) {
  if (!unlocked_) return;
  if (std::find(unlocked_->begin(), unlocked_->end(), item) == unlocked_->end()) unlocked_->push_back(item);
}

void QBPlayerGame::RemoveUnlocked(const std::string& item) {
  if (!unlocked_) return;
  std::erase(*unlocked_, item);
}

}  // namespace quenbrook::core::models
