#pragma once
// Why another player is shown: friend suggestions, requests and search results carry a
// player reference and a list of descriptions, each a numeric type and a JSON text. Two
// types carry a context the screens show: mutual friends (100) and a game played
// together (200); every other type keeps only its type and text.
//
//   QBPlayerDescriptions described(reply.descriptions().at("p-7"));
//   for (auto& d : described.DescriptionList) if (d.MatchDetails) show(d.MatchDetails->GameId);
//
// Plain values, copied on assignment. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBPlayerGame.h"
#include "framework/Json.h"

namespace quenbrook::core::models {

class QBPlayerReference {
 public:
  QBPlayerReference() = default;
  // The record is always wrapped, also when the message has none (then it holds no record).
  explicit QBPlayerReference(const api::PlayerReference& message);

  std::string PlayerId, DisplayName, UserName, AvatarUrl;
  std::shared_ptr<QBPlayerGame> PlayerGame;
};

class IPlayerContext {
 public:
  virtual ~IPlayerContext() = default;
  virtual int Type() const = 0;
};

class QBGamePlayedContext : public IPlayerContext {
 public:
  QBGamePlayedContext(int type, std::string gameId, int64_t playedAt)
      : GameId(std::move(gameId)), PlayedAt(playedAt), type_(type) {}
  int Type() const override { return type_; }

  std::string GameId;
  int64_t PlayedAt;  // as the server sent it ("ts")

 private:
  int type_;
};

class QBMutualFriendContext : public IPlayerContext {
 public:
  // "un", "dn", "id", "av": a missing key gives an empty text, and so does a value that
  // is not a text.
  QBMutualFriendContext(int type, const vintor::JsonObjectPtr& object);
  int Type() const override { return type_; }

  std::string UserName, DisplayName, PlayerId, AvatarUrl;

 private:
  int type_;
};

class QBPlayerDescription {
 public:
  static constexpr int MutualFriendsType = 100;
  static constexpr int GamePlayedType = 200;

  QBPlayerDescription() = default;
  explicit QBPlayerDescription(const api::PlayerDescription& message);

  int Type = 0;
  std::string JsonData;
  std::optional<QBGamePlayedContext> MatchDetails;                    // type 200 with a game id
  std::optional<std::vector<QBMutualFriendContext>> MutualFriendList;  // type 100 with "mutual"
};

class QBPlayerDescriptions {
 public:
  QBPlayerDescriptions() = default;
  explicit QBPlayerDescriptions(const api::PlayerDescriptions& message);
  QBPlayerDescriptions(const api::PlayerReference& player, const std::vector<api::PlayerDescription>& list);

  QBPlayerReference Player;
  std::vector<QBPlayerDescription> DescriptionList;
};

}  // namespace quenbrook::core::models
