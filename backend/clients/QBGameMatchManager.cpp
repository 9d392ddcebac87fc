/*
 * Carries a match from start to end on top of the match wrapper and keeps its state between calls.
 * A start goes through FetchRecord when no record is held, then through SendStart, whose reply
 * gives the bet token that AddRoundStat reads and the match id that EndMatch needs. Callers
 * therefore start first, record rounds next and end last. The reply handlers here check a probe of
 * alive_ before they touch the manager, and a failure under an invalid session leaves a closure in
 * cachedRetryCall_ for OnSessionResponse to run.
 */
#include "backend/clients/QBGameMatchManager.h"

#include "framework/GameMessages.h"

namespace quenbrook {

namespace {
using core::models::QBProtoRoundStats;

// Null stands for no seed. The pointer leads into the caller's optional, so it is good only as
// long as that optional lives; in FetchRecord that is the parameter, which ends with the call.
const api::PlayerGame* seedOf(const std::optional<api::PlayerGame>& seed) { return seed ? &*seed : nullptr; }
}  // namespace

QBGameMatchManager::QBGameMatchManager(QBMatchManager& matches, ClientEnvironment env)
    : matches_(matches), env_(std::move(env)) {
  if (env_.OnSessionResponse)
    sessionHandler_ = env_.OnSessionResponse->add(
        [this](const QBAPIResponse<std::shared_ptr<core::models::QBPlayerProfile>>& response, const std::string&, bool) {
          OnSessionResponse(response);
        });
}

QBGameMatchManager::~QBGameMatchManager() {
  // The handler captures this, so it has to leave the event before the manager is gone.
  if (env_.OnSessionResponse) env_.OnSessionResponse->remove(sessionHandler_);
}

void QBGameMatchManager::StartOver() {
  if (!HasInstance()) return;
  QBGameMatchManager& manager = Instance();
  if (manager.env_.HideAlert) manager.env_.HideAlert();
  // Replacing the receiver turns the probes taken so far to Gone. Without it a late fetch reply
  // would put a record back after the reset below.
  manager.alive_.emplace();
  manager.ClearMatchRelatedData();
  // ClearMatchRelatedData leaves the record, the seed and the held operation alone, because
  // StartMatch calls it too and still needs the first two.
  manager.playerGame_.reset();
  manager.PlayerGameFromLocalStorage.reset();
  manager.cachedRetryCall_ = nullptr;
}

void QBGameMatchManager::OnSessionResponse(const QBAPIResponse<std::shared_ptr<core::models::QBPlayerProfile>>& response) {
  // A failed session creation leaves the held operation in place for the next one.
  if (!response.IsSuccess() || !cachedRetryCall_) return;
  // A manager of a retired game service holds its operation: it is not the run's any more.
  if (!HasInstance() || &Instance() != this) return;
  // Taken out first: the repeated operation may hold itself again.
  std::exchange(cachedRetryCall_, nullptr)();
}

void QBGameMatchManager::FetchRecord(const std::string& gameId, const std::string& playerId, FetchCallback callback,
                                     std::optional<api::PlayerGame> seed) {
  auto alive = WatchState();
  matches_.GetPlayerGame(
      gameId, playerId,
      [this, alive, gameId, playerId, callback, seed](QBAPIResponse<QBPlayerGamePtr> response) {
        if (alive.Gone()) return;
        if (response.IsSuccess() && response.Response()) {
          // The record is stored before the event is raised and the callback runs, so both
          // listeners and callback already read the new one through PlayerGame().
          playerGame_ = response.Response();
          OnPlayerGameFetched.raise(playerGame_);
        } else if (!response.IsSuccess() && !SessionValid()) {
          // The callback is held along with the request. When StartMatch asked for the record, the
          // repeated fetch therefore goes on to SendStart by itself.
          cachedRetryCall_ = [this, gameId, playerId, callback, seed] { FetchRecord(gameId, playerId, callback, seed); };
        }
        if (callback) callback(response);
      },
      seedOf(seed));
}

void QBGameMatchManager::RegisterOrRestorePlayerGame(RecordCallback callback, bool isOfflineGame) {
  const std::string gameId = env_.GameCode();
  // Only an offline game is stopped here. With no network and isOfflineGame false the fetch is
  // still tried, and the same alert comes up if it answers SERVICE_UNAVAILABLE.
  if (!env_.IsInternetReachable() && isOfflineGame) return ShowAlert(env_.Messages.NO_INTERNET, std::move(callback));
  if (gameId.empty()) return ShowAlert(env_.Messages.GENERIC_ERROR_MESSAGE, std::move(callback));
  auto alive = WatchState();
  FetchRecord(
      gameId, env_.LocalPlayerId().value_or(""),
      [this, alive, callback](const QBAPIResponse<QBPlayerGamePtr>& response) {
        if (alive.Gone()) return;
        if (response.Status() == api::SERVICE_UNAVAILABLE) return ShowAlert(env_.Messages.NO_INTERNET, callback);
        if (callback) callback(response.Response());
      },
      PlayerGameFromLocalStorage);
}

void QBGameMatchManager::ShowAlert(const std::string& message, RecordCallback callback) {
  if (!env_.ShowDefaultAlert) return;
  DefaultAlert alert;
  alert.title = vintor::GameMessages::Error();
  alert.message = message;
  alert.positiveButtonText = vintor::GameMessages::OK();
  alert.closeOnTap = true;
  // Whatever the answer the game cannot go on: it hears of no record, then leaves. The
  // manager may be gone by then, so the answer holds what it needs itself.
  alert.callback = [callback = std::move(callback), unload = env_.UnloadGame](bool) {
    if (callback) callback(nullptr);
    // Static, and it looks the manager up again, so it works without this and does nothing when no
    // manager is up.
    StartOver();
    if (unload) unload();
  };
  env_.ShowDefaultAlert(std::move(alert));
}

void QBGameMatchManager::StartMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode,
                                    bool isTutorial, StartCallback callback, std::optional<QBMatchContext> context) {
  // Has to come before the two assignments: it sets the mode to -1 and the tutorial flag to false,
  // and the rounds would then be stamped with those values.
  ClearMatchRelatedData();
  gameMode_ = gameMode;
  isTutorial_ = isTutorial;
  if (playerGame_) return SendStart(gameId, playerId, gameMode, isTutorial, std::move(callback), std::move(context));

  auto alive = WatchState();
  FetchRecord(
      gameId, playerId,
      [this, alive, gameId, playerId, gameMode, isTutorial, callback, context](const QBAPIResponse<QBPlayerGamePtr>& r) {
        if (alive.Gone()) return;
        if (r.IsSuccess() && r.Response()) return SendStart(gameId, playerId, gameMode, isTutorial, callback, context);
        // A success without a record is no record either: the game is told, not left waiting.
        const bool failed = !r.IsSuccess();
        if (callback)
          callback(StartResult(failed ? r.Status() : api::UNKNOWN_ERROR,
                               failed ? r.StatusMessage() : env_.Messages.GENERIC_ERROR_MESSAGE, std::nullopt));
      },
      PlayerGameFromLocalStorage);
}

void QBGameMatchManager::SendStart(const std::string& gameId, const std::string& playerId, int32_t gameMode,
                                   bool isTutorial, StartCallback callback, std::optional<QBMatchContext> context) {
  auto alive = WatchState();
  matches_.StartMatch(
      gameId, playerId, gameMode,
      [this, alive, gameId, playerId, gameMode, isTutorial, callback, context](StartResult result) {
        if (alive.Gone()) return;
        if (result.IsSuccess() && result.Response()) {
          // A success without a reply skips this. The match id then stays empty from the clearing
          // in StartMatch, and EndMatch answers kNoRounds.
          matchId_ = result.Response()->matchid();
          startMatchReply_ = result.Response();
        } else if (result.Status() == api::PLAYER_GETPLAYERFORGAME_NOT_REGISTERED_FOR_GAME) {
          // Registers the player with the seed but does not start the match again. The callback
          // below still hears the failure, and the game has to call StartMatch once more.
          FetchRecord(gameId, playerId, {}, PlayerGameFromLocalStorage);
        }
        // A start that succeeded is not repeated: that would open a second match.
        if (!result.IsSuccess() && !SessionValid())
          cachedRetryCall_ = [this, gameId, playerId, gameMode, isTutorial, callback, context] {
            StartMatch(gameId, playerId, gameMode, isTutorial, callback, context);
          };
        if (callback) callback(result);
      },
      context ? &*context : nullptr);
}

// Creates the round or adds to the one already there, and makes it the current round. Recording
// r1, r2 and then r1 again leaves two entries in the order r1, r2, with r1 current.
void QBGameMatchManager::AddRoundStat(const std::string& roundId, const std::map<std::string, std::any>& values) {
  std::shared_ptr<QBProtoRoundStats> round = GetRoundStats(roundId);
  const bool isNew = !round;
  if (isNew) round = std::make_shared<QBProtoRoundStats>(roundId);
  for (const auto& [key, value] : values) round->AddStat(key, value);
  if (isTutorial_) round->AddStat("tutorial", true);
  round->AddStat("mode", gameMode_);
  if (startMatchReply_ && !startMatchReply_->bettoken().empty())
    round->AddStat("_token_", std::string(startMatchReply_->bettoken()));
  if (isNew) rounds_.emplace_back(roundId, std::move(round));
  currentRoundId_ = roundId;
}

void QBGameMatchManager::ValidateMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode,
                                       bool isTutorial, ValidateDone callback) {
  // Mode and tutorial flag are written into a round by AddRoundStat only, so new values here reach
  // later stats and not the rounds already recorded.
  gameMode_ = gameMode;
  isTutorial_ = isTutorial;
  std::shared_ptr<QBProtoRoundStats> round = CurrentRoundStats();
  if (!round) return std::move(callback).Run(false, kNoCurrentRound);
  matches_.ValidateMatch(gameId, playerId, *round, std::move(callback));
}

void QBGameMatchManager::EndMatch(const std::string& gameId, const std::string& playerId, int32_t gameMode,
                                  bool isTutorial, EndCallback callback) {
  gameMode_ = gameMode;
  isTutorial_ = isTutorial;
  // Answered inside the call, with the same text whether the match id or the rounds are missing.
  if (matchId_.empty() || rounds_.empty()) {
    if (callback) callback(false, kNoRounds, std::nullopt, std::nullopt, std::nullopt);
    return;
  }
  QBRounds rounds;
  for (const auto& [id, round] : rounds_) rounds.push_back(round);
  auto alive = WatchState();
  matches_.EndMatch(
      gameId, playerId, matchId_, rounds,
      [this, alive, gameId, playerId, gameMode, isTutorial, callback](
          api::Status status, std::optional<std::vector<std::string>> unlocked, std::optional<QBRewards> rewards,
          std::optional<QBEarnings> earnings) {
        if (alive.Gone()) return;
        const bool ended = status.code() == api::SUCCESS;
        if (ended)
          FetchRecord(gameId, playerId, {}, std::nullopt);
        else if (!SessionValid())
          cachedRetryCall_ = [this, gameId, playerId, gameMode, isTutorial, callback] {
            // Holds the arguments only: the match id and the rounds are read again from the
            // manager when it runs.
            EndMatch(gameId, playerId, gameMode, isTutorial, callback);
          };
        // Does not wait for the fetch begun above, so PlayerGame() may still be the record from
        // before the end; OnPlayerGameFetched tells when the new one is in.
        if (callback) callback(ended, status.message(), unlocked, rewards, earnings);
      });
}

std::shared_ptr<QBProtoRoundStats> QBGameMatchManager::CurrentRoundStats() const {
  return currentRoundId_.empty() ? nullptr : GetRoundStats(currentRoundId_);
}

std::shared_ptr<QBProtoRoundStats> QBGameMatchManager::GetRoundStats(const std::string& roundId) const {
  for (const auto& [id, round] : rounds_)
    if (id == roundId) return round;
  return nullptr;
}

void QBGameMatchManager::RemoveRoundStat(const std::string& roundId) {
  // The current round id is not touched. If it named this round, CurrentRoundStats() gives null
  // until another round is recorded or set.
  std::erase_if(rounds_, [&](const auto& entry) { return entry.first == roundId; });
}

void QBGameMatchManager::ClearMatchRelatedData() {
  rounds_.clear();
  currentRoundId_.clear();
  matchId_.clear();
  isTutorial_ = false;
  gameMode_ = -1;
  startMatchReply_.reset();
}

}  // namespace quenbrook
