/*
 * Keeps the list of runners on the quiz track and turns game, timer and room events into changes
 * on them. Start hooks the handlers up and OnDestroy takes them off. The Init functions empty the
 * list and refill it through CreateCharacter or CreateMMOCharacter, which also note the local
 * player's runner in pMyPlayer. Moves to a cell go through SetTargetForCharacter, and OnUpdate
 * then steps the runners. isTimerRunning splits a question in two: while it is set quick-play bots
 * may move, and once it clears the obstacle and kill check takes over. Room events find their
 * runner through the UserData it holds.
 */
#include "games/quiz/gameplay/GameCharacterManager.h"

#include <algorithm>
#include <sstream>

#include "base/util/Guid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "framework/UtilLists.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/GameConstants.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/ObstacleService.h"
#include "games/quiz/gameplay/QuestionLoader.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
constexpr float kFloatSpeed = 0.0036f;
constexpr float kRoomKillDelay = 0.5f;
// Shared by SetTargetPosToOutside and HasMovedOutside, so the point a runner is sent to is also
// the point where it counts as outside.
constexpr float kOutsideMargin = 100;

// Without a Game in the scene the mode is None, so mode-specific steps such as the quick-play bot
// moves stay off.
RoundMode CurrentMode() {
  engine::Handle<Game> game = Game::Instance();
  return game ? game->pCurrentRoundMode : RoundMode::None;
}

// Tests the handle first, so the loops below can pass it empty entries of the list.
bool Active(const GameCharacterManager::Runner& runner) { return runner && runner->gameObject().activeSelf(); }

}  // namespace

// Most handlers here capture a bare this, so a subscription added here also needs its Remove in
// OnDestroy; otherwise it could call into a destroyed roster.
void GameCharacterManager::Start() {
  removed_.Add(Hub::Game::OnCharacterRemoved,
               [](Character& character) { vintor::QBDebug::RedLog("Not recycling " + character.gameObject().name(), 20); });
  gameStarted_.Add(Hub::Game::OnGameStarted, [this] { HandleGameStarted(); });
  questionShown_.Add(Hub::Game::OnQuestionShown, [this](MoveDirection dir) { HandleQuestionShown(dir); });
  scoreUpdate_.Add(Hub::Game::OnScoreUpdate, [this](int increment, int score) { HandleScoreUpdate(increment, score); });
  gameOver_.Add(Hub::Game::OnGameOver, [this](bool) { pIsGameRunning = false; });
  roundEnd_.Add(Hub::Game::OnRoundEnd, [this](bool didWin) { OnRoundEnd(didWin); });
  movedToCell_.Add(Hub::CharacterActions::OnCharacterMovedToCell, [this](const GridCellPtr&) { HandleCharacterMovedToCell(); });
  // A new question's timer starts the kill bookkeeping afresh: the count goes to 0 and deadChars
  // goes back to holding no list at all, which is not the same as an empty one.
  timerStarted_.Add(Hub::TimerActions::OnTimerStarted, [this] {
    numCharactersKilled = 0;
    isTimerRunning = true;
    deadChars.reset();
  });
  // In a room these two local timer events leave isTimerRunning set; there it is OnMMOTimerDone
  // that clears it, raised half a second after the room reports QUESTION_END.
  timerDone_.Add(Hub::TimerActions::OnTimerDone, [this] {
    if (SinglePlayer()) isTimerRunning = false;
  });
  timerAlmostDone_.Add(Hub::TimerActions::OnTimerAlmostDone, [this] {
    if (SinglePlayer()) isTimerRunning = false;
  });
  mmoTimerDone_.Add(Hub::TimerActions::OnMMOTimerDone, [this] { isTimerRunning = false; });
  leaving_.Add(Hub::Controls::OnLeavingGame, [this] { RemoveCharacters(); });
  gameState_.Add(RoomDataManager::OnGameStateChanged, [this](SFSGameState state) { OnGameStateChanged(state); });
  gameStateUpdated_.Add(RoomDataManager::OnGameStateUpdated, [this](const CreatedRoom& room) { OnGameStateUpdated(room); });
  AddProfileHandlers();
}

// Can be called again at any time: it looks up the current ProfileManager if none is set, and
// returns early when there is still none or when its events are already heard.
void GameCharacterManager::AddProfileHandlers() {
  if (!_ProfileManager) _ProfileManager = ProfileManager::Instance();
  if (!_ProfileManager || _ProfileManager == profileHeard_) return;
  // Remembered so that a later call with the same profile side does not subscribe a second time.
  profileHeard_ = _ProfileManager;
  ProfileManager& profiles = *_ProfileManager;
  // A roster gone before the profile side stops hearing it, whichever way it went.
  engine::Handle<GameCharacterManager> self = engine::handleOf(*this);
  // The profile side's events go with it: a roster that outlives it removes nothing.
  userVariable_.Add(
      profiles.OnUserVariableUpdated,
      [self](const UserDataPtr& user, const std::vector<std::string>& names) { if (self) self->HandleUserVariableUpdated(user, names); },
      profiles.eventsAlive.Watch());
  allUsers_.Add(
      profiles.OnAllUserUpdated, [self](const std::vector<UserDataPtr>& users) { if (self) self->HandleAllUserUpdated(users); },
      profiles.eventsAlive.Watch());
  userUpdated_.Add(
      profiles.OnUserUpdated,
      [self](UserConnectionState state, const UserDataPtr& user, const std::string& msg) { if (self) self->HandleUserUpdated(state, user, msg); },
      profiles.eventsAlive.Watch());
  // The power-up events are the class's and outlive every profile side: the roster always
  // takes its handlers off them, even after the profile side it was given has gone.
  revealUsed_.Add(ProfileManager::OnRevealUsed,
                  [self](bool isMe, const std::string& player) { if (self) self->OnRevealUsed(isMe, player); });
  reviveUsed_.Add(ProfileManager::OnReviveUsed,
                  [self](bool isMe, const std::string& player) { if (self) self->OnReviveUsed(isMe, player); });
}

void GameCharacterManager::OnDestroy() {
  // Only the subscriptions without event arguments share one type and fit in this loop; the others
  // are different template types and are removed one by one below.
  for (auto* subscription : {&gameStarted_, &timerStarted_, &timerDone_, &timerAlmostDone_, &mmoTimerDone_, &leaving_})
    subscription->Remove();
  removed_.Remove();
  questionShown_.Remove();
  scoreUpdate_.Remove();
  gameOver_.Remove();
  roundEnd_.Remove();
  movedToCell_.Remove();
  gameState_.Remove();
  gameStateUpdated_.Remove();
  userVariable_.Remove();
  allUsers_.Remove();
  userUpdated_.Remove();
  revealUsed_.Remove();
  reviveUsed_.Remove();
  UnregisterInstance();
}

// With no Game the answer is true, so code meant for rooms stays off until a Game exists.
bool GameCharacterManager::SinglePlayer() const {
  engine::Handle<Game> game = Game::Instance();
  return !game || game->pIsSinglePlayer;
}

// Looks at isDead alone: a living runner whose object is switched off still counts.
bool GameCharacterManager::AnyAlive() const {
  return std::any_of(_GameCharacters.begin(), _GameCharacters.end(), [](const Runner& r) { return r && !r->isDead(); });
}

// --- creation ---

GameCharacterManager::Runner GameCharacterManager::CreateCharacter(bool isMyPlayer, std::shared_ptr<CharacterAvatar> avatar,
                                                                   float timeMul, engine::Vector2 gameSpeed,
                                                                   const GridCellPtr& cell,
                                                                   const vintor::JsonObjectPtr& avatarParts) {
  // Both failures are logged and give back an empty handle, and nothing joins the list. Callers
  // that use the result must test it.
  if (!CharacterParentTemplate) {
    engine::logError("GameCharacterManager: no runner template in the scene");
    return {};
  }
  engine::Handle<engine::GameObject> object =
      vintor::ScenePool::Spawn(CharacterParentTemplate, Parent ? &Parent->transform() : &transform());
  object->transform().setLocalScale({charScale, charScale, charScale});
  Runner runner = object->getComponent<GameCharacter>();
  if (!runner) {
    engine::logError("GameCharacterManager: the runner template has no runner");
    return {};
  }
  // The id is what MoveCharacterToGridCell searches by. The local player keeps the profile's id,
  // while a bot gets a new GUID, so bots that share an avatar can still be told apart.
  const std::string id = isMyPlayer ? PlayerProfile::PlayerId() : quenbrook::NewGuidText();
  // A local position, as are the positions that SetTargetPosToOutside and HasMovedOutside work
  // with. Without a SpawnPoint runners start at zero.
  const engine::Vector3 spawn = SpawnPoint ? SpawnPoint->transform().localPosition() : engine::Vector3::zero();
  runner->Init(isMyPlayer, std::move(avatar), id, timeMul, spawn.x, spawn.y, gameSpeed, 0, true, cell, avatarParts);
  if (isMyPlayer) {
    pMyPlayer = runner;
    object->setName("MyAvatar");
  } else {
    // The counter advances only for runners that are not the local player, so the player's place
    // leaves no gap: with the player third in the list, the bots before and after it are Avatar_1
    // and Avatar_2. InitPlayers is what sets it back to 0.
    object->setName("Avatar_" + std::to_string(pCharNameID++));
  }
  _GameCharacters.push_back(runner);
  return runner;
}

// The old runners go first, then the counters restart, since CreateCharacter draws bot names from
// pCharNameID. A numPlayers of 0 or less leaves the list empty.
void GameCharacterManager::InitPlayers(int numPlayers, float timeMul, engine::Vector2 gameSpeed,
                                       engine::Vector3 /*targetPosition*/) {
  ClearOldCharacters();
  numCharactersKilled = 0;
  spawnedAvatarsID = 0;
  deadChars.reset();
  pCharNameID = 0;
  // Never the last place.
  const int mine = vintor::Util::GetRandomNumber(0, std::max(0, numPlayers - 1));
  // List order is place order. Exactly one place matches mine and gets the player's current
  // avatar; the others become bots with a random one. Nobody has a cell yet, so the runners begin
  // without a target cell.
  for (int place = 0; place < numPlayers; ++place) {
    const bool me = place == mine;
    CreateCharacter(me, me ? AvatarManager::CurrentAvatar() : AvatarManager::RandomAvatar(), timeMul, gameSpeed, nullptr,
                    nullptr);
  }
}

void GameCharacterManager::InitCurrentPlayer(float timeMul, engine::Vector2 gameSpeed) {
  ClearOldCharacters();
  CreateCharacter(true, AvatarManager::CurrentAvatar(), timeMul, gameSpeed, nullptr, nullptr);
}

// InitCurrentPlayer has to come first because it clears the list; called after the loop it would
// remove the bots just made. The player is therefore first in the list and the bots follow in the
// order of parts.
void GameCharacterManager::InitOnboardinglayers(float timeMul, engine::Vector2 gameSpeed,
                                                const std::vector<vintor::JsonObjectPtr>& parts) {
  InitCurrentPlayer(timeMul, gameSpeed);
  for (const vintor::JsonObjectPtr& bot : parts) {
    std::string id;
    // A null entry, a missing charId or one that is not text leaves id empty. The bot is created
    // all the same, so the number of bots follows parts and not the quality of its data.
    if (const vintor::JsonValue* character = bot ? bot->find("charId") : nullptr)
      if (const auto text = character->stringIf()) id = *text;
    CreateCharacter(false, AvatarManager::GetAvatarById(id), timeMul, gameSpeed, nullptr, bot);
  }
}

void GameCharacterManager::InitMMOPlayers(const std::vector<UserDataPtr>& users, float timeMul, engine::Vector2 gameSpeed) {
  ClearOldCharacters();
  // Null users are skipped. A user without profile data or without an AvatarID is looked up with
  // an empty avatar id and still gets a runner.
  for (const UserDataPtr& user : users)
    if (user) CreateMMOCharacter(user, AvatarManager::GetAvatarById(user->ProfileData ? user->ProfileData->AvatarID.value_or("") : std::string()), timeMul, gameSpeed, nullptr);
}

// The room counterpart of CreateCharacter: identity comes from the user record, so no id is made
// up, and the object gets no Avatar_ name and uses no number of pCharNameID.
GameCharacterManager::Runner GameCharacterManager::CreateMMOCharacter(const UserDataPtr& user,
                                                                      std::shared_ptr<CharacterAvatar> avatar,
                                                                      float timeMul, engine::Vector2 gameSpeed,
                                                                      const GridCellPtr& cell) {
  if (!CharacterParentTemplate || !user) return {};
  engine::Handle<engine::GameObject> object =
      vintor::ScenePool::Spawn(CharacterParentTemplate, Parent ? &Parent->transform() : &transform());
  object->transform().setLocalScale({charScale, charScale, charScale});
  Runner runner = object->getComponent<GameCharacter>();
  if (!runner) return {};
  const engine::Vector3 spawn = SpawnPoint ? SpawnPoint->transform().localPosition() : engine::Vector3::zero();
  runner->InitMMOPlayer(user, std::move(avatar), timeMul, spawn.x, spawn.y, gameSpeed, 0, true, cell);
  // pMyPlayer changes only for the local user's own record; the other users in the room leave it
  // alone.
  if (user->pIsMe) pMyPlayer = runner;
  _GameCharacters.push_back(runner);
  return runner;
}

// The list is emptied before the runners are touched, so anything that reads the roster while they
// are switched off and removed finds it empty instead of half torn down.
void GameCharacterManager::ClearOldCharacters() {
  std::vector<Runner> old = std::move(_GameCharacters);
  _GameCharacters.clear();
  for (const Runner& runner : old)
    if (runner) {
      runner->SetActive(false, true);
      runner->Remove();
    }
}

// --- moving ---

void GameCharacterManager::MoveCharacterToGridCell(const Character& character, MoveDirection dir, const GridCellPtr& cell,
                                                   float moveDelay, bool forceMove) {
  // Matches by playerId, not by object, so the caller may pass any Character that carries the id
  // of a runner on the list. No match or no cell means no move.
  auto found = std::find_if(_GameCharacters.begin(), _GameCharacters.end(),
                            [&](const Runner& r) { return r && r->playerId == character.playerId; });
  if (found == _GameCharacters.end() || !cell) return;
  GameCharacter& runner = **found;
  // forceMove skips only the runner's own CanMove test; a missing cell has already ended the call.
  if (!runner.CanMove(dir) && !forceMove) return;
  SetTargetForCharacter(runner, cell, moveDelay, dir);
  // Must follow SetTargetForCharacter, which updates the runner's direction; before it, the
  // comparison would judge the side the runner is leaving.
  runner.didAnswerCorrect = runner.CellDir == AnswerDirection;
}

// The room version asks neither CanMove nor a force flag: the position the room reports is applied
// as it is.
void GameCharacterManager::MoveCharacterToGridCell(const UserData& user, MoveDirection dir, const GridCellPtr& cell,
                                                   float moveDelay) {
  Runner runner = RunnerOfUser(user.ID);
  if (!runner || !cell) return;
  SetTargetForCharacter(*runner, cell, moveDelay, dir);
  runner->didAnswerCorrect = runner->CellDir == AnswerDirection;
}

void GameCharacterManager::SetTargetForCharacter(GameCharacter& runner, const GridCellPtr& cell, float delay,
                                                 MoveDirection dir) {
  // Takes the cell's depth along with the target, so the runner is layered for the place it is
  // heading to from the start of the move. Both MoveCharacterToGridCell versions reject a null
  // cell before coming here.
  runner.SetTarget(cell);
  if (cell) runner.SetDepth(cell->chardepth);
  runner.moveDelay = delay;
  runner.UpdateDirection(dir);
}

// Keeps the runner's x and sends it straight up past the panel. With the panel's top at 600 the
// target y is 700; without a Parent the top counts as 0 and the target is 100.
void GameCharacterManager::SetTargetPosToOutside(GameCharacter& runner) {
  const float top = Parent ? Parent->localCorners()[1].y : 0;
  runner.targetPos = {runner.transform().localPosition().x, top + kOutsideMargin, 0};
}

bool GameCharacterManager::HasMovedOutside(const engine::Transform& transform) const {
  const float top = Parent ? Parent->localCorners()[1].y : 0;
  // Uses >= so that a runner standing exactly on the target set by SetTargetPosToOutside, 700 for
  // a top of 600, already counts as outside.
  return transform.localPosition().y >= top + kOutsideMargin;
}

// Bots carry no matching user record, so they are passed over. The result is an empty handle when
// the user has no runner, and callers test for that.
GameCharacterManager::Runner GameCharacterManager::RunnerOfUser(const std::string& userId) const {
  auto found = std::find_if(_GameCharacters.begin(), _GameCharacters.end(),
                            [&](const Runner& r) { return r && r->pUserData && r->pUserData->ID == userId; });
  return found == _GameCharacters.end() ? Runner{} : *found;
}

// side is written only when a cell is found, so callers start it at None and use it only together
// with a non-null result.
GridCellPtr GameCharacterManager::CellOfUser(const UserData& user, MoveDirection& side) const {
  engine::Handle<ItemManager> items = ItemManager::Instance();
  if (!items || !user.pGridPosition) return nullptr;
  GridCellPtr cell = items->GetGridCell(*user.pGridPosition);
  if (cell) side = items->GetGridCellDirection(*user.pGridPosition);
  return cell;
}

// --- per frame and the game's life ---

void GameCharacterManager::OnUpdate(float dt, engine::Vector2 moveSpeed) {
  // Walks a copy of the list, because a runner's step may lead to runners being added or removed,
  // which would invalidate iterators into _GameCharacters.
  for (const Runner& runner : std::vector<Runner>(_GameCharacters))
    if (runner && runner->gameObject().activeInHierarchy()) {
      runner->SetGameMoveSpeed(moveSpeed);
      runner->OnUpdate(dt, moveSpeed);
    }
  // With the timer stopped, the kill check is called on each frame in which the obstacle is out
  // and mCheckForObstacleOut is still set. HandleQuestionShown sets that flag again for the next
  // question.
  if (!isTimerRunning) {
    engine::Handle<ObstacleService> obstacles = ObstacleService::Instance();
    if (obstacles && obstacles->HasObstacleMovedOut() && mCheckForObstacleOut) CheckIfPlayerOrAllKilled();
    // Restarts the count of bot moves between questions, so each timer run begins at step 0.
    iRandomMoveCalled = 0;
    return;
  }
  if (!SinglePlayer() || CurrentMode() != RoundMode::QuickPlay) return;
  timeRandomMove += dt;
  // The test is strict and the excess is dropped: frames of 0.5 s add up to 0.5, 1.0 and 1.5
  // without a move, and the fourth, at 2.0, moves the bots and restarts at 0. The member starts at
  // 8, so the very first frame that gets here moves them at once.
  if (timeRandomMove <= 1.5f) return;
  // Also the value used when there is no loader or no current question, which treats the question
  // like one that is neither HARD nor MEDIUM.
  float certain = 2;
  if (engine::Handle<QuestionLoader> loader = QuestionLoader::Instance())
    if (QuestionPtr question = loader->CurrentQuestion())
      certain = question->Level == QuestionLevel::HARD ? 1.1f : question->Level == QuestionLevel::MEDIUM ? 1.5f : 2.f;
  RandomMoveCharacters(certain);
  timeRandomMove = 0;
}

void GameCharacterManager::HandleGameStarted() {
  // Returning here leaves pIsGameRunning as it was, and RoomHandlersOn depends on that flag.
  if (IsNoOneLeft()) return;
  pIsGameRunning = true;
  // These two count over a whole game, unlike mBotRevealUsed and mBotReviveUsed, which
  // HandleQuestionShown clears for each question.
  mCurrentRevealBots = 0;
  mCurrentRevivedBots = 0;
  for (const Runner& runner : _GameCharacters) {
    if (!Active(runner)) continue;
    runner->Play(CharacterAnimState::Running, true);
    // The other runners turn gray while the local player's keeps its colours. mAreAvatarsGrayScale
    // records this so that the next question shown can undo it.
    if (runner != pMyPlayer && runner->pMaterialModifier) runner->pMaterialModifier->SetToGrayScale(true, 1);
  }
  mAreAvatarsGrayScale = true;
}

void GameCharacterManager::HandleQuestionShown(MoveDirection dir) {
  AnswerDirection = dir;
  mBotRevealUsed = false;
  mCheckForObstacleOut = true;
  mBotReviveUsed = false;
  // Runs for the first question after a game start only; the flag is cleared here, so later
  // questions skip the loop.
  if (mAreAvatarsGrayScale) {
    mAreAvatarsGrayScale = false;
    for (const Runner& runner : _GameCharacters)
      if (Active(runner) && runner != pMyPlayer && runner->pMaterialModifier)
        runner->pMaterialModifier->SetToGrayScale(false, 0.01f);
  }
  // Judges runners where they already stand. One that stays on a side from the last question and
  // happens to be on the new answer's side is correct without moving.
  for (const Runner& runner : _GameCharacters)
    if (runner) runner->didAnswerCorrect = runner->CellDir == dir;
  if (CurrentMode() == RoundMode::OnBoarding) startRoutine(HandleOnboardBotsMovement(), "OnboardBots");
}

void GameCharacterManager::HandleScoreUpdate(int increment, int /*score*/) {
  // Rooms show their scores elsewhere: OnGameStateChanged floats each user's own pQuestionScore at
  // QUESTION_SCORES.
  if (!SinglePlayer()) return;
  for (const Runner& runner : _GameCharacters)
    if (Active(runner) && runner->didAnswerCorrect) runner->DisplayFloatingScore(increment, kFloatSpeed, 1);
}

void GameCharacterManager::OnRoundEnd(bool /*didWin*/) {
  pIsGameRunning = false;
  vintor::QBDebug::YellowLog("Char Manager came for roundend char? " + std::to_string(_GameCharacters.size()), 50);
  // Runners are switched off but stay on the list, so they can still be looked up until the roster
  // is cleared or the game is left.
  for (const Runner& runner : _GameCharacters)
    if (runner) runner->SetActive(false, false);
}

void GameCharacterManager::HandleCharacterMovedToCell() {
  // Needed because any_of is false for an empty list, which would announce that all characters had
  // moved when there are none.
  if (_GameCharacters.empty()) return;
  const bool waiting = std::any_of(_GameCharacters.begin(), _GameCharacters.end(),
                                   [](const Runner& r) { return r && !r->isDead() && !r->isInPosition; });
  // Dead runners are not waited for, so one that was killed on its way cannot hold the event back.
  // The last living runner to arrive raises it.
  if (!waiting) Hub::CharacterActions::OnAllCharactersMoved.raise();
}

// Unlike OnRoundEnd this gives the objects back to the pool and forgets the runners. A second call
// finds the list empty and does nothing, so no object is recycled twice from here.
void GameCharacterManager::RemoveCharacters() {
  if (_GameCharacters.empty()) return;
  pIsGameRunning = false;
  std::vector<Runner> leaving = std::move(_GameCharacters);
  _GameCharacters.clear();
  for (const Runner& runner : leaving)
    if (runner) {
      runner->SetActive(false, false);
      vintor::ScenePool::Recycle(engine::handleOf(runner->gameObject()));
    }
}

void GameCharacterManager::StartCharDance() {
  for (const Runner& runner : _GameCharacters)
    if (Active(runner)) runner->Play(CharacterAnimState::VictoryDance, true);
}

void GameCharacterManager::HideKilledCharacter(GameCharacter& runner) {
  // Raised before the runner is switched off, so listeners still get it as it was when killed.
  Hub::Game::OnKilledCharacter.raise(runner);
  runner.SetActive(false, true);
}

// Takes the second and third words, so "Sam has left the room" gives "has left". Messages of two
// words or fewer give the fixed text. Runs of spaces count as one separator.
std::string GameCharacterManager::GetShortMessage(const std::string& longMsg) const {
  std::istringstream words(longMsg);
  std::vector<std::string> parts;
  for (std::string word; words >> word;) parts.push_back(word);
  if (parts.size() > 2) return parts[1] + " " + parts[2];
  return "has left";
}

// --- the room ---

bool GameCharacterManager::RoomHandlersOn() const { return pIsGameRunning && !SinglePlayer() && !IsNoOneLeft(); }

void GameCharacterManager::HandleUserVariableUpdated(const UserDataPtr& user, const std::vector<std::string>& names) {
  // Only a change that includes the grid position matters. There is no test for a running game
  // here, so positions that arrive before the start are applied too.
  if (!user || IsNoOneLeft() || std::find(names.begin(), names.end(), "GPOS") == names.end()) return;
  MoveDirection side = MoveDirection::None;
  if (GridCellPtr cell = CellOfUser(*user, side)) MoveCharacterToGridCell(*user, side, cell, 0);
}

void GameCharacterManager::HandleAllUserUpdated(const std::vector<UserDataPtr>& users) {
  if (!RoomHandlersOn()) return;
  for (const UserDataPtr& user : users) {
    if (!user) continue;
    Runner runner = RunnerOfUser(user->ID);
    // A runner that is already switched off is left so, even if its user is alive; bringing it
    // back is the work of OnGameStateUpdated.
    if (!Active(runner)) continue;
    // Dead users and spectators take damage and disappear without a move to their last cell.
    if (user->pIsDead || user->pIsSpectator) {
      runner->OnDamage(1);
      runner->SetActive(false, true);
      engine::logError("Disbling character: " + user->Name());
      continue;
    }
    runner->SetActive(true, true);
    runner->SetDamageValue(0);
    vintor::QBDebug::YellowLog("Moving plyr: " + user->Name() + " to " + user->pGridPosition.value_or(""), 50);
    MoveDirection side = MoveDirection::None;
    if (GridCellPtr cell = CellOfUser(*user, side)) MoveCharacterToGridCell(*user, side, cell, 0);
  }
}

void GameCharacterManager::HandleUserUpdated(UserConnectionState state, const UserDataPtr& user, const std::string& msg) {
  if (!RoomHandlersOn() || !user) return;
  Runner runner = RunnerOfUser(user->ID);
  // The local player's runner is not removed or announced by this event, and a user without a
  // runner is ignored.
  if (!runner || state == UserConnectionState::JOINED || runner == pMyPlayer) return;
  if (state == UserConnectionState::DISCONNECTED && Active(runner)) {
    runner->SetActive(false, true);
    // The user leaves the profile side's map as well as the roster, so the two stay in step. The
    // local handle keeps the runner reachable until the erase below has compared it.
    if (_ProfileManager) _ProfileManager->UserDataMap.erase(user->ID);
    std::erase(_GameCharacters, runner);
    return;
  }
  // Reached for other state changes, and for a disconnect whose runner was already switched off;
  // an active runner that disconnects returns above without a toast.
  if (OnCharacterUpdateToast) OnCharacterUpdateToast(*runner, msg);
}

void GameCharacterManager::OnGameStateChanged(SFSGameState state) {
  if (SinglePlayer() || IsNoOneLeft()) return;
  switch (state) {
    case SFSGameState::QUESTION_END:
      // Comes before the loop, which places the active runners by the grid positions their users
      // hold at that point.
      if (_ProfileManager) _ProfileManager->UpdateAllPlayerContent(false);
      for (const Runner& runner : std::vector<Runner>(_GameCharacters)) {
        if (!Active(runner) || !runner->pUserData) continue;
        MoveDirection side = MoveDirection::None;
        if (GridCellPtr cell = CellOfUser(*runner->pUserData, side)) MoveCharacterToGridCell(*runner->pUserData, side, cell, 0);
      }
      // isTimerRunning stays set until this routine raises its event, which gives runners sent off
      // just now half a second before OnUpdate may start the kill check.
      startRoutine(MMOTimerDoneLater(), "MMOTimerDone");
      return;
    case SFSGameState::QUESTION_SCORES:
      for (const Runner& runner : std::vector<Runner>(_GameCharacters)) {
        if (!Active(runner)) continue;
        const UserDataPtr& user = runner->pUserData;
        // Living players see their score float up; a dead user, a spectator or a runner with no
        // user record goes to the delayed kill instead.
        if (user && !user->pIsSpectator && !user->pIsDead)
          runner->DisplayFloatingScore(user->pQuestionScore, kFloatSpeed, 1);
        else
          startRoutine(DelayedHideKilledCharacter(runner), "DelayedKill");
      }
      return;
    case SFSGameState::MARK_ROUND_END: Hub::Game::OnRoundEndAnimation.raise(); return;
    default: return;
  }
}

void GameCharacterManager::OnGameStateUpdated(const CreatedRoom& room) {
  if (!RoomHandlersOn()) return;
  for (const Runner& runner : std::vector<Runner>(_GameCharacters)) {
    if (!runner || !runner->pUserData) continue;
    // Switches a living user's runner back on even if it was hidden earlier. Dead users and
    // spectators are hidden at once, without the animation and delay of
    // DelayedHideKilledCharacter.
    if (!runner->pUserData->pIsSpectator && !runner->pUserData->pIsDead)
      runner->SetActive(true, true);
    else if (Active(runner))
      HideKilledCharacter(*runner);
  }
  // Comes last so that the state is handled with the runners already shown or hidden; at
  // QUESTION_SCORES the runners switched off above are then skipped.
  OnGameStateChanged(room.CurrentState);
}

engine::Routine GameCharacterManager::MMOTimerDoneLater() {
  co_await engine::waitSeconds(0.5);
  Hub::TimerActions::OnMMOTimerDone.raise();
}

// The handle is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's loop variable would dangle after the wait.
engine::Routine GameCharacterManager::DelayedHideKilledCharacter(Runner runner) {
  if (!Active(runner) || runner->pIsReviving) co_return;
  runner->OnDamage(1);
  engine::Handle<ObstacleService> obstacles = ObstacleService::Instance();
  engine::Handle<engine::GameObject> obstacle = obstacles ? obstacles->pSpawnedItem() : engine::Handle<engine::GameObject>{};
  // Without an obstacle or an animation the runner simply waits and is hidden. A rolling obstacle
  // squashes it where it is, while other kinds make it fall with the obstacle as its target.
  if (runner->characterAnimation && obstacle) {
    if (obstacle->compareTag(GameConstants::SceneObjectTags::RollingObstacle)) {
      runner->Play(CharacterAnimState::Squashed, true);
    } else {
      runner->Play(CharacterAnimState::Falling, true);
      runner->targetTransform = obstacle;
    }
  }
  co_await engine::waitSeconds(kRoomKillDelay);
  // Checked again because the runner may have been hidden or removed during the wait, by a room
  // update or by leaving the game; OnKilledCharacter would otherwise be raised for it once more.
  if (Active(runner)) HideKilledCharacter(*runner);
}

}  // namespace jollivo::bekora
