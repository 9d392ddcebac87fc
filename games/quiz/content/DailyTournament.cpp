/*
 * Runs the tournament's countdown and its three kinds of backend fetch. A request puts its
 * arguments into pending_ and its callback into a slot, a send method makes the call, and the
 * answer removes the entry before it reports. When a call fails because the session lapsed, the
 * entry and the callback stay until OnSessionResponse sends the fetch again or ends it. SetUp
 * supplies the managers that the sends need. The countdown and the return of focus both lead back
 * to a tournament fetch after a short delay.
 */
#include "games/quiz/content/DailyTournament.h"

#include <any>
#include <utility>

#include "backend/clients/QBLeaderboardManager.h"
#include "backend/clients/QBTournamentManager.h"
#include "framework/QBDebug.h"

namespace jollivo::bekora {

// Wraps the backend's manager so that the header can hold it as an incomplete type. The unique_ptr
// to it needs the full type when destroyed, which is why the destructor is defined in this file
// below it.
struct DailyTournament::TournamentManager {
  explicit TournamentManager(std::shared_ptr<quenbrook::IQBTournamentClientService> client) : made(std::move(client)) {}
  quenbrook::QBTournamentManager::Made made;
};

namespace {

// The pointer form of any_cast yields null instead of throwing, and it matches the exact type: a
// value held as int64_t or double gives -1, just as a missing one does.
int Property(quenbrook::core::models::QBLeaderboardEntry& entry, const char* key) {
  std::shared_ptr<quenbrook::core::models::QBValue> value = entry.GetPropertyValue(key);
  if (!value) return -1;
  const std::any held = value->valueObject();
  const int32_t* number = std::any_cast<int32_t>(&held);
  return number ? *number : -1;
}

// No list and an empty list both give no rows. Null entries are skipped, and the order of the
// others is kept.
std::vector<PlayerData> Rows(const std::optional<quenbrook::QBLeaderboardRows>& entries) {
  std::vector<PlayerData> rows;
  if (entries)
    for (const quenbrook::core::models::QBLeaderboardEntryPtr& entry : *entries)
      if (entry) rows.push_back(PlayerData::From(*entry));
  return rows;
}

}  // namespace

// An entry without a player reference still gets its rank and figures; only the name, id and photo
// stay empty.
PlayerData PlayerData::From(quenbrook::core::models::QBLeaderboardEntry& entry) {
  PlayerData row;
  if (std::optional<api::PlayerReference> reference = entry.CurrPlayerReference()) {
    row._DisplayName = reference->displayname();
    row._Id = reference->playerid();
    row._PhotoUrl = reference->avatarurl();
  }
  row._Rank = entry.Position();
  row._Games = Property(entry, DailyTournament::PlayerGameKey);
  row._Score = Property(entry, DailyTournament::PlayerScoreKey);
  row._Wins = Property(entry, DailyTournament::PlayerWinKey);
  return row;
}

// The owner is held by reference and must outlive this object. SessionValid, NowSeconds and
// PlayerId are called without a test, so they must be set; CheckForPlayerGame has a default.
DailyTournament::DailyTournament(engine::Behaviour& owner, Parts parts) : owner_(owner), parts_(std::move(parts)) {}

DailyTournament::~DailyTournament() {
  // Nobody waits on a screen that outlives the manager.
  if (leaderboardDone_) std::move(*std::exchange(leaderboardDone_, std::nullopt)).Run(false, std::nullopt, {});
  // The slot is emptied before its callback runs, here and wherever one is answered, so no
  // callback can run twice and one that asks again at once finds the slot free.
  if (standingDone_) std::move(*std::exchange(standingDone_, std::nullopt)).Run(false, {});
}

void DailyTournament::SetUp(std::shared_ptr<quenbrook::IQBTournamentClientService> client) {
  client_ = std::move(client);
  if (!tournaments_) tournaments_ = std::make_unique<TournamentManager>(client_);
  leaderboards_ = std::make_unique<quenbrook::QBLeaderboardManager>(client_);
}

// The result is not clamped: with an end at 1000 and the clock at 1003 it is -3, and the callers
// read that sign as a tournament already over.
void DailyTournament::CalculateTournamentTime() { pTournamentTotalSeconds = endTime_ - parts_.NowSeconds(); }

void DailyTournament::FetchTournament() {
  if (pending_.contains(Pending::Tournament)) return;
  // The entry's presence alone marks the fetch as in flight; a tournament fetch uses none of its
  // arguments.
  pending_[Pending::Tournament];
  SendTournamentFetch();
}

void DailyTournament::SendTournamentFetch() {
  if (!tournaments_) return;
  tournaments_->made->FetchTournament(
      GameId, parts_.PlayerId(), TournamentID,
      [this, alive = alive_.Watch()](quenbrook::QBAPIResponse<quenbrook::QBTournamentEntryPtr> response) {
        // The answer can come after this object is destroyed, so the watch is tested before any
        // member is touched.
        if (alive.Gone()) return;
        // A success that carries no tournament is handled as a failure.
        if (!response.IsSuccess() || !response.Response()) {
          if (FailedForGood(Pending::Tournament, "retrying session for tournament fetch"))
            vintor::QBDebug::LogError("Problems with fetching tournament");
          return;
        }
        endTime_ = static_cast<double>(response.Response()->endTime());
        CalculateTournamentTime();
        // Erased before the delayed fetch is started, because FetchTournament returns at once
        // while this entry exists.
        pending_.erase(Pending::Tournament);
        // Exactly 0 counts as a usable answer and raises the event. A negative time is left as it
        // is, and Step ignores it, so only this one routine is started.
        if (pTournamentTotalSeconds < 0) {
          vintor::QBDebug::Log("***************   Fetching again...");
          owner_.startRoutine(DelayedFetchTournament(kExpiredDelay), "quiz tournament again");
        } else {
          OnTournamentUpdated.raise();
        }
      },
      true);
}

// The session is judged when the failure arrives, not when the call was sent. True means the entry
// is gone and the caller must answer its callback; false means entry and callback both stay, and
// the caller must leave them alone until OnSessionResponse.
bool DailyTournament::FailedForGood(Pending kind, const char* retrying) {
  if (parts_.SessionValid()) {
    pending_.erase(kind);
    return true;
  }
  vintor::QBDebug::LogError(retrying);
  retryServiceCall_ = true;
  return false;
}

void DailyTournament::FetchtLeaderboard(int recordNum, LeaderboardDone callback) {
  if (!leaderboards_) return std::move(callback).Run(false, std::nullopt, {});
  // The fetch in flight answers the callback stored with it.
  if (pending_.contains(Pending::Leaderboard)) return std::move(callback).Abandon();
  // One sent again after a session is no longer pending, but its screen may still wait.
  if (leaderboardDone_) std::move(*std::exchange(leaderboardDone_, std::nullopt)).Run(false, std::nullopt, {});
  leaderboardDone_.emplace(std::move(callback));
  // The row count is kept in the entry so that a retry asks for the same number. The callback is
  // stored first, since the follow-up below may run at once.
  pending_[Pending::Leaderboard].recordNum = recordNum;
  parts_.CheckForPlayerGame([this, alive = alive_.Watch()] {
    if (!alive.Gone()) SendLeaderboardFetch();
  });
}

void DailyTournament::SendLeaderboardFetch() {
  if (!leaderboards_) return;
  // Looked up with find, as operator[] would add an entry and so mark a fetch as pending. Without
  // an entry the count falls back to 11.
  auto entry = pending_.find(Pending::Leaderboard);
  const int recordNum = entry == pending_.end() ? kLeaderboardRows : entry->second.recordNum;
  leaderboards_->FetchLatestLeaderboard(
      GameId, TournamentID, parts_.PlayerId(), 1, recordNum,
      [this, alive = alive_.Watch()](api::ErrorCode code, quenbrook::core::models::QBLeaderboardEntryPtr own,
                                     std::optional<quenbrook::QBLeaderboardRows> entries) {
        if (alive.Gone()) return;
        if (code != api::SUCCESS) {
          if (!FailedForGood(Pending::Leaderboard, "retrying session for leaderboard fetch")) return;
          vintor::QBDebug::LogError("Leaderboard fetch was not success : Continuing...");
          if (leaderboardDone_) std::move(*std::exchange(leaderboardDone_, std::nullopt)).Run(false, std::nullopt, {});
          return;
        }
        // Re-bases the countdown on the clock, using the end time from the last tournament answer.
        CalculateTournamentTime();
        std::optional<PlayerData> mine;
        // The player may have no row; the answer is still a success, with this part empty.
        if (own) mine = PlayerData::From(*own);
        std::vector<PlayerData> rows = Rows(entries);
        vintor::QBDebug::Log(rows.empty() ? std::string("Leaderboard came empty") : "Leaderboard Count " + std::to_string(rows.size()));
        // Removed before the callback runs, or a callback asking for the leaderboard again would
        // be turned away as a duplicate.
        pending_.erase(Pending::Leaderboard);
        if (leaderboardDone_)
          std::move(*std::exchange(leaderboardDone_, std::nullopt)).Run(true, std::move(mine), std::move(rows));
      });
}

void DailyTournament::FetchStandings(int entryBefore, int entryAfter, StandingsDone callback,
                                     std::optional<std::string> pid) {
  if (!leaderboards_) return std::move(callback).Run(false, {});
  // The newest request takes the one answer; the one it replaces hears no.
  if (standingDone_) std::move(*std::exchange(standingDone_, std::nullopt)).Run(false, {});
  standingDone_.emplace(std::move(callback));
  // The fetch in flight keeps its own arguments. If a request around player A is followed by one
  // around B before the answer, B's callback receives the rows around A.
  if (pending_.contains(Pending::Standings)) return;
  pending_[Pending::Standings] = {.entryBefore = entryBefore, .entryAfter = entryAfter, .pid = std::move(pid)};
  SendStandingsFetch();
}

void DailyTournament::SendStandingsFetch() {
  if (!leaderboards_) return;
  Arguments arguments;
  if (auto entry = pending_.find(Pending::Standings); entry != pending_.end()) arguments = entry->second;
  // Without a given id the player is looked up at the moment of sending, so a retry after a new
  // session asks for whoever is the player then.
  const std::string pid = arguments.pid.value_or(parts_.PlayerId());
  leaderboards_->FetchStanding(
      GameId, TournamentID, pid, arguments.entryBefore, arguments.entryAfter,
      [this, alive = alive_.Watch()](quenbrook::QBAPIResponse<std::optional<quenbrook::QBLeaderboardRows>> response) {
        if (alive.Gone()) return;
        if (!response.IsSuccess()) {
          if (!FailedForGood(Pending::Standings, "retrying session for standing fetch")) return;
          vintor::QBDebug::LogError("Standing fetch was not success : Continuing...");
          if (standingDone_) std::move(*std::exchange(standingDone_, std::nullopt)).Run(false, {});
          return;
        }
        std::vector<PlayerData> rows = Rows(response.Response());
        vintor::QBDebug::Log(rows.empty() ? std::string("Standing came empty") : "Standing Count " + std::to_string(rows.size()));
        pending_.erase(Pending::Standings);
        if (standingDone_) std::move(*std::exchange(standingDone_, std::nullopt)).Run(true, std::move(rows));
      });
}

// Only the step that crosses zero starts a fetch: with 0.01 s left and a frame of 0.016 s the time
// is set to 0, and the next frame stops at the first test.
void DailyTournament::Step(double deltaSeconds) {
  if (pTournamentTotalSeconds <= 0) return;
  pTournamentTotalSeconds -= deltaSeconds;
  if (pTournamentTotalSeconds > 0) return;
  pTournamentTotalSeconds = 0;
  owner_.startRoutine(DelayedFetchTournament(kExpiredDelay), "quiz tournament expired");
}

// Reads the clock afresh, since the countdown moves only when Step is called. Before the first
// tournament answer the time is far below zero, so regaining focus then asks for a fetch too.
void DailyTournament::OnFocusRegained() {
  CalculateTournamentTime();
  if (pTournamentTotalSeconds > 0) return;
  pTournamentTotalSeconds = 0;
  owner_.startRoutine(DelayedFetchTournament(kFocusDelay), "quiz tournament on focus");
}

// Several of these can be waiting at once; one that wakes while a tournament fetch is pending
// sends nothing.
engine::Routine DailyTournament::DelayedFetchTournament(double delay) {
  co_await engine::waitSeconds(delay);
  FetchTournament();
}

void DailyTournament::OnSessionResponse(bool success) {
  if (!retryServiceCall_ || pending_.empty()) return;
  // Cleared before anything is sent again, so that a new lapse during the resends can set it.
  retryServiceCall_ = false;
  const std::map<Pending, Arguments> waiting = std::exchange(pending_, {});
  if (!success) {
    // The requests that waited for this session end with it: each screen hears no.
    if (leaderboardDone_) std::move(*std::exchange(leaderboardDone_, std::nullopt)).Run(false, std::nullopt, {});
    if (standingDone_) std::move(*std::exchange(standingDone_, std::nullopt)).Run(false, {});
    return;
  }
  // Each is sent with the arguments it waited with; the entries are gone once sent.
  for (const auto& entry : waiting) {
    // The send methods read their arguments from pending_, so each entry is put back alone for its
    // turn: a leaderboard request that waited with 25 rows goes out with 25, not the default 11.
    // The map's order sends the tournament first, then the leaderboard, then the standings.
    pending_ = {{entry.first, entry.second}};
    if (entry.first == Pending::Tournament) SendTournamentFetch();
    else if (entry.first == Pending::Leaderboard) SendLeaderboardFetch();
    else SendStandingsFetch();
  }
  // The callbacks stay in their slots, where the answers find them; erasing an entry that is
  // already gone does nothing.
  pending_.clear();
}

}  // namespace jollivo::bekora
