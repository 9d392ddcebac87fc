// The screen manager and the screen and view bases, in a headless scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"
#include "ui/widgets/TweenGroup.h"
#include "engine/ui/tests/ui_support.h"
#include "platform/events/GameActionManager.h"
#include "ui/screens/AbstractView.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::screens {
namespace {

using Bus = core::GameActionManager;
using core::QBGameState;
using engine::GameObject;
using engine::Handle;
using Log = std::vector<std::string>;

// A tween that moves nothing: it only takes its time.
class Wait : public engine::ui::Tweener {
 protected:
  void onSample(float, bool) override {}
};

// The enum's value is the index, so the names must stay in the order in which QBGameState declares
// its values.
std::string stateName(QBGameState state) {
  static const char* kNames[] = {"Splash", "Login", "Home", "Lobby", "InGame"};
  return kNames[int(state)];
}

// Four events of the bus go into a single log, so a test can compare not only which ones were
// raised but also their order across the different events.
class Screens : public engine::ui::testing::UiTest {
 protected:
  Screens() {
    changed = Bus::GameStateActions::OnScreenChanged.add(
        [this](ScreenType s, std::shared_ptr<ScreenInputData>) { log.push_back("changed " + ScreenTypeName(s)); });
    state = Bus::GameStateActions::OnGameStateChanged.add(
        [this](QBGameState s) { log.push_back("state " + stateName(s)); });
    active = Bus::GameScreenStateActions::OnScreenActive.add(
        [this](const std::string& s) { log.push_back("active " + s); });
    inactive = Bus::GameScreenStateActions::OnScreenInActive.add(
        [this](const std::string& s) { log.push_back("inactive " + s); });
    sceneObject = GameObject::create("Screens", *rootObject);
    manager = sceneObject->addComponent<ScreenManager>();
  }
  // The bus outlives the fixture and the handlers capture this, so they must be removed here. They
  // go before the manager does, which keeps its destruction out of the log. The manager is tested
  // first because one test destroys it itself.
  ~Screens() override {
    Bus::GameStateActions::OnScreenChanged.remove(changed);
    Bus::GameStateActions::OnGameStateChanged.remove(state);
    Bus::GameScreenStateActions::OnScreenActive.remove(active);
    Bus::GameScreenStateActions::OnScreenInActive.remove(inactive);
    if (manager) engine::destroyImmediate(manager->gameObject());
  }

  // A registered screen of that type; an animated one carries a sequence of one 1 s tween.
  Handle<AbstractGameScreen> screen(ScreenType type, bool animated = false) {
    Handle<GameObject> object = GameObject::create(ScreenTypeName(type), *sceneObject);
    // The screen starts hidden, so a screen found active later was activated by the manager or by
    // its own Show.
    object->setActive(false);
    Handle<AbstractGameScreen> s = object->addComponent<AbstractGameScreen>();
    // The type is set before AddScreen, which receives only the screen and no type beside it.
    s->Screen = type;
    if (animated) {
      Handle<widgets::TweenSequence> sequence = object->addComponent<widgets::TweenSequence>();
      sequence->setEnabled(false);
      sequence->tweeners = {object->addComponent<Wait>()};
      s->m_tweenSequence = sequence;
    }
    manager->AddScreen(s);
    return s;
  }
  // Shows at once, without transitions, so the whole sequence of events falls within the call.
  // Note the order of the flags: force comes before edit here, while ShowScreen takes edit first
  // and force last.
  void show(ScreenType type, bool force = false, bool edit = false) { manager->ShowScreen(type, edit, {}, true, force); }
  // Returns the log and empties it, so each call covers just the events since the one before.
  Log take() { return std::exchange(log, {}); }

  uint64_t changed = 0, state = 0, active = 0, inactive = 0;
  Log log;
  Handle<GameObject> sceneObject;
  Handle<ScreenManager> manager;
};

TEST(ScreenStates, EachTypeRaisesItsStateAndEveryTypeOutsideTheTableLogin) {
  struct Case {
    ScreenType type;
    QBGameState state;
  };
  // Home, SubGame, Contacts, ConversationList and Conversation give Home, Lobby gives Lobby, and
  // the other rows fall back to Login, including -1, which is no declared screen. A failure prints
  // the number, which exists for such a value too.
  for (Case c : {Case{ScreenType::Onboarding, QBGameState::Login}, Case{ScreenType::OTPEntry, QBGameState::Login},
                 Case{ScreenType::Home, QBGameState::Home}, Case{ScreenType::Lobby, QBGameState::Lobby},
                 Case{ScreenType::SubGame, QBGameState::Home}, Case{ScreenType::Profile, QBGameState::Login},
                 Case{ScreenType::InviteFriends, QBGameState::Login}, Case{ScreenType::Contacts, QBGameState::Home},
                 Case{ScreenType::None, QBGameState::Login}, Case{ScreenType::ConversationList, QBGameState::Home},
                 Case{ScreenType::NewGroupCreateScreen, QBGameState::Login},
                 Case{ScreenType::Conversation, QBGameState::Home},
                 Case{ScreenType::GroupParticipantSelectionScreen, QBGameState::Login},
                 Case{ScreenType::FriendRequestScreen, QBGameState::Login}, Case{ScreenType(-1), QBGameState::Login}})
    EXPECT_EQ(GameStateOf(c.type), c.state) << int(c.type);
  EXPECT_EQ(ScreenTypeName(ScreenType::ConversationList), "ConversationList");
  EXPECT_EQ(ScreenTypeName(ScreenType::FriendRequestScreen), "FriendRequestScreen");
}

TEST_F(Screens, ASwitchTellsTheChangeHidesShowsThenTellsTheState) {
  Handle<AbstractGameScreen> home = screen(ScreenType::Home);
  Handle<AbstractGameScreen> profile = screen(ScreenType::Profile);
  show(ScreenType::Home);
  // With no screen on show before, there is nothing to hide, so no "inactive" entry appears.
  EXPECT_EQ(take(), (Log{"changed Home", "active Home", "state Home"}));
  show(ScreenType::Profile);
  EXPECT_EQ(take(), (Log{"changed Profile", "inactive Home", "active Profile", "state Login"}));
  EXPECT_FALSE(home->gameObject().activeSelf());
  EXPECT_TRUE(profile->gameObject().activeSelf());
  EXPECT_EQ(manager->PreviousScreen(), home.get());
  // The app-wide slot must lead to this same manager, since other code reaches it through there.
  EXPECT_EQ(quenbrook::ScreenManager::Instance().CurrentScreenType(), ScreenType::Profile);
  EXPECT_EQ(manager->CurrentState(), QBGameState::Login);
}

TEST_F(Screens, AnimatedExitsAndEntriesNotifyWhenTheirTransitionEnds) {
  Handle<AbstractGameScreen> home = screen(ScreenType::Home, true);
  Handle<AbstractGameScreen> lobby = screen(ScreenType::Lobby, true);
  show(ScreenType::Home);
  take();
  manager->ShowScreen(ScreenType::Lobby, false, {}, false, false);
  // The change and the new state are told within the call. The "inactive" and "active" entries are
  // still missing, because they wait for the tweens.
  EXPECT_EQ(take(), (Log{"changed Lobby", "state Lobby"}));
  EXPECT_TRUE(home->gameObject().activeSelf()) << "the exit plays on a shown screen";
  // A tween lasts 1 s, so a single frame of 0.6 s would not finish it; three frames give 1.8 s.
  engine.runFrames(3, 0.6);
  EXPECT_EQ(take(), (Log{"inactive Home", "active Lobby"}));
  EXPECT_FALSE(home->gameObject().activeSelf());
  EXPECT_TRUE(lobby->gameObject().activeSelf());

  manager->GoToPreviousScreen(ScreenType::None, false);
  // The same two animated screens now produce all four entries inside the call.
  EXPECT_EQ(take(), (Log{"changed Home", "inactive Lobby", "active Home", "state Home"}))
      << "going back skips the transitions";
  EXPECT_FALSE(lobby->gameObject().activeSelf());
}

TEST_F(Screens, TheSameTypeAgainNeedsForceOrOtherData) {
  Handle<AbstractGameScreen> home = screen(ScreenType::Home);
  show(ScreenType::Home);
  take();
  show(ScreenType::Home);
  EXPECT_TRUE(take().empty());
  show(ScreenType::Home, true);
  EXPECT_EQ(take(), (Log{"changed Home", "inactive Home", "active Home", "state Home"}));
  // A forced repeat hides and shows the same screen, so it is both the previous and the current
  // one.
  EXPECT_EQ(manager->PreviousScreen(), home.get());
  EXPECT_EQ(manager->CurrentScreen(), home.get());

  auto data = std::make_shared<ScreenInputData>();
  // Without this flag the entries could arrive after the call, and take() would miss them.
  data->immediateLoad = true;
  manager->ShowScreen(ScreenType::Home, data);
  EXPECT_EQ(take().size(), 4u);
  EXPECT_EQ(manager->CurrentScreenData(), data);
  manager->ShowScreen(ScreenType::Home, data);
  EXPECT_TRUE(take().empty()) << "the very same data object";
  // The copy holds the same values but is another object, and that is enough to show the screen
  // again. The data is compared by identity, not by content.
  manager->ShowScreen(ScreenType::Home, std::make_shared<ScreenInputData>(*data));
  EXPECT_EQ(take().size(), 4u);
}

TEST_F(Screens, PreviousJumpClearAndUnregisteredTypes) {
  screen(ScreenType::Home);
  screen(ScreenType::Profile);
  manager->GoToPreviousScreen(ScreenType::None, false);
  EXPECT_TRUE(take().empty()) << "no previous screen";

  show(ScreenType::Home);
  // The third argument puts Profile in edit mode, which blocks the jump tried next.
  // GoToPreviousScreen does leave it.
  show(ScreenType::Profile, false, true);
  take();
  manager->JumpToScreen(ScreenType::Home, true, false, {}, true);
  EXPECT_TRUE(take().empty()) << "a screen in edit mode is not left by a jump";
  manager->GoToPreviousScreen(ScreenType::None, false);
  EXPECT_EQ(manager->CurrentScreenType(), ScreenType::Home);
  // Going back makes the screen just left the previous one, so the two change places.
  EXPECT_EQ(manager->PreviousScreen()->Screen, ScreenType::Profile);
  // Home is not in edit mode, so this jump goes through.
  manager->JumpToScreen(ScreenType::Profile, false, false, {}, true);
  EXPECT_EQ(manager->CurrentScreenType(), ScreenType::Profile);
  take();
  manager->GoToPreviousScreen(ScreenType::Profile, false);
  EXPECT_TRUE(take().empty()) << "going back to the screen on show does not show it again";

  Log errors;
  // The sink captures a local list, so it must be taken out again before the test ends. It is
  // removed right after the one call that is expected to log.
  engine::setLogSink([&](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Error) errors.emplace_back(m);
  });
  take();
  // No Credits screen was added. The request logs one error, raises no event and leaves the
  // current screen as it was.
  show(ScreenType::Credits);
  engine::setLogSink(nullptr);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(manager->CurrentScreenType(), ScreenType::Profile);

  manager->ClearScreen();
  // Onboarding is the type reported when nothing is on show; no such screen was registered here.
  EXPECT_EQ(manager->CurrentScreenType(), ScreenType::Onboarding);
  EXPECT_EQ(manager->CurrentScreenData(), nullptr);
  show(ScreenType::Home);
  EXPECT_EQ(take(), (Log{"changed Home", "active Home", "state Home"})) << "nothing is hidden";
}

TEST_F(Screens, TheManagerAnswersTheHudAndLeavesTheAppWideSlotWhenDestroyed) {
  int ready = 0;
  auto id = Bus::GameScreenStateActions::OnScreenManagerReady.add([&] { ++ready; });
  // The HUD asks by raising this event, and the manager answers with OnScreenManagerReady during
  // the same call.
  Bus::GameScreenStateActions::OnHUDManagerLoaded.raise();
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(quenbrook::ScreenManager::Instance().IsUp());
  EXPECT_EQ(manager->pixelSizeAdjustment(), root->pixelSizeAdjustment());

  // The test screen is 1920 pixels high at 1.5 pixels per unit, which makes 1280 units.
  EXPECT_FLOAT_EQ(manager->ActualScreenSize().y, 1280);
  engine::Application::setScreenSize(2000, 4000);
  EXPECT_FLOAT_EQ(manager->ActualScreenSize().y, 1280) << "kept once computed";

  engine::destroyImmediate(manager->gameObject());
  // The destroyed manager must no longer listen, so the count stays at 1.
  Bus::GameScreenStateActions::OnHUDManagerLoaded.raise();
  EXPECT_EQ(ready, 1);
  EXPECT_FALSE(quenbrook::ScreenManager::Instance().IsUp());
  EXPECT_EQ(ScreenManager::Current(), nullptr);
  // The handler refers to the local counter, so it has to be gone before the test returns.
  Bus::GameScreenStateActions::OnScreenManagerReady.remove(id);
}

TEST_F(Screens, TheDataFormsCallbacksReplaceTheEventsAndTheFlagsFormKeepsThem) {
  Handle<AbstractGameScreen> home = screen(ScreenType::Home);
  Log calls;
  auto data = std::make_shared<ScreenInputData>();
  data->immediateLoad = true;
  data->isEditing = true;
  data->OnScreenEnter = [&](const std::string& name) { calls.push_back("enter " + name); };
  data->OnScreenExit = [&](const std::string& name, const ScreenOutputData* out) {
    calls.push_back(std::string(out ? "exit with output " : "exit ") + name);
  };
  home->Show(true, data);
  // A screen already on show does not enter again: the two calls leave a single "enter Home".
  home->Show(true, data);
  EXPECT_TRUE(home->IsEditMode());
  // This form of Show is given no callbacks, so the ones taken from data stay in place. They
  // report both this exit and the next entry, and the bus stays silent.
  home->Show(false, false, {}, nullptr, nullptr, true);
  home->Show(true, false, {{"view", "home"}}, nullptr, nullptr, true);
  EXPECT_EQ(calls, (Log{"enter Home", "exit Home", "enter Home"}));
  EXPECT_EQ(home->DeepLinkData.at("view"), "home");
  EXPECT_TRUE(take().empty());

  // This data has no callbacks. Showing with it drops the ones kept so far, and the exit goes to
  // the bus again.
  auto plain = std::make_shared<ScreenInputData>();
  plain->immediateLoad = true;
  home->Show(false, plain);
  EXPECT_EQ(take(), (Log{"inactive Home"})) << "data without an exit callback clears the old one";

  home->Show(true, nullptr);
  home->Hide();
  EXPECT_FALSE(home->isShowing);
  EXPECT_FALSE(home->gameObject().activeSelf());
  home->Show(true, nullptr);
  EXPECT_EQ(take(), (Log{"active Home", "inactive Home", "active Home"})) << "a hidden screen shows again";
}

// Samples IsTouchingOutsidePopup in each Update, because a tap counts as fresh for one frame only
// and a check made after the frames have run could miss it.
class OutsideProbe : public AbstractView {
 public:
  std::vector<bool> seen;

 protected:
  void Update() override { seen.push_back(IsTouchingOutsidePopup()); }
};

TEST_F(Screens, AViewTellsItClosedEveryTimeAndSeesOnlyFreshOutsideTaps) {
  Handle<engine::ui::Sprite> area = sprite("Area", 200, 200);
  Handle<OutsideProbe> view = area->gameObject().addComponent<OutsideProbe>();
  std::vector<Handle<AbstractView>> closed;
  auto id = Bus::UIActions::OnAbstractViewClosed.add([&](Handle<AbstractView> v) { closed.push_back(v); });
  // The view is hidden twice without being shown in between, and each call raises the event.
  view->Hide();
  view->Hide();
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[0].get(), view.get());
  EXPECT_FALSE(view->isShowing());
  view->Show();
  EXPECT_TRUE(view->isShowing());

  // A tap on something else, up and to the right of the centred 200 x 200 area.
  tappable("Elsewhere", 100, 100, 300, 400);
  // The screen's centre is at 540, 960 and a unit takes 1.5 pixels, so this is the pixel 990,
  // 1560. The area reaches only 150 pixels from the centre either way.
  const engine::Vector2 elsewhere{540 + 300 * 1.5f, 960 + 400 * 1.5f};
  engine::Input::injectPointerDown(7, elsewhere);
  engine.runFrames(1);
  EXPECT_FALSE(view->IsTouchingOutsidePopup()) << "no touch area";
  engine::Input::injectPointerUp(7, elsewhere);
  // The first tap is released and its frames run out before the area is set, so it cannot count as
  // a fresh one.
  engine.runFrames(2);
  view->m_TouchArea = area;
  // Update has been recording since the view was added, so the list is emptied to hold just the
  // three frames that follow.
  view->seen.clear();
  engine.runFrames(1);
  engine::Input::injectPointerDown(7, elsewhere);
  engine.runFrames(1);
  engine::Input::injectPointerUp(7, elsewhere);
  engine.runFrames(1);
  // One entry per frame: no touch yet, then the frame of the press, then the release. Only the
  // press counts as an outside tap.
  EXPECT_EQ(view->seen, (std::vector<bool>{false, true, false}));
  Bus::UIActions::OnAbstractViewClosed.remove(id);
}

}  // namespace
}  // namespace quenbrook::screens
