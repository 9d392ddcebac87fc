/*
 * Runs a quiz round from hub events, with Update moving things between them. OnGameCreated resets
 * the score and loads theme and items, OnGameStarted opens the phase in which time counts, and
 * RoundEndAnimation starts a slow-down that Update carries out while EndRound waits for it. The
 * factor timeFactor and the vector moveSpeed are the common pace, handed to items and runners at
 * set-up. Each way of setting questions empties the old list before filling it, so a failed load
 * cannot leave the previous deck's questions behind.
 */
#include "games/quiz/gameplay/Game.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/JsonText.h"
#include "framework/QBDebug.h"
#include "framework/ScenePool.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/ObstacleService.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/rooms/ProfileManager.h"

namespace jollivo::bekora {

void Game::OnEnable() {
  using Hub = BKActionManager;
  // One finger plays the round, a second would tap both sides at once: multi-touch is off
  // while the round state is up, and on again once it goes (the scene's end disables it).
  engine::Input::setMultiTouchEnabled(false);
  gameCreated_.Add(Hub::Game::OnGameCreated, [this](bool) { OnGameCreated(); });
  mmoInitialized_.Add(Hub::Game::OnMMOGameInitialized, [this](const std::vector<UserDataPtr>& users) { OnMMOGameInitialized(users); });
  gameStarted_.Add(Hub::Game::OnGameStarted, [this] { OnGameStarted(); });
  questionOver_.Add(Hub::Game::QuestionOver,
                    [this](int number, bool isOver, bool didWin) { OnQuestionOver(number, isOver, didWin); });
  roundEndAnimation_.Add(Hub::Game::OnRoundEndAnimation, [this] { RoundEndAnimation(); });
  leavingGame_.Add(Hub::Controls::OnLeavingGame, [this] { pIsGameCreated = false; });
  homeLoad_.Add(Hub::Controls::OnHomeLoad, [] { vintor::ScenePool::ResetPool(); });
  timeFactor = TIME_FACTOR;
}

// The last two subscriptions are not made in OnEnable but in AddInputHandlers, so after a disable
// they come back only when a game starts or a pause is lifted.
void Game::OnDisable() {
  engine::Input::setMultiTouchEnabled(true);
  gameCreated_.Remove();
  mmoInitialized_.Remove();
  gameStarted_.Remove();
  questionOver_.Remove();
  roundEndAnimation_.Remove();
  leavingGame_.Remove();
  homeLoad_.Remove();
  buttonTap_.Remove();
  dealtDamage_.Remove();
}

void Game::Start() {
  isFirstStart = true;
  CurrentGameState = GameState::None;
  BKActionManager::GameInit::OnManagersInitComplete.raise();
  timeFactor = TIME_FACTOR;
  moveSpeed = {0, 0.5f};
}

void Game::Update() {
  if (CurrentGameState == GameState::None) return;
  // While paused timeFactor is 0, so dt is 0 and neither the movement nor duration advances,
  // though the calls go on.
  float dt = engine::Time::deltaTime() * timeFactor;
  engine::Handle<TrackManager> track = TrackManager::Instance();
  if (track && CurrentGameState != GameState::End) {
    track->OnUpdate(dt, moveSpeed);
  } else if (track && reducingTimeFactor > 0) {
    // A fixed step per frame, so the slow-down lasts as many frames at any frame rate.
    dt = engine::Time::deltaTime() * reducingTimeFactor;
    track->OnUpdate(dt, moveSpeed);
    // EndRound waits for this value to reach zero. From 1 at 60 frames a second that takes about
    // 1.7 s, in which the track covers roughly what 0.84 s at full pace would.
    reducingTimeFactor -= 0.01f;
  }
  if (engine::Handle<ItemManager> items = ItemManager::Instance()) items->OnUpdate(dt, moveSpeed);
  if (CurrentGameState == GameState::Start) duration += dt;
}

// In a room the name comes from the room manager, alone from the chosen deck. An empty result
// means no deck is known, and OnGameStarted then records nothing.
std::string Game::CurrentDeck() const {
  if (!pIsSinglePlayer) return _RoomManager ? _RoomManager->pCurrentdDeckName : "";
  return pCurrentDeck ? pCurrentDeck->Name : "";
}

// Pausing also drops the tap handler, so a tap made during the pause does not change the current
// question's btnIndex.
void Game::setPause(bool paused) {
  if (paused) {
    timeFactor = 0;
    buttonTap_.Remove();
    dealtDamage_.Remove();
  } else {
    timeFactor = TIME_FACTOR;
    AddInputHandlers();
  }
  _pause = paused;
}

// Called at the game's start and after each pause. Adding to a subscription that is already held
// replaces its binding, so repeated calls do not record a tap twice.
void Game::AddInputHandlers() {
  buttonTap_.Add(BKActionManager::Controls::OnButtonTap, [](int button, bool) {
    if (engine::Handle<QuestionLoader> loader = QuestionLoader::Instance())
      if (QuestionPtr current = loader->CurrentQuestion()) current->btnIndex = button;
  });
  dealtDamage_.Add(BKActionManager::CharacterActions::OnDealtDamage, [](bool) {});
}

// Clears the list in place, so whoever shares the pointer sees it emptied too. Afterwards
// AllQuestions is never null, which lets callers dereference it directly.
void Game::EmptyQuestions() {
  if (AllQuestions) {
    AllQuestions->clear();
  } else {
    AllQuestions = std::make_shared<QuestionList>();
  }
}

void Game::SetDeck(const DeckData& deck, DeckDone done) {
  engine::assertMainThread("Game::SetDeck");
  pCurrentDeck = deck;
  EmptyQuestions();
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  if (!content) return std::move(done).Run(false);
  content->GetQuestionsWithStartMatch(
      pIsSinglePlayer, deck.Id, 6,
      [this, alive = alive_.Watch(), done = std::move(done)](bool success, QuestionListPtr questions) mutable {
        const bool got = success && questions;
        if (!alive.Gone() && got) AllQuestions = std::move(questions);
        std::move(done).Run(got);
      });
}

// The questions come by value, so a caller may even pass the contents of the present list: the
// copy is made before EmptyQuestions clears it.
void Game::SetDeckWQuestions(const DeckData& deck, QuestionList questions) {
  pCurrentDeck = deck;
  EmptyQuestions();
  *AllQuestions = std::move(questions);
}

// The order matters: the theme is set and the list filled before the loader is told to load, and
// the runners come last. Entries without a question are skipped.
void Game::SetOnboardingData() {
  engine::Handle<BKRContentManager> content = BKRContentManager::Instance();
  if (!content) return engine::logError("Game: no onboarding content to set up");
  const OnBoardingData& onboarding = content->OnBoarding;
  ThemeManager::Instance().SetTheme(onboarding.ThemeID);
  EmptyQuestions();
  for (const OnBoardingQuestion& question : onboarding.Questions)
    if (question.Question) AllQuestions->push_back(question.Question);
  if (engine::Handle<QuestionLoader> loader = QuestionLoader::Instance()) loader->LoadQuestions();
  // The player's runner and one bot per listed look; a look that does not read is a bot of
  // the default runner.
  std::vector<vintor::JsonObjectPtr> bots;
  for (const OnBoardingBot& bot : onboarding.OnBoardingBots) {
    std::optional<vintor::JsonValue> parts = vintor::TryParseJson(bot.AvatarParts);
    bots.push_back(parts && parts->isObject() ? parts->object() : std::make_shared<vintor::JsonObject>());
  }
  if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance())
    roster->InitOnboardinglayers(timeFactor, moveSpeed, bots);
}

void Game::LoadTheme(const Theme& theme) {
  CurrentTheme = theme;
  if (engine::Handle<TrackManager> track = TrackManager::Instance()) track->Init(theme);
}

void Game::LoadGameItems() {
  engine::Handle<ItemManager> items = ItemManager::Instance();
  if (!items) return;
  const bool fewRows = pCurrentRoundMode == RoundMode::OnBoarding || pCurrentRoundMode == RoundMode::QuickPlay;
  // With two columns this asks for 5 x 2 = 10 cells in onboarding and quick play, and 6 x 2 = 12
  // in the other modes.
  items->SetUpGameItems(kCellSize, fewRows ? 5 : 6, kColumns, timeFactor, moveSpeed);
}

void Game::OnGameCreated() {
  if (pPlayedDecks) pPlayedDecks->clear();
  if (engine::Handle<ProfileManager> profiles = ProfileManager::Instance()) profiles->ClearLastRewardsAndEarnings();
  LoadTheme(ThemeManager::Instance().SelectedTheme);
  // Back to None, so Update moves nothing until OnGameStarted sets Start.
  CurrentGameState = GameState::None;
  LoadGameItems();
  duration = 0;
  pScore = 0;
  pIsGameCreated = true;
}

void Game::OnMMOGameInitialized(const std::vector<UserDataPtr>& users) {
  LoadTheme(ThemeManager::Instance().SelectedTheme);
  if (engine::Handle<ObstacleService> obstacles = ObstacleService::Instance())
    obstacles->InitObstacles(ThemeManager::Instance().SelectedTheme);
  if (engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance())
    roster->InitMMOPlayers(users, timeFactor, moveSpeed);
}

void Game::OnGameStarted() {
  if (!pPlayedDecks) pPlayedDecks.emplace();
  // A deck played twice is listed twice; OnGameCreated empties the list.
  if (std::string deck = CurrentDeck(); !deck.empty()) pPlayedDecks->push_back(deck);
  CurrentGameState = GameState::Start;
  isFirstStart = false;
  AddInputHandlers();
}

void Game::RoundEndAnimation() {
  CurrentGameState = GameState::End;
  // The slow-down begins at the current pace. If the round ends while paused, this is 0 and
  // EndRound's first wait is over at once.
  reducingTimeFactor = timeFactor;
  startRoutine(EndRound(), "EndRound");
}

engine::Routine Game::EndRound() {
  auto stopped = engine::waitUntil([this] { return reducingTimeFactor <= 0; });
  co_await stopped;
  engine::Handle<GameCharacterManager> roster = GameCharacterManager::Instance();
  if (roster) roster->StartCharDance();
  co_await engine::waitSeconds(3);
  // Fetched again because the roster may have gone during the three seconds. Without a roster or a
  // local runner the round counts as won.
  roster = GameCharacterManager::Instance();
  const bool won = !(roster && roster->pMyPlayer && roster->pMyPlayer->isDead());
  if (pIsSinglePlayer) BKActionManager::Game::OnGameOver.raise(won);
}

void Game::OnQuestionOver(int number, bool /*isOver*/, bool didWin) {
  if (!didWin) return;
  int increment = 0;
  // The first matching entry wins, so where ranges overlap the order of the map decides. With
  // pScore at 40 and a matching entry worth 20, the event carries 20 and 60.
  auto entry = std::find_if(_QuestionScoreMap.begin(), _QuestionScoreMap.end(), [number](const QuestionScore& score) {
    return score._QuestionRange.IsInRange(static_cast<float>(number));
  });
  if (entry != _QuestionScoreMap.end()) {
    increment = entry->_Score;
    pScore += increment;
  } else {
    engine::logError("Game: QuestionScoreMap not present for question : " + std::to_string(number));
  }
  vintor::QBDebug::YellowLog("New Score: " + std::to_string(pScore), 50);
  BKActionManager::Game::OnScoreUpdate.raise(increment, pScore);
}

}  // namespace jollivo::bekora
