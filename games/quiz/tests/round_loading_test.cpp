// The loading screen before a round, headless in virtual time: its bar's ticks and its
// avatar's leave, the round's names and alerts, and its runner's and colours' looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Panel.h"
#include "framework/LocalStorage.h"
#include "framework/api/PlayerAvatar.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/round/LoadingScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/runner_support.h"
#include "social/AvatarDisplay.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
// The one step of virtual time used throughout, and the tolerance of the tick checks: a test looks
// only after a whole frame, so it can see a change up to one frame late.
constexpr double kFrame = 1.0 / 60;

// The loading screen with its bar, sets and labels, over the round's state.
class LoadingTest : public ::testing::Test {
 protected:
  // Builds the screen by hand and fills in its fields before the first frame runs. The two
  // subscriptions come after that frame, so completed and alerted hold only what is raised from
  // then on.
  LoadingTest() {
    game = engine::GameObject::create("Round")->addComponent<Game>();
    engine::Handle<engine::GameObject> rooms = engine::GameObject::create("Rooms");
    rooms->setActive(false);
    room = rooms->addComponent<RoomDataManager>();
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Loading");
    object->addComponent<engine::ui::Panel>()->setAlpha(0);
    screen = object->addComponent<LoadingScreen>();
    screen->_RoomManager = room;
    // Each part hangs under the loading object and carries its own sprite, which is how the colour
    // test can later fetch one from the header.
    auto part = [&](const char* name) {
      engine::Handle<engine::GameObject> made = engine::GameObject::create(name, *object);
      made->addComponent<engine::ui::Sprite>();
      return made;
    };
    screen->BackGround = part("Back");
    screen->ForeGround = part("Fore");
    screen->Header = part("Header");
    screen->_DeckNameSet = part("Deck");
    screen->_RandomDeckSet = part("Random");
    screen->_Footer = part("Footer");
    screen->LoadingBarFiller = part("Bar")->getComponent<engine::ui::Sprite>();
    auto label = [&](const char* name) { return engine::GameObject::create(name, *object)->addComponent<engine::ui::Label>(); };
    screen->_FooterLabel = label("FooterLabel");
    screen->_RoundNumLabel = label("RoundNum");
    screen->lbl_CategoryName = label("Category");
    engine.runFrames(1, kFrame);
    game->CurrentGameState = GameState::Start;
    completions.Add(Hub::Game::OnLoadingBarCompleted, [this] { ++completed; });
    alerts.Add(Hub::Controls::OnGameAlert, [this](AlertType type, bool) { alerted.push_back(type); });
  }
  // The panel is built at alpha 0 and a completed bar takes it back there, so the alpha is raised
  // before each showing.
  void Show() {
    screen->pUIWidget().setAlpha(1);
    screen->ShowScreen();
  }

  // Members are built in this order and destroyed in reverse: the folders are there before the
  // engine starts, and both outlive the handles and subscriptions below.
  vintor::testing::AppFolders folders;
  engine::Engine engine{engine::Engine::Mode::Test};
  engine::Handle<Game> game;
  engine::Handle<RoomDataManager> room;
  engine::Handle<LoadingScreen> screen;
  common::HubSubscription<> completions;
  common::HubSubscription<AlertType, bool> alerts;
  // A count rather than a flag, so that a second completion would show.
  int completed = 0;
  std::vector<AlertType> alerted;
};

TEST_F(LoadingTest, SoloTheAvatarLeavesAtTheFortyThirdTickAndTheBarIsFullAtTheFiftyFirst) {
  game->pCurrentDeck.emplace().Name = "Animals";
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  Show();
  EXPECT_EQ(screen->lbl_CategoryName->text(), "Animals");
  // Tick n comes 1 s + (n - 1) x 0.07 s after the show.
  const double shown = engine::Time::time();
  // -1 stands for not seen yet, so an event that never comes fails its check below. With a first
  // tick at 1 s and 0.07 s between ticks, the 43rd falls at 1 + 42 x 0.07 = 3.94 s and the 51st at
  // 1 + 50 x 0.07 = 4.5 s.
  double avatarAt = -1, fullAt = -1;
  // 400 frames are about 6.7 s, well past the 4.5 s the bar needs, so a bar that never fills ends
  // in a failure and not a hang. The completion is noted in the same pass that ends the loop.
  for (int frame = 0; frame < 400 && completed == 0; ++frame) {
    engine.runFrames(1, kFrame);
    if (avatarAt < 0 && screen->charAnimationStarted) avatarAt = engine::Time::time() - shown;
    if (completed == 1) fullAt = engine::Time::time() - shown;
  }
  const double tick = LoadingScreen::kTickPeriod;
  EXPECT_NEAR(avatarAt, LoadingScreen::kFirstTick + 42 * tick, kFrame) << "the 43rd tick";
  EXPECT_NEAR(fullAt, LoadingScreen::kFirstTick + 50 * tick, kFrame) << "the 51st, about 4.5 s in";
  EXPECT_FLOAT_EQ(screen->LoadingBarFiller->fillAmount(), 1);
  EXPECT_EQ(screen->pUIWidget().alpha(), 0) << "the completion hides it, which stops the ticks";
  // Another second has room for about 14 more ticks; the count staying at 1 shows that none of
  // them completes the bar again.
  engine.runFor(1, kFrame);
  EXPECT_EQ(completed, 1);
}

TEST_F(LoadingTest, ASoloRoundWithoutADeckNameRaisesTheErrorAlertInsteadOfAnEndlessBar) {
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  testing::LoggedErrors errors;
  Show();
  // Longer than the 4.5 s a solo bar takes, so a bar that was running would have completed by now.
  // The one-element list also checks that the alert came once, not on every tick.
  engine.runFor(6, kFrame);
  EXPECT_EQ(alerted, std::vector<AlertType>{AlertType::Error});
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(screen->LoadingBarFiller->fillAmount(), 0);
}

TEST_F(LoadingTest, AFriendsRoundNamesItsRoundAndItsScoreFactorAndARoomsStayTimeFadesAtSixtyAndSendsTheAvatarAtEightyFive) {
  game->pIsSinglePlayer = false;
  game->pIsGameCreated = true;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  game->pMultiplayerCategory = "Space";
  room->pRoundNumber = 2;
  room->pTotalRounds = 3;
  // The stay time is looked up by state: this entry's 6 s becomes _TotalStayTime, and both
  // animations are timed as shares of it.
  room->pTransitionTime = {{SFSGameState::MARK_ROUND_START, 6.f}};
  Show();
  EXPECT_EQ(screen->_RoundNumLabel->text(), "Round 2 of 3");
  EXPECT_EQ(screen->_FooterLabel->text(), "2X");
  EXPECT_EQ(screen->lbl_CategoryName->text(), "Space");
  EXPECT_FLOAT_EQ(screen->_TotalStayTime, 6);
  // The runs stop 0.05 s, or three frames, either side of each threshold: 3.55 and 3.65 s around
  // 60 % (3.6 s), then 5.05 and 5.15 s around 85 % (5.1 s).
  engine.runFor(3.55, kFrame);
  EXPECT_FALSE(screen->bgFgAnimationStarted);
  engine.runFor(0.1, kFrame);
  EXPECT_TRUE(screen->bgFgAnimationStarted) << "60 % of 6 s";
  engine.runFor(1.4, kFrame);
  EXPECT_FALSE(screen->charAnimationStarted);
  engine.runFor(0.1, kFrame);
  EXPECT_TRUE(screen->charAnimationStarted) << "85 %";
  EXPECT_EQ(completed, 0) << "the room's state ends it";
  // No frame runs between the raise and the check, so the completion has to come from within the
  // raise itself.
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_START);
  EXPECT_EQ(completed, 1);
}


// The loading screen's avatar on the runner templates the scene registers, and its colours from
// the content's mode themes and the hub's last key.
class ThemedContent : public BKRContentManager {
 public:
  // Looks the mode up in the fixture's own list, so a test sets the colours by filling themes
  // before it shows the screen.
  const RoundModeColorTheme* GetModeColorTheme(RoundMode mode) const override { return ModeColorTheme(themes, mode); }
  std::vector<RoundModeColorTheme> themes;
};

class LoadingLooks : public LoadingTest {
 protected:
  // Runs after the base has built the screen, and adds the parts only these tests need. The runner
  // resources are written before the templates are registered.
  LoadingLooks() {
    testing::RunnerWorld::WriteRunnerResources(folders);
    testing::DropCatalogues();
    RegisterRunnerTemplates();
    PlayerProfile::SetPlayerId("me");
    engine::GameObject& object = screen->gameObject();
    screen->CharacterParent = engine::GameObject::create("Avatar", object);
    auto sprite = [&](const char* name) { return engine::GameObject::create(name, object)->addComponent<engine::ui::Sprite>(); };
    screen->_MainBg = sprite("MainBg");
    screen->_BGCubes = sprite("Cubes");
    screen->_LoadingBar = sprite("LoadingBar");
    content = engine::GameObject::create("Content")->addComponent<ThemedContent>();
    hub = engine::GameObject::create("Hub")->addComponent<GameUIManager>();
    // The base's frame ran before the content and the hub existed, so they get one of their own
    // before a test uses them.
    engine.runFrames(1, kFrame);
    game->pCurrentDeck.emplace().Name = "Animals";
  }
  // The player id and the catalogues are set through static calls and would outlast the fixture.
  // This body runs before any member is destroyed, so the folders and the engine are still there.
  ~LoadingLooks() override {
    testing::DropCatalogues();
    PlayerProfile::SetPlayerId("");
  }

  engine::Handle<ThemedContent> content;
  engine::Handle<GameUIManager> hub;
};

TEST_F(LoadingLooks, EachShowingRunsMyRunnerDressedAsMeUnderItsParentAndTheHideParksIt) {
  // Stored under the same id the fixture gave the player, and before the first showing, which has
  // to find it.
  vintor::LocalStorage::Instance()->SetString(vintor::api::PlayerAvatar::StorageKey("me"), R"({"charId":"IGC-002"})");
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  // The second pass matters most: it shows that a parked avatar does not stay active beside the
  // new one.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    Show();
    ASSERT_TRUE(screen->anim);
    EXPECT_EQ(screen->anim->name(), LoadingScreen::kCharacterName);
    EXPECT_TRUE(screen->anim->activeSelf());
    EXPECT_EQ(screen->anim->transform().parent(), &screen->CharacterParent->transform());
    EXPECT_EQ(screen->anim->transform().localScale(), (engine::Vector3{30, 30, 1}));
    ASSERT_TRUE(screen->mCurrentAvatar);
    EXPECT_EQ(screen->mCurrentAvatar->CharacterId(), "IGC-002") << "my own look, not the template's";
    const engine::Handle<engine::anim::SkeletonAnimation> figure =
        screen->anim->getComponentInChildren<engine::anim::SkeletonAnimation>();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->currentAnimationName(), "run");
    EXPECT_TRUE(figure->current(0).loop());
    int avatars = 0;
    engine::Transform& parent = screen->CharacterParent->transform();
    // Counts active direct children only, so a parked avatar still hanging here does not add to
    // the sum.
    for (int i = 0; i < parent.childCount(); ++i) avatars += parent.child(i)->gameObject().activeSelf();
    EXPECT_EQ(avatars, 1) << "the last showing's avatar went back to its pool";
    // Keeps its own handle, so the check after the hide does not depend on what the hide does to
    // the screen's anim.
    const engine::Handle<engine::GameObject> shown = screen->anim;
    screen->onHideScreen();
    EXPECT_FALSE(shown->activeSelf());
  }
}

// Compares channel by channel, alpha included, with a small tolerance because some expected
// colours come from a float lerp.
void ExpectColour(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

TEST_F(LoadingLooks, QuickPlayTakesTheColourOfItsKeyAndEveryOtherRoundItsModesTheme) {
  const engine::Color blue{0.1f, 0.2f, 0.6f, 1}, cubes{0.2f, 0.3f, 0.7f, 1}, bar{0.9f, 0.7f, 0, 1};
  const engine::Color friends{0.1f, 0.5f, 0.2f, 1}, friendsCubes{0.2f, 0.6f, 0.3f, 1}, friendsBar{0.3f, 0.9f, 0.4f, 1};
  content->themes = {{RoundMode::QuickPlay, blue, cubes, bar}, {RoundMode::PlayWithFriends, friends, friendsCubes, friendsBar}};
  const engine::Color key{0.8f, 0.4f, 0.2f, 1};
  hub->_CircleFillColor = key;
  const engine::Handle<engine::ui::Sprite> header = screen->Header->getComponent<engine::ui::Sprite>();
  const engine::Color black{0, 0, 0, 1};
  struct Case {
    RoundMode mode;
    bool challenge, solo;
    engine::Color back, cubes, header, bar;
  };
  // 15 % of the way to black takes the key from (0.8, 0.4, 0.2) to (0.68, 0.34, 0.17). Both ends
  // have alpha 1, so the cubes' half alpha is set separately. The header goes 25 % of the way, to
  // (0.6, 0.3, 0.15).
  engine::Color keyCubes = engine::Color::lerp(key, black, 0.15f);
  keyCubes.a = 0.5f;
  // All cases share one screen, and the order counts: the first tints the header from the key, so
  // the second also proves that a challenge round puts the default colour back. The bar follows
  // the mode's theme in all three.
  for (const Case& c : std::vector<Case>{
           {RoundMode::QuickPlay, false, true, key, keyCubes, engine::Color::lerp(key, black, 0.25f), bar},
           {RoundMode::QuickPlay, true, true, blue, cubes, screen->defaultColor, bar},
           {RoundMode::PlayWithFriends, false, false, friends, friendsCubes, screen->defaultColor, friendsBar},
       }) {
    // The first two cases share a mode; adding the challenge flag gives them different trace
    // numbers.
    SCOPED_TRACE(int(c.mode) * 10 + c.challenge);
    game->pCurrentRoundMode = c.mode;
    game->pIsSinglePlayer = c.solo;
    game->pIsGameCreated = !c.solo;
    // Set or cleared in each pass, or the second case's challenge would carry over into the third.
    if (c.challenge) game->pCurrentChallenge.emplace();
    else game->pCurrentChallenge.reset();
    Show();
    ExpectColour(screen->_MainBg->color(), c.back);
    ExpectColour(screen->_BGCubes->color(), c.cubes);
    ExpectColour(header->color(), c.header);
    ExpectColour(screen->_LoadingBar->color(), c.bar);
    screen->onHideScreen();
  }
}

}  // namespace
}  // namespace jollivo::bekora
