#include "games/quiz/BekoraScene.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/QBDebug.h"
#include "shell/game/GameLoader.h"
#include "games/mini/common/SceneParts.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/analytics/DataTrackingManager.h"
#include "games/quiz/content/BKRConsoleCommand.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AudioManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/gameplay/ItemManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/gameplay/TrackManager.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "framework/JsonText.h"
#include "games/quiz/ObstacleTemplates.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/TrackPieces.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;

constexpr int kSideWidth = 330, kSideHeight = 900;
// The runners reach their first cells before the question shows.
constexpr double kFirstQuestionDelay = 3, kAnswerSeconds = 8, kBetweenQuestions = 1.5;
// An obstacle crosses the track in about two seconds; the kill check ends the question then.
constexpr double kLongestRun = 30;
constexpr int kLoopSources = 2, kEffectSources = 4;

// Up before the round's state starts, which raises the managers' initialisation.
void BuildSounds(GameObject& top) {
  Handle<GameObject> object = GameObject::create("Sounds", top);
  object->setActive(false);  // enabled with its sources in place, so it sets their volumes
  Handle<AudioManager> sounds = object->addComponent<AudioManager>();
  sounds->BGSource = object->addComponent<engine::AudioSource>();
  sounds->BGSource->setLoop(true);
  for (int i = 0; i < kLoopSources; ++i) {
    Handle<engine::AudioSource> loop = object->addComponent<engine::AudioSource>();
    loop->setLoop(true);
    sounds->loopSources.push_back(loop);
  }
  for (int i = 0; i < kEffectSources; ++i) sounds->sfxSources.push_back(object->addComponent<engine::AudioSource>());
  object->setActive(true);
}

// The effects the round plays itself (falls, squashes, the rollers' roll), from the manager's
// template, kept inactive so only the initializer's copy plays.
void BuildEffects(GameObject& top) {
  Handle<GameObject> prototype = GameObject::create("KR_GameManagerTemplate", top);
  prototype->setActive(false);
  Handle<KR_GameManager> effects = prototype->addComponent<KR_GameManager>();
  for (int i = 0; i <= kEffectSources; ++i) effects->m_AudioSource.push_back(prototype->addComponent<engine::AudioSource>());
  effects->ac_Falling = engine::AudioClip::load("Bekora/Sounds/fall");
  effects->ac_Cactus = engine::AudioClip::load("Bekora/Sounds/squash");
  Handle<GameObject> initializer = GameObject::create("KR_GameInitializer", top);
  initializer->setActive(false);
  initializer->addComponent<KR_GameInitializer>()->m_GameManager = prototype;
  initializer->setActive(true);
}

}  // namespace

void BuildBekoraScene(bool withHost) {
  Handle<GameObject> top = common::BuildSceneTop(kBekoraSceneName);
  Handle<GameObject> track = GameObject::create("Track", *top);
  BuildTrackPieces(*track->addComponent<TrackManager>());
  common::MakeSprite("YesSide", *track, "bkr_side_yes", kSideWidth, kSideHeight, {-180, 0, 0}, 1);
  common::MakeSprite("NoSide", *track, "bkr_side_no", kSideWidth, kSideHeight, {180, 0, 0}, 1);

  Handle<GameObject> field = GameObject::create("PlayField", *top);
  Handle<ItemManager> items = field->addComponent<ItemManager>();
  items->LeftGridStartPoint = GameObject::create("LeftGridStart", *field);
  items->LeftGridStartPoint->transform().setLocalPosition({kLeftGridX, kGridY, 0});
  items->RightGridStartPoint = GameObject::create("RightGridStart", *field);
  items->RightGridStartPoint->transform().setLocalPosition({kRightGridX, kGridY, 0});
  RegisterRunnerTemplates();
  BuildRunnerRoster(*field);

  BuildSounds(*top);
  BuildEffects(*top);

  // Up before the round's components, which reach it from their own start.
  Handle<GameObject> content = GameObject::create("Content", *top);
  content->addComponent<BKRContentComponent>();
  content->addComponent<BKRConsoleCommand>();

  Handle<GameObject> round = GameObject::create("Round", *top);
  Handle<RoomDataManager> room = round->addComponent<RoomDataManager>();
  Handle<Game> game = round->addComponent<Game>();
  game->_RoomManager = room;
  Handle<MMOConnector> connector = round->addComponent<MMOConnector>();
  connector->RoomManager = room;
  round->addComponent<ProfileManager>()->RoomManager = room;
  round->addComponent<BKR_AnalyticsEventManager>()->_RoomManager = room;
  round->getComponent<BKR_AnalyticsEventManager>()->_ProfileManager = round->getComponent<ProfileManager>();
  round->addComponent<DataTrackingManager>();
  if (const GameServerConfig::Settings& server = GameServerConfig::Current(); !server.Host.empty()) {
    connector->Host = server.Host;
    connector->Port = server.Port;
    connector->CaPem = server.CaPem;
  }
  for (int first = 1, score = 10; first <= 16; first += 5, score += 10)
    game->_QuestionScoreMap.push_back({MinMax(float(first), float(first + 4)), score});
  round->addComponent<QuestionLoader>()->_RoomManager = room;
  RegisterObstacleTemplates();
  BuildObstacles(*field, room);

  if (withHost) room->GameHost = GameObject::create("Host", *top)->addComponent<BekoraHost>();
  // The runners' figures are world renderers, which only a camera outside a UI root draws: this
  // one sees what the UI camera sees and draws after it, at its depth, under the popup layer's.
  Handle<engine::Camera> camera = GameObject::create("GameCamera")->addComponent<engine::Camera>();
  camera->orthographicSize = 1;
  camera->depth = -1;
}

void RegisterBekoraScene() {
  common::RegisterGameScene(kBekoraSceneName, "Atlases/Bekora", [] { BuildBekoraScene(); });
}

void BekoraHost::Start() {
  StartJollivoGame();
  // Until the quiz's own end screens come, the game's over ends the match and the hosted game.
  gameOver_.Add(BKActionManager::Game::OnGameOver, [this](bool didWin) { EndMatch(didWin); });
  questionOver_.Add(BKActionManager::Game::QuestionOver, [this](int, bool isOver, bool) {
    ended_ = true;
    playerDead_ = isOver;
  });
  roundEnding_.Add(BKActionManager::Game::OnRoundEndAnimation, [this] { roundEnded_ = true; });
  startRoutine(QuickPlay(), "QuickPlay");
}

void BekoraHost::OnDestroy() {
  gameOver_.Remove();
  matchEnd_.Remove();
  questionOver_.Remove();
  roundEnding_.Remove();
  if (Handle<MMOConnector> connector = MMOConnector::Instance()) connector->RemoveAllEventListeners(kListenerOwner);
}

void BekoraHost::Leave(bool isGameOver, bool didWin) {
  EndJollivoGame(isGameOver, didWin ? "Won" : "Lost", isGameOver ? "" : "GameQuit");
  quenbrook::GameLoader::UnloadGame(nullptr);
}

engine::Routine BekoraHost::SignIn(bool& ready) {
  Handle<MMOConnector> connector = MMOConnector::Instance();
  bool refused = false;
  connector->RemoveAllEventListeners(kListenerOwner);
  // The profile manager sends the profile once the server has let the player in; its reply
  // makes the link ready.
  for (const char* failure : {MMOConnector::LOCAL_EVENTS::ON_LOGIN_FAILED, MMOConnector::LOCAL_EVENTS::ON_CONNECTION_FAILED,
                              MMOConnector::LOCAL_EVENTS::ON_CONNECTION_LOST})
    connector->AddActionListener(kListenerOwner, failure, [&refused](const auto&) { refused = true; });
  if (!connector->pIsReady) connector->ConnectToServer(true);
  auto signedIn = engine::waitUntil([&] { return refused || !connector || connector->pIsReady; });
  co_await signedIn;
  // The routine's locals go with it: nothing of this wait may stay registered.
  if (connector) {
    connector->RemoveEventListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_LOGIN_FAILED);
    connector->RemoveEventListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_CONNECTION_FAILED);
    connector->RemoveEventListener(kListenerOwner, MMOConnector::LOCAL_EVENTS::ON_CONNECTION_LOST);
  }
  ready = connector && connector->pIsReady && !refused;
}

engine::Routine BekoraHost::StartMatch(std::optional<DeckData>& deck) {
  Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
  Handle<Game> game = Game::Instance();
  bool answered = false;
  // The routine's locals live while the host does; an answer after it is gone touches nothing.
  content->FetchDecks(true, [&, alive = alive_.Watch()](bool ok, const std::vector<CategoryData>&,
                                                        const BKRContentComponent::Decks& decks) {
    if (alive.Gone()) return;
    answered = true;
    if (!ok) return;
    for (const std::shared_ptr<DeckData>& listed : decks)
      if (!listed->IsLocked) {
        deck = *listed;
        return;
      }
  });
  auto listed = engine::waitUntil([&] { return answered || !game; });
  co_await listed;
  if (!deck || !game) co_return;
  answered = false;
  bool started = false;
  game->pIsSinglePlayer = true;
  game->SetDeck(*deck, [&, alive = alive_.Watch()](bool ok) {
    if (alive.Gone()) return;
    answered = true;
    started = ok;
  });
  auto questions = engine::waitUntil([&] { return answered || !game; });
  co_await questions;
  if (!started) deck.reset();
}

void BekoraHost::EndMatch(bool didWin) {
  Handle<BKRContentComponent> content = engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance());
  if (!content) return Leave(true, didWin);
  const int score = Game::Instance() ? Game::Instance()->pScore : 0;
  matchEnd_.Add(BKRContentComponent::OnEndMatchResult, [this, didWin, score](bool ok) {
    matchEnd_.Remove();
    Handle<ProfileManager> profiles = ProfileManager::Instance();
    const int games = profiles && profiles->MyPlayerInfo ? profiles->MyPlayerInfo->GamesPlayed : 0;
    if (ok) vintor::QBDebug::Log("Quiz match ended with score " + std::to_string(score) + ", games played " + std::to_string(games));
    else vintor::QBDebug::LogError("Quiz match end was refused");
    Leave(true, didWin);
  });
  // As the round-end screen does: the round's end is told, then the match ended.
  BKActionManager::Game::OnRoundEnd.raise(didWin);
  content->EndMatch(true);
}

engine::Routine BekoraHost::QuickPlay() {
  co_await engine::nextFrame();
  Handle<Game> game = Game::Instance();
  if (!game || !MMOConnector::Instance() || !engine::handleCast<BKRContentComponent>(BKRContentComponent::Instance())) co_return;
  bool ready = false;
  co_await SignIn(ready);
  if (!ready) {
    vintor::QBDebug::LogError("Quiz sign-in to the game server failed");
    co_return Leave(false, false);
  }
  vintor::QBDebug::Log("Quiz signed in to the game server");
  std::optional<DeckData> deck;
  co_await StartMatch(deck);
  if (!deck || !game || !game->AllQuestions || game->AllQuestions->empty()) {
    vintor::QBDebug::LogError("Quiz match could not start");
    co_return Leave(false, false);
  }
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  PlayerProfile::set_round_mode(PlayerProfile::QuickplayMode);
  BKActionManager::Game::OnDeckSelected.raise(deck->Name);
  BKActionManager::Game::OnGameCreated.raise(true);
  // What the single-player round-loading screen reports and raises, until that screen starts
  // the round.
  BKR_AnalyticsEventManager::LogSoloRoundStart();
  BKActionManager::Game::OnRoundStarted.raise(true, 1);
  BKActionManager::Game::OnGameStarted.raise();
  vintor::QBDebug::Log("Quiz quick play started on " + std::to_string(game->AllQuestions->size()) + " questions");
  // Until the in-round screen comes, the host shows each question and runs its timer; the
  // obstacle and the roster's kill check end it.
  co_await engine::waitSeconds(kFirstQuestionDelay);
  for (int number = 1; !roundEnded_; ++number) {
    engine::Handle<QuestionLoader> loader = QuestionLoader::Instance();
    QuestionPtr question = loader ? loader->CurrentQuestion() : nullptr;
    if (!question || question->Options.empty()) co_return;
    ended_ = false;
    BKActionManager::Game::OnQuestionShown.raise(question->Options[0].IsAnswer ? MoveDirection::Left : MoveDirection::Right);
    BKActionManager::TimerActions::OnTimerStarted.raise();
    vintor::QBDebug::Log("Quiz question " + std::to_string(number) + " shown: " + question->Text);
    co_await engine::waitSeconds(kAnswerSeconds);
    BKActionManager::TimerActions::OnTimerDone.raise();
    for (double waited = 0; !ended_ && waited < kLongestRun; waited += engine::Time::deltaTime()) co_await engine::nextFrame();
    if (!ended_) vintor::QBDebug::LogError("Quiz question " + std::to_string(number) + " never ended");
    if (!ended_) co_return;
    vintor::QBDebug::Log("Quiz question " + std::to_string(number) + (playerDead_ ? " over: lost" : " over: survived"));
    // The in-round screen's revive offer is declined until it can ask the player.
    if (playerDead_) {
      BKActionManager::Game::OnGameOver.raise(false);
      co_return;
    }
    co_await engine::waitSeconds(kBetweenQuestions);
  }
}

}  // namespace jollivo::bekora
