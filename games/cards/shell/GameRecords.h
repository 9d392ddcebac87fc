#pragma once
// The plain records the card game's state is made of: the friends-mode game as the server
// created it (Game_Base), what its rounds need while it is played (RunningGame), a player
// (ProfileInfo), the last round's results (GameStats), a deck (DeckInfo) and one highlight of
// a round (HighlightsInfo). They carry values only; the state and the screens fill them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/Json.h"

namespace jollivo::cards {

struct ProfileInfo {
  std::string pId;
  bool pIsMe = false;
  std::string pUsername;
  int32_t pAvatarLoc = -1;  // none
  std::string pPicUrl;      // empty or "undefined": no picture
  vintor::JsonObjectPtr pAvatarMap;
  std::optional<std::string> pAvatarCfg;
  bool mIsMarkedTick = false;
};

struct Game_Base {
  int32_t min_players = 1;
  int32_t max_players = 10;
  std::string id;
  std::string secret;
  std::string title;
  std::string game_mode;
  std::string room_name;
};

// The players are kept in the order they were added: a vector of (id, record) pairs.
using PlayerMap = std::vector<std::pair<std::string, ProfileInfo>>;

struct RunningGame {
  std::optional<std::string> gameMode;  // "BLUFF" or "TCO"
  std::optional<std::string> startTitle;
  std::optional<std::string> unformattedTitle;
  std::optional<std::string> startImg;
  std::string question;
  std::optional<std::string> questionImg;
  int32_t timeout = 0;  // ms
  int32_t rounds = 0;
  int32_t currentRound = 0;
  // The server's question named its round: the question screen then counts none itself.
  bool roundGiven = false;
  int32_t AdultLevel = 0;
  bool isHost = false;
  PlayerMap pPlayersInfo;
  PlayerMap pDisconnectedPlayersInfo;
  // The store oldTitle lives in: the analytics product name when the state that holds this
  // record woke ("Tullimo" at the first load of a scene), not the one of the moment of use.
  std::string APP_NAME;

  const ProfileInfo* Player(const std::string& id) const {
    for (const auto& [key, info] : pPlayersInfo)
      if (key == id) return &info;
    return nullptr;
  }
};

struct GameStats {
  bool isHost = false;
  bool isCorrect = false;
  bool gameOver = false;
  std::string Question;
  std::string psyched_profile;
  std::string psyched_url;
  std::string psyched_id;
  int32_t psyched_avatar = 0;
  int32_t round = 0;
  std::vector<ProfileInfo> winners;
  vintor::JsonObjectPtr scores = vintor::JsonObject::make();
  vintor::JsonObjectPtr answer = vintor::JsonObject::make();
  vintor::JsonObjectPtr psyched = vintor::JsonObject::make();
};

struct DeckInfo {
  int32_t id = 0;
  std::string pos;
  std::string title;
  std::string description;
  std::string image;
  std::string startImage;
  std::string type;  // "BLUFF" or "TCO"
  std::string backgroundColor;
  int64_t created = 0;
  int32_t cardsCounter = 0;
  std::vector<std::string> cards;
  std::string startTitle;
  std::vector<std::string> bots;
};

struct HighlightsInfo {
  struct RealAnswer {
    std::string answer;
  };
  std::string question;
  std::string image;
  std::string answer;
  std::string player;
  std::vector<std::string> voted;
  std::optional<RealAnswer> realAnswer;
};

}  // namespace jollivo::cards
