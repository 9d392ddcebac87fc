// The quiz's home, quick-play and party-mode screens headless in virtual time, against the
// zone-and-room stand-in and the content service in process: the home's mode buttons as the
// settings lay them out, its counters and experience bar, what its keys need of the network
// and the game server; the quick-play list, its choice and its play; the party code, the
// refusals and the keys' return.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/ContentService.h"
#include "framework/UtilDevice.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/mini/common/GamesCommonEventHandler.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/DeckButton.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/HomeScreen.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/PartyModeScreen.h"
#include "games/quiz/screens/QuickPlayScreen.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/quiz_support.h"
#include "games/quiz/tests/screen_support.h"
#include "shell/FacadeParts.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using Hub = BKActionManager;

// The hub as these screens use it, without the start it makes in a scene: their loading gear,
// their toast, what they report to the shell.
class ScreensHub : public GameUIManager {
 public:
  void Start() override {}
  void EndJollivoGame(bool, const std::string& result, const std::string& reason) override { ends.push_back(result + " " + reason); }
  std::vector<std::string> ends;
};

// Common ground for the home, quick-play and party-mode tests: a ready content component, a hub
// and lists of what the screens raised. The handlers write into these lists through the fixture,
// so they must be gone before it is.
class ModeScreens : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    // The settings must be served before the content component is made, because SetUp later waits
    // for that component to report ready and it reads its address from the configuration set next.
    http.serve("/config/bkrsettings.json", 200,
               R"({"Version": "t", "SelectedLayout": "A", "HomeBtnLayout": [{"LayoutID": "A", "Buttons": [
                    {"Name": "Quick", "Mode": "QuickPlay", "Color": "F2A93B"}, {"Name": "Online", "Mode": "PlayOnline", "Color": "3BA7F2"},
                    {"Name": "Friends", "Mode": "PlayWithFriends", "Color": "6CC24A"}]}]})",
               "application/json");
    ContentServiceConfig::Configure({.Host = "localhost", .Port = server.port(), .CaPem = server.caCertPem(),
                                     .SettingsUrl = http.url("/config/bkrsettings.json")});
    // The content service lists the decks the game server plays.
    api.content->SetContent(*zoneContent.content);
    // The profile manager sits on the connector's own object, which is why TearDown does not list
    // it among the objects it destroys.
    profiles = connector->gameObject().addComponent<ProfileManager>();
    profiles->RoomManager = room;
    game = engine::GameObject::create("Game")->addComponent<Game>();
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    // This pairs the text of a toast with the refusal code it stands for. The party-mode tests use
    // 201 for a refusal that is shown and 299 for one that has no text.
    content->ToastTexts = {{"That room does not exist.", 201}};
    engine::Handle<engine::GameObject> hubObject = engine::GameObject::create("UIManager");
    // The hub's object stays off until the gear and the toast are set, so the component does not
    // come alive with empty fields. The toast has an inactive object of its own and stays hidden
    // when the hub is turned on.
    hubObject->setActive(false);
    hub = hubObject->addComponent<ScreensHub>();
    hub->_LoadingGearScreen = Screen("LoadingGear");
    engine::Handle<engine::GameObject> toast = engine::GameObject::create("Toast", *hubObject);
    toast->setActive(false);
    hub->Toast = toast->addComponent<BKRToastMessage>();
    hub->Toast->Message = toast->addComponent<engine::ui::Label>();
    hubObject->setActive(true);
    // The tests read and change the settings straight away, so SetUp does not end before they are
    // in. If they never arrive, the assertion ends SetUp here and the subscriptions below are not
    // made.
    ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& screen) { changed.push_back(screen.gameObject().name()); });
    // An alert is kept as its name, with " forced" added when the flag is set: "Internet forced"
    // and "Internet" are different results in the tests.
    alerted.Add(Hub::Controls::OnGameAlert, [this](AlertType alert, bool forced) {
      alerts.push_back(std::string(AlertName(alert)) + (forced ? " forced" : ""));
    });
    // Unlike the two subscriptions above, this one is held by a bare id, and TearDown has to
    // remove it with that id. An event may come without parameters or with a step that is not
    // text, so both are checked before the step is read.
    funnel = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          const vintor::JsonValue* step = params ? params->find("funnel_action") : nullptr;
          if (name == "bekora_gamestart_funnel" && step && step->isString()) steps.push_back(step->asString());
        });
  }
  void TearDown() override {
    // The event outlives the fixture and its handler holds a pointer to it. Left in place, the
    // handler would write into a destroyed object at the next test's first logged event.
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(funnel);
    changes.Remove();
    alerted.Remove();
    // Reachability is a setting of the whole application. Some tests switch it off, and the next
    // one would start offline without this.
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    // The three handles are turned into handles of their common base so that one loop can take
    // them. An empty one means that SetUp stopped before making that object.
    for (engine::Handle<engine::Behaviour> part : {engine::Handle<engine::Behaviour>(game), engine::Handle<engine::Behaviour>(hub),
                                                   engine::Handle<engine::Behaviour>(content)})
      if (part) engine::destroy(part->gameObject());
    // The connector and the room go after the screens' objects, which hold handles to them.
    ConnectorWorld::TearDown();
    ContentServiceConfig::Configure({});
    // A funnel step is logged once a run. Forgetting what was logged makes each test count as a
    // new run, so the steps it expects do not depend on the tests before it.
    BKR_AnalyticsEventManager::ResetRunState();
  }

  // A screen of `T` with its root widget, under no other.
  template <class T = GenericScreen>
  engine::Handle<T> Screen(const std::string& name) {
    return testing::BareScreen<T>(name);
  }
  ButtonScreenMap Key(GenericScreen& on, const std::string& name, engine::Handle<GenericScreen> to) {
    return testing::BareKey(on, name, std::move(to));
  }
  // Each check is preceded by a sixtieth of a second of game time. A wait can therefore hang on an
  // answer from the network and on a timer or a slide at once, where Pump with a bare condition
  // does not advance the game time from here.
  bool Until(const std::function<bool()>& done) {
    return Pump([&] {
      Advance(1.0 / 60);
      return done();
    });
  }
  bool GearUp() const { return hub->_LoadingGearScreen->gameObject().activeSelf(); }
  std::vector<std::string> Commands() const {
    std::vector<std::string> sent;
    // A request without a command still adds an empty entry, so an empty result means that no
    // extension request was received at all.
    for (const devserver::WireEntry& entry : Received("extension")) sent.push_back(entry.params.getUtfString("cmd").value_or(""));
    return sent;
  }

  vintor::testing::LocalHttpServer http;
  engine::Handle<ProfileManager> profiles;
  engine::Handle<Game> game;
  engine::Handle<BKRContentComponent> content;
  engine::Handle<ScreensHub> hub;
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<AlertType, bool> alerted;
  std::vector<std::string> changed, alerts, steps;
  decltype(quenbrook::analytics::GameAnalyticEvents::OnLogEvent)::Id funnel{};
};

// The home screen with its keys, mode buttons and counters as a scene would hold them. The buttons
// are entered as quick play, online and party, and the tests rely on that order when they index
// the button map.
class Home : public ModeScreens {
 protected:
  void SetUp() override {
    ModeScreens::SetUp();
    MakeHome();
  }
  // A home screen as the scene lays it out, started, in place of the one before.
  void MakeHome() {
    // A test may call this again for a fresh screen. That matters because a mode missing from the
    // layout is gone for good on the screen that saw it.
    if (home) engine::destroy(home->gameObject());
    home = Screen<HomeScreen>("Home");
    home->_SettingsKey = Key(*home, "Settings", Screen("SettingsScreen"));
    // Back has no screen to go to: home is where the other screens return.
    home->_HomeBackKey = Key(*home, "Back", nullptr);
    home->_QuickPlayKey = Key(*home, "Quick", Screen("QuickPlay"));
    home->_PlayOnlineKey = Key(*home, "Online", Screen("OnlineLobby"));
    home->_PartyModeKey = Key(*home, "Party", Screen("PartyMode"));
    home->_AnimatedElementsOrder.push_back(Entrance(engine::GameObject::create("Title", home->gameObject())));
    for (auto [key, mode] : std::vector<std::pair<ButtonScreenMap*, RoundMode>>{{&home->_QuickPlayKey, RoundMode::QuickPlay},
                                                                                {&home->_PlayOnlineKey, RoundMode::PlayOnline},
                                                                                {&home->_PartyModeKey, RoundMode::PlayWithFriends}}) {
      engine::GameObject& object = key->Button->gameObject();
      engine::Handle<engine::ui::Label> label = engine::GameObject::create("Label", object)->addComponent<engine::ui::Label>();
      // The text marks a label the settings have not touched: a test that still finds "scene"
      // knows that no layout was applied to that button.
      label->setText("scene");
      home->_ModeButtonMap.push_back({object.name(), key->Button, label, object.addComponent<engine::ui::Sprite>(), mode});
      // The object enters after the title in the order in which the scene lists the buttons. A
      // layout from the settings may reorder the buttons but leaves the title first.
      home->_AnimatedElementsOrder.push_back(Entrance(engine::handleOf(object)));
    }
    home->_ProfileManager = profiles;
    home->_RoomManager = room;
    // Pointers to members let one loop create the five labels and put each into its own field of
    // the screen.
    for (auto [field, name] : std::vector<std::pair<engine::Handle<engine::ui::Label> HomeScreen::*, const char*>>{
             {&HomeScreen::_CoinsCount, "Coins"}, {&HomeScreen::_GemsCount, "Gems"}, {&HomeScreen::_RevealCount, "Reveals"},
             {&HomeScreen::_LevelNameLbl, "LevelName"}, {&HomeScreen::_LevelNumLbl, "LevelNum"}})
      (*home).*field = engine::GameObject::create(name, home->gameObject())->addComponent<engine::ui::Label>();
    home->_XPRangeFill = engine::GameObject::create("XP", home->gameObject())->addComponent<engine::ui::Sprite>();
    engine.step(0);  // the screen starts: its mode buttons are linked to its keys
  }
  static ElementAnimation Entrance(engine::Handle<engine::GameObject> element) {
    // With no duration and no wait before the next element, the entrance takes up no time of its
    // own, and what remains to be checked is its order.
    return {.AnimationStyle = AnimationStyle::FadeIn, .AnimatedElement = element, .StartNextWithoutDelay = true, .AnimationDuration = 0};
  }
  std::vector<std::string> EntranceOrder() const {
    std::vector<std::string> names;
    for (const ElementAnimation& entry : home->_AnimatedElementsOrder) names.push_back(entry.AnimatedElement->name());
    return names;
  }
  void Tap(const ButtonScreenMap& key) { key.Button->click(); }

  engine::Handle<HomeScreen> home;
};

TEST_F(Home, TheSettingsLayoutPlacesTheModeButtonsAndTheirEntranceAndAMissingModeIsGoneForGood) {
  struct Case {
    const char* name;
    const char* selected;
    std::vector<HomeButton> buttons;
    std::vector<std::string> entrance, labels;
    std::vector<bool> active;
  };
  // After the mode and the colour come the place and the size. The label ends at height 40, and
  // its width of 400.7 is cut to 400, not rounded to 401.
  const HomeButton quick{"Quick", RoundMode::QuickPlay, "F2A93B", 5, 40, 400.7f, 90};
  // The colour cannot be read on purpose: the key must keep the one it had and the failure must be
  // logged, while the rest of the button's layout still applies.
  const HomeButton online{"Online", RoundMode::PlayOnline, "not a colour", 0, -70, 420, 96};
  const HomeButton party{"Friends", RoundMode::PlayWithFriends, "6CC24A", 0, -180, 420, 96};
  const std::vector<Case> cases = {
      {"no layout of the selected id", "Z", {quick, online, party}, {"Title", "Quick", "Online", "Party"}, {"scene", "scene", "scene"},
       {true, true, true}},
      {"no party mode", "A", {online, quick}, {"Title", "Online", "Quick"}, {"Quick", "Online", "scene"}, {true, true, false}},
      {"party mode listed first", "A", {party, quick, online}, {"Title", "Party", "Quick", "Online"}, {"Quick", "Online", "Friends"},
       {true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case is needed: the second case removes the party button for good, and
    // the third expects it back in first place.
    MakeHome();
    content->Settings()->SelectedLayout = c.selected;
    // The one layout has the id "A". The first case selects "Z", finds nothing, and so keeps the
    // scene's order, labels and buttons.
    content->Settings()->HomeBtnLayout = {{"A", c.buttons}};
    testing::LoggedErrors errors;
    // The second show must give the same entrance as the first. A layout that added its elements
    // again instead of replacing them would double the list here.
    for (int show = 0; show < 2; ++show) {
      home->ShowScreen();
      EXPECT_EQ(EntranceOrder(), c.entrance) << "show " << show;
    }
    // The map keeps the scene's order, whatever the layout's. In the third case party is listed
    // first and enters first, yet its label is still found at index 2.
    for (std::size_t i = 0; i < 3; ++i) {
      const ModeButtonMap& map = home->_ModeButtonMap[i];
      EXPECT_EQ(map._Label->text(), c.labels[i]);
      EXPECT_EQ(map._Button->gameObject().activeSelf(), c.active[i]);
      EXPECT_EQ(map._Button->isEnabled(), c.active[i]);
    }
    // Wrapping the literal in a string compares the characters; two plain pointers would be
    // compared by address. The colours are checked just where a layout was applied.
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
  // The bar shows the player's place between the bounds: (150 - 100) / (200 - 100) = 0.5, and half
  // of that, 0.25, midway through the fill. Equal bounds leave nothing to divide by and count as
  // full. Without player info the labels show dashes and the bar stays empty.
  const std::vector<Case> cases = {
      {"no player info", false, 0, 0, 0, 0, 0, {"--", "--", "--", "--", "--"}},
      {"150 of 100 to 200", true, 150, 100, 200, 0.25f, 0.5f, {"120", "7", "3", "Rookie", "Lv. 4"}},
      {"equal bounds", true, 200, 200, 200, 0.5f, 1, {"120", "7", "3", "Rookie", "Lv. 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profiles->MyPlayerInfo.reset();
    if (c.info) {
      PlayerInfo info;
      info.Level = 4;
      info.LevelName = "Rookie";
      info.XPRange = {c.min, c.max};
      info.Stats = PlayerStats{.Coins = 120, .Gems = 7, .XP = c.xp, .RevealCount = 3};
      profiles->MyPlayerInfo = info;
    }
    home->_AnimatedElementsOrder.clear();  // the entrance ends within the show
    home->ShowScreen();
    // The same screen serves all the cases, so this also shows that the fill of the case before is
    // taken back to zero on a new show.
    EXPECT_EQ(home->_XPRangeFill->fillAmount(), 0);
    EXPECT_EQ((std::vector<std::string>{home->_CoinsCount->text(), home->_GemsCount->text(), home->_RevealCount->text(),
                                        home->_LevelNameLbl->text(), home->_LevelNumLbl->text()}),
              c.labels);
    Advance(HomeScreen::kXPFillSeconds / 2);
    // The fill grows evenly, so half the time gives half the fill. The tolerance covers the step
    // of a frame; after the end, with 0.05 s to spare, the value must match exactly.
    EXPECT_NEAR(home->_XPRangeFill->fillAmount(), c.half, 0.03f);
    Advance(HomeScreen::kXPFillSeconds / 2 + 0.05);
    EXPECT_EQ(home->_XPRangeFill->fillAmount(), c.full);
  }
}

// The shipped logo drops in from above the screen on each show and settles on its place; the
// card shows the player's own name as written.
TEST_F(Home, EachShowBindsThePlayersCardAndTheLogoAppearsFromAboveOntoItsPlace) {
  home->_Profile = engine::GameObject::create("Player", home->gameObject())->addComponent<Profile>();
  home->_Profile->_NameLbl = engine::GameObject::create("Name", home->_Profile->gameObject())->addComponent<engine::ui::Label>();
  // With encoding on, the label would take "[b]" in the name as markup and print "Ann". The card
  // must prevent that, since it shows what the player wrote.
  home->_Profile->_NameLbl->setSupportEncoding(true);
  home->_Logo = engine::GameObject::create("LogoFigure", home->gameObject())->addComponent<engine::anim::SkeletonAnimation>();
  engine::anim::SkeletonData::Loaded logo = engine::anim::SkeletonData::loadFile(JOLLIVO_RESOURCES, "Bekora/Home/Logo");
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
    // The 0.05 s already passed comes on top of the full duration, so the animation has surely
    // ended and the bone can be compared exactly.
    Advance(home->_Logo->current().duration());
    EXPECT_EQ(*home->_Logo->bonePosition("logo"), (engine::Vector2{0, 0}));
    home->HideScreen();
    // Hiding also turns the logo off, and the second round of the loop then checks that a new show
    // starts it from above again.
    EXPECT_FALSE(home->_Logo->gameObject().activeSelf());
  }
  quenbrook::PlayerProfile::SetPlayerName("");
}

TEST_F(Home, OfflineEveryKeyButSettingsRaisesTheInternetAlert) {
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  home->ShowScreen();
  // No frame runs between the taps, and each of the three keys must raise its own alert. A refused
  // tap may not lock the other keys, or fewer than three would be counted.
  for (const ButtonScreenMap* key : {&home->_QuickPlayKey, &home->_PlayOnlineKey, &home->_PartyModeKey}) Tap(*key);
  EXPECT_EQ(alerts, (std::vector<std::string>{"Internet forced", "Internet forced", "Internet forced"}));
  EXPECT_TRUE(changed.empty());
  // Settings needs no network, so it changes the screen and adds no fourth alert.
  Tap(home->_SettingsKey);
  EXPECT_EQ(changed, std::vector<std::string>{"SettingsScreen"});
  EXPECT_EQ(alerts.size(), 3u);
}

TEST_F(Home, QuickPlayGoesToItsScreenAsASoloGameWithTheGearUp) {
  home->ShowScreen();
  Tap(home->_QuickPlayKey);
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
  // The keys are locked by the tap itself, before any answer, so a second mode cannot be asked for
  // while the first request is open.
  EXPECT_FALSE(home->_PlayOnlineKey.Button->isEnabled());
  EXPECT_FALSE(home->_PartyModeKey.Button->isEnabled());
  // The deadline is in real time and the loop sleeps instead of pumping, because the server works
  // on its own while the game stands still. Pumping here would run frames and hide a request that
  // was put off to a later one.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::ranges::count(Commands(), "STRANGER_MODE") == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(std::ranges::count(Commands(), "STRANGER_MODE"), 1);
  ASSERT_TRUE(Until([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{"OnlineLobby"});
  EXPECT_EQ(PlayerProfile::round_mode(), PlayerProfile::OnlineMode);
}

TEST_F(Home, PartyModeWaitsForTheGameServerAndLogsItsFunnelStepOnceARun) {
  home->ShowScreen();
  Tap(home->_PartyModeKey);
  // Half a second of frames passes without a sign-in. The tap must neither change the screen nor
  // be dropped: the gear stays up until the connection is ready.
  Advance(0.5);
  EXPECT_TRUE(changed.empty()) << "not signed in yet";
  EXPECT_TRUE(GearUp());
  ASSERT_TRUE(Await(events::ON_SFS_READY)) << "the connection the tap asked for";
  ASSERT_TRUE(Until([&] { return !changed.empty(); }));
  home->ShowScreen();
  // The server is ready by now, so this tap changes the screen at once and needs no wait. It is
  // the second tap of the run and adds no second funnel step.
  Tap(home->_PartyModeKey);
  EXPECT_EQ(changed, (std::vector<std::string>{"PartyMode", "PartyMode"}));
  EXPECT_EQ(steps, std::vector<std::string>{"01_play_with_friends_button_tapped"});
}

// The quick-play screen over a list of three decks, of which the game server knows just the first.
// That lets one fixture cover a match that starts and a match that is refused.
class QuickPlay : public ModeScreens {
 protected:
  void SetUp() override {
    ModeScreens::SetUp();
    // This is a copy, and the two decks added to it go to the content service alone. The zone's
    // own content keeps the decks it had, so "ghost" and "space" are listed but cannot be played.
    devserver::quiz::QuizContent listed = *zoneContent.content;
    for (auto [id, name] : {std::pair{"ghost", "A deck whose name is far too long for one line"}, std::pair{"space", "Space"}}) {
      devserver::quiz::QuizDeck deck;
      deck.id = id;
      deck.name = name;
      listed.decks.push_back(deck);
    }
    api.content->SetContent(listed);
    quick = Screen<QuickPlayScreen>("QuickPlay");
    quick->_BackKey = Key(*quick, "Back", Screen("Home"));
    quick->_PlayKey = Key(*quick, "Play", Screen("RoundLoading"));
    // Play's place is set before the screen starts. The tests expect it to be parked 500 below, at
    // -980, and to slide back to -480 once a deck is chosen.
    quick->_PlayKey.Button->transform().setLocalPosition({0, -480, 0});
    quick->_DeckItemParent = engine::GameObject::create("Decks", quick->gameObject());
    engine::Handle<engine::GameObject> deck = engine::GameObject::create("DeckTemplate", quick->gameObject());
    deck->setActive(false);
    engine::Handle<DeckButton> button = deck->addComponent<DeckButton>();
    button->m_Button = deck;
    deck->addComponent<engine::BoxCollider>();
    deck->addComponent<engine::ui::Button>();
    button->ColorButton = engine::GameObject::create("Face", *deck)->addComponent<engine::ui::Sprite>();
    button->ColorButtonSelectedState = engine::GameObject::create("Selected", *deck)->addComponent<engine::ui::Sprite>();
    button->DeckName = engine::GameObject::create("Name", *deck)->addComponent<engine::ui::Label>();
    // At this font size and a width of 360 the long deck name needs two lines. The label grows in
    // height with its text, and the list's spacing depends on that.
    button->DeckName->setFontSize(20);
    button->DeckName->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    button->DeckName->setSize(360, 20);
    quick->_DeckTemplate = button;
    created.Add(Hub::Game::OnGameCreated, [this](bool solo) { soloGames += solo; });
    selected.Add(Hub::Game::OnDeckSelected, [this](const std::string& name) { decksSelected.push_back(name); });
    engine.step(0);
  }
  std::vector<engine::Handle<DeckButton>> Buttons() const {
    std::vector<engine::Handle<DeckButton>> buttons;
    // The template hangs under the screen itself and not under the list's parent, so it is not
    // counted among the buttons.
    for (engine::Transform* child : quick->_DeckItemParent->transform().children()) buttons.push_back(child->gameObject().getComponent<DeckButton>());
    return buttons;
  }
  // Shown, and its list in from the content service.
  std::vector<engine::Handle<DeckButton>> Listed() {
    quick->ShowScreen();
    // A failed assertion cannot leave a function that returns a value, so this is an expectation,
    // and the tests assert the size themselves before they index the list.
    EXPECT_TRUE(Until([&] { return Buttons().size() == 3; }));
    engine.step(0);  // the buttons made in the last frame start: their taps are wired
    return Buttons();
  }
  float PlayY() const { return quick->_PlayKey.Button->transform().localPosition().y; }
  void Choose(const engine::Handle<DeckButton>& button) { button->m_Button->getComponent<engine::ui::Button>()->click(); }

  engine::Handle<QuickPlayScreen> quick;
  common::HubSubscription<bool> created;
  common::HubSubscription<const std::string&> selected;
  int soloGames = 0;
  std::vector<std::string> decksSelected;
};

TEST_F(QuickPlay, TheListPlacesEachButtonUnderTheLastByItsLinesAndParksPlayBelow) {
  const std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(soloGames, 1);
  EXPECT_EQ(game->pCurrentRoundMode, RoundMode::QuickPlay);
  std::vector<float> ys;
  for (const auto& button : buttons) ys.push_back(button->transform().localPosition().y);
  // Both gaps are 60: 50 between one-line buttons plus the 10 that the middle button's second line
  // adds on each side. With short names alone the buttons would stand 50 apart.
  EXPECT_EQ(ys, (std::vector<float>{10, -50, -110})) << "the two-line name adds 10 on both of its sides";
  EXPECT_EQ(buttons[1]->m_Button->getComponent<engine::BoxCollider>()->size.y, DeckButton::kTwoLineHeight);
  EXPECT_EQ(buttons[0]->m_Button->getComponent<engine::BoxCollider>()->size.y, DeckButton::kOneLineHeight);
  EXPECT_FALSE(GearUp());
  EXPECT_TRUE(quick->_PlayKey.sceneObject()->activeSelf());
  EXPECT_EQ(PlayY(), -980) << "parked below its place until a deck is chosen";
  Advance(1.3);
  // The list has its own slide, which has ended by 1.3 s.
  EXPECT_EQ(quick->_DeckItemParent->transform().localPosition().y, 260);
}

TEST_F(QuickPlay, ASecondChoiceUnmarksTheFirstAndLeavesPlayInPlace) {
  const std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  Choose(buttons[0]);
  EXPECT_TRUE(buttons[0]->ColorButtonSelectedState->gameObject().activeSelf());
  // The chosen button turns its name to the deck's colour, and Play takes the same colour. When
  // another deck is chosen the name goes back to white.
  EXPECT_EQ(buttons[0]->DeckName->color(), buttons[0]->pColor);
  EXPECT_EQ(quick->_PlayKey.FillColor, buttons[0]->pColor);
  EXPECT_EQ(PlayerProfile::level_group(), "manually_selected");
  Advance(0.6);
  EXPECT_EQ(PlayY(), -480) << "slid up into place";
  Choose(buttons[2]);
  EXPECT_FALSE(buttons[0]->ColorButtonSelectedState->gameObject().activeSelf());
  EXPECT_EQ(buttons[0]->DeckName->color(), engine::Color::white());
  EXPECT_TRUE(buttons[2]->ColorButtonSelectedState->gameObject().activeSelf());
  EXPECT_EQ(quick->mSelectedDeck, buttons[2]);
  Advance(0.6);
  EXPECT_EQ(PlayY(), -480) << "no second slide";
}

TEST_F(QuickPlay, ARefusedMatchLeavesPlayDisabledUntilTheNextShowAndAStartedOneMovesOn) {
  SignIn();
  // The errors are collected from before the tap on, because the refusal is recognised by its log
  // line and nothing else here announces it.
  testing::LoggedErrors errors;
  std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  Choose(buttons[1]);  // a deck the game server does not have
  quick->_PlayKey.Button->click();
  EXPECT_TRUE(GearUp());
  EXPECT_FALSE(quick->_PlayKey.Button->isEnabled());
  ASSERT_TRUE(Until([&] { return std::ranges::any_of(errors.lines, [](const std::string& l) { return l.starts_with("Start match failed"); }); }));
  EXPECT_FALSE(GearUp());
  // The gear comes down on a refusal but Play stays locked, even though a deck is still marked. It
  // takes a hide and a new show to unlock it.
  EXPECT_FALSE(quick->_PlayKey.Button->isEnabled());
  EXPECT_TRUE(changed.empty());

  quick->HideScreen();
  EXPECT_TRUE(Buttons().empty()) << "a hide takes the list down";
  // The buttons are fetched again because the hide took down the ones the old handles point to.
  buttons = Listed();
  EXPECT_TRUE(quick->_PlayKey.Button->isEnabled());
  Choose(buttons[0]);
  quick->_PlayKey.Button->click();
  ASSERT_TRUE(Until([&] { return !changed.empty(); }));
  EXPECT_EQ(changed, std::vector<std::string>{"RoundLoading"});
  // The first choice is not in the list: the event is raised for a match that starts, not for a
  // tap on a deck and not for a refused match.
  EXPECT_EQ(decksSelected, std::vector<std::string>{"Animals"});
  ASSERT_TRUE(game->AllQuestions);
  EXPECT_EQ(game->AllQuestions->size(), 6u);
}

TEST_F(QuickPlay, PlayWhileOfflineRaisesTheInternetAlertAndSendsNothing) {
  SignIn();
  const std::vector<engine::Handle<DeckButton>> buttons = Listed();
  ASSERT_EQ(buttons.size(), 3u);
  Choose(buttons[0]);
  // The network goes away after the list is in, since the list itself has to be fetched. What is
  // tested is Play's own check.
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  quick->_PlayKey.Button->click();
  EXPECT_EQ(alerts, std::vector<std::string>{"Internet forced"});
  // Nothing was sent, so there is no answer to wait for, and the player can tap again once the
  // network is back.
  EXPECT_TRUE(quick->_PlayKey.Button->isEnabled());
  EXPECT_EQ(std::ranges::count(Commands(), "START_MATCH"), 0);
}

TEST_F(QuickPlay, TheFirstThreeGamesShowsLogTheirFirstTimeSteps) {
  quenbrook::ShellFacade facade;  // with the app's event tracker, which logs the first-time steps
  std::vector<std::string> logged;
  // The handler refers to a local list, so it must be removed before the test ends; the removal
  // below comes ahead of the check for that reason.
  const auto heard = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        const vintor::JsonValue* step = params ? params->find("ftue_step_no") : nullptr;
        if (name.ends_with("_ftue") && step && step->isInteger()) logged.push_back(std::to_string(step->asInteger()));
      });
  // The count is of games already played: 0, 1 and 2 log steps 1, 15 and 19 on their shows, and 3
  // logs nothing.
  for (int games : {0, 1, 2, 3}) {
    PlayerProfile::SetiGameCount(games);
    quick->ShowScreen();
  }
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard);
  EXPECT_EQ(logged, (std::vector<std::string>{"1", "15", "19"})) << "none from the fourth game on";
}

TEST(DeckButtonFlip, EachDrawFlipsAsItsRangeSays) {
  // The cases sit on the edges of the ranges. 1 to 24 stays as it is, 26 to 49 flips x, 51 to 74
  // flips both, and 75 to 99 flips y. The draws 0, 25 and 50 lie between the ranges and fall to
  // the y flip as well.
  const std::vector<std::pair<int, Inversion>> cases = {
      {0, Inversion::yInversed_xNormal},  {1, Inversion::xyNormal},           {24, Inversion::xyNormal},
      {25, Inversion::yInversed_xNormal}, {26, Inversion::xInversed_yNormal}, {49, Inversion::xInversed_yNormal},
      {50, Inversion::yInversed_xNormal}, {51, Inversion::xyInversed},        {74, Inversion::xyInversed},
      {75, Inversion::yInversed_xNormal}, {99, Inversion::yInversed_xNormal}};
  for (auto [draw, inversion] : cases) EXPECT_EQ(DeckButton::InversionFor(draw), inversion) << draw;
}

// The party-mode screen, already shown once when a test begins. It hangs under a parent of its own
// because the screen puts its toast beside itself, and Toasts looks among that parent's children.
class PartyMode : public ModeScreens {
 protected:
  void SetUp() override {
    ModeScreens::SetUp();
    screens = engine::GameObject::create("Screens");
    party = Screen<PartyModeScreen>("PartyMode");
    party->transform().setParent(&screens->transform());
    party->_RoomManager = room;
    party->_BackKey = Key(*party, "Back", Screen("Home"));
    party->_JoinKey = Key(*party, "Join", Screen("FriendsLobby"));
    party->_CreateKey = Key(*party, "Create", Screen("FriendsLobby"));
    party->_WrongCode = engine::GameObject::create("WrongCode", party->gameObject())->addComponent<engine::ui::Label>();
    party->HeaderTitle = engine::GameObject::create("Title", party->gameObject());
    party->HeaderTitle->transform().setLocalPosition({0, 470, 0});
    party->_CodeInput = engine::GameObject::create("Code", party->gameObject())->addComponent<engine::ui::InputField>();
    // The screen has to start, and with it wire its keys and its input, before it is shown for the
    // first time.
    engine.step(0);
    party->ShowScreen();
  }
  // The order is create, join, back, and the lists in the tests follow it.
  std::vector<bool> KeysEnabled() const {
    return {party->_CreateKey.Button->isEnabled(), party->_JoinKey.Button->isEnabled(), party->_BackKey.Button->isEnabled()};
  }
  std::vector<engine::Handle<BKRToastMessage>> Toasts() const {
    std::vector<engine::Handle<BKRToastMessage>> shown;
    for (engine::Transform* child : screens->transform().children())
      if (auto toast = child->gameObject().getComponent<BKRToastMessage>()) shown.push_back(toast);
    return shown;
  }

  engine::Handle<engine::GameObject> screens;
  engine::Handle<PartyModeScreen> party;
};

TEST_F(PartyMode, JoinIsEnabledOnceTheCodeIsWholeAndStaysSo) {
  // The order of the entries matters. Five characters are as wrong as three, four enable the key,
  // and the last entry goes back to three characters to show that the key is not disabled again.
  const std::vector<std::pair<const char*, bool>> typed = {{"", false}, {"123", false}, {"12345", false}, {"1234", true}, {"123", true}};
  for (auto [code, enabled] : typed) {
    party->_CodeInput->setValue(code);
    EXPECT_EQ(party->_JoinKey.Button->isEnabled(), enabled) << code;
  }
  party->ShowScreen();
  EXPECT_FALSE(party->_JoinKey.Button->isEnabled()) << "a new show starts over";
  EXPECT_EQ(party->_CodeInput->value(), "");
}

TEST_F(PartyMode, AnUnknownCodeShowsTheServersToastUnderTheHeaderAndTheKeysComeBackLater) {
  SignIn();
  // No room has this code, so the refusal comes from the server and not from a check on the
  // screen.
  party->_CodeInput->setValue("9999");
  party->_JoinKey.Button->click();
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{false, false, false}));
  ASSERT_TRUE(Until([&] { return !Toasts().empty(); }));
  ASSERT_EQ(Toasts().size(), 1u);
  // The text comes from the content component's list, where SetUp entered it under 201; the screen
  // looks it up by the code of the refusal.
  EXPECT_EQ(Toasts()[0]->Message->text(), "That room does not exist.");
  EXPECT_EQ(Toasts()[0]->transform().localPosition().y, 470 + PartyModeScreen::kToastBelowHeader);
  EXPECT_EQ(std::ranges::count(Commands(), "JOIN_ROOM"), 1);
  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(alerts.empty());
  // The wait is checked from both sides: 0.1 s before its end the keys are still locked, and 0.1 s
  // after it they are back.
  Advance(PartyModeScreen::kRetrySeconds - 0.1);
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{false, false, false}));
  Advance(0.2);
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(steps, std::vector<std::string>{"join_02_play_with_friends_join_tapped"});
}

TEST_F(PartyMode, ACodeHandedInIsTypedAndJoinedOnShow) {
  SignIn();
  engine::Handle<KR_GameManager> sounds = engine::GameObject::create("Sounds")->addComponent<KR_GameManager>();
  // The code is handed over before the show, which picks it up. The show in SetUp ran without one
  // and left the input empty, so this test needs a second show.
  sounds->pGameCode = "4321";
  party->ShowScreen();
  EXPECT_EQ(party->_CodeInput->value(), "4321");
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{false, false, false})) << "the join is under way";
  ASSERT_TRUE(Pump([&] { return std::ranges::count(Commands(), "JOIN_ROOM") == 1; }));
  std::string code;
  // The later entry wins if there are several, but the wait above has already made sure that there
  // is exactly one join.
  for (const devserver::WireEntry& entry : Received("extension"))
    if (entry.params.getUtfString("cmd") == "JOIN_ROOM" && entry.params.getObject("params"))
      code = entry.params.getObject("params")->getUtfString("roomCode").value_or("");
  EXPECT_EQ(code, "4321");
  // The object goes with the test, so the handed-in code cannot start a join in the next one.
  engine::destroy(sounds->gameObject());
}

TEST_F(PartyMode, ARefusalWithoutANamedCodeShowsNoToastAndAServerNotReadyAlertsUnforced) {
  // There was no sign-in, so the tap fails on the spot. Its funnel step is logged all the same, as
  // the last check shows: the step counts the tap and not the request.
  party->_CreateKey.Button->click();
  EXPECT_TRUE(Commands().empty()) << "nothing is sent without a ready game server";
  EXPECT_EQ(alerts, std::vector<std::string>{"Internet"});
  EXPECT_FALSE(GearUp());
  // The answer is given by hand, with a code that has no text in the list. Such a refusal stays
  // silent, with no toast and no second alert, yet the keys must come back after the usual wait or
  // the player would be stuck.
  party->OnJoinRoom(false, "299");
  Advance(0.1);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(alerts.size(), 1u);
  Advance(PartyModeScreen::kRetrySeconds);
  EXPECT_EQ(KeysEnabled(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(steps, std::vector<std::string>{"start_03_play_with_friends_start_tapped"});
}

}  // namespace
}  // namespace jollivo::bekora
