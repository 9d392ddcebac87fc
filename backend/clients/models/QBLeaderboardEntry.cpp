/*
 * Answers who a leaderboard row belongs to, what it scored and which picture it shows, for plain
 * rows and for rows over a wire message. Shared methods go through the virtual Game, Properties
 * and CurrPlayerReference, so they work on either form. The wire-backed row caches its record and
 * property views; replacing the record or the player reference must also update the cached record,
 * or reads would go to stale data.
 */
#include "backend/clients/models/QBLeaderboardEntry.h"

#include <limits>

#include "backend/clients/models/ModelEnvironment.h"
#include "backend/clients/models/QBPlayerProfile.h"
#include "backend/clients/models/QBProtoPlayerGame.h"

namespace quenbrook::core::models {

std::shared_ptr<QBLeaderboardEntry> QBLeaderboardEntry::GetLeaderboardEntry(std::shared_ptr<QBPlayerGame> playerGame,
                                                                            int32_t pos, int32_t score) {
  auto entry = std::make_shared<QBLeaderboardEntry>();
  entry->Position(pos);
  entry->Game(std::move(playerGame));
  entry->Score(score);
  return entry;
}

// Uses find, as indexing would insert an empty entry for a missing key.
std::shared_ptr<QBValue> QBLeaderboardEntry::GetPropertyValue(const std::string& key) {
  auto& properties = Properties();
  if (!properties) return nullptr;
  auto it = properties->find(key);
  return it == properties->end() ? nullptr : it->second;
}

std::string QBLeaderboardEntry::PlayerId() {
  auto game = Game();
  return game ? game->playerId() : std::string();
}

namespace {
// The signed-in player when this row is theirs.
std::shared_ptr<QBPlayerProfile> currentPlayerOf(QBLeaderboardEntry& row) {
  if (!row.Game() || !modelEnvironment().CurrentPlayer) return nullptr;
  auto current = modelEnvironment().CurrentPlayer();
  if (!current || current->playerId() != row.Game()->playerId()) return nullptr;
  return current;
}
}  // namespace

std::string QBLeaderboardEntry::DisplayName() {
  auto current = currentPlayerOf(*this);
  return current ? current->displayName() : std::string();
}

std::string QBLeaderboardEntry::UserName() {
  auto current = currentPlayerOf(*this);
  return current ? current->userName() : std::string();
}

// Compares with the stored id, while the names come from the signed-in profile, so a row can be
// the player's own and still have no name.
bool QBLeaderboardEntry::IsMe() {
  if (!modelEnvironment().LocalPlayerId) return false;
  std::optional<std::string> stored = modelEnvironment().LocalPlayerId();
  return stored && *stored == PlayerId();
}

std::string QBLeaderboardEntry::PicUrl() {
  if (auto reference = CurrPlayerReference(); reference && !reference->avatarurl().empty())
    return reference->avatarurl();
  auto game = Game();
  auto avatar = game ? game->AvatarResource() : nullptr;
  return avatar ? avatar->url() : std::string();
}

std::shared_ptr<QBPlayerGame> QBProtoLeaderboardEntry::Game() {
  // The outer optional records that the message was looked at, the inner pointer what was found. A
  // missing record is thus remembered as null and not looked up again until the cache is reset or
  // replaced.
  if (!game_) {
    game_.emplace();
    if (proto_->has_player() && proto_->player().has_playerforgame())
      *game_ = std::make_shared<QBProtoPlayerGame>(
          std::shared_ptr<api::PlayerGame>(proto_, proto_->mutable_player()->mutable_playerforgame()));
  }
  return *game_;
}

bool QBProtoLeaderboardEntry::Game(std::shared_ptr<QBPlayerGame> value) {
  auto record = std::dynamic_pointer_cast<QBProtoPlayerGame>(value);
  if (!record || !record->playerGame()) return false;
  api::PlayerGame* slot = proto_->mutable_player()->mutable_playerforgame();
  // Skips the copy when the record already sits in this row's message. Otherwise the data must be
  // copied before the record is re-pointed, because afterwards its old message can no longer be
  // reached through it.
  if (slot != record->playerGame().get()) *slot = *record->playerGame();
  record->playerGame(std::shared_ptr<api::PlayerGame>(proto_, slot));
  game_ = record;
  return true;
}

int32_t QBProtoLeaderboardEntry::Score() {
  auto& properties = Properties();
  auto it = properties->find(ScoreKey);
  if (it == properties->end() || !it->second) return 0;
  std::any score = it->second->valueObject();
  // any_cast needs the exact type, so both widths are tried: an int64 of 2147483647 is returned,
  // 2147483648 gives 0.
  if (const auto* i = std::any_cast<int32_t>(&score)) return *i;
  // A 64-bit score is taken when it fits; other kinds are not scores.
  if (const auto* l = std::any_cast<int64_t>(&score);
      l && *l >= std::numeric_limits<int32_t>::min() && *l <= std::numeric_limits<int32_t>::max())
    return static_cast<int32_t>(*l);
  return 0;
}

std::optional<QBValueMap>& QBProtoLeaderboardEntry::Properties() {
  // Setting the properties to none therefore brings the message's view back on the next read.
  if (!properties_) properties_ = ViewValueMap(proto_, *proto_->mutable_properties());
  return properties_;
}

std::optional<api::PlayerReference> QBProtoLeaderboardEntry::CurrPlayerReference() const {
  if (!proto_->has_player()) return std::nullopt;
  return proto_->player();
}

void QBProtoLeaderboardEntry::CurrPlayerReference(std::optional<api::PlayerReference> value) {
  if (value)
    *proto_->mutable_player() = std::move(*value);
  else
    proto_->clear_player();
  game_.reset();  // the record view was over the reference that is gone
}

}  // namespace quenbrook::core::models
