#pragma once
// The card game's decks as its game server hands them out, and the numbers its two modes
// play by. The decks are the stand-in's fixtures (CardContent::fixture()); the numbers may
// be replaced from one document (cards.json in the folder of the shipped documents,
// --config-dir), which the binary's tests use for a short game:
//
//   {"settings": {"startMillis": 30, "turns": 2, "minPlayers": 3, "stateMillis": {"1": 30, "3": 30}}}
//
// A document that does not read whole gives no settings, never half of them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver::cards {

// Friends mode: a question and, in the bluff variant, the real answer the bluffs hide.
struct FriendsQuestion {
  std::string text, image, truth;
};

struct FriendsDeck {
  int32_t id = 0;
  std::string title, description, image, startImage;
  std::string type;  // "BLUFF" or "TCO"
  std::vector<FriendsQuestion> questions;
};

// Quick play: the question cards and the answer cards the hands are dealt from.
struct QuickCard {
  std::string id, txt, img, ptag;
  std::vector<std::string> stags;
};

struct QuickDeck {
  std::string type;  // the join's GTYPE: "MEME", "TN" or "FIB"
  std::vector<QuickCard> questions, answers;
};

struct CardContent {
  std::vector<FriendsDeck> decks;
  std::vector<QuickDeck> quick;

  const FriendsDeck* deck(int32_t id) const;
  const QuickDeck* quickDeck(const std::string& type) const;
  // The stand-in's own decks: two of each friends variant, one of each quick-play type.
  static CardContent fixture();
};

struct CardSettings {
  // Friends mode: how long the start splash lasts before the first question.
  int32_t startMillis = 3000;
  int32_t friendsMinPlayers = 2, friendsMaxPlayers = 8;
  int32_t maxRounds = 10;
  // Quick play.
  int32_t turns = 3, handSize = 5, minPlayers = 3, maxPlayers = 6;
  // Each state's time (1 Lobby to 7 GameAbandoned), as the room's CFG "tds" carries it.
  std::map<int32_t, int32_t> stateMillis = {{1, 8000}, {2, 3000}, {3, 30000}, {4, 20000},
                                            {5, 8000}, {6, 10000}, {7, 5000}};
  // Bots act between these fractions (percent) of a phase's time, drawn from the zone's source.
  int32_t botEarliestPercent = 20, botLatestPercent = 60;
};

struct CardSettingsResult {
  std::optional<CardSettings> settings;
  std::string error;  // why not
};
CardSettingsResult readCardSettings(const std::string& json);
CardSettingsResult loadCardSettings(const std::filesystem::path& file);

}  // namespace devserver::cards
