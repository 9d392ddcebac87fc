/*
 * Turns the start and end of a card game into calls on the platform's match manager and keeps a
 * local reference to the player's record. StartMatch and SendMatchEndResults build the mode number
 * through the same GetGameMode, so both ends of a match are labelled by one rule. The record is
 * refreshed from the manager after each fetch it announces and after a successful register or
 * restore.
 */
#include "games/cards/shell/MatchEndAPIHelper.h"

#include <any>
#include <map>
#include <string>

#include "backend/clients/QBGameMatchManager.h"
#include "base/profile/PlayerProfile.h"
#include "base/util/Guid.h"
#include "framework/QBDebug.h"
#include "shell/game/GameLoader.h"

namespace jollivo::cards {

using quenbrook::QBGameMatchManager;

namespace {

// A profile without an id yields an empty string, which is passed to the manager as it is.
std::string LocalPlayerId() { return quenbrook::PlayerProfile::Id().value_or(""); }

}  // namespace

MatchEndAPIHelper::MatchEndAPIHelper() {
  // The record handed in is ignored; the helper asks the manager for its current one, so both
  // refresh paths read the same source. The callback holds a plain this, so the subscription must
  // end before the helper does.
  fetches_.Join(QBGameMatchManager::Instance(), [this](const quenbrook::QBPlayerGamePtr&) { GetPlayerGameDetail(); });
}

MatchEndAPIHelper::~MatchEndAPIHelper() = default;

void MatchEndAPIHelper::DestroyInstance() { common::GameSingleton<MatchEndAPIHelper>::DestroyInstance(); }

MatchGameMode MatchEndAPIHelper::GetGameMode(int32_t deckId, Tullimo::GameType mode) {
  // A type of value 2 with deck 37 gives 20037. Deck ids must stay below 10000 to keep numbers
  // distinct: deck 10003 of type 0 would equal deck 3 of type 1.
  return {deckId + static_cast<int32_t>(mode) * 10000};
}

void MatchEndAPIHelper::RegisterOrRestorePlayer(std::function<void(quenbrook::QBPlayerGamePtr)> callback) {
  QBGameMatchManager::Instance().RegisterOrRestorePlayerGame(
      [callback = std::move(callback)](quenbrook::QBPlayerGamePtr record) {
        // The caller hears the result first, even when it is null. The lambda captures no this, so
        // the helper is looked up afresh afterwards.
        if (callback) callback(record);
        // The alert's answer may have ended the helper with the game.
        if (record && Exists()) Instance().GetPlayerGameDetail();
      },
      true);
}

void MatchEndAPIHelper::StartMatch(int32_t deckId, bool isTutorial, Tullimo::GameType mode) {
  QBGameMatchManager::Instance().StartMatch(quenbrook::GameLoader::GameCode(), LocalPlayerId(),
                                            GetGameMode(deckId, mode).number, isTutorial);
}

void MatchEndAPIHelper::SendMatchEndResults(int32_t score, int32_t pos, int32_t deckId, Tullimo::GameType mode,
                                            bool isQuit, bool isTutorial) {
  const MatchGameMode gameMode = GetGameMode(deckId, mode);
  QBGameMatchManager& matches = QBGameMatchManager::Instance();
  // The round must be added before EndMatch is called, so that the end has it to send. Each
  // std::any keeps the exact type put in, int32_t or bool, and a reader has to cast to that same
  // type.
  matches.AddRoundStat(quenbrook::NewGuidText(), {{ScoreKey, std::any(score)},
                                                  {QuitKey, std::any(isQuit)},
                                                  {PosKey, std::any(pos)},
                                                  {GameModeKey, std::any(gameMode.number)}});
  // Only logged: the game's own result screens go on whatever the backend answers.
  matches.EndMatch(quenbrook::GameLoader::GameCode(), LocalPlayerId(), gameMode.number, isTutorial,
                   [](bool success, const std::string& message, const auto&, const auto&, const auto&) {
                     // The callback captures nothing, so an answer that arrives after
                     // DestroyInstance touches no member.
                     vintor::QBDebug::Log(std::string("<color=Blue> Match End API </color>  ::: End Match callback :: ") +
                                     (success ? "True" : "False"));
                     if (success) {
                       vintor::QBDebug::RedLog(kEndLogged, 20);
                     } else {
                       vintor::QBDebug::LogError(std::string(kEndFailed) + " (" + message + ")");
                     }
                   });
}

void MatchEndAPIHelper::GetPlayerGameDetail() { mQBPlayerGameRef = QBGameMatchManager::Instance().PlayerGame(); }

}  // namespace jollivo::cards
