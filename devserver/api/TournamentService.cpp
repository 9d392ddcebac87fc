/*
 * Keeps tournaments and their leaderboards in memory and answers the gRPC tournament calls from
 * them. Each service method hands its work to a pool, where serveAsCaller supplies the caller's id
 * and the matching TournamentBoard method fills the reply. The board holds two kinds of standing
 * under one mutex: tournaments that are set up, and played standings that grow from finished
 * matches. Both are ranked afresh from members and scores on every request, so no stored order can
 * go stale. The private helpers take no lock themselves and rely on the public method that calls
 * them to hold it.
 */
#include "devserver/api/TournamentService.h"

#include <algorithm>

#include "devserver/api/Rewards.h"
#include "devserver/api/SessionCalls.h"

namespace devserver {

namespace {
constexpr int kDefaultPageSize = 20;
constexpr int kMaxPageSize = 100;
constexpr int kMaxStandingSide = 50;
constexpr int64_t kDaySeconds = 24 * 60 * 60;

// The end second itself counts as ended: with an end time of 1000, the tournament is open at 999
// and over at 1000.
bool hasEnded(const api::TournamentEntry& entry) { return entry.endtime() <= serverUnixSeconds(); }

// Numbers the UTC days from the Unix epoch, rounding down. C++ division rounds toward zero, so a
// time before 1970 needs the correction: -1 / 86400 gives 0 with remainder -1, and the result
// becomes day -1.
int64_t today() {
  const int64_t now = serverUnixSeconds();
  return now / kDaySeconds - (now % kDaySeconds < 0 ? 1 : 0);
}

}  // namespace

// Setting up an id again replaces its game and entry but keeps its place in the order, its
// members, scores and claims, so a reward already claimed stays claimed.
void TournamentBoard::AddTournament(const std::string& gameId, const api::TournamentEntry& entry) {
  std::lock_guard lock(mutex_);
  if (!tournaments_.count(entry.id())) order_.push_back(entry.id());
  Tournament& tournament = tournaments_[entry.id()];
  tournament.gameId = gameId;
  tournament.entry = entry;
  // Whether someone has joined depends on who asks, so the stored entry carries no answer and
  // EntryFor works it out for each caller.
  tournament.entry.clear_isjoined();
}

// The score is stored whether or not the player has joined. Ranked goes through the members, so it
// shows on the leaderboard once the player is one of them.
void TournamentBoard::SetScore(const std::string& tournamentId, const std::string& playerId, int32_t score) {
  std::lock_guard lock(mutex_);
  tournaments_[tournamentId].scores[playerId] = score;
}

// The key should differ from "sc": Row writes these properties after the score, so one of that
// name would change the number shown but not the rank.
void TournamentBoard::SetProperty(const std::string& tournamentId, const std::string& playerId, const std::string& key,
                                  int32_t value) {
  std::lock_guard lock(mutex_);
  tournaments_[tournamentId].properties[playerId][key] = value;
}

// The played standing of that id as it runs now: the daily one ends with the UTC day and
// is started again once the day has turned; the all-time one never ends.
void TournamentBoard::BringUpToDate(const std::string& id, Tournament& standing) {
  // A played standing starts as an empty Tournament, so its id and title are filled in here rather
  // than by AddTournament.
  standing.entry.set_id(id);
  if (id == kAllTime) {
    standing.entry.set_title("All time");
    // The largest end time keeps hasEnded false, so the all-time standing stays open.
    standing.entry.set_endtime(INT64_MAX);
    return;
  }
  const int64_t day = today();
  // A new standing has day -1, which differs from any day since 1970, so its first use falls
  // through and sets it up. Later uses on the same day leave the scores alone.
  if (standing.day == day) return;
  standing.day = day;
  // Members and scores go together, since a member left behind would still be ranked, with 0.
  // Properties and claims need no clearing because nothing writes them for a played standing.
  standing.members.clear();
  standing.scores.clear();
  standing.entry.set_title("Today");
  // The end is the first second of the next day, which matches hasEnded: day 20000 runs from
  // 1728000000 up to, but not including, 1728086400.
  standing.entry.set_starttime(day * kDaySeconds);
  standing.entry.set_endtime((day + 1) * kDaySeconds);
}

// Adds the XP to both played standings of the game, creating them on its first match.
void TournamentBoard::RecordPlayed(const std::string& gameId, const std::string& playerId, int64_t xp) {
  std::lock_guard lock(mutex_);
  for (const char* id : {kAllTime, kDaily}) {
    auto key = std::make_pair(gameId, std::string(id));
    auto it = played_.find(key);
    if (it == played_.end()) {
      // The limit counts standings, two for each game, so 256 games make 512. Both are created in
      // the same call, so a game gets either both or neither. Games already present skip this
      // check and keep counting when the map is full.
      if (played_.size() >= 2 * kMaxPlayedGames) return;
      it = played_.emplace(key, Tournament{}).first;
      it->second.gameId = gameId;
    }
    Tournament& standing = it->second;
    // This must come before the player is added: on the first match of a new day it empties the
    // standing, and would otherwise wipe the result just recorded.
    BringUpToDate(id, standing);
    auto& members = standing.members;
    if (std::find(members.begin(), members.end(), playerId) == members.end()) members.push_back(playerId);
    int32_t& score = standing.scores[playerId];
    // XP is int64 and the score int32, so the sum goes through the saturating helpers instead of
    // plain int32 arithmetic. A player's first match starts from 0, the value operator[] creates.
    score = saturatingInt32(saturatingAdd(score, xp));
  }
}

// Goes over every tournament in the map, since one match can count in several at once. The played
// standings are left alone; RecordPlayed feeds those.
void TournamentBoard::Credit(const std::string& gameId, const std::string& playerId, int32_t score, bool won) {
  std::lock_guard lock(mutex_);
  for (auto& [id, tournament] : tournaments_) {
    if (tournament.gameId != gameId || hasEnded(tournament.entry)) continue;
    auto& members = tournament.members;
    if (std::find(members.begin(), members.end(), playerId) == members.end()) members.push_back(playerId);
    int32_t& total = tournament.scores[playerId];
    // A negative match score counts as 0, so a match cannot lower a total.
    total = saturatingInt32(saturatingAdd(total, std::max(score, 0)));
    std::map<std::string, int32_t>& row = tournament.properties[playerId];
    row["gms"] += 1;
    // Adding 0 for a loss still creates the key, so a player without wins shows "wns" as 0 instead
    // of lacking the property.
    row["wns"] += won ? 1 : 0;
  }
}

// A tournament of another game gives null just like an unknown id, so callers answer both the same
// way. The pointer leads into the map and may be used only while mutex_ is held.
TournamentBoard::Tournament* TournamentBoard::FindSetUp(const std::string& gameId, const std::string& tournamentId) {
  auto it = tournaments_.find(tournamentId);
  return it == tournaments_.end() || it->second.gameId != gameId ? nullptr : &it->second;
}

// A set-up tournament comes first, so one with the id "daily" hides the played standing of that id
// in its own game. Join, Leave and ClaimReward use FindSetUp instead, which keeps played standings
// out of their reach.
TournamentBoard::Tournament* TournamentBoard::Find(const std::string& gameId, const std::string& tournamentId) {
  if (Tournament* tournament = FindSetUp(gameId, tournamentId)) return tournament;
  if (tournamentId != kAllTime && tournamentId != kDaily) return nullptr;
  // Looking with find rather than operator[] means that asking about an unplayed game does not use
  // up a place under the limit in RecordPlayed. The answer is then built in unplayed_, which is
  // shared by all such games and overwritten by the next lookup, so the result must be used before
  // Find runs again.
  auto it = played_.find({gameId, tournamentId});
  // A game nobody has played yet has its standings all the same, empty.
  Tournament& standing = it == played_.end() ? (unplayed_ = Tournament{}) : it->second;
  standing.gameId = gameId;
  BringUpToDate(tournamentId, standing);
  return &standing;
}

api::TournamentEntry TournamentBoard::EntryFor(const Tournament& tournament, const std::string& caller) const {
  api::TournamentEntry entry = tournament.entry;
  const auto& members = tournament.members;
  entry.set_isjoined(std::find(members.begin(), members.end(), caller) != members.end());
  return entry;
}

// Sorts a copy, leaving the join order in members untouched. A member without a score counts as 0.
// The stable sort keeps equals in join order: A with 5, B with 9 and C with 5, joined in that
// order, rank as B, A, C.
std::vector<std::string> TournamentBoard::Ranked(const Tournament& tournament) const {
  std::vector<std::string> ranked = tournament.members;
  auto score = [&](const std::string& id) {
    auto it = tournament.scores.find(id);
    return it == tournament.scores.end() ? 0 : it->second;
  };
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&](const std::string& a, const std::string& b) { return score(a) > score(b); });
  return ranked;
}

// The position is counted from 1 and is taken as given, so callers add 1 to their index in the
// ranked list.
api::LeaderboardEntry TournamentBoard::Row(const Tournament& tournament, const std::string& playerId,
                                           int position) const {
  api::LeaderboardEntry row;
  if (std::optional<api::PlayerReference> reference = players_->Reference(playerId, tournament.gameId))
    *row.mutable_player() = std::move(*reference);
  // The row's player is named by its record, so a player without one gets one naming them.
  api::PlayerGame* record = row.mutable_player()->mutable_playerforgame();
  // Set even when the store returned a record, so the row names the player and game it was asked
  // for in either case.
  record->set_playerid(playerId);
  record->set_gameid(tournament.gameId);
  row.set_position(position);
  auto score = tournament.scores.find(playerId);
  (*row.mutable_properties())["sc"].set_intvalue(score == tournament.scores.end() ? 0 : score->second);
  if (auto more = tournament.properties.find(playerId); more != tournament.properties.end())
    for (const auto& [key, value] : more->second) (*row.mutable_properties())[key].set_intvalue(value);
  return row;
}

// Returns null while the tournament is open, after a claim, for a non-member, or when no tier
// covers the position. The pointer leads into the tournament's entry, so it holds only under the
// lock and while that entry is unchanged.
const api::LeaderboardReward* TournamentBoard::EarnedTier(const Tournament& tournament,
                                                          const std::string& playerId) const {
  if (!hasEnded(tournament.entry) || tournament.claimed.count(playerId)) return nullptr;
  std::vector<std::string> ranked = Ranked(tournament);
  auto at = std::find(ranked.begin(), ranked.end(), playerId);
  if (at == ranked.end()) return nullptr;
  const int position = static_cast<int>(at - ranked.begin()) + 1;
  // Tier bounds are inclusive and the first match wins: with tiers 1 to 1 and 2 to 3, position 2
  // earns the second tier and position 4 earns nothing.
  for (const api::LeaderboardReward& tier : tournament.entry.rewards())
    if (position >= tier.startingposition() && position <= tier.endingposition()) return &tier;
  return nullptr;
}

api::ErrorCode TournamentBoard::FetchAvailable(const std::string& caller, const api::FetchAvailableRequest& request,
                                               api::FetchAvailableReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  // Walks order_ because tournaments_ is sorted by id and would lose the order of setting up.
  for (const std::string& id : order_) {
    const Tournament& tournament = tournaments_.at(id);
    if (tournament.gameId == request.gameid() && !hasEnded(tournament.entry))
      *reply.add_tournaments() = EntryFor(tournament, caller);
  }
  return api::SUCCESS;
}

api::ErrorCode TournamentBoard::Fetch(const std::string& caller, const api::FetchRequest& request,
                                      api::FetchReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  Tournament* tournament = Find(request.gameid(), request.tournamentid());
  if (!tournament) return api::TOURNAMENT_FETCH_INVALID_TOURNAMENT;
  *reply.mutable_tournament() = EntryFor(*tournament, caller);
  return api::SUCCESS;
}

api::ErrorCode TournamentBoard::Join(const std::string& caller, const api::JoinRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  Tournament* tournament = FindSetUp(request.gameid(), request.tournamentid());
  if (!tournament || hasEnded(tournament->entry)) return api::TOURNAMENT_FETCH_INVALID_TOURNAMENT;
  auto& members = tournament->members;
  // Joining twice changes nothing, so the player keeps their place among equals.
  if (std::find(members.begin(), members.end(), caller) == members.end()) members.push_back(caller);
  return api::SUCCESS;
}

api::ErrorCode TournamentBoard::Leave(const std::string& caller, const api::LeaveRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  Tournament* tournament = FindSetUp(request.gameid(), request.tournamentid());
  if (!tournament) return api::TOURNAMENT_FETCH_INVALID_TOURNAMENT;
  // Only the membership goes; score, properties and claim stay. A player who joins again gets the
  // old score back but stands behind equals who joined earlier.
  std::erase(tournament->members, caller);
  return api::SUCCESS;
}

api::ErrorCode TournamentBoard::PendingRewards(const std::string& caller, const api::PendingRewardsRequest& request,
                                               api::PendingRewardsReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  for (const std::string& id : order_) {
    const Tournament& tournament = tournaments_.at(id);
    // Uses the same test as ClaimReward, so a tournament listed here is one whose reward the
    // caller can still claim.
    if (tournament.gameId == request.gameid() && EarnedTier(tournament, caller))
      *reply.add_tournaments() = EntryFor(tournament, caller);
  }
  return api::SUCCESS;
}

api::ErrorCode TournamentBoard::ClaimReward(const std::string& caller, const api::ClaimRewardRequest& request) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  // The lock is held from the check of the tier until the claim is noted, so two claims at once
  // cannot both be granted. It also means the callback below must not call the board, whose mutex
  // is not recursive.
  std::lock_guard lock(mutex_);
  Tournament* tournament = FindSetUp(request.gameid(), request.tournamentid());
  if (!tournament) return api::TOURNAMENT_FETCH_INVALID_TOURNAMENT;
  const api::LeaderboardReward* tier = EarnedTier(*tournament, caller);
  if (!tier) return api::MISSING_DATA;
  api::ErrorCode code = players_->ChangeRecord(caller, request.gameid(), [&](api::PlayerGame& record) {
    for (const api::Reward& reward : tier->rewards()) grantReward(record, reward);
    return api::SUCCESS;
  });
  // Noted only on success, so a claim whose record change failed stays pending and can be tried
  // again.
  if (code == api::SUCCESS) tournament->claimed.insert(caller);
  return code;
}

api::ErrorCode TournamentBoard::Leaderboard(const std::string& caller, const api::LeaderboardRequest& request,
                                            api::LeaderboardReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  Tournament* tournament = Find(request.gameid(), request.tournamentid());
  if (!tournament) return api::TOURNAMENT_FETCH_INVALID_TOURNAMENT;
  std::vector<std::string> ranked = Ranked(*tournament);
  const size_t perPage =
      request.recordsperpage() > 0 ? size_t(std::min(request.recordsperpage(), kMaxPageSize)) : kDefaultPageSize;
  // Pages below 1 count as the first. Page 3 of 20 rows starts at index 40 and gives positions 41
  // to 60. The product is taken in size_t so that a large page number does not overflow an int; a
  // page past the end succeeds with no rows.
  const size_t first = size_t(std::max(request.pagenumber(), 1) - 1) * perPage;
  for (size_t i = first; i < ranked.size() && i < first + perPage; ++i)
    *reply.add_standings() = Row(*tournament, ranked[i], int(i) + 1);
  // Searched in the whole ranking, so the caller's row is returned even when it lies outside the
  // requested page.
  if (auto at = std::find(ranked.begin(), ranked.end(), caller); at != ranked.end())
    *reply.mutable_self() = Row(*tournament, caller, int(at - ranked.begin()) + 1);
  return api::SUCCESS;
}

api::ErrorCode TournamentBoard::Standing(const std::string& caller, const api::StandingRequest& request,
                                         api::StandingReply& reply) {
  if (request.playerid() != caller) return api::INVALID_PLAYER;
  std::lock_guard lock(mutex_);
  Tournament* tournament = Find(request.gameid(), request.tournamentid());
  if (!tournament) return api::TOURNAMENT_FETCH_INVALID_TOURNAMENT;
  std::vector<std::string> ranked = Ranked(*tournament);
  auto at = std::find(ranked.begin(), ranked.end(), caller);
  // Not having joined is a valid answer here, so the call succeeds with no standings.
  if (at == ranked.end()) return api::SUCCESS;
  const int mine = int(at - ranked.begin());
  // Negative counts become 0 and the window is cut at both ends of the ranking. With 10 players
  // and the caller at index 1, asking for 3 before and 2 after gives indexes 0 to 3, positions 1
  // to 4.
  const int from = std::max(0, mine - std::clamp(request.recordsbefore(), 0, kMaxStandingSide));
  const int to = std::min(int(ranked.size()) - 1, mine + std::clamp(request.recordsafter(), 0, kMaxStandingSide));
  for (int i = from; i <= to; ++i) *reply.add_standings() = Row(*tournament, ranked[i], i + 1);
  return api::SUCCESS;
}

grpc::ServerUnaryReactor* TournamentService::Fetch(Context* context, const api::FetchRequest* request,
                                                   api::FetchReply* reply) {
  // The pointers are captured by value because the work may run after this method has returned;
  // gRPC keeps the request and reply alive until the call finishes. The other methods follow the
  // same pattern.
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->Fetch(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* TournamentService::FetchAvailable(Context* context, const api::FetchAvailableRequest* request,
                                                            api::FetchAvailableReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->FetchAvailable(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* TournamentService::Join(Context* context, const api::JoinRequest* request,
                                                  api::JoinReply* reply) {
  // Join has nothing to report beyond its code, so the board is not given the reply; it goes only
  // to serveAsCaller. Leave and ClaimReward do likewise.
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->Join(caller, *request); });
  });
}

grpc::ServerUnaryReactor* TournamentService::Leave(Context* context, const api::LeaveRequest* request,
                                                   api::LeaveReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->Leave(caller, *request); });
  });
}

grpc::ServerUnaryReactor* TournamentService::PendingRewards(Context* context, const api::PendingRewardsRequest* request,
                                                            api::PendingRewardsReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->PendingRewards(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* TournamentService::ClaimReward(Context* context, const api::ClaimRewardRequest* request,
                                                         api::ClaimRewardReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->ClaimReward(caller, *request); });
  });
}

grpc::ServerUnaryReactor* TournamentService::Leaderboard(Context* context, const api::LeaderboardRequest* request,
                                                         api::LeaderboardReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->Leaderboard(caller, *request, *reply); });
  });
}

grpc::ServerUnaryReactor* TournamentService::Standing(Context* context, const api::StandingRequest* request,
                                                      api::StandingReply* reply) {
  return serveInPool(context, [=, this]() -> grpc::Status {
    return serveAsCaller(*players_, *board_, context, reply,
                         [&](const std::string& caller) { return board_->Standing(caller, *request, *reply); });
  });
}

}  // namespace devserver
