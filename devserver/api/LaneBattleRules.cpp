/*
 * Reads the arenas' trophy rules from the game's document and applies them to a player's record
 * when a match ends. FromDocument takes the whole list or nothing, and ApplyEnd works from the
 * arenas it kept. An end is settled in stages: the rounds are folded into one outcome, the result
 * counter and XP follow, and only a known arena goes on to trophies, earnings and unlocks. The
 * order matters, since the trophy sum and the unlocks both build on the arena's new count.
 */
#include "devserver/api/LaneBattleRules.h"

#include <algorithm>

#include "devserver/api/Rewards.h"
#include "framework/JsonText.h"
#include "framework/NumberText.h"

namespace devserver {

namespace {

using Stats = google::protobuf::Map<std::string, api::Value>;

// A missing stat, or one of another type, reads as 0, so a new record needs no setting up before
// its first match.
int32_t intOf(const Stats& stats, const std::string& key) {
  auto it = stats.find(key);
  if (it == stats.end()) return 0;
  if (it->second.value_case() == api::Value::kIntValue) return it->second.intvalue();
  if (it->second.value_case() == api::Value::kLongValue) return saturatingInt32(it->second.longvalue());
  return 0;
}

std::string textOf(const Stats& stats, const char* key) {
  auto it = stats.find(key);
  return it != stats.end() && it->second.value_case() == api::Value::kStringValue ? it->second.stringvalue() : "";
}

bool flagOf(const Stats& stats, const char* key) {
  auto it = stats.find(key);
  return it != stats.end() && it->second.value_case() == api::Value::kBoolValue && it->second.boolvalue();
}

// Takes 64 bits so that callers can add before narrowing: 2147483647 + 1 is a valid int64_t here,
// where an int32_t sum would overflow. Whatever type the stat had, it is an int afterwards.
void setInt(api::PlayerGame& record, const std::string& key, int64_t value) {
  (*record.mutable_stats())[key].set_intvalue(saturatingInt32(value));
}

}  // namespace

std::optional<LaneBattleRules> LaneBattleRules::FromDocument(const vintor::JsonObject& document) {
  // The key must match in exactly this spelling. An empty array is accepted and gives rules
  // without arenas, under which ends still count results and XP.
  const vintor::JsonValue* list = document.find("AreanaItems");
  if (!list || !list->isArray()) return std::nullopt;
  std::vector<Arena> arenas;
  for (const vintor::JsonValue& entry : *list->array()) {
    if (!entry.isObject()) return std::nullopt;
    const vintor::JsonObject& object = *entry.object();
    auto text = [&](const char* key) {
      const vintor::JsonValue* value = object.find(key);
      return value && value->isString() ? std::string(value->asString()) : std::string();
    };
    // Numbers as the game reads them: a number or its text, absent as 0.
    auto number = [&](const char* key) -> std::optional<int32_t> {
      // Absent gives 0, but present and unreadable gives none, which the check below turns into a
      // refusal of the whole document.
      const vintor::JsonValue* value = object.find(key);
      return value ? vintor::TryParseNumber<int32_t>(vintor::ValueText(*value)) : std::optional<int32_t>(0);
    };
    Arena arena{text("id"), text("trp_id"), text("unDepArenaId")};
    auto pool = number("tryPool"), win = number("tryWin"), lose = number("tryLose"), tie = number("tryTie"),
         unlockAt = number("unlocked");
    if (arena.id.empty() || !pool || !win || !lose || !tie || !unlockAt) return std::nullopt;
    arena.pool = *pool, arena.win = *win, arena.lose = *lose, arena.tie = *tie, arena.unlockAt = *unlockAt;
    arenas.push_back(std::move(arena));
  }
  return LaneBattleRules(std::move(arenas));
}

int32_t LaneBattleRules::ApplyEnd(const api::EndMatchRequest& request, api::PlayerGame& record,
                                  api::EndMatchReply& reply) const {
  bool tutorial = false;
  int quits = 0, ties = 0, losses = 0;
  std::string arenaId;
  // Any tutorial round marks the whole end as one, and the first round that names an arena decides
  // it for all.
  for (const api::RoundStats& round : request.roundstats()) {
    tutorial = tutorial || flagOf(round.stats(), "tutorial");
    quits += intOf(round.stats(), "quit") > 0;
    ties += intOf(round.stats(), "tie") > 0;
    losses += intOf(round.stats(), "loss") > 0;
    if (arenaId.empty()) arenaId = textOf(round.stats(), "arena");
  }
  // Leaves before any result, XP or trophy is touched.
  if (tutorial) {
    setInt(record, "tt", int64_t{intOf(record.stats(), "tt")} + 1);
    return 0;
  }
  enum class Outcome { Win, Loss, Tie, Quit };
  // One quit outweighs everything else: rounds with a tie, a loss and a quit end as Quit, and
  // without the quit as Tie.
  const Outcome outcome = quits ? Outcome::Quit : ties ? Outcome::Tie : losses ? Outcome::Loss : Outcome::Win;
  const char* counted = outcome == Outcome::Win ? "wn" : outcome == Outcome::Tie ? "ti" : "ls";
  setInt(record, counted, int64_t{intOf(record.stats(), counted)} + 1);
  const int32_t xp = outcome == Outcome::Win ? kXpWin : outcome == Outcome::Tie ? kXpTie
                     : outcome == Outcome::Loss ? kXpLoss : kXpQuit;
  // Given before the arena is looked up, so an end in an unknown arena still earns its XP.
  setInt(record, "xp", int64_t{intOf(record.stats(), "xp")} + xp);

  auto arena = std::find_if(arenas_.begin(), arenas_.end(), [&](const Arena& a) { return a.id == arenaId; });
  if (arena == arenas_.end()) return xp;
  const int32_t before = intOf(record.stats(), arena->trophyId);
  const int32_t asked = outcome == Outcome::Win ? arena->win : outcome == Outcome::Tie ? arena->tie : -arena->lose;
  // The sum is made in 64 bits, and max(0, pool) keeps the upper bound from falling below the
  // lower, which std::clamp requires. With 5 trophies and a lose of 8, -3 becomes 0.
  const int32_t after = std::clamp<int64_t>(int64_t{before} + asked, 0, std::max(0, arena->pool));
  setInt(record, arena->trophyId, after);
  int64_t total = 0;
  // Must follow the write above, so that the sum includes this arena's new count.
  for (const Arena& each : arenas_) total += intOf(record.stats(), each.trophyId);
  setInt(record, "tr", total);

  // The opponent's move is the rule's plain figure, while the player's own entry is the clamped
  // one: in the case above it lists -5, not -8.
  const int32_t opponent = outcome == Outcome::Win ? -arena->lose : outcome == Outcome::Tie ? arena->tie : arena->win;
  const char* suffix = outcome == Outcome::Win ? ":w" : outcome == Outcome::Tie ? ":t" : outcome == Outcome::Loss ? ":l" : ":q";
  api::RewardList& earned = (*reply.mutable_earnings())[arena->id + suffix];
  *earned.add_rewards() = makeReward(arena->trophyId, after - before);
  *earned.add_rewards() = makeReward("ot", opponent);
  *earned.add_rewards() = makeReward("xp", xp);

  auto& unlocked = *record.mutable_inventory()->mutable_unlocked();
  for (const Arena& next : arenas_) {
    // Tests whether the threshold is reached, not whether this match crossed it, so a later match
    // also unlocks an arena that was missed. With an unlockAt of 100, going from 90 to 120 unlocks
    // it; the search below keeps it from being added or reported again.
    if (next.dependsOn != arena->id || next.unlockAt <= 0 || after < next.unlockAt) continue;
    if (std::find(unlocked.begin(), unlocked.end(), next.id) != unlocked.end()) continue;
    unlocked.Add(std::string(next.id));
    reply.add_unlocked(next.id);
  }
  return xp;
}

}  // namespace devserver
