/*
 * Turns a player-game payload into PlayerInfo and keeps a second, selectively refreshed copy of
 * it. UpdatePlayerInfo reads the level fields itself, then passes the same object to
 * ReadPlayerStats, GetEarnings and GetRewards, which reuse the stats reader for their nested
 * objects. CopyPlayerInfo works between two PlayerInfo values and touches no payload. Nothing is
 * held between calls; the caller owns the structs and supplies the deck lookup.
 */
#include "games/quiz/rooms/PlayerInfo.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;

// An absent array or one with fewer than two numbers gives a default Range; from [100, 250, 400]
// only 100 and 250 are taken.
Range RangeOf(const Payload& object, const char* key) {
  const std::vector<int32_t>* span = object.getIntArray(key);
  if (!span || span->size() < 2) return {};
  return {(*span)[0], (*span)[1]};
}

}  // namespace

void ReadPlayerStats(const Payload& object, PlayerStats& stats) {
  stats.Coins = object.getInt("coins").value_or(0);
  stats.Gems = object.getInt("gems").value_or(0);
  // An absent "xp" becomes 0, not -1, so stats that have been read always count as set in
  // CopyPlayerInfo.
  stats.XP = object.getInt("xp").value_or(0);
  stats.Score = object.getInt("score").value_or(0);
  stats.Crowns = object.getInt("crowns").value_or(0);
  stats.RevealCount = object.getInt("revealCount").value_or(0);
}

std::optional<PlayerStats> GetEarnings(const Payload& object) {
  const Payload* earnings = object.getObject("earnings");
  if (!earnings) return std::nullopt;
  PlayerStats stats;
  ReadPlayerStats(*earnings, stats);
  return stats;
}

std::optional<std::vector<PlayerReward>> GetRewards(const Payload& object, const FetchedDeckLookup& decks) {
  const std::vector<Payload>* elements = object.getObjectArray("rewards");
  if (!elements) return std::nullopt;
  std::vector<PlayerReward> rewards;
  for (const Payload& element : *elements) {
    PlayerReward& reward = rewards.emplace_back();
    ReadPlayerStats(element, reward.Stats);
    reward.Level = element.getInt("lvl").value_or(0);
    reward.LevelName = element.getUtfString("lvlName").value_or("");
    reward.XPRange = RangeOf(element, "xpRange");
    const std::vector<Payload>* listed = element.getObjectArray("decks");
    if (!listed) continue;
    // Created before the loop so that an empty "decks" list yields an empty vector, while an
    // absent one leaves Decks without a value.
    reward.Decks.emplace();
    for (const Payload& deck : *listed) {
      // A deck the player has seen already is that deck, colour and all.
      std::shared_ptr<DeckData> known = decks ? decks(deck.getUtfString("id").value_or("")) : nullptr;
      // A newly built deck is not added to the lookup here, so an unknown id listed twice gives
      // two separate objects.
      reward.Decks->push_back(known ? known : std::make_shared<DeckData>(DeckData::FromPayload(deck)));
    }
  }
  return rewards;
}

void UpdatePlayerInfo(PlayerInfo& info, const Payload& object, const FetchedDeckLookup& decks) {
  info.Level = object.getInt("lvl").value_or(0);
  info.LevelName = object.getUtfString("lvlName").value_or("");
  info.XPRange = RangeOf(object, "xpRange");
  info.GamesWon = object.getInt("wins").value_or(0);
  info.GamesPlayed = object.getInt("games").value_or(0);
  info.RevealUsed = object.getInt("revealUsedCount").value_or(0);
  info.RevealCoinCost = object.getInt("revealCost").value_or(0);
  info.ReviveUsed = object.getInt("reviveUsedCount").value_or(0);
  info.ReviveGemCost = object.getInt("reviveCost").value_or(0);
  if (!info.Stats) info.Stats.emplace();
  ReadPlayerStats(object, *info.Stats);
  if (std::optional<PlayerStats> earnings = GetEarnings(object)) info.LastEarnings = earnings;
  if (auto rewards = GetRewards(object, decks)) info.LastRewards = std::move(rewards);
}

PlayerInfo& CopyPlayerInfo(PlayerInfo& snapshot, const PlayerInfo& source, bool force) {
  if (!snapshot.Stats) snapshot.Stats.emplace();
  const PlayerStats from = source.Stats.value_or(PlayerStats{});
  // Unforced, a snapshot at 120 stays whole against a source at 150, but at 120 against 120, or at
  // -1, it is refreshed.
  if (!force && snapshot.Stats->XP != -1 && snapshot.Stats->XP != from.XP) return snapshot;
  snapshot.Stats->Crowns = from.Crowns;
  snapshot.Stats->XP = from.XP;
  snapshot.Stats->RevealCount = from.RevealCount;
  snapshot.GamesPlayed = source.GamesPlayed;
  snapshot.GamesWon = source.GamesWon;
  snapshot.Level = source.Level;
  snapshot.LevelName = source.LevelName;
  snapshot.XPRange = source.XPRange;
  return snapshot;
}

}  // namespace jollivo::bekora
