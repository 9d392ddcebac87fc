#pragma once
// The player's record of the quiz game ("qb_bekora") as the content manager holds it, and
// the follow-ups waiting for it. Every follow-up given while the record is missing waits in a
// list; one fetch serves them all, and when it answers, held or not, each runs once and the
// list empties, so a later request asks again.
//
// Guarantees: a follow-up runs exactly once, when the record is held at once, else when the
// fetch in flight answers; none runs after the record is gone.
//
//   PlayerGameRecord record([](auto done) { sdk.GetPlayerGame("qb_bekora", id, std::move(done)); });
//   record.Check([this] { FetchTournament(); });
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/OnceCallback.h"
#include "framework/WeakReceiver.h"

// The record is held by a shared handle only: the player client's header (and gRPC with it)
// stays out of the screens that include this one.
namespace quenbrook::core::models {
class QBPlayerGame;
}

namespace jollivo::bekora {

class PlayerGameRecord {
 public:
  static constexpr const char* kGameId = "qb_bekora";
  using GamePtr = std::shared_ptr<quenbrook::core::models::QBPlayerGame>;
  using Answer = vintor::OnceCallback<void(bool, std::string, GamePtr)>;
  using Fetch = std::function<void(Answer)>;

  explicit PlayerGameRecord(Fetch fetch) : fetch_(std::move(fetch)) {}

  // Runs `next` (may be empty) once the record is held or its fetch has answered.
  void Check(std::function<void()> next);
  // After a failed session: asks again when the record is missing, with no follow-up.
  void AskAgain() { Check({}); }

  bool IsHeld() const { return game_ != nullptr; }
  const GamePtr& Game() const { return game_; }

 private:
  void Answered(bool ok, GamePtr game);

  Fetch fetch_;
  GamePtr game_;
  std::vector<std::function<void()>> waiting_;
  bool fetching_ = false;
  vintor::WeakReceiver alive_;
};

}  // namespace jollivo::bekora
