// The hosted quiz fixture's ways through the quiz: from the catalogue item into a round, a
// seeded round to the challenge screen, and a first-time player's onboarding.
#include "games/quiz/tests/hosted_support.h"

#include <memory>
#include <string>
#include <vector>

#include "base/util/QBConstants.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "games/quiz/BekoraScene.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/GameCharacterManager.h"
#include "games/quiz/gameplay/QuestionLoader.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/screens/BKROnboardingScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/screens/TopicList.h"

namespace jollivo::bekora::testing {

using Hub = BKActionManager;

// Takes the quiz from the catalogue item to a loaded scene. A failed download or load leaves its
// flag false, so it shows up as a pump that ran out.
void Hosted::LoadQuiz() {
  item = quenbrook::GameItemManager::GetGameWithGameCode("bkr_quiz");
  ASSERT_TRUE(item);
  // The answers may come after a pump gives up, so they land in flags the callbacks share.
  auto downloaded = std::make_shared<bool>(false), loaded = std::make_shared<bool>(false);
  quenbrook::GameLoader::Download(item, nullptr, [downloaded](bool ok, quenbrook::GameLoadStatus) { *downloaded = ok; });
  ASSERT_TRUE(Pump([&] { return *downloaded; })) << "the quiz's bundle comes from the content host";
  quenbrook::GameLoader::LoadGameScene(kBekoraSceneName, [loaded](bool ok) { *loaded = ok; });
  ASSERT_TRUE(Pump([&] { return *loaded; }));
}

void Hosted::EnterQuiz() {
  LoadQuiz();
  // A fatal failure in LoadQuiz returns only from LoadQuiz, so the caller has to stop itself.
  if (HasFatalFailure()) return;
  // A returning player lands on the quiz's home; its quick play goes to the topic screen,
  // which starts the match.
  bool tapped = false, played = false;
  // Runs frames until the game reaches Start, at most 600. The two flags make each tap happen
  // once, although its condition may hold for many frames.
  for (int frame = 0; frame < 600 && !(Game::Instance() && Game::Instance()->CurrentGameState == GameState::Start); ++frame) {
    Frame();
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    if (!tapped && hub && hub->pCurrentScreen && hub->pCurrentScreen == hub->_HomeScreen) {
      tapped = true;
      Hub::Controls::OnScreenChange.raise(*hub->_PlayByTopicScreen);
    }
    // The topic list's first tile, then its pop-up's play.
    engine::Handle<PlayByTopicScreen> topics = hub ? engine::handleCast<PlayByTopicScreen>(hub->_PlayByTopicScreen) : nullptr;
    // The table can be on screen before it has tiles, so the tap waits for a first child as well
    // as for the screen to take taps.
    if (!played && topics && hub->pCurrentScreen == topics && topics->AcceptsTaps() && topics->_CategoryTable &&
        !topics->_CategoryTable->transform().children().empty()) {
      played = true;
      engine::Handle<DeckItem> tile = topics->_CategoryTable->gameObject().getComponentInChildren<DeckItem>();
      ASSERT_TRUE(tile);
      tile->_Button->click();
      topics->_PlayKey.Button->click();
    }
  }
  // Checked before the game state, so that a run that never reached home is reported as that and
  // not as a missing match.
  ASSERT_TRUE(tapped) << "the quiz's home came first";
  game = Game::Instance();
  ASSERT_TRUE(game);
  ASSERT_EQ(game->CurrentGameState, GameState::Start) << "signed in, the match's questions came";
  ASSERT_EQ(QuestionLoader::Instance()->TotalQuestionInRound(), 6);
}

// Meant to be called every frame: it makes at most one tap, and does nothing while another screen
// is up or the round end is not taking taps yet.
void Hosted::TapThroughTheRoundEnd() {
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  engine::Handle<RoundEndScreen> end = hub ? engine::handleCast<RoundEndScreen>(hub->_RoundEndScreen) : nullptr;
  if (!end || hub->pCurrentScreen != hub->_RoundEndScreen || !end->AcceptsTaps()) return;
  auto tap = [this](const engine::Handle<engine::GameObject>& prompt, const std::string& line) {
    // A prompt that is missing or hidden is neither logged nor clicked, so the log holds only real
    // taps.
    if (!prompt || !prompt->activeInHierarchy()) return;
    heard(line);
    prompt->getComponent<engine::ui::Button>()->click();
  };
  // At index 0 the screen's own prompt is the one to tap; past it, the level-up panels are.
  if (end->mRewardIdx == 0) return tap(end->_TapToContinue, "round end tapped");
  // Of the panels, the one standing at x 0 and taking taps is tapped, and the return keeps it to
  // one panel a frame.
  for (const engine::Handle<LevelUpScreen>& panel : end->mLevelUpScreens)
    if (panel && panel->AcceptsTaps() && panel->transform().localPosition().x == 0)
      return tap(panel->_TapToContinue, "level up " + std::to_string(panel->mLevelReward.Level) + " tapped");
}

// Puts everything a run depends on in a known state, in this order: server, preferences, random
// seed, clock, empty log.
void Hosted::StartRun(uint64_t seed, bool firstTime) {
  StartZones();
  // The preferences a first run draws at random are there already.
  PlayerProfile::PlayerName();
  PlayerProfile::SkinName();
  PlayerProfile::ExperimentNumber();
  PlayerProfile::SetIsFirstTime(firstTime);
  // Seeded after the preferences are read, so any draws those reads make do not shift the run's
  // own sequence.
  engine::Random::seed(seed);
  // The bots' shuffles seed from the wall clock's millisecond, which the first round moved
  // on: each round starts on a whole second, going forward, as the network's clock expects.
  engine::ManualClock& clock = *engine.manualClock();
  // Goes to the next whole second even from a whole one: 12345 and 12000 both become 13000.
  clock.setUtcMillis((clock.utcMillis() / 1000 + 1) * 1000);
  // Drops what was heard during set-up, so the log begins with the run.
  log.clear();
}

// Plays one round as a returning player and returns its log. wrongAt counts the questions shown
// from 1: with 2, the second is answered on the wrong side; with 0, none is.
std::vector<std::string> Hosted::PlayScript(uint64_t seed, int wrongAt) {
  StartRun(seed, false);
  int shown = 0, tapAt = -1;
  MoveDirection answer = MoveDirection::None;
  // Subscribed before EnterQuiz, because that returns only once the match has started and the
  // first question must not be missed.
  common::HubSubscription<MoveDirection> questions;
  questions.Add(Hub::Game::OnQuestionShown, [&](MoveDirection side) {
    ++shown;
    answer = side;
    // The wait before the tap, in frames, comes from the seeded generator, so the same seed gives
    // the same timing.
    tapAt = static_cast<int>(engine::Time::frameCount()) + engine::Random::range(30, 240);
  });
  common::HubSubscription<int, bool, bool> ends;
  ends.Add(Hub::Game::QuestionOver, [this](int n, bool over, bool won) {
    heard("question " + std::to_string(n) + (over ? " over" : "") + (won ? " won" : ""));
  });
  EnterQuiz();
  common::HubSubscription<GenericScreen&> changes;
  // Added after EnterQuiz, so the screens passed on the way in stay out of this log.
  changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { heard("screen " + screen.gameObject().name()); });
  auto challenged = [] {
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    return hub && hub->pCurrentScreen && hub->pCurrentScreen->gameObject().name() == "Challenger";
  };
  // Gives up after 60 * 150 = 9000 frames. The taps at the round end are part of the loop, since
  // the challenge screen comes only after them.
  for (int frame = 0; frame < 60 * 150 && !challenged(); ++frame) {
    Frame();
    TapThroughTheRoundEnd();
    if (tapAt >= 0 && engine::Time::frameCount() >= tapAt) {
      // Cleared so that each question gets one tap; the next question sets it again.
      tapAt = -1;
      const bool right = shown != wrongAt;
      const MoveDirection side = right ? answer : (answer == MoveDirection::Left ? MoveDirection::Right : MoveDirection::Left);
      // Raises the tap event itself, 0 for left and 1 for right, and passes along whether the
      // answer is right, so the side and the flag must agree.
      Hub::Controls::OnButtonTap.raise(side == MoveDirection::Left ? 0 : 1, right);
    }
  }
  EXPECT_TRUE(challenged()) << "the round end leads on to the challenge screen";
  return log;
}

// Takes a first-time player through the onboarding, either by playing its round or by skipping it,
// and expects both ways to end in the main scene. The checks are EXPECTs because the log is
// returned in every case.
std::vector<std::string> Hosted::Onboard(uint64_t seed, bool playTheRound) {
  StartRun(seed, true);
  common::HubSubscription<GenericScreen&> changes;
  // Subscribed before the quiz loads, unlike in PlayScript, so the screens on the way in are in
  // this log.
  changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { heard("screen " + screen.gameObject().name()); });
  common::HubSubscription<int, bool, bool> ends;
  ends.Add(Hub::Game::QuestionOver, [this](int n, bool over, bool) { heard("question " + std::to_string(n) + (over ? " over" : "")); });
  LoadQuiz();
  if (HasFatalFailure()) return log;
  // A screen counts as shown only when it is the current one and takes taps, so a click is not
  // made during its entrance.
  auto shown = [](const engine::Handle<GenericScreen>& screen) {
    engine::Handle<GameUIManager> hub = GameUIManager::Instance();
    return hub && screen && hub->pCurrentScreen == screen && screen->AcceptsTaps();
  };
  auto onboarding = [] { return GameUIManager::Instance() ? GameUIManager::Instance()->_OnboardingScreen : nullptr; };
  for (int frame = 0; frame < 600 && !shown(onboarding()); ++frame) Frame();
  engine::Handle<BKROnboardingScreen> start = engine::handleCast<BKROnboardingScreen>(onboarding());
  EXPECT_TRUE(shown(start)) << "a first start goes to the onboarding";
  // The EXPECT above does not stop the run, and the lines below use the screen.
  if (!shown(start)) return log;
  EXPECT_EQ(Game::Instance()->pCurrentRoundMode, RoundMode::OnBoarding);
  EXPECT_GT(GameCharacterManager::Instance()->_GameCharacters.size(), 1u) << "the player and the onboarding's bots";
  engine::Handle<GameUIManager> hub = GameUIManager::Instance();
  if (playTheRound) {
    start->_StartKey.Button->click();
    engine::Handle<BKROnboardingEndScreen> end;
    // The end screen is found by its type among the hub's screens; if there is none, the handle
    // stays null and shown() is false for it.
    for (const engine::Handle<GenericScreen>& screen : hub->_Screens)
      if (auto found = engine::handleCast<BKROnboardingEndScreen>(screen)) end = found;
    // At most 60 * 120 = 7200 frames. No answers are tapped here, only the round end's prompts.
    for (int frame = 0; frame < 60 * 120 && !shown(end); ++frame) {
      Frame();
      TapThroughTheRoundEnd();
    }
    EXPECT_TRUE(shown(end)) << "the onboarding round ends on its end screen";
    if (shown(end)) end->_PlatformKey.Button->click();
  } else {
    start->_SkipKey.Button->click();
    // The quit screen is looked at one frame after the skip; its confirm button then leaves the
    // quiz.
    Frame();
    EXPECT_TRUE(hub->_QuitScreen->gameObject().activeSelf());
    EXPECT_EQ(hub->_QuitScreen->_HeaderLabel->text(), "Leave the first round?");
    hub->_QuitScreen->_QuitYevoButton.Button->click();
  }
  auto atHome = [] { return engine::SceneManager::activeScene().name() == quenbrook::QBConstants::MainScene; };
  for (int frame = 0; frame < 600 && !atHome(); ++frame) Frame();
  EXPECT_TRUE(atHome()) << "the loader goes home through the interim scene";
  return log;
}

}  // namespace jollivo::bekora::testing
