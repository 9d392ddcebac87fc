// The quiz's quit pop-up and alert panel headless: the text set by type, mode and admin with
// its fallbacks, No on top of the back-key stack and closing the pop-up, Yes in a solo round,
// and the notification's texts, colours, closing of the pop-up and fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "framework/tests/AppFolders.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/NotificationManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/tests/onboarding_events.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace jollivo::bekora {
namespace {

using Texts = std::pair<std::string, std::string>;

// The hub as the pop-up reaches it, starting nothing of its own.
class RecordingHub : public GameUIManager {
 public:
  // Up as the hub, without its handlers or its start.
  void Awake() override { RegisterInstance(); }
  void Start() override {}
  // Notes how the game was left instead of leaving it. A quit that counts as lost, with both flags
  // false, is recorded as "quit lost".
  void LeaveJollivoGame(bool isFinished, bool didWin, const std::string&) override {
    left.push_back(std::string(isFinished ? "finished" : "quit") + (didWin ? " won" : " lost"));
  }
  std::vector<std::string> left;
};

// Fixture for the quit pop-up. It builds the hub, game, room, in-game screen and pop-up by hand,
// linked through the same fields the pop-up reads, and records each screen change.
class QuitTest : public ::testing::Test {
 protected:
  QuitTest() {
    // The pop-up's texts depend on whether this player is the room's admin, so tests set
    // pDeckAdmin to "me" or to someone else.
    PlayerProfile::SetPlayerId("me");
    changes.Add(BKActionManager::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(&screen); });
    hub = engine::GameObject::create("Hub")->addComponent<RecordingHub>();
    game = engine::GameObject::create("Game")->addComponent<Game>();
    room = engine::GameObject::create("Room")->addComponent<RoomDataManager>();
    home = engine::GameObject::create("Home")->addComponent<GenericScreen>();
    inGame = engine::GameObject::create("InGame")->addComponent<InGameScreen>();
    inGame->PauseButton = engine::GameObject::create("Pause");
    // Hidden at first, so a test can see that closing the pop-up brings it back.
    inGame->PauseButton->setActive(false);

    engine::Handle<engine::GameObject> object = engine::GameObject::create("Quit");
    object->setActive(false);
    object->addComponent<engine::ui::TextureWidget>();
    quit = object->addComponent<PauseMenuScreen>();
    // Yes carries a target screen and a fill colour, both of which the leaving test expects to see
    // used. No has no target, so pressing it must change no screen.
    quit->_QuitYevoButton = {engine::GameObject::create("Yes", *object)->addComponent<engine::ui::Button>(), home, {0, 1, 0, 1}};
    quit->_QuitQuibButton = {engine::GameObject::create("No", *object)->addComponent<engine::ui::Button>(), nullptr, {}};
    quit->_HeaderLabel = engine::GameObject::create("Header", *object)->addComponent<engine::ui::Label>();
    quit->_MessageLabel = engine::GameObject::create("Message", *object)->addComponent<engine::ui::Label>();
    quit->_InGameScreen = inGame;
    quit->_RoomManager = room;
    // The order matters, because a type and mode with no usable set fall back to the second one.
    // The third set has its admin flag on and a second pair of texts for players who are not the
    // admin, and the last has no header, which makes it unusable.
    quit->_PauseMenuMessages = {
        {PauseMenuHeaderType::QuitGame, "Quit?", "Leave the round?", RoundMode::QuickPlay, false, "", ""},
        {PauseMenuHeaderType::Default, "Leave", "Leave the game?", RoundMode::None, false, "", ""},
        {PauseMenuHeaderType::QuitGamePWFLobby, "Close the room?", "Everyone leaves", RoundMode::PlayWithFriends, true,
         "Leave the room?", "The room goes on"},
        {PauseMenuHeaderType::QuitOnboardingTutorial, "", "a set without a header", RoundMode::OnBoarding, false, "", ""},
    };
    engine.step(0);
  }
  // The profile's state is static and would outlive the fixture, so the id, first-time flag and
  // pause state set here are cleared for the next test.
  ~QuitTest() override { PlayerProfile::ResetRunState(); }

  Texts Shown() const { return {quit->_HeaderLabel->text(), quit->_MessageLabel->text()}; }
  // Brings the pop-up up the way a round does: the object is activated first, then its texts are
  // chosen. It also works on a pop-up that is already open, which the table test relies on.
  void Open(PauseMenuHeaderType type, RoundMode mode) {
    quit->gameObject().setActive(true);
    quit->ShowPauseMessage(type, mode);
  }

  vintor::testing::AppFolders folders;
  // Declared before the handles, so it is destroyed after them, and after folders, so those
  // folders outlast the engine.
  engine::Engine engine{engine::Engine::Mode::Test};
  common::HubSubscription<GenericScreen&> changes;
  std::vector<GenericScreen*> changed;
  engine::Handle<RecordingHub> hub;
  engine::Handle<Game> game;
  testing::OnboardingEvents analytics;
  engine::Handle<RoomDataManager> room;
  engine::Handle<GenericScreen> home;
  engine::Handle<InGameScreen> inGame;
  engine::Handle<PauseMenuScreen> quit;
};

TEST_F(QuitTest, TheTextsFollowTypeModeAndAdminAndFallBackToTheSecondSet) {
  // One row of the table: what the pop-up is asked for, who runs the room, and the header and
  // message it must then show.
  struct Case {
    PauseMenuHeaderType type;
    RoundMode mode;
    const char* admin;
    Texts texts;
  };
  const std::vector<Case> cases = {
      {PauseMenuHeaderType::QuitGamePWFLobby, RoundMode::PlayWithFriends, "someone else", {"Leave the room?", "The room goes on"}},
      {PauseMenuHeaderType::QuitGamePWFLobby, RoundMode::PlayWithFriends, "me", {"Close the room?", "Everyone leaves"}},
      {PauseMenuHeaderType::QuitGame, RoundMode::QuickPlay, "someone else", {"Quit?", "Leave the round?"}},
      {PauseMenuHeaderType::QuitGame, RoundMode::PlayOnline, "me", {"Leave", "Leave the game?"}},  // no such pair
      {PauseMenuHeaderType::QuitOnboardingTutorial, RoundMode::OnBoarding, "me", {"Leave", "Leave the game?"}},  // no header
  };
  for (const Case& c : cases) {
    // Set before the pop-up opens, because the texts are chosen during that call. In the first row
    // the admin is someone else and the player is "me", so the set's second pair is shown.
    room->pDeckAdmin = c.admin;
    Open(c.type, c.mode);
    EXPECT_EQ(Shown(), c.texts) << int(c.type) << " in mode " << int(c.mode) << ", admin " << c.admin;
  }
}

TEST_F(QuitTest, AListShorterThanTwoSetsFallsBackToItsLastSetElseToEmptyTexts) {
  // Leaves only the QuitGame set. The lobby type does not match it and there is no second set, so
  // the last one left is used.
  quit->_PauseMenuMessages.resize(1);
  Open(PauseMenuHeaderType::QuitGamePWFLobby, RoundMode::PlayWithFriends);
  EXPECT_EQ(Shown(), (Texts{"Quit?", "Leave the round?"}));
  // With no set at all both labels are emptied, so the texts from the opening before do not stay
  // on screen.
  quit->_PauseMenuMessages.clear();
  Open(PauseMenuHeaderType::QuitGame, RoundMode::QuickPlay);
  EXPECT_EQ(Shown(), (Texts{"", ""}));
}

TEST_F(QuitTest, NoIsOnTopOfTheBackKeyStackAfterEachShowAndClosesThePopUp) {
  using quenbrook::screens::AndroidBackKeyManager;
  engine::Handle<engine::GameObject> other = engine::GameObject::create("Other");
  // Puts another button on the stack first, so the test can tell whether No lands above it.
  AndroidBackKeyManager::AddState(std::make_shared<quenbrook::screens::BackKeyStackItem>(
      quenbrook::screens::BackKeyStackItem{other, other}));
  Open(PauseMenuHeaderType::QuitGame, RoundMode::QuickPlay);
  // The event stands for the end of a show animation. Raising it twice plays two shows and must
  // leave a single entry for No.
  for (int show = 0; show < 2; ++show) BKActionManager::Game::OnShowScreenAnimationComplete.raise();
  const auto& stack = *AndroidBackKeyManager::BackKeyStack();
  // Needed before the lookup below: with fewer than two entries, size() - 2 would wrap round to a
  // huge index.
  ASSERT_GE(stack.size(), 2u);
  EXPECT_EQ(stack.back()->button, quit->_QuitQuibButton.sceneObject());
  EXPECT_EQ(stack[stack.size() - 2]->button, other) << "moved to the top, not pushed twice";

  // In an onboarding round No also logs an exit event, and the pause state set next supplies its
  // "where" value.
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  PlayerProfile::SetPauseState("skip_onboarding");
  // Pressed through the back-key manager instead of a plain click, so the path of the device's
  // back key is the one tested.
  AndroidBackKeyManager::PressButton(*quit->_QuitQuibButton.sceneObject());
  EXPECT_FALSE(quit->gameObject().activeSelf());
  EXPECT_TRUE(inGame->PauseButton->activeSelf());
  EXPECT_EQ(analytics.events, std::vector<std::string>{"exit_quib where=skip_onboarding"});
  EXPECT_EQ(PlayerProfile::PauseState(), "") << "emptied as the pop-up closes";
  EXPECT_TRUE(changed.empty());
  engine::destroyImmediate(other);
  // The stack is reached through static calls and does not belong to the fixture, so No's entry is
  // taken off here before its button goes.
  AndroidBackKeyManager::RemoveStatesOf(*quit->_QuitQuibButton.sceneObject());
}

TEST_F(QuitTest, YesInASoloRoundLeavesTheGameAndChangesToItsScreenOnce) {
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  // The state, the first-time flag and the button's position start at values that differ from the
  // expected ones, so each check below proves a change.
  game->CurrentGameState = GameState::Start;
  PlayerProfile::SetIsFirstTime(true);
  // Declared ahead of the subscriptions because their handlers hold a reference to it.
  std::vector<std::string> order;
  common::HubSubscription<bool> roundEnd;
  common::HubSubscription<> leaving, homeLoad;
  roundEnd.Add(BKActionManager::Game::OnRoundEnd, [&](bool won) { order.push_back(won ? "round won" : "round lost"); });
  leaving.Add(BKActionManager::Controls::OnLeavingGame, [&] { order.push_back("leaving"); });
  homeLoad.Add(BKActionManager::Controls::OnHomeLoad, [&] { order.push_back("home load"); });
  Open(PauseMenuHeaderType::QuitGame, RoundMode::QuickPlay);
  quit->_QuitYevoButton.Button->transform().setLocalPosition({5, 6, 0});
  quit->_QuitYevoButton.Button->click();
  // The round has to end, as a loss, before the game is left, and the home load comes last, so
  // listeners of the round's end still run ahead of the leaving.
  EXPECT_EQ(order, (std::vector<std::string>{"round lost", "leaving", "home load"}));
  EXPECT_EQ(hub->left, std::vector<std::string>{"quit lost"});
  EXPECT_EQ(game->CurrentGameState, GameState::None);
  EXPECT_FALSE(PlayerProfile::IsFirstTime());
  // Comparing the whole list proves both the target and that the change was raised just once.
  EXPECT_EQ(changed, std::vector<GenericScreen*>{&*home});
  EXPECT_FALSE(quit->gameObject().activeSelf());
  // The hub's circle takes its colour and its starting point from the pressed key: the green given
  // in the fixture and the position set above.
  EXPECT_EQ(hub->_CircleFillColor, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(hub->_CircleStartPosition, (engine::Vector3{5, 6, 0}));
  EXPECT_TRUE(analytics.events.empty()) << "not an onboarding round";
}

// Adds the alert panel to the quit fixture, since a notification has to close an open quit pop-up
// as well as show its own texts.
class NoticeTest : public QuitTest {
 protected:
  NoticeTest() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Notice");
    // The panel is shown and hidden by this alpha and not by activating the object, so zero is its
    // hidden state.
    object->addComponent<engine::ui::TextureWidget>()->setAlpha(0);
    notices = object->addComponent<NotificationManager>();
    notices->_Header = engine::GameObject::create("Header", *object)->addComponent<engine::ui::Label>();
    notices->_Message = engine::GameObject::create("Message", *object)->addComponent<engine::ui::Label>();
    notices->_BGSprite = engine::GameObject::create("Back", *object)->addComponent<engine::ui::Sprite>();
    notices->_ButtonSprite = engine::GameObject::create("Okay", *object)->addComponent<engine::ui::Sprite>();
    notices->_OkayButton = notices->_ButtonSprite->gameObject().addComponent<engine::ui::Button>();
    notices->_BGCubes = {engine::GameObject::create("Cube", *object)->addComponent<engine::ui::Sprite>()};
    // This link is what lets a notification find the pop-up and close it.
    notices->InGameQuitScreen = quit;
    engine.step(0);
  }
  float Alpha() { return notices->pUIWidget().alpha(); }

  engine::Handle<NotificationManager> notices;
  // One alert for both tests. The first colour goes to the background and the second to the OK
  // button, and they differ so that a swap would show.
  const AlertScreenMessages internet{"No internet", AlertType::Internet, "Check your connection",
                                     engine::Color32{200, 100, 0, 255}.toColor(), engine::Color32{0, 0, 255, 255}.toColor()};
};

TEST_F(NoticeTest, ANotificationShowsTheAlertInItsColoursAndClosesAnOpenQuitPopUp) {
  EXPECT_FALSE(notices->_OkayButton->gameObject().activeSelf()) << "hidden from the start";
  Open(PauseMenuHeaderType::QuitGame, RoundMode::QuickPlay);
  notices->ShowNotification(internet, 0);
  EXPECT_FALSE(quit->gameObject().activeSelf());
  EXPECT_EQ(notices->_Header->text(), "No internet");
  EXPECT_EQ(notices->_Message->text(), "Check your connection");
  EXPECT_EQ(notices->_BGSprite->color().toColor32(), (engine::Color32{200, 100, 0, 255}));
  // The cubes take the background colour at 85 percent and half alpha: 200 becomes 170, 100
  // becomes 85, and 255 becomes 128.
  EXPECT_EQ(notices->_BGCubes[0]->color().toColor32(), (engine::Color32{170, 85, 0, 128}));
  EXPECT_EQ(notices->_ButtonSprite->color().toColor32(), (engine::Color32{0, 0, 255, 255}));
  EXPECT_EQ(Alpha(), 1);
  // Runs five seconds of frames to show that no timer is counting down.
  engine.runFor(5, 1.0 / 60);
  EXPECT_EQ(Alpha(), 1) << "a time of 0 stays until OK";
  notices->_OkayButton->click();
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(notices->_OkayButton->gameObject().activeSelf());
  EXPECT_TRUE(notices->gameObject().activeSelf()) << "never deactivated";
}

TEST_F(NoticeTest, ATimedNotificationFadesByAStepAFrameAfterItsTime) {
  notices->ShowNotification(internet, 1);
  // At 60 frames a second, 59 frames fall just short of the one second asked for, so the panel
  // must still be fully visible.
  engine.runFrames(59, 1.0 / 60);
  EXPECT_EQ(Alpha(), 1);
  engine.runFrames(1, 1.0 / 60);
  EXPECT_NEAR(Alpha(), 0.95f, 1e-4) << "the first step in the frame the time is up";
  // The fade goes by frames, 0.05 each, so two more take 0.95 to 0.85. The tolerance covers the
  // float error of repeated subtraction.
  engine.runFrames(2, 1.0 / 60);
  EXPECT_NEAR(Alpha(), 0.85f, 1e-4);
  // Seventeen steps would take 0.85 to zero. The three frames beyond that check that alpha stops
  // at exactly 0 and does not go below it.
  engine.runFrames(20, 1.0 / 60);
  EXPECT_EQ(Alpha(), 0);
}

}  // namespace
}  // namespace jollivo::bekora
