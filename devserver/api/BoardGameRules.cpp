/*
 * Turns a board game's start and end requests into changes of the player's record. ChargeEntry
 * takes the bet at the start; at the end, ReadEnd parses the claim, BoardTables::Place settles
 * which place it is worth among the ends of the same table, and ApplyEnd pays the place in the End
 * it is given. The rules hold no state, while BoardTables keeps three maps that Place and Forget
 * must change together.
 */
#include "devserver/api/BoardGameRules.h"

#include <algorithm>
#include <iterator>

#include "devserver/api/Rewards.h"
#include "framework/NumberText.h"

namespace devserver {

namespace {

using Stats = google::protobuf::Map<std::string, api::Value>;

// A missing key and a value of another type both read as 0, so callers can treat 0 as "not given".
int64_t intOf(const Stats& stats, const char* key) {
  auto it = stats.find(key);
  if (it == stats.end()) return 0;
  if (it->second.value_case() == api::Value::kIntValue) return it->second.intvalue();
  if (it->second.value_case() == api::Value::kLongValue) return it->second.longvalue();
  return 0;
}

// The number after `prefix`, or 0 when the text is not the prefix and a number above 0.
int32_t numberAfter(const std::string& text, const std::string& prefix) {
  if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return 0;
  // With the prefix "p:", "p:3" gives 3, while "p:-2" is raised to 0 and text that does not parse
  // falls back to 0.
  return std::max(vintor::TryParseNumber<int32_t>(text.substr(prefix.size())).value_or(0), 0);
}

template <size_t N>
int32_t byPlace(const int32_t (&table)[N], int32_t place) {
  // With four entries, place 6 reads the last one and place 0 the first.
  return table[std::clamp<int32_t>(place, 1, static_cast<int32_t>(N)) - 1];
}

}  // namespace

int32_t BoardGameRules::BetOf(const std::string& betId) { return numberAfter(betId, "ludo-bet"); }

api::ErrorCode BoardGameRules::ChargeEntry(const std::string& betId, api::PlayerGame& record) {
  const int32_t bet = BetOf(betId);
  if (bet == 0) return api::SUCCESS;
  auto& wallet = *record.mutable_wallet();
  const auto gold = wallet.find("gold");
  // A record without a "gold" entry counts as short, and the check comes before the subtraction so
  // a refusal leaves the wallet untouched.
  if (gold == wallet.end() || gold->second < bet) return api::PLAYER_CHARGEWALLET_INSUFFICIENT_CURRENCY;
  gold->second -= bet;
  return api::SUCCESS;
}

BoardGameRules::End BoardGameRules::ReadEnd(const api::EndMatchRequest& request) {
  End end;
  int64_t seats = 0;
  for (const api::RoundStats& round : request.roundstats()) {
    // The first number found is kept across rounds; a key such as "p:x" reads as 0, so the search
    // goes on.
    for (const auto& [key, value] : round.stats())
      if (end.place == 0 && key.rfind("p:", 0) == 0) end.place = numberAfter(key, "p:");
    if (seats == 0) seats = intOf(round.stats(), "players");
    // A mode of 1204 means 4 seats; one ending in 0 leaves the count open for the next round.
    if (seats == 0) seats = intOf(round.stats(), "mode") % 10;
    const auto listed = round.stats().find("_participants_");
    // The first list that is a string settles the participants, even an empty one, since online is
    // what marks it as found.
    if (end.online || listed == round.stats().end() || listed->second.value_case() != api::Value::kStringValue) continue;
    end.online = true;
    const std::string& ids = listed->second.stringvalue();
    // "a,,b" gives "a" and "b": empty pieces are skipped. Without a further comma, `comma` becomes
    // the size, so `from` passes the end and the loop stops.
    for (size_t from = 0; from <= ids.size();) {
      const size_t comma = std::min(ids.find(',', from), ids.size());
      if (comma > from) end.participants.push_back(ids.substr(from, comma - from));
      from = comma + 1;
    }
  }
  end.seats = std::clamp<int64_t>(seats, 2, kMostSeats);
  return end;
}

int32_t BoardGameRules::ApplyEnd(const End& end, const std::string& betId, const std::string& roomId,
                                 api::PlayerGame& record, api::EndMatchReply& reply) {
  const int32_t place = end.place;
  const int64_t seats = end.seats;
  if (place == 0 || place > seats) return 0;
  const int32_t bet = BetOf(betId);
  // A bet of 50 at 4 seats makes a pot of 200. The product is taken in 64 bits so that it can
  // saturate instead of overflowing.
  const int32_t pot = place == 1 ? saturatingInt32(int64_t{bet} * seats) : 0;
  const bool friends = !roomId.empty();
  const int32_t xp = byPlace(kPlaceXp, place);
  // For a winner with that bet in a friends room, "p:1" lists 100 gold while "_token_" and the
  // wallet get 200; outside one, both list and wallet get 200.
  const int32_t listedGold = bet > 0 && !friends ? pot : byPlace(kPlaceGold, place);
  const int32_t gold = friends ? pot : listedGold;

  api::Value& stat = (*record.mutable_stats())["xp"];
  // An "xp" stat that is new or not an int counts as 0 and is stored as an int from here on.
  stat.set_intvalue(saturatingInt32(saturatingAdd(stat.value_case() == api::Value::kIntValue ? stat.intvalue() : 0, xp)));
  api::RewardList& earned = (*reply.mutable_earnings())["p:" + std::to_string(place)];
  *earned.add_rewards() = makeReward("gold", listedGold);
  *earned.add_rewards() = makeReward("xp", xp);
  if (friends) *(*reply.mutable_earnings())["_token_"].add_rewards() = makeReward("gold", pot);
  for (const api::Reward& reward : {makeReward("gold", gold), makeReward("gem", place == 1 ? kWinGems : 0)}) {
    if (reward.quantity() <= 0) continue;
    grantReward(record, reward);
    *reply.add_rewards() = reward;
  }
  return xp;
}

int32_t BoardTables::Place(const std::string& matchId, int64_t started, int64_t now, const std::string& playerId,
                           const BoardGameRules::End& end) {
  if (!end.online) return end.place;
  // A repeated end returns here before any table is touched, so it can't take a second seat.
  if (const auto ended = byMatch_.find(matchId); ended != byMatch_.end()) return ended->second;
  std::set<std::string> named{playerId};
  for (size_t k = 0; k < end.participants.size() && k < static_cast<size_t>(BoardGameRules::kMostSeats); ++k)
    named.insert(end.participants[k]);
  // The latest table naming one of them that the end may join.
  Table* table = nullptr;
  for (const std::string& id : named) {
    const auto naming = byPlayer_.find(id);
    if (naming == byPlayer_.end()) continue;
    for (auto opened = naming->second.rbegin(); opened != naming->second.rend(); ++opened) {
      // Tables are tried newest first, so the first one at or before the match's start, or no
      // newer than the best so far, ends the search for this id.
      if (*opened < started || (table && *opened <= table->opened)) break;
      // at() finds the table because Forget removes a table's time from byPlayer_ together with
      // the table itself.
      Table& candidate = tables_.at(*opened);
      if (std::none_of(candidate.seats.begin(), candidate.seats.end(), [&](const Seat& seat) { return seat.playerId == playerId; })) {
        table = &candidate;
        break;
      }
    }
  }
  if (!table) {
    // The map is ordered by opening time, so its first entry is the oldest table.
    if (tables_.size() >= kMostTables) Forget(tables_.begin()->second);
    // `now` is the table's key: two tables opened at the same count would be one.
    table = &tables_[now];
    table->opened = now;
  }
  for (const std::string& id : named)
    if (table->players.insert(id).second) byPlayer_[id].insert(table->opened);
  const auto held = [&](int32_t place) {
    return std::any_of(table->seats.begin(), table->seats.end(), [place](const Seat& seat) { return seat.place == place; });
  };
  int32_t place = end.place;
  // With 2 and 3 held at 4 seats, a claim of 2 gets 4; at 3 seats it gets 0. The search only goes
  // up, so a free place before the claim is not given.
  if (place > 0 && held(place)) {
    do ++place;
    while (place <= end.seats && held(place));
    if (place > end.seats) place = 0;
  }
  // An end without a place is seated too, so its player can't join this table again with another
  // match.
  table->seats.push_back(Seat{matchId, playerId, place});
  byMatch_[matchId] = place;
  return place;
}

// Undoes all that Place recorded for the table. The argument refers into tables_, so that entry is
// erased last, by a copy of its key.
void BoardTables::Forget(const Table& table) {
  const int64_t opened = table.opened;
  for (const std::string& id : table.players) {
    auto naming = byPlayer_.find(id);
    naming->second.erase(opened);
    if (naming->second.empty()) byPlayer_.erase(naming);
  }
  for (const Seat& seat : table.seats) byMatch_.erase(seat.matchId);
  tables_.erase(opened);
}

}  // namespace devserver
