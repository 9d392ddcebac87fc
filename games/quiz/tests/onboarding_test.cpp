// The onboarding's start and end screens headless: the round set up by the show, the pooled
// runner recycled on a second show, Start taken once, taps refused while a screen fades, and
// where the end screen's keys lead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/TextureWidget.h"
#include "framework/JsonText.h"
#include "framework/ScenePool.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/screens/BKROnboardingScreen.h"
#include "games/quiz/tests/onboarding_events.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/runner_support.h"
#include "shell/catalogue/ABTestManager.h"

namespace jollivo::bekora {
namespace {

// An onboarding test's one variant, of `group`.
std::shared_ptr<quenbrook::ABTestSetting> Variant(int group) {
  // The setting is built by parsing JSON text in which just the group number varies, so Variant(3)
  // parses {"id":"v","dist":1,"grp":3}.
  return std::make_shared<quenbrook::ABTestSetting>(
      vintor::ParseJson(R"({"id":"v","dist":1,"grp":)" + std::to_string(group) + "}").object());
}

// The folders and the engine are declared first, so they exist before the constructor body creates
// objects and are destroyed after the recorders and handles declared below them.
class OnboardingTest : public ::testing::Test {
 protected:
  OnboardingTest() {
    // The avatar's prefabName is the name given to the runner template below. Both have to change
    // together.
    folders.writeResource("Bekora/avatars", R"({"avatars": [{"id": "runner", "prefabName": "Runner", "prefabPath": "Runners", "type": "boy"}]})");
    testing::DropCatalogues();
    PlayerProfile::SetPlayerId("me");
    PlayerProfile::SetIsFirstTime(true);
    changes.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
    // The flag is added as 0 or 1, so soloGames counts the raises that carry true and passes over
    // the others.
    created.Add(BKActionManager::Game::OnGameCreated, [this](bool solo) { soloGames += solo; });
    game = engine::GameObject::create("Game")->addComponent<Game>();
    // The template is deactivated before it becomes the pool's source, so it does not stand in the
    // scene as a live runner itself.
    runnerTemplate = engine::GameObject::create("Runner");
    runnerTemplate->setActive(false);
    vintor::ScenePool::CreatePool(runnerTemplate);
    round = Screen<GenericScreen>("Round");
    home = Screen<GenericScreen>("Home");
    topics = Screen<GenericScreen>("PlayByTopic");
  }
  // The test groups, the reachability, the catalogues and the profile's run state are static and
  // outlive the fixture, so they are put back here. Otherwise the offline case below would leave
  // later tests offline.
  ~OnboardingTest() override {
    quenbrook::ABTestManager::Reset();
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    testing::DropCatalogues();
    PlayerProfile::ResetRunState();
  }

  // The widget is added before T, so it is already on the object when the screen component
  // arrives.
  template <class T>
  engine::Handle<T> Screen(const std::string& name) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
    object->addComponent<engine::ui::TextureWidget>();
    return object->addComponent<T>();
  }
  // The button becomes a child of the screen's own object. A null target is allowed: Skip, Back
  // and OtherGames are built that way because these tests don't follow them to a screen.
  ButtonScreenMap Key(GenericScreen& on, const std::string& name, engine::Handle<GenericScreen> to) {
    return {engine::GameObject::create(name, on.gameObject())->addComponent<engine::ui::Button>(), to, {1, 0, 0, 1}};
  }

  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<bool> created;
  std::vector<std::string> changed;
  int soloGames = 0;
  engine::Handle<Game> game;
  testing::OnboardingEvents analytics;
  engine::Handle<engine::GameObject> runnerTemplate;
  engine::Handle<GenericScreen> round, home, topics;
};

TEST_F(OnboardingTest, TheStartScreenSetsUpTheRoundRecyclesItsRunnerAndTakesStartOnce) {
  engine::Handle<BKROnboardingScreen> start = Screen<BKROnboardingScreen>("Onboarding");
  start->_StartKey = Key(*start, "Start", round);
  start->_SkipKey = Key(*start, "Skip", nullptr);
  start->_BackKey = Key(*start, "Back", nullptr);
  start->CharacterParent = engine::GameObject::create("Stage", start->gameObject());
  // The keys and the stage are assigned before this frame, and the frame passes before the first
  // show, so the screen is fully wired by then.
  engine.runFrames(1);
  start->ShowScreen();
  EXPECT_EQ(game->pCurrentRoundMode, RoundMode::OnBoarding);
  EXPECT_TRUE(game->pIsSinglePlayer);
  // The count is one with the recorder in place since the constructor, so this show raised
  // OnGameCreated with true exactly once.
  EXPECT_EQ(soloGames, 1);
  EXPECT_EQ(PlayerProfile::QuestionState(), "onboarding");
  EXPECT_TRUE(start->_SkipKey.sceneObject()->activeSelf()) << "a show with no entrance completes at once, Skip with it";
  EXPECT_TRUE(start->_StartKey.sceneObject()->activeSelf());
  ASSERT_TRUE(start->mCharacterAnim);
  engine::Handle<engine::GameObject> first = start->mCharacterAnim;
  EXPECT_EQ(first->name(), BKROnboardingScreen::kRunnerName);
  EXPECT_EQ(first->transform().localScale(), (engine::Vector3{30, 30, 1}));
  start->ShowScreen();
  // This passes either when the first runner went back to the pool or when the pool handed the
  // same object out again. It fails if the first is still spawned beside a different current one;
  // the count on the next line then rules out any extra runner.
  EXPECT_FALSE(vintor::ScenePool::IsSpawned(first) && first != start->mCharacterAnim) << "the first runner was recycled";
  EXPECT_EQ(vintor::ScenePool::CountSpawned(runnerTemplate), 1);

  // Half alpha puts the screen in the state of a fade without running one, and full alpha below
  // ends it.
  start->pUIWidget().setAlpha(0.5f);
  start->_StartKey.Button->click();
  EXPECT_TRUE(changed.empty()) << "refused while fading";
  start->pUIWidget().setAlpha(1);
  start->_StartKey.Button->click();
  start->_StartKey.Button->click();
  EXPECT_EQ(changed, std::vector<std::string>{"Round"}) << "the second Start is refused";
  // The constructor set the flag to true, so the accepted Start is what cleared it.
  EXPECT_FALSE(PlayerProfile::IsFirstTime());
  // Two shows log two loads, while three clicks log one tap: the click during the fade and the
  // repeated one leave no event behind.
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"start_screen_loaded", "start_screen_loaded", "start_button_tapped"}));
}

TEST_F(OnboardingTest, PlayMoreGoesHomeOutsideTheTopicGroupAndToTheTopicsInItUnlessOffline) {
  struct Case {
    const char* name;
    int group;
    bool online;
    std::vector<std::string> changed, alerts;
    const char* to;
  };
  // Offline, group 3 changes no screen and raises a forced alert, yet its event still names
  // play_by_topic, because the event tells where the key was to lead and not where the player
  // arrived.
  const std::vector<Case> cases = {
      {"group 1", 1, true, {"Home"}, {}, "BKR_home"},
      {"group 3", 3, true, {"PlayByTopic"}, {}, "play_by_topic"},
      {"group 3 offline", 3, false, {}, {"Internet forced"}, "play_by_topic"},
  };
  engine::Handle<BKROnboardingEndScreen> end = Screen<BKROnboardingEndScreen>("OnboardingEnd");
  // The key itself points at the topics, so the first case's arrival at Home shows that the group
  // can override the key's own target.
  end->_PlayMoreKey = Key(*end, "PlayMore", topics);
  end->_HomeKey = Key(*end, "Home", home);
  end->_PlatformKey = Key(*end, "OtherGames", nullptr);
  engine.runFrames(1);
  std::vector<std::string> order, alerts;
  common::HubSubscription<> leaving;
  leaving.Add(BKActionManager::Controls::OnLeavingGame, [&] { order.push_back("leaving"); });
  common::HubSubscription<AlertType, bool> alerted;
  alerted.Add(BKActionManager::Controls::OnGameAlert, [&](AlertType alert, bool forced) {
    alerts.push_back(std::string(AlertName(alert)) + (forced ? " forced" : ""));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quenbrook::ABTestManager::InitTest("onboard", {Variant(c.group)}, c.group);
    engine::Application::setInternetReachability(c.online ? engine::Reachability::ViaLocalNetwork : engine::Reachability::NotReachable);
    // One end screen serves the three cases, so the recorders are emptied before each show.
    // Without this, the second case would still hold "Home" from the first.
    changed.clear();
    order.clear();
    alerts.clear();
    analytics.events.clear();
    end->ShowScreen();
    end->_PlayMoreKey.Button->click();
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(alerts, c.alerts);
    // Leaving is announced once in each case, including the offline one where no screen follows.
    EXPECT_EQ(order, std::vector<std::string>{"leaving"});
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"whatnext_screen_shown", std::string("whatnext_BKR_tapped to=") + c.to}));
  }
}

}  // namespace
}  // namespace jollivo::bekora
