#pragma once
// A friend whose ids, names and source live in the Friend service's wire PlayerFriend, so
// entries of friend and blocked lists read straight through the reply's message. Its game
// record, when the message has one, is a QBProtoPlayerGame over the message's own record,
// made on first read; the record's "avatar" resource gives the picture address.
//
//   auto buddy = std::make_shared<QBProtoFriend>(std::make_shared<api::PlayerFriend>(entry));
//   buddy->displayName();   // entry.displayname()
//
// Main thread only.
#include <memory>
#include <string>

#include "backend/clients/models/QBFriend.h"
#include "backend/proto/Protos/friend.pb.h"

namespace quenbrook::core::models {

class QBProtoFriend final : public QBFriend {
 public:
  explicit QBProtoFriend(std::shared_ptr<api::PlayerFriend> message);

  const std::shared_ptr<api::PlayerFriend>& friendProto() const { return friendProto_; }

  std::string playerId() const override { return friendProto_->playerid(); }
  void playerId(std::string value) override { friendProto_->set_playerid(std::move(value)); }
  std::string displayName() const override { return friendProto_->displayname(); }
  void displayName(std::string value) override { friendProto_->set_displayname(std::move(value)); }
  std::string userName() const override { return friendProto_->username(); }
  void userName(std::string value) override { friendProto_->set_username(std::move(value)); }
  std::string source() const override { return friendProto_->source(); }
  void source(std::string value) override { friendProto_->set_source(std::move(value)); }
  std::shared_ptr<QBPlayerGame> gameDetails() const override;
  // Takes a QBProtoPlayerGame only (std::invalid_argument otherwise): its record becomes the
  // message's.
  void gameDetails(std::shared_ptr<QBPlayerGame> value) override;

 private:
  std::shared_ptr<api::PlayerFriend> friendProto_;
  mutable std::shared_ptr<QBPlayerGame> gameDetails_;
};

}  // namespace quenbrook::core::models
