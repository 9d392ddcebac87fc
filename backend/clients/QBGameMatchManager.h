#pragma once
// How every hosted game reports its matches: the player's record for the loaded game, the
// match start, each round's stats, a check of the current round, and the match end with
// what it unlocked and granted. The game service makes the app's one over its match wrapper
// (Instance(), a Replaceable: a test makes its own with a Made over a wrapper of its own);
// it goes with that game service, so a manager is never kept across another game service.
//
// Guarantees:
// - The record is fetched (and registered with the seed PlayerGameFromLocalStorage when
//   the server holds none) before a match starts, unless one is held; every successful
//   fetch replaces PlayerGame() and raises OnPlayerGameFetched; a successful end fetches
//   it again, so the record after the match is what the game then reads.
// - Each round carries the manager's own stats over the game's: "mode" (the game mode),
//   "tutorial" (in a tutorial match) and "_token_" (the start reply's bet token, when it
//   has one). The end sends the rounds in the order they were first recorded. The match
//   state stays until the next start, so an end may be sent again.
// - A record fetch, a start or an end that fails while the session is not valid is held
//   and run once more after the next successful session creation (one held at a time; a
//   later failure replaces it), with the same callback, which so hears twice.
// - Without a record for the game's code, offline (for an offline game), or without a
//   game code, the game gets the error alert; its answer starts the manager over and leaves
//   the game.
// - StartOver() forgets the record, the seed, the match and a held operation, and drops the
//   replies still on their way; the listeners stay (each removes its own).
//
//   auto& matches = QBGameMatchManager::Instance();
//   matches.StartMatch(game, me, mode, false, onStarted);
//   matches.AddRoundStat("r1", {{"score", int32_t{120}}, {"won", true}});
//   matches.EndMatch(game, me, mode, false, onEnded);
//
// Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/clients/QBMatchEndClient.h"
#include "engine/Event.h"
#include "framework/Replaceable.h"
#include "framework/WeakReceiver.h"

namespace quenbrook {

class QBGameMatchManager : public vintor::Replaceable<QBGameMatchManager> {
 public:
  using StartResult = QBAPIResponse<std::optional<api::StartMatchReply>>;
  // Callbacks of the games. A held operation calls its callback again when it is repeated,
  // so these are plain callbacks, not completions; the check is never held and answers once.
  using RecordCallback = std::function<void(QBPlayerGamePtr)>;
  using StartCallback = std::function<void(const StartResult&)>;
  using ValidateDone = QBMatchEndClient::ValidateDone;
  using EndCallback = std::function<void(bool, const std::string&, const std::optional<std::vector<std::string>>&,
                                         const std::optional<QBRewards>&, const std::optional<QBEarnings>&)>;

  static constexpr const char* kNoCurrentRound = "Current round stats is empty or round id is empty";
  static constexpr const char* kNoRounds = "Round stats is empty";

  ~QBGameMatchManager();
  QBGameMatchManager(const QBGameMatchManager&) = delete;
  QBGameMatchManager& operator=(const QBGameMatchManager&) = delete;

  // Hides the alert and starts the one manager, if one is up, over with none of its state.
  static void StartOver();

  // The record of the loaded game (GameLoader's code) for the locally stored player.
  void RegisterOrRestorePlayerGame(RecordCallback callback, bool isOfflineGame);
  void StartMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode, bool isTutorial,
                  StartCallback callback = {}, std::optional<QBMatchContext> context = std::nullopt);
  void AddRoundStat(const std::string& roundId, const std::map<std::string, std::any>& values);
  void ValidateMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode, bool isTutorial,
                     ValidateDone callback = {});
  void EndMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode, bool isTutorial,
                EndCallback callback = {});

  const QBPlayerGamePtr& PlayerGame() const { return playerGame_; }
  const std::string& CurrentRoundId() const { return currentRoundId_; }
  void SetCurrentRoundId(std::string roundId) { currentRoundId_ = std::move(roundId); }
  std::shared_ptr<core::models::QBProtoRoundStats> CurrentRoundStats() const;
  std::shared_ptr<core::models::QBProtoRoundStats> GetRoundStats(const std::string& roundId) const;
  void RemoveRoundStat(const std::string& roundId);
  void ClearRoundStatsMap() { rounds_.clear(); }
  // Empties the rounds and resets the round, match id, tutorial flag, game mode and start reply.
  void ClearMatchRelatedData();
  int32_t GameMode() const { return gameMode_; }
  // The match id of the last successful start; empty before one.
  const std::string& MatchId() const { return matchId_; }
  bool HasHeldRetry() const { return static_cast<bool>(cachedRetryCall_); }
  // Gone once the manager starts over (or goes): for an action posted on an answer that the
  // alert's start over has made moot.
  engine::WeakReceiver::Probe WatchState() const { return alive_->Watch(); }

  // Raised with the record after every successful fetch.
  engine::Event<QBPlayerGamePtr> OnPlayerGameFetched;
  // The seed record a game builds from progress kept on the device.
  std::optional<api::PlayerGame> PlayerGameFromLocalStorage;

 private:
  friend class Replaceable<QBGameMatchManager>::Made;
  QBGameMatchManager(QBMatchManager& matches, ClientEnvironment env);

  using FetchCallback = std::function<void(const QBAPIResponse<QBPlayerGamePtr>&)>;

  void FetchRecord(const std::string& gameId, const std::string& playerId, FetchCallback callback,
                   std::optional<api::PlayerGame> seed);
  void SendStart(const std::string& gameId, const std::string& playerId, int32_t gameMode, bool isTutorial,
                 StartCallback callback, std::optional<QBMatchContext> context);
  void ShowAlert(const std::string& message, RecordCallback callback);
  void OnSessionResponse(const QBAPIResponse<std::shared_ptr<core::models::QBPlayerProfile>>& response);
  bool SessionValid() const { return env_.IsSessionValid && env_.IsSessionValid(); }

  QBMatchManager& matches_;
  ClientEnvironment env_;
  SessionResponseEvent::Id sessionHandler_ = 0;
  std::vector<std::pair<std::string, std::shared_ptr<core::models::QBProtoRoundStats>>> rounds_;  // first recorded first
  std::string currentRoundId_;
  std::string matchId_;
  QBPlayerGamePtr playerGame_;
  bool isTutorial_ = false;
  int32_t gameMode_ = -1;
  std::optional<api::StartMatchReply> startMatchReply_;
  std::function<void()> cachedRetryCall_;
  // Made again by StartOver, so that the replies of the operations before it are dropped.
  std::optional<vintor::WeakReceiver> alive_{std::in_place};
};

}  // namespace quenbrook
