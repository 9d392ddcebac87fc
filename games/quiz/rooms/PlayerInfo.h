#pragma once
// The player's progress as the game server keeps it, read from its player-game object (the
// result of SET_PLAYER, REFRESH_PLAYER_GAME and END_MATCH, and the "PGAME" user variable):
// level, experience, balances, power-up prices and what the last match earned. The client
// never changes a balance; every count and price comes from such an object.
//
//   PlayerInfo::Update(info, *result, decks);   // decks already fetched are used as they are
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/quiz/content/DeckData.h"
#include "games/quiz/gameplay/Question.h"
#include "sdk/zoneroom/Payload.h"

namespace jollivo::bekora {

struct PlayerStats {
  int Coins = 0;
  int Gems = 0;
  int XP = -1;  // -1: not yet set
  int Score = 0;
  int Crowns = 0;
  int RevealCount = 0;
  bool operator==(const PlayerStats&) const = default;
};

struct PlayerReward {
  int Level = 0;
  std::string LevelName;
  Range XPRange;
  PlayerStats Stats;
  std::optional<std::vector<std::shared_ptr<DeckData>>> Decks;
};

struct PlayerInfo {
  int Level = 0;
  std::string LevelName;
  Range XPRange;
  int RevealUsed = 0;
  int RevealCoinCost = 0;
  int ReviveUsed = 0;
  int ReviveGemCost = 0;
  int GamesWon = 0;
  int GamesPlayed = 0;
  std::optional<PlayerStats> Stats;
  std::optional<PlayerStats> LastEarnings;
  std::optional<std::vector<PlayerReward>> LastRewards;
};

// The decks fetched so far, by id; none when a reward's deck is new.
using FetchedDeckLookup = std::function<std::shared_ptr<DeckData>(const std::string& id)>;

// The six stats keys of an object ("coins", "gems", "xp", "score", "crowns", "revealCount")
// written over `stats`; a missing or mistyped key reads as 0.
void ReadPlayerStats(const sdk::zoneroom::Payload& object, PlayerStats& stats);
// "earnings" of the object, or none when it has none.
std::optional<PlayerStats> GetEarnings(const sdk::zoneroom::Payload& object);
// "rewards" of the object, in order, or none when it has none.
std::optional<std::vector<PlayerReward>> GetRewards(const sdk::zoneroom::Payload& object, const FetchedDeckLookup& decks);
// Stores a player-game object into `info`: the fixed keys always, earnings and rewards only
// when the object carries them (else the previous ones stay).
void UpdatePlayerInfo(PlayerInfo& info, const sdk::zoneroom::Payload& object, const FetchedDeckLookup& decks);
// Refreshes the snapshot from `source`: unless forced, a snapshot whose experience is set and
// differs from the source's stays as it is, so it keeps the values of the game's start.
// Crowns, experience, reveal tokens, games, level, its name and range are copied; balances,
// prices and used counts are not.
PlayerInfo& CopyPlayerInfo(PlayerInfo& snapshot, const PlayerInfo& source, bool force);

}  // namespace jollivo::bekora
