// The HUD manager over a real screen manager with fixture screens, in a headless UI scene on
// virtual time: the handshake, the top HUD, the main tab bar and the profile taps.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/tests/foundation_support.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/LocalStorage.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/GameActionManager.h"
#include "social/ProfileScreen.h"
#include "social/QBBadgeNotificationManager.h"
#include "ui/screens/HUDManager.h"
#include "ui/screens/ScreenManager.h"

namespace quenbrook::screens {
namespace {

using Bus = core::GameActionManager;
using engine::GameObject;
using engine::Handle;
using Log = std::vector<std::string>;

// The time step given to the engine. A run of 0.3 s is about 18 of these frames.
constexpr double kFrame = 1.0 / 60;
// Indexed by the integer value of QBMainTabBarType and also the order in which the tab buttons are
// built, so the names must stay in the enum's order.
const char* const kTabNames[] = {"Game", "Chat", "Friends"};

// Writes analytics into the same log as the fixture's screen and tap handlers, so a test can check
// the order across all three.
struct RecordingEvents : GameAnalyticsEventTracker {
  void LogUIOpen(const std::string&, const std::string& type, const std::string& name, const std::string&) override {
    log->push_back("ui " + type + " " + name);
  }
  void LogEventWithBasicParameters(const std::string&, const std::string& event, const vintor::JsonObjectPtr&) override {
    log->push_back("event " + event);
  }
  // Borrowed from the fixture, which sets it before installing this tracker, since the overrides
  // use it without a null check.
  Log* log = nullptr;
};

// The main scene's HUD as a scene sets it up: the three main tabs already built on the bar's
// grid, the top HUD with its counters and avatar, the title bar; and fixture screens for every
// screen the HUD opens.
class MainHud : public engine::ui::testing::UiTest {
 protected:
  MainHud() {
    engine::Application::configure({.dataPath = folder.path / "data"});  // the device store the avatar reads
    vintor::LocalStorage::Configure({});
    events.log = &log;
    GameAnalyticsEventTracker::SetInstance(&events);
    // The badge manager is a singleton, so badges left by an earlier test would still be there.
    QBBadgeNotificationManager::Instance().Clear();
    screens = GameObject::create("Screens", *rootObject)->addComponent<ScreenManager>();
    for (ScreenType type : {ScreenType::Home, ScreenType::ConversationList, ScreenType::Contacts, ScreenType::Profile})
      addScreen(type);
    // The ids of both handlers are kept because the bus is static while the handlers capture this
    // fixture, and the destructor has to take them off again.
    changed = Bus::GameStateActions::OnScreenChanged.add([this](ScreenType s, std::shared_ptr<ScreenInputData>) {
      log.push_back("show " + ScreenTypeName(s));
    });
    // The tab's value indexes the name array directly, so this handler relies on the bus carrying
    // main tabs only, 0 to 2.
    clicked = Bus::UIActions::OnTabClicked.add(
        [this](QBMainTabBarType tab) { log.push_back(std::string("clicked ") + kTabNames[int(tab)]); });

    hudObject = GameObject::create("HUD", *rootObject);
    hudObject->setActive(false);  // woken once its references are set
    hud = hudObject->addComponent<HUDManager>();
    hud->TopHUD = GameObject::create("TopHUD", *hudObject);
    hud->AvatarDispUI = GameObject::create("Avatar", *hud->TopHUD)->addComponent<ProfileDisplay>();
    hud->SocialButtonHUD = GameObject::create("Social", *hud->TopHUD);
    // The counters are created under the top HUD, which therefore has to be set first.
    hud->CoinHUD = counter("Coins");
    hud->CashHUD = counter("Cash");
    hud->TabBar = tabBar();
    hud->TitleHUDUI = GameObject::create("Title", *hudObject)->addComponent<TitleHUD>();
    hud->TitleHUDUI->TitleLabel = GameObject::create("Label", hud->TitleHUDUI->gameObject())->addComponent<engine::ui::Label>();
    hud->TitleHUDUI->mProfileButton =
        GameObject::create("Profile", hud->TitleHUDUI->gameObject())->addComponent<engine::ui::EventListener>();
  }
  // Everything that points into the fixture is detached before its members go: the two bus
  // handlers and the tracker. The scene objects are then destroyed at once, while the log and
  // handles still exist.
  ~MainHud() override {
    Bus::GameStateActions::OnScreenChanged.remove(changed);
    Bus::UIActions::OnTabClicked.remove(clicked);
    GameAnalyticsEventTracker::SetInstance(nullptr);
    engine::destroyImmediate(*hudObject);
    engine::destroyImmediate(screens->gameObject());
  }

  void addScreen(ScreenType type) {
    Handle<GameObject> object = GameObject::create(ScreenTypeName(type), screens->gameObject());
    // A screen is registered inactive, so none is up until the HUD or a test opens one.
    object->setActive(false);
    Handle<AbstractGameScreen> screen = object->addComponent<AbstractGameScreen>();
    screen->Screen = type;
    screens->AddScreen(screen);
  }
  Handle<HUDScript> counter(const std::string& name) {
    Handle<GameObject> object = GameObject::create(name, *hud->TopHUD);
    Handle<HUDScript> script = object->addComponent<HUDScript>();
    // The label sits on the counter's own object, and no tween is given, so these counters show a
    // new value directly.
    script->HUDLabel = object->addComponent<engine::ui::Label>();
    return script;
  }
  Handle<TabBarView> tabBar() {
    Handle<GameObject> object = GameObject::create("TabBar", *hudObject);
    Handle<TabBarView> bar = object->addComponent<TabBarView>();
    bar->TabContainer = object->addComponent<engine::ui::Sprite>();
    bar->TabContainer->setSize(720, 100);
    bar->TabGrid = GameObject::create("Grid", *object)->addComponent<engine::ui::Grid>();
    bar->_resizeType = ResizeType::HorSpaced;
    for (const char* name : kTabNames) {
      Handle<GameObject> tab = GameObject::create(name, bar->TabGrid->gameObject());
      tab->addComponent<engine::ui::Sprite>();
      Handle<engine::ui::Toggle> toggle = tab->addComponent<engine::ui::Toggle>();
      // The shared group makes the tabs exclusive: turning one on turns the others off.
      toggle->group = 31;
      // Without an empty choice, a tap on the selected tab leaves it selected instead of switching
      // it off, which the repeated taps below depend on.
      toggle->optionCanBeNone = false;
      tab->addComponent<engine::ui::EventListener>();
      // A button's position in this list is its tab's index, which is how tap() finds it.
      bar->buttonList.push_back(tab->addComponent<TabBarButton>());
    }
    return bar;
  }

  // Activating the object wakes the manager at once, and the one frame after it lets the manager
  // start. A test that needs the state between the two activates the object itself.
  void wake() {
    hudObject->setActive(true);
    engine.runFrames(1, kFrame);
  }
  void tap(QBMainTabBarType tab) {
    hud->TabBar->buttonList[int(tab)]->gameObject().getComponent<engine::ui::EventListener>()->OnClick();
  }
  // Hands over the log and leaves it empty, so the next call returns only what happened in
  // between.
  Log take() { return std::exchange(log, {}); }
  // The outer namespace has to be spelled out, because a plain ScreenManager is looked up in
  // quenbrook::screens first.
  ScreenType current() const { return quenbrook::ScreenManager::Instance().CurrentScreenType(); }
  // False when no screen is up, so a failed opening shows as a failed check and not as a null
  // access.
  bool editing() const { return screens->CurrentScreen() && screens->CurrentScreen()->IsEditMode(); }

  engine::testing::TempFolder folder;
  RecordingEvents events;
  Log log;
  Handle<ScreenManager> screens;
  Handle<GameObject> hudObject;
  Handle<HUDManager> hud;
  engine::Event<>::Id changed = 0, clicked = 0;
};

TEST_F(MainHud, WakingHidesTheWholeHudAndStartingCompletesTheMainScenesHandshake) {
  int ready = 0;
  auto id = Bus::GameScreenStateActions::OnScreenManagerReady.add([&] { ++ready; });
  // No frame runs yet, so the checks up to the ready count see waking alone: the parts are hidden
  // but readiness is not announced until the manager starts in the next frame.
  hudObject->setActive(true);
  EXPECT_FALSE(hud->TopHUD->activeSelf());
  EXPECT_FALSE(hud->TabBar->gameObject().activeSelf());
  EXPECT_FALSE(hud->TitleHUDUI->gameObject().activeSelf());
  EXPECT_EQ(ready, 0);
  engine.runFrames(1, kFrame);
  // The handler captures a local counter, so it must leave the static bus before this test
  // returns.
  Bus::GameScreenStateActions::OnScreenManagerReady.remove(id);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(HUDManager::Instance(), hud);
}

TEST_F(MainHud, EachHudTypeShowsItsPartsWithTheStartingCountersAndUpdatesPickTheCounterByCurrency) {
  wake();
  struct Case {
    HUDType type;
    // The first flag is passed to ShowHUD and also expected on the social button, while the other
    // two are expected results only.
    bool social, top, tabs;
  };
  for (Case c : {Case{HUDType::TopHUDOnly, true, true, false}, Case{HUDType::TopHUDWithTab, false, true, true},
                 Case{HUDType::TabOnly, true, false, true}}) {
    // Hiding everything first keeps a part shown by the previous type from passing as shown by
    // this one.
    HUDManager::HideAllHUD();
    HUDManager::ShowHUD(c.type, c.social);
    EXPECT_EQ(hud->TopHUD->activeSelf(), c.top) << int(c.type);
    EXPECT_EQ(HUDManager::IsTabsActive(), c.tabs) << int(c.type);
    // With the top HUD hidden there is no social button or counter state to check for this type.
    if (!c.top) continue;
    EXPECT_EQ(hud->SocialButtonHUD->activeSelf(), c.social) << int(c.type);
    EXPECT_EQ(hud->CoinHUD->HUDLabel->text(), "1000");
    EXPECT_EQ(hud->CashHUD->HUDLabel->text(), "10");
  }
  hud->UpdateHUD(0, 1250);
  hud->UpdateHUD(1, 12);
  EXPECT_EQ(hud->CoinHUD->HUDLabel->text(), "1250");
  EXPECT_EQ(hud->CashHUD->HUDLabel->text(), "12");
  // Currency 0 goes to the coins, and both 1 and 2 go to the cash counter, so 13 replaces the 12
  // set above.
  hud->UpdateHUD(2, 13);
  EXPECT_EQ(hud->CashHUD->HUDLabel->text(), "13");
}

TEST_F(MainHud, TheMainTabsOpenTheirHomesRefuseAJumpFromTheEditingChatAndLogATabOnlyWhenItChanged) {
  wake();
  HUDManager::ShowTabBar(true);
  // The bar selects its tab after a short delay, so the log is read only once that has passed.
  engine.runFor(0.3, kFrame);
  EXPECT_EQ(take(), (Log{"show Home", "ui main_tab game_tab"}));
  EXPECT_TRUE(HUDManager::IsShowingGameTab());

  QBBadgeNotificationManager::Instance().AddNotification(
      {.Category = QBBadgeNotificationManager::kConversations, .IsEphemeral = true});
  tap(QBMainTabBarType::Chat);
  EXPECT_EQ(take(), (Log{"show ConversationList", "ui main_tab chat_tab", "clicked Chat"}))
      << "the selection switches before the tap is reported; the jump after it is refused";
  EXPECT_TRUE(editing());
  // Opening the chat tab uses up the ephemeral badge. A missing category and an empty list both
  // count as cleared.
  EXPECT_FALSE(QBBadgeNotificationManager::Instance().GetNotificationForCategory("conv").value_or(
                   std::vector<QBNotificationInfo>{}).size());
  tap(QBMainTabBarType::Chat);
  // The tab did not change, so nothing is shown or logged as opened, but the tap itself is still
  // reported.
  EXPECT_EQ(take(), (Log{"clicked Chat"}));

  tap(QBMainTabBarType::Friends);
  // The contacts are shown twice: once by the changed selection and once by the jump that follows
  // the tap. The chat tab above lacks the second entry because its jump was refused.
  EXPECT_EQ(take(), (Log{"show Contacts", "ui main_tab friends_tab", "clicked Friends", "show Contacts"}));
  tap(QBMainTabBarType::Friends);
  EXPECT_EQ(take(), (Log{"clicked Friends", "show Contacts"})) << "the selected Friends tab shows the contacts again";
  EXPECT_EQ(HUDManager::CurrentActiveTab(), 2);

  // This moves the highlight alone. The tab reads 1 while the contacts stay on screen, and nothing
  // reaches the log.
  hud->ShowSelectedTabBarFor(QBMainTabBarType::Chat);
  EXPECT_EQ(HUDManager::CurrentActiveTab(), 1);
  EXPECT_EQ(current(), ScreenType::Contacts);
  EXPECT_TRUE(take().empty());
  tap(QBMainTabBarType::Game);
  EXPECT_EQ(take(), (Log{"show Home", "ui main_tab game_tab", "clicked Game"}));
}

TEST_F(MainHud, AHiddenBarIsLoadedWhenSwitchedToATabAndShownAgainWithTheTabItHad) {
  // The static calls have to do nothing while no manager exists, and the queries after them answer
  // with no tabs and tab 0.
  quenbrook::HUDManager::ShowTabBar(QBMainTabBarType::Friends);  // no manager yet: nothing
  HUDManager::ShowHUD(HUDType::TopHUDWithTab, true);
  EXPECT_FALSE(HUDManager::IsTabsActive());
  EXPECT_EQ(HUDManager::CurrentActiveTab(), 0);
  wake();

  quenbrook::HUDManager::ShowTabBar(QBMainTabBarType::Friends);  // as a link to a tab's home does
  // Read before any frame has run, so the screen changes within the call and does not wait for the
  // delayed selection.
  EXPECT_EQ(current(), ScreenType::Contacts);
  EXPECT_TRUE(HUDManager::IsTabsActive());
  EXPECT_FALSE(HUDManager::IsShowingGameTab());
  engine.runFor(0.3, kFrame);
  EXPECT_EQ(take(), (Log{"show Contacts", "ui main_tab friends_tab"})) << "the delayed re-selection switches nothing";
  EXPECT_EQ(hud->GetTabBarSceneObjectFor(2), engine::handleOf(hud->TabBar->buttonList[2]->gameObject()));
  // Three tabs end at index 2, so index 3 gives an empty handle and not a read past the list.
  EXPECT_FALSE(hud->GetTabBarSceneObjectFor(3));

  HUDManager::HideAllHUD();
  // A hidden bar reports tab 0 whatever it had selected. The Friends tab is still remembered, as
  // the 2 after the bar returns shows.
  EXPECT_EQ(HUDManager::CurrentActiveTab(), 0);
  // A negative index neither brings the bar back nor disturbs the remembered tab.
  hud->SwitchToTab(-1);
  EXPECT_FALSE(HUDManager::IsTabsActive());
  HUDManager::ShowTabBar(true);
  engine.runFor(0.3, kFrame);
  EXPECT_EQ(HUDManager::CurrentActiveTab(), 2);
  // The remembered tab counts as unchanged, so no screen is shown and no opening is logged a
  // second time.
  EXPECT_TRUE(take().empty());
}

TEST_F(MainHud, ATapCarriesTheTabsTypeOnTheBusOnlyForAMainTabAndSwitchesNothingWhileSwitchingIsOff) {
  wake();
  HUDManager::SetAllowScreenChangeOnTabSelect(false);
  struct Case {
    int index;
    std::optional<std::string> raised;
  };
  TabBarButton& tab = *hud->TabBar->buttonList[0];
  for (Case c : {Case{0, "clicked Game"}, Case{1, "clicked Chat"}, Case{2, "clicked Friends"}, Case{3, std::nullopt},
                 Case{-1, std::nullopt}}) {
    // One button is given each index in turn, including 3 and -1, which no real tab here has.
    // Those must raise nothing on the bus.
    tab.TabIndex = c.index;
    hud->OnTabClick(tab);
    EXPECT_EQ(take(), c.raised ? Log{*c.raised} : Log{}) << c.index;
  }
  // The button gets its real index back before the bar is shown. In the earlier test the same call
  // opened Home, and here the empty log shows that switching stays off for the bar's own selection
  // too.
  tab.TabIndex = 0;
  HUDManager::ShowTabBar(true);
  engine.runFor(0.3, kFrame);
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(current(), ScreenType::Onboarding) << "no screen is up";
}

TEST_F(MainHud, TheTitleBarsProfileTapAndTheTopHudsAvatarOpenTheProfileForEditing) {
  wake();
  HUDManager::ShowNavigationBar("Friends", nullptr, nullptr, "", "", false, nullptr, true);
  engine.runFrames(1, kFrame);  // the bar starts: its taps are wired
  EXPECT_TRUE(hud->TitleHUDUI->gameObject().activeSelf());
  EXPECT_EQ(hud->TitleHUDUI->TitleLabel->text(), "Friends");

  // The contacts are opened first so that the profile has a known screen to record as the one it
  // was opened from. The log entries of this step are then thrown away.
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Contacts, false, {}, true, false);
  take();
  engine::ui::EventListener::get(hud->AvatarDispUI->gameObject()).OnClick();
  EXPECT_EQ(take(), (Log{"show Profile"}));
  EXPECT_TRUE(editing());
  EXPECT_EQ(ProfileScreen::Via(), ScreenType::Contacts);

  // Leaves the profile again, so that the next tap has to open it, this time from Home.
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Home, false, {}, true, false);
  take();
  hud->TitleHUDUI->mProfileButton->OnClick();
  // The title bar's tap logs its event before the profile opens, while the avatar's tap above logs
  // none.
  EXPECT_EQ(take(), (Log{"event home_screen_profile_tap", "show Profile"}));
  EXPECT_TRUE(editing());
}

}  // namespace
}  // namespace quenbrook::screens
