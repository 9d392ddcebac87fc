#pragma once
// What the binary serves besides remote configs: tournaments, the reward calendar and the
// store catalogue, read from documents in the same folder as the config documents
// (--config-dir). devserver/documents ships a small set, so a manual run has something to
// show. Each is optional; a document that is there must read whole, or nothing of it is used.
//
//   tournaments.json  {"tournaments": [{"gameId": "platform", "lastsSeconds": 604800,
//                                       "entry": <a TournamentEntry in protobuf's JSON form>}]}
//                     each starts when loaded and ends lastsSeconds later
//   calendar.json     {"daily": [<7 Rewards>], "hourly": <Reward>}
//   store.json        {"items": [{"gameId": "platform", "itemId": "pack_1",
//                                 "costs": {"1": {"currency": "gold", "amount": 100}},
//                                 "rewards": [<Rewards>]}]}
//   lanearenas.json   the lane battle's arena document as the game ships it
//                     (resources/Hornclash/Areana.json), whose trophy rules its match ends
//                     follow (LaneBattleRules.h)
//
// A Reward is {"itemId": "gold", "quantity": 50}. Called before the server starts.
//
// loadQuizDecks gives the quiz content service the decks and categories of quiz.json, the
// document the game server's quiz zone plays (devserver/quiz/QuizContent.h), so the deck
// list it hands out names decks a match can start on.
#include <filesystem>
#include <string>

#include "devserver/api/BackendApi.h"

namespace devserver {

// Empty when every document present was used; otherwise which one was not, and why.
[[nodiscard]] std::string loadShippedDocuments(const std::filesystem::path& folder, const BackendApi& api);
// Empty when quiz.json is absent or was used; otherwise why it was not.
[[nodiscard]] std::string loadQuizDecks(const std::filesystem::path& folder, const BackendApi& api);

}  // namespace devserver
