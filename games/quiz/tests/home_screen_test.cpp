// The quiz's home screen headless in virtual time, against the zone-and-room stand-in and the
// content service in process: its mode buttons as the settings lay them out, its counters and
// experience bar, what its keys need of the network and the game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SourceTree.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/UtilDevice.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/screens/HomeScreen.h"
#include "games/quiz/tests/mode_screens_support.h"
#include "games/quiz/tests/quiz_support.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;
using testing::ModeScreens;

// Each test works on a hand-built screen held in `home`, then shows it and taps its keys. What
// follows is read from the fixture's records: `changed` for screen changes asked for, `alerts` for
// alerts raised and `steps` for funnel steps. The screen is already started when a test body
// begins, so settings a test changes there can only take effect from ShowScreen on.
class Home : public ModeScreens {
 protected:
  void SetUp() override {
    ModeScreens::SetUp();
    MakeHome();
  }
  // A home screen as the scene lays it out, started, in place of the one before.
  void MakeHome() {
    // `home` is null on the first call, from SetUp. Later calls come from tests that need an
    // untouched screen, and the old object must go first so that two home screens never stand side
    // by side.
    if (home) engine::destroy(home->gameObject());
    home = Screen<HomeScreen>("Home");
    home->_SettingsKey = Key(*home, "Settings", Screen("SettingsScreen"));
    home->_HomeBackKey = Key(*home, "Back", nullptr);
    home->_QuickPlayKey = Key(*home, "Quick", Screen("QuickPlay"));
    home->_PlayOnlineKey = Key(*home, "Online", Screen("OnlineLobby"));
    home->_PartyModeKey = Key(*home, "Party", Screen("PartyMode"));
    home->_AnimatedElementsOrder.push_back(Entrance(engine::GameObject::create("Title", home->gameObject())));
    // The order of this list fixes the indexes the tests rely on: `_ModeButtonMap` 0 is quick
    // play, 1 is online, 2 is party mode. The entrance list gets the same order after the title.
    for (auto [key, mode] : std::vector<std::pair<ButtonScreenMap*, RoundMode>>{{&home->_QuickPlayKey, RoundMode::QuickPlay},
                                                                                {&home->_PlayOnlineKey, RoundMode::PlayOnline},
                                                                                {&home->_PartyModeKey, RoundMode::PlayWithFriends}}) {
      engine::GameObject& object = key->Button->gameObject();
      engine::Handle<engine::ui::Label> label = engine::GameObject::create("Label", object)->addComponent<engine::ui::Label>();
      // A marker text: a label that still reads "scene" after a show was not written by the
      // settings' layout.
      label->setText("scene");
      home->_ModeButtonMap.push_back({object.name(), key->Button, label, object.addComponent<engine::ui::Sprite>(), mode});
      home->_AnimatedElementsOrder.push_back(Entrance(engine::handleOf(object)));
    }
    home->_ProfileManager = profiles;
    home->_RoomManager = room;
    // Pointers to members let one loop give each counter and level field its own label under the
    // screen.
    for (auto [field, name] : std::vector<std::pair<engine::Handle<engine::ui::Label> HomeScreen::*, const char*>>{
             {&HomeScreen::_CoinsCount, "Coins"}, {&HomeScreen::_GemsCount, "Gems"}, {&HomeScreen::_RevealCount, "Reveals"},
             {&HomeScreen::_LevelNameLbl, "LevelName"}, {&HomeScreen::_LevelNumLbl, "LevelNum"}})
      (*home).*field = engine::GameObject::create(name, home->gameObject())->addComponent<engine::ui::Label>();
    home->_XPRangeFill = engine::GameObject::create("XP", home->gameObject())->addComponent<engine::ui::Sprite>();
    engine.step(0);  // the screen starts: its mode buttons are linked to its keys
  }
  static ElementAnimation Entrance(engine::Handle<engine::GameObject> element) {
    // With no duration and no delay before the next element, the entrance has the real list to
    // walk through but adds no animation time of its own.
    return {.AnimationStyle = AnimationStyle::FadeIn, .AnimatedElement = element, .StartNextWithoutDelay = true, .AnimationDuration = 0};
  }
  // Reads the screen's live list, so it shows the order a show has left there, not the one
  // MakeHome put in.
  std::vector<std::string> EntranceOrder() const {
    std::vector<std::string> names;
    for (const ElementAnimation& entry : home->_AnimatedElementsOrder) names.push_back(entry.AnimatedElement->name());
    return names;
  }
  void Tap(const ButtonScreenMap& key) { key.Button->click(); }

  // Replaced by each MakeHome, so anything taken from the old screen must be fetched again
  // afterwards.
  engine::Handle<HomeScreen> home;
};

TEST_F(Home, TheSettingsLayoutPlacesTheModeButtonsAndTheirEntranceAndAMissingModeIsGoneForGood) {
  struct Case {
    const char* name;
    const char* selected;
    std::vector<HomeButton> buttons;
    // `entrance` holds object names in the order the layout lists them, while `labels` and
    // `active` follow the fixed order of `_ModeButtonMap`. So the party button is "Party" in the
    // first and "Friends", its name from the settings, in the second.
    std::vector<std::string> entrance, labels;
    std::vector<bool> active;
  };
  // The fraction in 400.7 is there to show the cut to 400. The colour is written without its "#",
  // yet must come out equal to "#F2A93B" parsed.
  const HomeButton quick{"Quick", RoundMode::QuickPlay, "F2A93B", 5, 40, 400.7f, 90};
  const HomeButton online{"Online", RoundMode::PlayOnline, "not a colour", 0, -70, 420, 96};
  const HomeButton party{"Friends", RoundMode::PlayWithFriends, "6CC24A", 0, -180, 420, 96};
  // The layout is always stored under "A". Selecting "Z" finds none, so order, texts and buttons
  // stay as the scene had them. Without party mode, its button is switched off and leaves the
  // entrance list, but its label keeps the text "scene".
  const std::vector<Case> cases = {
      {"no layout of the selected id", "Z", {quick, online, party}, {"Title", "Quick", "Online", "Party"}, {"scene", "scene", "scene"},
       {true, true, true}},
      {"no party mode", "A", {online, quick}, {"Title", "Online", "Quick"}, {"Quick", "Online", "scene"}, {true, true, false}},
      {"party mode listed first", "A", {party, quick, online}, {"Title", "Party", "Quick", "Online"}, {"Quick", "Online", "Friends"},
       {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A mode dropped by a layout does not come back on the same screen, so the third case, which
    // lists party mode again, needs a new one.
    MakeHome();
    content->Settings()->SelectedLayout = c.selected;
    content->Settings()->HomeBtnLayout = {{"A", c.buttons}};
    testing::LoggedErrors errors;
    // The second show must give the same order as the first: no button entered twice, and none
    // that was removed brought back.
    for (int show = 0; show < 2; ++show) {
      home->ShowScreen();
      EXPECT_EQ(EntranceOrder(), c.entrance) << "show " << show;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      const ModeButtonMap& map = home->_ModeButtonMap[i];
      EXPECT_EQ(map._Label->text(), c.labels[i]);
      EXPECT_EQ(map._Button->gameObject().activeSelf(), c.active[i]);
      EXPECT_EQ(map._Button->isEnabled(), c.active[i]);
    }
    // Both cases that select "A" hold the same quick and online entries, so these checks serve for
    // either order.
    if (c.selected == std::string("A")) {
      EXPECT_EQ(home->_QuickPlayKey.FillColor, *vintor::Util::ParseHtmlColor("#F2A93B"));
      EXPECT_EQ(home->_ModeButtonMap[0]._SpriteBtn->color(), *vintor::Util::ParseHtmlColor("#F2A93B"));
      EXPECT_EQ(home->_ModeButtonMap[0]._Label->transform().localPosition().y, 40);
      EXPECT_EQ(home->_ModeButtonMap[0]._Label->width(), 400) << "the size is cut to whole units";
      EXPECT_EQ(home->_PlayOnlineKey.FillColor, (engine::Color{0, 1, 0, 1})) << "a colour that does not read keeps the old one";
      EXPECT_NE(std::ranges::find(errors.lines, "Color code parse was not successfull : not a colour"), errors.lines.end());
    }
  }
}

TEST_F(Home, TheCountersReadThePlayersInfoAndTheBarFillsAfterTheEntrance) {
  struct Case {
    const char* name;
    bool info;
    int xp, min, max;
    float half, full;
    std::vector<std::string> labels;  // coins, gems, reveals, level name, level number
  };
  const std::vector<Case> cases = {
      {"no player info", false, 0, 0, 0, 0, 0, {"--", "--", "--", "--", "--"}},
      {"150 of 100 to 200", true, 150, 100, 200, 0.25f, 0.5f, {"120", "7", "3", "Rookie", "Lv. 4"}},
      {"equal bounds", true, 200, 200, 200, 0.5f, 1, {"120", "7", "3", "Rookie", "Lv. 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile manager outlives the cases, so the info is dropped before each one.
    profiles->MyPlayerInfo.reset();
    if (c.info) {
      PlayerInfo info;
      info.Level = 4;
      info.LevelName = "Rookie";
      info.XPRange = {c.min, c.max};
      info.Stats = PlayerStats{.Coins = 120, .Gems = 7, .XP = c.xp, .RevealCount = 3};
      profiles->MyPlayerInfo = info;
    }
    // The bar waits for the entrance, so with nothing to animate the fill time can be counted from
    // the show itself.
    home->_AnimatedElementsOrder.clear();  // the entrance ends within the show
    home->ShowScreen();
    // The same screen serves all cases, so this also proves that a show starts the bar from zero:
    // the second case leaves it at 0.5.
    EXPECT_EQ(home->_XPRangeFill->fillAmount(), 0);
    EXPECT_EQ((std::vector<std::string>{home->_CoinsCount->text(), home->_GemsCount->text(), home->_RevealCount->text(),
                                        home->_LevelNameLbl->text(), home->_LevelNumLbl->text()}),
              c.labels);
    Advance(HomeScreen::kXPFillSeconds / 2);
    EXPECT_NEAR(home->_XPRangeFill->fillAmount(), c.half, 0.03f);
    // The extra 0.05 s carries the clock past the end of the fill, which is why the end value can
    // be compared exactly and the halfway one only within 0.03.
    Advance(HomeScreen::kXPFillSeconds / 2 + 0.05);
    EXPECT_EQ(home->_XPRangeFill->fillAmount(), c.full);
  }
}

// The shipped logo drops in from above the screen on each show and settles on its place; the
// card shows the player's own name as written.
TEST_F(Home, EachShowBindsThePlayersCardAndTheLogoAppearsFromAboveOntoItsPlace) {
  home->_Profile = engine::GameObject::create("Player", home->gameObject())->addComponent<Profile>();
  home->_Profile->_NameLbl = engine::GameObject::create("Name", home->_Profile->gameObject())->addComponent<engine::ui::Label>();
  // With encoding on, the label would take "[b]" as markup, so finding it in the printed text
  // shows that the name was kept literal.
  home->_Profile->_NameLbl->setSupportEncoding(true);
  home->_Logo = engine::GameObject::create("LogoFigure", home->gameObject())->addComponent<engine::anim::SkeletonAnimation>();
  engine::anim::SkeletonData::Loaded logo = engine::anim::SkeletonData::loadFile(engine::shippedResources(), "Bekora/Home/Logo");
  ASSERT_TRUE(logo) << logo.error;
  home->_Logo->setSkeletonData(logo.data);
  quenbrook::PlayerProfile::SetPlayerName("[b]Ann");
  home->_AnimatedElementsOrder.clear();
  for (int show = 0; show < 2; ++show) {
    SCOPED_TRACE(show);
    home->ShowScreen();
    EXPECT_EQ(home->_Profile->_NameLbl->printedText(), "[b]Ann");
    EXPECT_EQ(home->_Logo->currentAnimationName(), "logo_appear");
    Advance(0.05);
    EXPECT_GT(home->_Logo->bonePosition("logo")->y, 100) << "from above";
    // Together with the 0.05 s before, this goes past the end of the animation, so the bone is
    // read at rest.
    Advance(home->_Logo->current().duration());
    EXPECT_EQ(*home->_Logo->bonePosition("logo"), (engine::Vector2{0, 0}));
    // Hiding switches the logo off, and the second pass then proves that a show brings it back and
    // plays the drop again from above.
    home->HideScreen();
    EXPECT_FALSE(home->_Logo->gameObject().activeSelf());
  }
  // The name is set through a static call and not on the fixture, so it is cleared for the tests
  // that follow.
  quenbrook::PlayerProfile::SetPlayerName("");
}

TEST_F(Home, OfflineEveryKeyButSettingsRaisesTheInternetAlert) {
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  home->ShowScreen();
  for (const ButtonScreenMap* key : {&home->_QuickPlayKey, &home->_PlayOnlineKey, &home->_PartyModeKey}) Tap(*key);
  // One alert for each tap, and no screen change from any of them.
  EXPECT_EQ(alerts, (std::vector<std::string>{"Internet forced", "Internet forced", "Internet forced"}));
  EXPECT_TRUE(changed.empty());
  Tap(home->_SettingsKey);
  EXPECT_EQ(changed, std::vector<std::string>{"SettingsScreen"});
  EXPECT_EQ(alerts.size(), 3u);
}

TEST_F(Home, QuickPlayGoesToItsScreenAsASoloGameWithTheGearUp) {
  home->ShowScreen();
  Tap(home->_QuickPlayKey);
  // No frame runs between the tap and this check: quick play waits for no connection.
  EXPECT_EQ(changed, std::vector<std::string>{"QuickPlay"});
  EXPECT_TRUE(game->pIsSinglePlayer);
  EXPECT_TRUE(GearUp());
  EXPECT_EQ(PlayerProfile::round_mode(), PlayerProfile::QuickplayMode);
  EXPECT_EQ(hub->_CircleFillColor, home->_QuickPlayKey.FillColor);
}

// With the game server ready the request leaves inside the tap: the stand-in gets it while no
// frame runs.
TEST_F(Home, PlayOnlineWhenConnectedSendsTheStrangersRequestInTheTapsFrameAndShowsTheLobbyOnceJoined) {
  SignIn();
  home->ShowScreen();
  Tap(home->_PlayOnlineKey);
  // The tap locks the party key as well as its own, so no second online mode can be asked for
  // while this request is out.
  EXPECT_FALSE(home->_PlayOnlineKey.Button->isEnabled());
  EXPECT_FALSE(home->_PartyModeKey.Button->isEnabled());
  // A real clock, since virtual time stands still here. The loop sleeps without stepping the
  // engine, so a request put off to a later frame would never arrive and the count below would be
  // 0 after ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::ranges::count(Commands(), "STRANGER_MODE") == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(std::ranges::count(Commands(), "STRANGER_MODE"), 1);
  // Only now do frames run again, letting the client handle the reply and change the screen.
  ASSERT_TRUE(Until([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{"OnlineLobby"});
  EXPECT_EQ(PlayerProfile::round_mode(), PlayerProfile::OnlineMode);
}

TEST_F(Home, PartyModeWaitsForTheGameServerAndLogsItsFunnelStepOnceARun) {
  home->ShowScreen();
  Tap(home->_PartyModeKey);
  Advance(0.5);
  EXPECT_TRUE(changed.empty()) << "not signed in yet";
  EXPECT_TRUE(GearUp());
  ASSERT_TRUE(Await(events::ON_SFS_READY)) << "the connection the tap asked for";
  ASSERT_TRUE(Until([&] { return !changed.empty(); }));
  home->ShowScreen();
  Tap(home->_PartyModeKey);
  // The second tap finds the server ready, so its screen change is there without another frame.
  EXPECT_EQ(changed, (std::vector<std::string>{"PartyMode", "PartyMode"}));
  // Two taps, one entry: the second must not log the step again.
  EXPECT_EQ(steps, std::vector<std::string>{"01_play_with_friends_button_tapped"});
}

}  // namespace
}  // namespace jollivo::bekora
