#pragma once
// One row of a tournament's leaderboard, equality of rows by player, and the result of a
// leaderboard or standing read.
//
// A row is identified by the player id of its game record. Only the local player's own
// row has a name: other players' names are not the row's to show. The wire-backed row
// reads and writes its position and player reference through the message; its record and
// property map are views built on first read that share the message's sub-messages; its
// score is the int32 property "sc" and cannot be written.
//
//   auto row = QBLeaderboardEntry::GetLeaderboardEntry(record, 2, 20);
//   if (row->IsMe()) highlight(row->Position());
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/models/QBPlayerGame.h"
#include "backend/clients/models/QBValue.h"
#include "backend/proto/Protos/tournament.pb.h"

namespace quenbrook::core::models {

class QBLeaderboardEntry {
 public:
  virtual ~QBLeaderboardEntry() = default;

  static std::shared_ptr<QBLeaderboardEntry> GetLeaderboardEntry(std::shared_ptr<QBPlayerGame> playerGame, int32_t pos,
                                                                 int32_t score);

  virtual std::shared_ptr<QBPlayerGame> Game() { return game_; }
  // False, and nothing changed, when the row cannot take that record.
  virtual bool Game(std::shared_ptr<QBPlayerGame> value) {
    game_ = std::move(value);
    return true;
  }
  virtual int32_t Position() const { return position_; }
  virtual void Position(int32_t value) { position_ = value; }
  virtual int32_t Score() { return score_; }
  virtual void Score(int32_t value) { score_ = value; }
  virtual std::optional<QBValueMap>& Properties() { return properties_; }
  virtual void Properties(std::optional<QBValueMap> value) { properties_ = std::move(value); }
  virtual std::optional<api::PlayerReference> CurrPlayerReference() const { return reference_; }
  virtual void CurrPlayerReference(std::optional<api::PlayerReference> value) { reference_ = std::move(value); }
  // None without a map or without the key.
  virtual std::shared_ptr<QBValue> GetPropertyValue(const std::string& key);

  // Empty without a record.
  std::string PlayerId();
  std::string DisplayName();
  std::string UserName();
  // The row's player is the locally stored one.
  bool IsMe();
  // The player reference's avatar address, else the record's "avatar" resource.
  std::string PicUrl();

 private:
  std::shared_ptr<QBPlayerGame> game_;
  int32_t position_ = 0, score_ = 0;
  std::optional<QBValueMap> properties_;
  std::optional<api::PlayerReference> reference_;
};

class QBProtoLeaderboardEntry : public QBLeaderboardEntry {
 public:
  static constexpr const char* ScoreKey = "sc";

  explicit QBProtoLeaderboardEntry(std::shared_ptr<api::LeaderboardEntry> proto) : proto_(std::move(proto)) {}
  const std::shared_ptr<api::LeaderboardEntry>& GetProtoObject() const { return proto_; }

  // None when the message has no player or the player no record.
  std::shared_ptr<QBPlayerGame> Game() override;
  // Takes a wire-backed record only: its message goes into the row's player reference,
  // and from then on the record and the row share it.
  bool Game(std::shared_ptr<QBPlayerGame> value) override;
  int32_t Position() const override { return proto_->position(); }
  void Position(int32_t value) override { proto_->set_position(value); }
  int32_t Score() override;
  using QBLeaderboardEntry::Score;
  std::optional<QBValueMap>& Properties() override;
  void Properties(std::optional<QBValueMap> value) override { properties_ = std::move(value); }
  std::optional<api::PlayerReference> CurrPlayerReference() const override;
  void CurrPlayerReference(std::optional<api::PlayerReference> value) override;

 private:
  std::shared_ptr<api::LeaderboardEntry> proto_;
  std::optional<std::shared_ptr<QBPlayerGame>> game_;
  std::optional<QBValueMap> properties_;
};

// Rows are the same row when their records' player ids are equal (ordinal); for keeping
// one row per player, not for ordering.
struct QBLeaderboardEntryComparer {
  bool Equals(QBLeaderboardEntry& x, QBLeaderboardEntry& y) const { return x.PlayerId() == y.PlayerId(); }
  size_t GetHashCode(QBLeaderboardEntry& entry) const { return std::hash<std::string>()(entry.PlayerId()); }
};

using QBLeaderboardEntryPtr = std::shared_ptr<QBLeaderboardEntry>;

// A leaderboard page or the standings around a player, in the order received.
struct QBLeaderboardReply {
  QBLeaderboardReply(api::Status status, QBLeaderboardEntryPtr myEntry, std::vector<QBLeaderboardEntryPtr> standings)
      : ReplyStatus(std::move(status)), MyLeaderboardEntry(std::move(myEntry)), Standings(std::move(standings)) {}
  api::Status ReplyStatus;
  QBLeaderboardEntryPtr MyLeaderboardEntry;  // none: the reply has no own row
  std::vector<QBLeaderboardEntryPtr> Standings;
};

}  // namespace quenbrook::core::models
