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
// "answer" is "YEVO" for yes and "QUIB" for no; a document that does not read whole gives
// no content, never half of one.
#include <filesystem>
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
  std::string id, name, desc, icon, label;
  std::vector<std::string> searchTags;
  int32_t unlockLvl = 1;
  std::vector<QuizQuestion> questions;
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

// The content, or why the document gives none.
struct QuizContentResult {
  std::optional<QuizContent> content;
  std::string error;
};
QuizContentResult readQuizContent(const std::string& json);
QuizContentResult loadQuizContent(const std::filesystem::path& file);

// A deck as the clients read it; locked while the player's level is below its unlock level.
sdk::zoneroom::Payload deckObject(const QuizDeck& deck, int32_t playerLevel);
sdk::zoneroom::Payload questionObject(const QuizQuestion& question);

}  // namespace devserver::quiz
