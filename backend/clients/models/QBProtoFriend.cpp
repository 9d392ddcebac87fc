/*
 * Presents a wire PlayerFriend as a friend, wrapping its embedded game record on first read. The
 * constructor dereferences the message at once, so it must not be null, and it already reads the
 * record to find a picture address.
 */
#include "backend/clients/models/QBProtoFriend.h"

#include <stdexcept>

#include "backend/clients/models/QBProtoPlayerGame.h"

namespace quenbrook::core::models {

QBProtoFriend::QBProtoFriend(std::shared_ptr<api::PlayerFriend> message) : friendProto_(std::move(message)) {
  CurrFriendState(std::make_shared<FriendState>(friendProto_->playerid(), false));
  if (std::shared_ptr<QBPlayerGame> record = gameDetails())
    if (auto avatar = record->AvatarResource(); avatar && !avatar->url().empty()) picUrl(avatar->url());
}

std::shared_ptr<QBPlayerGame> QBProtoFriend::gameDetails() const {
  // Tested first because mutable_playerforgame() would create an empty record in the message.
  if (!friendProto_->has_playerforgame()) return nullptr;
  if (!gameDetails_) {
    // Shares the friend's message, so the record reads and writes the entry itself.
    std::shared_ptr<api::PlayerGame> record(friendProto_, friendProto_->mutable_playerforgame());
    gameDetails_ = std::make_shared<QBProtoPlayerGame>(std::move(record));
  }
  return gameDetails_;
}

void QBProtoFriend::gameDetails(std::shared_ptr<QBPlayerGame> value) {
  auto record = std::dynamic_pointer_cast<QBProtoPlayerGame>(value);
  // A null value fails the cast and throws too. The check precedes both writes, so a refused
  // record changes nothing.
  if (!record || !record->playerGame()) throw std::invalid_argument("a friend's game record must be a wire record");
  gameDetails_ = record;
  *friendProto_->mutable_playerforgame() = *record->playerGame();
  if (auto avatar = record->AvatarResource(); avatar && !avatar->url().empty()) picUrl(avatar->url());
}

}  // namespace quenbrook::core::models
