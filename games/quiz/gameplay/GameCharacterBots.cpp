// The roster's decisions: the bots' side switches, their reveals and revives, the reveals and
// revives the game server reports, the kill check that ends a question, and the onboarding
// bots' script.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/QBDebug.h"
#include "framework/UtilLists.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/round/InGameScreen.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
constexpr float kRevealRunDelay = 2;
constexpr float kBotReviveDelay = 2;

// None is no special case here: a side other than Left, None included, gives Left.
MoveDirection OtherSide(MoveDirection side) { return side == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left; }

// Gives 0 without a loader. QuestionCount falls back to 0 as well, so the two are then equal and
// CheckForRevive treats the question as the last one and revives nobody.
int QuestionNumber() {
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  return loader ? loader->CurrentQuesNumber() : 0;
}

RoundMode CurrentMode() {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

int QuestionCount() {
  engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
  return loader ? loader->TotalQuestionInRound() : 0;
}

}  // namespace

// Share of the round reached, with the current question counted: question 3 of 12 gives 0.25. A
// count of 0 gives 0 instead of a division by zero.
float GameCharacterManager::Progress() const {
  const int count = QuestionCount();
  return count > 0 ? static_cast<float>(QuestionNumber()) / static_cast<float>(count) : 0;
}

// Leaves out the local player, runners still on their way and dead ones, so a random switch
// doesn't replace a target that is still being run to. The result is a snapshot:
// RandomMoveCharacters reuses it for the reveal, so a bot it has just sent off can still be picked
// there.
std::vector<GameCharacterManager::Runner> GameCharacterManager::MovableBots() const {
  std::vector<Runner> bots;
  for (const Runner& runner : _GameCharacters)
    if (runner && runner->playerId != PlayerProfile::PlayerId() && !runner->isMoving && !runner->isDead())
      bots.push_back(runner);
  return bots;
}

// Works in two stages: a random group of bots may switch sides, then at most one bot may use a
// reveal. Drawing 0 for r skips the first stage but not the second. The call count n is the
// exponent in StaysOnAnswer, so the bots' steadiness changes from call to call.
void GameCharacterManager::RandomMoveCharacters(float certain) {
  const int n = ++iRandomMoveCalled;
  const int r = vintor::Util::GetRandomNumber(0, maxNumToMove);
  const std::vector<Runner> movable = MovableBots();
  const int m = static_cast<int>(movable.size());
  engine::Handle<ItemManager> items = ItemManager::Instance();
  if (r > 0 && m > 0) {
    const int k = vintor::Util::GetRandomNumber(0, std::min(maxNumToMove, m));
    // Picks a window of k neighbours that stays inside movable. With m = 5 and k = 2 the draw is
    // bounded by 2, so the window ends at index 4 at the latest. When m - k - 1 is not positive
    // the window starts at 0.
    const int start = m - k - 1 > 0 ? vintor::Util::GetRandomNumber(0, m - k - 1) : 0;
    const std::vector<Runner> picked(movable.begin() + start, movable.begin() + start + k);
    for (const Runner& bot : vintor::Util::Shuffle(picked)) {
      if (!items) continue;
      if (StaysOnAnswer(certain, n) && bot->CellDir == AnswerDirection) continue;
      const MoveDirection side = bot->CellDir == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left;
      if (GridCellPtr cell = items->GetUnUsedCell(side)) MoveCharacterToGridCell(*bot, side, cell, 0, false);
      // Must follow the move, because the flag is derived from the side the bot has by then. When
      // no cell was free, the bot keeps its side and the flag is worked out from that.
      bot->didAnswerCorrect = bot->CellDir == AnswerDirection;
    }
  }
  if (!CanUseReveal() || mCurrentRevealBots > _MaxBotsToReveal) return;
  std::vector<Runner> candidates;
  std::copy_if(movable.begin(), movable.end(), std::back_inserter(candidates),
               [](const Runner& bot) { return bot && !bot->pUsedReveal; });
  if (candidates.empty()) return;
  // Set after the candidate test, so a successful roll in CanUseReveal is not used up when no bot
  // is left to reveal.
  mBotRevealUsed = true;
  ++mCurrentRevealBots;
  const int count = static_cast<int>(candidates.size());
  // The draw indexes candidates without a check, so it has to stay below count.
  const int i = vintor::Util::GetRandomNumber(0, count);
  vintor::QBDebug::RedLog("reveal idx: " + std::to_string(i) + "  total: " + std::to_string(count), 20);
  const Runner& revealed = candidates[static_cast<std::size_t>(i)];
  revealed->SetRevealedAnswer();
  // A bot already on the right side just shows the reveal; one on the wrong side also runs across
  // after a pause.
  if (!revealed->didAnswerCorrect) startRoutine(MoveToCorrectAnswer(revealed), "MoveToCorrectAnswer");
}

bool GameCharacterManager::StaysOnAnswer(float certain, int step) {
  // The roll starts at 1 and the power is scaled by 10. With certain = 3 the left side is 30 at
  // step 1, 90 at step 2 and 270 at step 3, which beats every roll. A value below 1 shrinks
  // instead, so the bots waver more with each step.
  return std::pow(certain, step) * 10 >= engine::Random::range(1, 101);
}

bool GameCharacterManager::CanUseReveal() {
  if (mBotRevealUsed || vintor::Util::GetRandomNumber(0, 3) != 1) return false;
  const float progress = Progress();
  // Early and late questions qualify. Question 2 of 10 gives 0.2 and passes the first test;
  // question 5 of 10 gives 0.5 and passes only if the late threshold is lower. The middle test
  // admits question 1 of a short round, such as 1 of 2, where progress is already 0.5.
  return progress < 0.3f || QuestionNumber() == 1 || progress > _BotsRevealAfterGameCompleted;
}

engine::Routine GameCharacterManager::MoveToCorrectAnswer(Runner bot) {
  co_await engine::waitSeconds(kRevealRunDelay);
  engine::Handle<InGameScreen> screen = InGameScreen::Instance();
  // Checked after the wait, since the bot or the screen may have gone meanwhile. With 2 seconds or
  // less on the timer the bot stays put.
  if (!bot || !screen || screen->TimerSeconds() <= 2) co_return;
  vintor::QBDebug::RedLog("Move this to correct answer : " + bot->gameObject().name(), 20);
  const MoveDirection side = OtherSide(bot->CellDir);
  engine::Handle<ItemManager> items = ItemManager::Instance();
  if (GridCellPtr cell = items ? items->GetUnUsedCell(side) : nullptr) MoveCharacterToGridCell(*bot, side, cell, 0, false);
}

void GameCharacterManager::CheckForRevive(GameCharacter& runner) {
  // A runner taken off the roster (a field cleared for the next round) is not revived.
  if (std::none_of(_GameCharacters.begin(), _GameCharacters.end(), [&](const Runner& r) { return r.get() == &runner; }))
    return;
  // No bot is revived on the last question, as there is no further one to play.
  if (QuestionNumber() == QuestionCount()) return;
  if (!CanUseRevive() || mCurrentRevivedBots > _MaxBotsToRevive) return;
  mBotReviveUsed = true;
  ++mCurrentRevivedBots;
  OnReviveUsed(runner, kBotReviveDelay);
}

bool GameCharacterManager::CanUseRevive() {
  if (mBotReviveUsed || vintor::Util::GetRandomNumber(0, 3) != 1) return false;
  return QuestionNumber() == 1 || Progress() >= _ReviveAfterGameCompleted;
}

// Common entry for bots, which wait kBotReviveDelay, and for revives reported by the server, which
// pass 0. The routine gets a handle instead of the reference because it outlives this call and
// must be able to notice that the runner is gone.
void GameCharacterManager::OnReviveUsed(GameCharacter& runner, float delay) {
  startRoutine(Revive(engine::handleOf(runner), delay), "Revive");
}

engine::Routine GameCharacterManager::Revive(Runner runner, float delay) {
  co_await engine::waitSeconds(delay);
  // A runner cleared from the roster meanwhile stays gone.
  if (!runner || std::find(_GameCharacters.begin(), _GameCharacters.end(), runner) == _GameCharacters.end()) co_return;
  runner->SetActive(false, true);
  engine::Handle<ItemManager> items = ItemManager::Instance();
  auto firstFree = [&items](MoveDirection side) { return items ? items->GetUnUsedCell(side) : nullptr; };
  MoveDirection side = MoveDirection::Right;
  GridCellPtr cell;
  if (SinglePlayer()) {
    // In a solo game the runner returns to the side of its last cell; without one it goes to the
    // right.
    if (runner->CurrentGridCell) side = runner->CurrentGridCell->CellLocation;
    cell = firstFree(side);
  } else if (runner->pUserData) {
    cell = CellOfUser(*runner->pUserData, side);
    if (!cell) {
      engine::logError("gridPos for " + runner->pUserData->Name() + " came null");
      // Side is set back to Right together with the fallback cell, so that the direction and the
      // cell handed to SetRevived agree.
      side = MoveDirection::Right;
      cell = firstFree(side);
    }
  } else {
    engine::logError("Revive direction didn't match in either modes");
    cell = firstFree(side);
  }
  runner->SetRevived(side, cell);
}

void GameCharacterManager::OnRevealUsed(bool isMe, const std::string& player) {
  Runner runner = isMe ? pMyPlayer : RunnerOfUser(player);
  if (runner) runner->SetRevealedAnswer();
}

void GameCharacterManager::OnReviveUsed(bool isMe, const std::string& playerId) {
  Runner runner = isMe ? pMyPlayer : RunnerOfUser(playerId);
  if (!runner) return engine::logError("New character got on revive is null player: " + playerId);
  OnReviveUsed(*runner, 0);
}

void GameCharacterManager::CheckIfPlayerOrAllKilled() {
  if (numCharactersKilled == 0) {
    // The dead are collected on the first call of a count and kept for the later ones, so hiding a
    // runner in between doesn't change the number of calls to wait for.
    deadChars.emplace();
    for (const Runner& runner : _GameCharacters)
      if (runner && runner->isDead() && runner->gameObject().activeSelf()) deadChars->push_back(runner);
  }
  // With three dead runners the first two calls return at 1 < 3 and 2 < 3, and the third
  // concludes. With none dead the first call concludes.
  ++numCharactersKilled;
  // One frame step per runner dead in this question before the check concludes.
  if (deadChars && numCharactersKilled < static_cast<int>(deadChars->size())) return;
  // Without subscribers the check leaves before mCheckForObstacleOut is cleared, so a later call
  // can still conclude it.
  if (Hub::Game::QuestionOver.size() == 0) return;
  mCheckForObstacleOut = false;
  // In a room the server's verdict holds: a player it has out lost the question even when the
  // obstacle did not reach its runner on this screen.
  const bool outByServer = !SinglePlayer() && pMyPlayer && pMyPlayer->pUserData && pMyPlayer->pUserData->pIsDead;
  const bool myDead = pMyPlayer && (pMyPlayer->isDead() || outByServer);
  // Raised before CleanDeadChar, so subscribers run before that clean-up hides runners. Without a
  // local runner myDead is false and the question is reported as survived.
  Hub::Game::QuestionOver.raise(QuestionNumber(), myDead, !myDead);
  CleanDeadChar();
}

void GameCharacterManager::CleanDeadChar() {
  engine::Handle<Game> game = Game::Instance();
  if (_GameCharacters.empty() || !game || game->CurrentGameState != GameState::Start) return;
  const bool solo = SinglePlayer();
  // Iterates over a copy, so a change to the roster during the loop can't invalidate it.
  for (const Runner& runner : std::vector<Runner>(_GameCharacters)) {
    if (!runner) continue;
    // Position decides in solo games only; a room user is hidden by the spectator and dead flags,
    // wherever its runner stands.
    const bool out = solo && HasMovedOutside(runner->transform());
    const bool gone = runner->pUserData && (runner->pUserData->pIsSpectator || runner->pUserData->pIsDead);
    if (out || gone) runner->SetActive(false, true);
  }
}

// An empty roster always counts. Otherwise the local player must be the sole runner in a
// PlayWithFriends round whose minimum is not 1; a room that allows a single player goes on.
bool GameCharacterManager::IsNoOneLeft() const {
  if (_GameCharacters.empty()) return true;
  engine::Handle<Game> game = Game::Instance();
  const int minPlayers = game && game->_RoomManager ? game->_RoomManager->pMinPlayer : 0;
  return CurrentMode() == RoundMode::PlayWithFriends && minPlayers != 1 && _GameCharacters.size() == 1 &&
         _GameCharacters.front() == pMyPlayer;
}

engine::Routine GameCharacterManager::HandleOnboardBotsMovement() {
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  const float wait = content ? content->OnBoarding.SwitchBotsTime.GetRandomValue() : 0;
  vintor::QBDebug::RedLog("Bots will move after seconds: " + std::to_string(wait), 20);
  // The game's own pause does not stretch the script.
  co_await engine::waitUnscaledSeconds(wait);
  vintor::QBDebug::RedLog("Moving onboarding bots ", 20);
  engine::Handle<ItemManager> items = ItemManager::Instance();
  bool oneLeftWrong = false;
  for (const Runner& bot : std::vector<Runner>(_GameCharacters)) {
    if (!bot || bot == pMyPlayer || !bot->gameObject().activeSelf() || bot->CellDir == AnswerDirection) continue;
    // The first active bot found on the wrong side is left there, so the obstacle still has
    // someone to hit. With three bots on the wrong side, the first stays and the other two are
    // sent across.
    if (!oneLeftWrong) {
      oneLeftWrong = true;
      continue;
    }
    if (GridCellPtr cell = items ? items->GetUnUsedCell(AnswerDirection) : nullptr)
      MoveCharacterToGridCell(*bot, AnswerDirection, cell, 0, false);
    bot->didAnswerCorrect = bot->CellDir == AnswerDirection;
  }
}

}  // namespace jollivo::bekora
