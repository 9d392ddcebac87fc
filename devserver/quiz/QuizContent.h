#pragma once
// The quiz's decks, categories and questions as the game server hands them out, read from
// one document (quiz.json in the folder of the shipped documents, --config-dir):
//
//   {"decks": [{"id": "animals", "name": "Animals", "desc": "", "icon": "", "label": "",
//               "searchTags": ["pets"], "unlockLvl": 1,
//               "questions": [{"id": "a1", "question": "Do cats purr?", "trivia": "...",
//                              "level": 0, "answer": "YEVO"}]}],
//    "categories": [{"id": "nature", "name": "Nature", "color": "#33AA55", "deckIds": ["animals"]}]}
//
// "answer" is "YEVO" for yes and "QUIB" for no. An optional "settings" object replaces any of
// QuizSettings' numbers by the member's name ("rounds": 2, "stateMillis": {"105": 8000}).
// A document that does not read whole gives no content, never half of one.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/zoneroom/Payload.h"

namespace devserver::quiz {

struct QuizQuestion {
  std::string id, question, trivia;
  int32_t level = 0;  // 0 easy, 1 medium, 2 hard
  std::string answer; // "YEVO" or "QUIB"
};

struct QuizDeck {
  std::string id = {}, name = {}, desc = {}, icon = {}, label = {};
  std::vector<std::string> searchTags = {};
  int32_t unlockLvl = 1;
  std::vector<QuizQuestion> questions = {};
};

struct QuizCategory {
  std::string id, name, color;
  std::vector<std::string> deckIds;
};

struct QuizContent {
  std::vector<QuizDeck> decks;
  std::vector<QuizCategory> categories;

  const QuizDeck* deck(const std::string& id) const;
  const QuizDeck* deckNamed(const std::string& name) const;
};

// The stand-in's rules of play: room sizes, the script's lengths, the bots' rate, the economy.
struct QuizSettings {
  // How long each state lasts, in ms, by state; sent as the room's TTIMES.
  std::map<int32_t, int32_t> stateMillis = {
      {100, 0},     {101, 3000}, {102, 100},  {103, 4000}, {104, 3000}, {105, 10000}, {106, 3000},
      {107, 3000},  {108, 4000}, {109, 5000}, {110, 15000}, {111, 5000}, {112, 3000}, {113, 3000},
      {114, 2500},  {115, 0},    {116, 0},    {117, 4000}};
  int32_t minPlayers = 2, maxPlayers = 20;
  int32_t rounds = 3, questionsPerRound = 3;
  int32_t questionSeconds = 8;  // QDS
  int32_t questionPoints = 100;
  int32_t strangerBots = 1;      // bots a strangers' room starts with
  int32_t botRightPercent = 70;
  // A new record's balances, the power-ups' prices and what a match earns.
  int32_t startCoins = 100, startGems = 10, startReveals = 1;
  int32_t revealCost = 25, reviveCost = 5;
  int32_t xpPerRightAnswer = 10, xpPerWin = 50, coinsPerWin = 20, xpPerLevel = 100;
  // What each level gained brings.
  int32_t levelUpCoins = 50, levelUpGems = 1, levelUpReveals = 1;
  int32_t maxQuestionsPerMatch = 50;
  // How long a started game keeps the place of a player whose link ended, for its RECONNECT.
  int32_t seatHoldMillis = 30000;
  // The obstacles of each track theme, by the index THEME names, as the app's themes document
  // lists them (the desert's three, the snow's and the road's one each): a question's OBSX is
  // drawn below its room's theme's count; a theme not listed takes the room's TOBS.
  std::vector<int32_t> themeObstacles = {3, 1, 1};
};

// The content, or why the document gives none.
struct QuizContentResult {
  std::optional<QuizContent> content;
  QuizSettings settings;
  std::string error;
};
QuizContentResult readQuizContent(const std::string& json);
QuizContentResult loadQuizContent(const std::filesystem::path& file);

// A deck as the clients read it; locked while the player's level is below its unlock level.
sdk::zoneroom::Payload deckObject(const QuizDeck& deck, int32_t playerLevel);
sdk::zoneroom::Payload questionObject(const QuizQuestion& question);

}  // namespace devserver::quiz
