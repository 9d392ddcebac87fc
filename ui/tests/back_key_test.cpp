// The back key: the loader and the screens that swallow it, the shared stack of close buttons
// with its dead items dropped at the press, how a button is pressed, and what an empty stack
// does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/LocalStorage.h"
#include "framework/tests/AppFolders.h"
#include "platform/ui/PopupScript.h"
#include "social/ProfileScreen.h"
#include "shell/screens/HUDManager.h"
#include "shell/screens/QBUIManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/QBLoader.h"
#include "ui/screens/AndroidBackKeyManager.h"

namespace quenbrook::testing {
namespace {

using engine::GameObject;
using engine::Handle;
using screens::AndroidBackKeyManager;
using screens::BackKeyButtonHandler;
using screens::BackObjects;

// The tab bar as the back key reaches it: which tab it was switched to.
struct RecordingTabs : quenbrook::HUDManager {
  // Registers itself as the HUD instance and does nothing else, so the back key finds this double
  // without a real tab bar being set up.
  void Awake() override { RegisterInstance(); }
  void SwitchToTab(int tab) override { switched.push_back(tab); }
  std::vector<int> switched;
};

struct ShowingOnboarding : quenbrook::QBUIManager {
  void Awake() override { RegisterInstance(); }
  void UpdateOnboardingSettings(const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) override {}
  // Reports the register form as showing for as long as the object exists; the test ends that
  // state by destroying the object.
  bool IsShowingRegisterForm() const override { return true; }
};

// Builds the least the back key needs: a popup manager with a loader and a default alert, and the
// key manager itself. Tests then add overlays, a tab bar or a registered player, and call Press.
class BackKey : public engine::ui::testing::UiTest {
 protected:
  BackKey() {
    engine::Application::configure({.dataPath = folders.data});  // the device store
    vintor::LocalStorage::Configure({});
    // Reset here and again in the destructor, because the profile is static: a player left
    // registered by one test would turn the next one's quit alert into a tab switch.
    PlayerProfile::ResetForTests();
    Handle<GameObject> layer = GameObject::create("Popups", *rootObject);
    popups = layer->addComponent<ui::PopupManager>();
    Handle<GameObject> loader = GameObject::create("Loader", *layer);
    popups->m_loader = loader->addComponent<ui::QBLoader>();
    popups->m_loader->m_loadingLabel = loader->addComponent<engine::ui::Label>();
    loader->setActive(false);
    Handle<GameObject> alert = GameObject::create("Alert", *layer);
    alert->setActive(false);
    popups->DefaultPopupAlert = alert->addComponent<PopupScript>();
    popups->DefaultPopupAlert->m_BodyText = GameObject::create("Body", *alert)->addComponent<engine::ui::Label>();
    popups->DefaultPopupAlert->m_PositiveButton = tappableObject("Yes", *alert);
    popups->DefaultPopupAlert->m_NegativeButton = tappableObject("No", *alert);
    GameObject::create("Manager", *rootObject)->addComponent<AndroidBackKeyManager>();
  }
  ~BackKey() override {
    // One test switches this static flag on, so it is cleared here whatever state that test ended
    // in.
    ProfileScreen::IsCreateModeEnabled = false;
    PlayerProfile::ResetForTests();
  }

  Handle<GameObject> tappableObject(const std::string& name, GameObject& parent) {
    // Every button made here has the same size and position. That does no harm, since the tests
    // press them with the back key or call the alert's handlers, and never tap by position.
    return engine::handleOf(tappable(name, 80, 80, 0, 0, &parent)->gameObject());
  }
  // A closable overlay whose close button notes its presses, registered as the scene sets
  // one up: a handler on the overlay, enabled when it shows.
  Handle<GameObject> overlay(const std::string& name) {
    Handle<GameObject> object = GameObject::create(name, *rootObject);
    // Kept inactive until the handler has its closeButton. The handler registers when it is
    // enabled, so activating the object last puts a complete item on the stack.
    object->setActive(false);
    Handle<GameObject> close = tappableObject("Close", *object);
    // Only notes the name and hides nothing, so the overlay stays up after a press until the test
    // deactivates or destroys it.
    engine::ui::EventListener::get(*close).onClick.add([this, name](GameObject&) { pressed.push_back(name); });
    object->addComponent<BackKeyButtonHandler>()->closeButton = close;
    object->setActive(true);
    return object;
  }
  // Key down and key up each get their own frame, so one call is one whole press and the next call
  // counts as a new one.
  void Press() {
    engine::Input::injectKeyDown(engine::KeyCode::Back);
    engine.runFrames(1);
    engine::Input::injectKeyUp(engine::KeyCode::Back);
    engine.runFrames(1);
  }
  bool QuitAlertShown() const {
    // The default alert can carry any message, so its text is checked as well as its being active.
    return popups->DefaultPopupAlert->IsActive() &&
           popups->DefaultPopupAlert->m_BodyText->text() == "Do you want to quit the game?";
  }
  void Register() {
    // Writes the stored player record directly instead of going through a sign-up; IsRegistered is
    // expected to hold afterwards.
    vintor::LocalStorage::Instance()->SetString("PlayerObjectKey",
                                                R"({"playerId":"p1","username":"zed","displayname":"Zed"})");
  }

  vintor::testing::AppFolders folders;
  Handle<ui::PopupManager> popups;
  std::vector<std::string> pressed;
};

TEST_F(BackKey, TheLoaderTakesThePressAndHidesOnlyWhenItMayBeDismissed) {
  overlay("Popup");
  // The last argument says whether the back key may dismiss the loader: false keeps it up through
  // the press, true lets the press hide it.
  popups->ShowLoading("Working...", true, false);
  Press();
  EXPECT_TRUE(popups->IsShowingLoading());
  popups->ShowLoading("Working...", true, true);
  Press();
  EXPECT_FALSE(popups->IsShowingLoading());
  // Two presses have gone by and the overlay has had neither, not even the one that hid the
  // loader. The third press is the first to reach it.
  EXPECT_TRUE(pressed.empty());
  Press();
  EXPECT_EQ(pressed, std::vector<std::string>{"Popup"});
}

TEST_F(BackKey, TheOnboardingScreenSwallowsThePress) {
  // Gives the press something to close, so an empty list afterwards shows that it was swallowed
  // and not merely without a target.
  overlay("Popup");
  Handle<GameObject> onboarding = GameObject::create("Onboarding");
  onboarding->addComponent<ShowingOnboarding>();
  Press();
  engine::destroyImmediate(*onboarding);
  EXPECT_TRUE(pressed.empty());
  EXPECT_FALSE(QuitAlertShown());
}

TEST_F(BackKey, TheLaterPopupClosesFirstAndADeadItemIsDroppedInTheSamePress) {
  Handle<GameObject> first = overlay("First");
  Handle<GameObject> second = overlay("Second");
  Press();
  Press();  // the item stays while its overlay is up
  EXPECT_EQ(pressed, (std::vector<std::string>{"Second", "Second"}));
  // Hiding the overlay leaves its item on the stack. The next press drops that item and goes on to
  // First, taking the stack from two items to one.
  second->setActive(false);
  Press();
  EXPECT_EQ(pressed.back(), "First");
  ASSERT_NE(AndroidBackKeyManager::BackKeyStack(), nullptr);
  EXPECT_EQ(AndroidBackKeyManager::BackKeyStack()->size(), 1u);
  engine::destroy(*first);
  // The destroy takes effect with the frame, so by the next press the remaining item points at an
  // object that is gone.
  engine.runFrames(1);
  // With a registered player an emptied stack leads to a tab switch, which the recording tabs can
  // count, and not to the quit alert.
  Register();
  Handle<RecordingTabs> tabs = GameObject::create("Tabs")->addComponent<RecordingTabs>();
  Press();
  EXPECT_EQ(tabs->switched.size(), 1u);
  // Still Second, Second and First: the press that found only a dead item reached no button.
  EXPECT_EQ(pressed.size(), 3u);
  EXPECT_TRUE(AndroidBackKeyManager::BackKeyStack()->empty());
}

TEST_F(BackKey, AnOverlayShownTwiceIsOnTheStackTwiceButTheSameItemOnlyOnce) {
  Handle<GameObject> popup = overlay("Popup");
  // Hiding does not take the old item off and showing again adds a new one, hence two. AddState
  // with an item already there leaves the count alone.
  popup->setActive(false);
  popup->setActive(true);
  EXPECT_EQ(AndroidBackKeyManager::BackKeyStack()->size(), 2u);
  auto item = AndroidBackKeyManager::BackKeyStack()->back();
  AndroidBackKeyManager::AddState(item);
  EXPECT_EQ(AndroidBackKeyManager::BackKeyStack()->size(), 2u);
}

TEST_F(BackKey, WithNothingToCloseItOffersToQuitBeforeRegistrationAndElseGoesToTheGameTab) {
  Handle<RecordingTabs> tabs = GameObject::create("Tabs")->addComponent<RecordingTabs>();
  Press();
  ASSERT_TRUE(QuitAlertShown());
  // Answering No must put the alert away without quitting or switching tabs; the later check that
  // it is not shown relies on this.
  popups->DefaultPopupAlert->OnNegativeTap();
  EXPECT_FALSE(engine::Application::isQuitting());
  EXPECT_TRUE(tabs->switched.empty());

  Register();
  ASSERT_TRUE(PlayerProfile::IsRegistered());
  ASSERT_FALSE(QuitAlertShown());
  // While the profile is in create mode the press does nothing, even with a registered player and
  // an empty stack.
  ProfileScreen::IsCreateModeEnabled = true;
  Press();
  EXPECT_TRUE(tabs->switched.empty());
  ProfileScreen::IsCreateModeEnabled = false;
  Press();
  EXPECT_EQ(tabs->switched, std::vector<int>{int(QBMainTabBarType::Game)});
  EXPECT_FALSE(QuitAlertShown());
}

TEST_F(BackKey, YesOnTheQuitAlertQuits) {
  Press();
  ASSERT_TRUE(QuitAlertShown());
  popups->DefaultPopupAlert->OnPositiveTap();
  EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(BackKey, AButtonIsPressedThroughItsListenerItsFirstClickHandlerAndItsClickTweens) {
  struct Case {
    const char* name;
    bool clickHandler, trigger, canvas;
    std::vector<std::string> expected;
  };
  // Both buttons carry a trigger, yet neither list expects it: once a toolkit button is present
  // the trigger is passed over, even when the click list is empty.
  const Case cases[] = {
      {"an empty click list skips the trigger", false, true, false, {"listener", "tween"}},
      {"only the first click handler runs", true, true, false, {"listener", "click 1", "tween"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    Handle<GameObject> button = GameObject::create("Button", *rootObject);
    engine::ui::EventListener::get(*button).onClick.add([&](GameObject&) { calls.push_back("listener"); });
    Handle<engine::ui::Button> toolkit = button->addComponent<engine::ui::Button>();
    if (c.clickHandler) {
      toolkit->onClick.add([&] { calls.push_back("click 1"); });
      toolkit->onClick.add([&] { calls.push_back("click 2"); });
    }
    if (c.trigger) button->addComponent<engine::ui::EventTrigger>()->onPress.add([&] { calls.push_back("trigger"); });
    Handle<engine::ui::PlayTween> tween = button->addComponent<engine::ui::PlayTween>();
    tween->onFinished.add([&] { calls.push_back("tween"); });
    // A tween of 0.01 seconds gives PlayTween something to finish, and the two frames run after
    // the press let it end, so "tween" comes last.
    engine::ui::AlphaTween::begin(*button, 0.01f, 1);
    AndroidBackKeyManager::PressButton(*button);
    engine.runFrames(2);
    EXPECT_EQ(calls, c.expected) << c.name;
    // Destroyed within the pass because its handlers hold references to this pass's list of calls.
    engine::destroyImmediate(*button);
  }

  // Without a toolkit button, the trigger's first press handler, else the engine-UI button.
  std::vector<std::string> calls;
  Handle<GameObject> triggered = GameObject::create("Triggered", *rootObject);
  triggered->addComponent<engine::ui::EventTrigger>()->onPress.add([&] { calls.push_back("trigger"); });
  AndroidBackKeyManager::PressButton(*triggered);
  Handle<GameObject> canvas = GameObject::create("Canvas", *rootObject);
  canvas->addComponent<engine::ui::CanvasButton>()->onClick.add([&] { calls.push_back("canvas"); });
  AndroidBackKeyManager::PressButton(*canvas);
  EXPECT_EQ(calls, (std::vector<std::string>{"trigger", "canvas"}));
}

TEST_F(BackKey, ObjectsThatAreTheirOwnButtonRegisterThemselves) {
  Handle<GameObject> panel = GameObject::create("Panel", *rootObject);
  // Inactive while it is put together, so it registers on activation with its listener already
  // attached. No closeButton is set: the press goes to the panel itself.
  panel->setActive(false);
  panel->addComponent<BackObjects>();
  engine::ui::EventListener::get(*panel).onClick.add([this](GameObject&) { pressed.push_back("Panel"); });
  panel->setActive(true);
  Press();
  EXPECT_EQ(pressed, std::vector<std::string>{"Panel"});
}

}  // namespace
}  // namespace quenbrook::testing
