// The quiz's screen hub headless in virtual time, with the app's facade: the first screen it
// picks for each way in, the screen change with and without the fill, the alerts' notification
// and return home, the back key and the quit pop-up, and what it reports to the shell.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureWidget.h"
#include "framework/Json.h"
#include "framework/JsonText.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/GameResultScreen.h"
#include "games/quiz/results/ResultsLayout.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/MMOConnector.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/screens/NotificationManager.h"
#include "games/quiz/screens/PauseMenuScreen.h"
#include "games/quiz/tests/facade_support.h"
#include "games/quiz/tests/quiz_support.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/events/QBEventManager.h"
#include "shell/catalogue/ABTestManager.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {
namespace {

// One step of virtual time, a sixtieth of a second. Build() runs three of them, so 0.05 s have
// passed when it returns. The test that waits for the game server passes whole seconds instead.
constexpr double kFrame = 1.0 / 60;

// The content side as the hub reads it: ready or not, its settings and its one alert record.
class ContentDouble : public BKRContentManager {
 public:
  bool pIsReady() const override { return ready; }
  const std::shared_ptr<BKRInitialSettings>& Settings() const override { return settings; }
  // Internet and Error have a record and any other type yields nullopt. The AdminLeft part of the
  // alert test relies on that gap to reach the hub's path for an alert without a record.
  std::optional<AlertScreenMessages> CurrentAlert(AlertType alert) const override {
    if (alert != AlertType::Internet && alert != AlertType::Error) return std::nullopt;
    return AlertScreenMessages{alert == AlertType::Internet ? "No internet" : "Oops", alert, "text", {}, {}};
  }
  bool ready = true;
  // Shared with the hub through Settings(), so a test that writes FTUEMode here before Build()
  // changes what the hub reads when it starts.
  std::shared_ptr<BKRInitialSettings> settings = std::make_shared<BKRInitialSettings>();
};

// The hub with what it tells the shell at its end recorded.
class ReportingHub : public GameUIManager {
 public:
  // Each call becomes one string that a test can compare in a single check: (true, "Won",
  // "GameEnded") is kept as "over Won GameEnded" and (false, "Lost", "GameQuit") as "Lost
  // GameQuit". The base method is not called, so the report stops here.
  void EndJollivoGame(bool isGameOver, const std::string& result, const std::string& reason) override {
    ends.push_back(std::string(isGameOver ? "over " : "") + result + " " + reason);
  }
  std::vector<std::string> ends;
};

// An onboarding test's one variant, of `group`.
std::shared_ptr<quenbrook::ABTestSetting> Variant(int group) {
  // The group goes into the JSON as a number, so group 4 would give {"id":"v","dist":1,"grp":4}.
  // The closing brace is appended after the number because the raw string ends before it.
  return std::make_shared<quenbrook::ABTestSetting>(
      vintor::ParseJson(R"({"id":"v","dist":1,"grp":)" + std::to_string(group) + "}").object());
}

// Each test gets a fresh fixture: the constructor sets up the content, the game, the room and its
// connector, and a test then sets its conditions and calls Build() for the hub. The order matters,
// since Build() also runs the hub's first frames, and a setting made after it comes too late to
// affect the first screen.
class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    PlayerProfile::SetPlayerId("me");
    // The event manager is a singleton that outlives the fixture, while the handler captures
    // `this`. The id is kept so that the destructor can remove the handler before gamesLoaded goes
    // away.
    loaded = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add(
        [this](engine::Handle<quenbrook::core::JollivoGameBehaviour>) { ++gamesLoaded; });
    content = engine::GameObject::create("Content")->addComponent<ContentDouble>();
    game = engine::GameObject::create("Game")->addComponent<Game>();
    engine::Handle<engine::GameObject> connectorObject = engine::GameObject::create("Connector");
    // The room and the connector share one object, so destroying connector->gameObject() takes the
    // room with it.
    room = connectorObject->addComponent<RoomDataManager>();
    connector = connectorObject->addComponent<MMOConnector>();
    connector->RoomManager = room;
    connector->pIsReady = true;  // signed in: the hub goes on at once
  }
  ~HubTest() override {
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(loaded);
    // The link, the reachability, the profile's run state and the A/B tests are reached through
    // static calls and are not members of the fixture. They are put back here so that, for
    // instance, a challenge link from one test does not pick the first screen of the next.
    quenbrook::GameLoader::ClearDeeplinkData();
    engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
    PlayerProfile::ResetRunState();
    quenbrook::ABTestManager::Reset();
  }

  // Makes a switched-off screen with a widget, whose alpha the tests read, and adds it to
  // `listed`, which Build() later hands to the hub. The object's name matters, because Current()
  // reports it and the expectations compare against it.
  engine::Handle<GenericScreen> Screen(const std::string& name) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create(name);
    object->addComponent<engine::ui::TextureWidget>();
    object->setActive(false);
    engine::Handle<GenericScreen> screen = object->addComponent<GenericScreen>();
    listed.push_back(screen);
    return screen;
  }
  // The hub of a scene, its screens listed, up and through its first frames.
  void Build(bool listAll = true) {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("UIManager");
    // The hub's object stays inactive until its references are filled in and is switched on near
    // the end of Build(), so that the hub does not come up with half of its fields empty.
    object->setActive(false);
    hub = object->addComponent<ReportingHub>();
    // The table pairs a pointer to a hub member with a screen name, and the loop body assigns
    // through `.*`. A new screen field needs one more row here to be created, named and listed.
    for (auto [field, name] : std::vector<std::pair<engine::Handle<GenericScreen> GameUIManager::*, const char*>>{
             {&GameUIManager::SplashScreen, "Splash"}, {&GameUIManager::_HomeScreen, "Home"},
             {&GameUIManager::_OnboardingScreen, "Onboarding"}, {&GameUIManager::_PlayByTopicScreen, "PlayByTopic"},
             {&GameUIManager::PartyModeScreen, "PartyMode"}, {&GameUIManager::PlayOnlineLobbyScreen, "OnlineLobby"},
             {&GameUIManager::PlayFriendsLobbyScreen, "FriendsLobby"}, {&GameUIManager::_ChallengedScreen, "Challenged"},
             {&GameUIManager::_ChallengeEndScreen, "ChallengeEnd"}, {&GameUIManager::_RoundEndScreen, "RoundEnd"},
             {&GameUIManager::InGamePanel, "InGame"}})
      (*hub).*field = Screen(name);
    // The invite pop-up, like the notification and the quit pop-up below, is made without Screen()
    // and so stays out of `listed`: it is not one of the screens the hub changes between.
    hub->_InvitePopUp = engine::GameObject::create("InvitePopUp")->addComponent<GenericScreen>();
    hub->_InvitePopUp->gameObject().setActive(false);
    engine::Handle<engine::GameObject> notice = engine::GameObject::create("Notification");
    // The notification shows itself through its widget's alpha, not through its object being
    // active. It starts at 0, so NoticeAlpha() reads 0 until an alert brings it to 1.
    notice->addComponent<engine::ui::TextureWidget>()->setAlpha(0);
    hub->_NotificationManager = notice->addComponent<NotificationManager>();
    hub->_NotificationManager->_Header = notice->addComponent<engine::ui::Label>();
    engine::Handle<engine::GameObject> quit = engine::GameObject::create("Quit");
    quit->setActive(false);
    hub->_QuitScreen = quit->addComponent<PauseMenuScreen>();
    hub->_QuitScreen->_HeaderLabel = engine::GameObject::create("Header", *quit)->addComponent<engine::ui::Label>();
    hub->_QuitScreen->_PauseMenuMessages = {{}, {PauseMenuHeaderType::Default, "Leave?", "", RoundMode::None, false, "", ""}};
    hub->_RoomManager = room;
    hub->FillCircle = engine::GameObject::create("Circle")->addComponent<engine::ui::TextureWidget>();
    // The hub gets a copy, so later changes to `listed` do not reach it. Handles left in `listed`
    // from an earlier Build() are copied too, which is why tests that build repeatedly and want
    // just the new screens clear it first.
    if (listAll) hub->_Screens = listed;
    object->setActive(true);
    // The hub picks its first screen during these frames, so a test can check Current() as soon as
    // Build() returns.
    engine.runFrames(3, kFrame);
  }
  // Names the screen the hub holds as current, whether or not its object is active. After a change
  // to an unlisted screen it still gives the old name although that screen is hidden.
  std::string Current() const { return hub->pCurrentScreen ? hub->pCurrentScreen->gameObject().name() : "none"; }
  float NoticeAlpha() const { return hub->_NotificationManager->pUIWidget().alpha(); }

  // Members are constructed in this order and destroyed in reverse, so the folders, the facade and
  // the engine exist before the constructor's body creates its first object and outlive the
  // handles declared below them.
  vintor::testing::AppFolders folders;
  testing::TestFacade facade;
  engine::Engine engine{engine::Engine::Mode::Test};
  quenbrook::core::QBEventManager::OnGameLoadedDel::Id loaded{};
  int gamesLoaded = 0;
  engine::Handle<ContentDouble> content;
  engine::Handle<Game> game;
  engine::Handle<RoomDataManager> room;
  engine::Handle<MMOConnector> connector;
  engine::Handle<ReportingHub> hub;
  std::vector<engine::Handle<GenericScreen>> listed;
};

TEST_F(HubTest, TheFirstScreenFollowsTheWayIn) {
  struct Case {
    const char* name;
    bool firstTime;
    RoundMode ftue;
    const char* link;  // the shell's deep-link data, or none
    const char* screen;
    RoundStartType startType;
  };
  // A usable challenge link wins over the first-time flow: that row has firstTime set and still
  // ends on Challenged with no automatic start. An unknown invite type or a link of the wrong
  // shape falls back to the first-time flow, while a known invite that lacks its room goes to
  // Home.
  const std::vector<Case> cases = {
      {"first time, onboarding", true, RoundMode::OnBoarding, nullptr, "Onboarding", RoundStartType::Auto_start_from_platform_ftue},
      {"first time, play by topic", true, RoundMode::QuickPlay, nullptr, "PlayByTopic", RoundStartType::Auto_start_from_platform_ftue},
      {"first time, party mode", true, RoundMode::PlayWithFriends, nullptr, "PartyMode", RoundStartType::Auto_start_from_platform_ftue},
      {"first time, no mode: the splash stays", true, RoundMode::None, nullptr, "Splash", RoundStartType::Auto_start_from_platform_ftue},
      {"returning", false, RoundMode::OnBoarding, nullptr, "Home", RoundStartType::None},
      {"a challenge", true, RoundMode::OnBoarding, R"({"game_deeplink": {"InviteType": "PBT_CHALLENGE", "ChallengeCode": "C1"}})",
       "Challenged", RoundStartType::None},
      {"an unknown invite type", true, RoundMode::OnBoarding, R"({"game_deeplink": {"InviteType": "GIFT"}})", "Onboarding",
       RoundStartType::Auto_start_from_platform_ftue},
      {"a link that is not a dictionary", true, RoundMode::OnBoarding, R"({"game_deeplink": "PWF_INVITE"})", "Onboarding",
       RoundStartType::Auto_start_from_platform_ftue},
      {"an invite without its room", true, RoundMode::OnBoarding, R"({"game_deeplink": {"InviteType": "PWF_INVITE"}})", "Home",
       RoundStartType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerProfile::SetIsFirstTime(c.firstTime);
    content->settings->FTUEMode = c.ftue;
    // The game outlives the hub of each case, so its start type has to be reset. The "returning"
    // case expects None right after a case that leaves Auto_start_from_platform_ftue behind.
    game->CurrentRoundStartType = RoundStartType::None;
    // Set before Build(), so the link is already there when the hub starts. A change while the hub
    // is up is covered by ALinkWhileAMultiplayerGameRunsIsIgnored.
    quenbrook::GameLoader::UpdateDeeplinkData(c.link ? vintor::ParseJson(c.link).object() : nullptr);
    listed.clear();
    gamesLoaded = 0;
    Build();
    EXPECT_EQ(Current(), c.screen);
    EXPECT_EQ(game->CurrentRoundStartType, c.startType);
    EXPECT_EQ(gamesLoaded, 1) << "registered once the game server is ready";
    engine::destroy(hub->gameObject());
    for (const auto& screen : listed) engine::destroy(screen->gameObject());
    // A step of zero length gives the engine its turn after the destroys without moving the
    // virtual clock, so the next case starts without the old hub.
    engine.step(0);
  }
}

// In the home-drop group a first start goes home, where the first game is suggested while the
// quiz would be the first game the player plays.
TEST_F(HubTest, AFirstStartInTheHomeDropGroupGoesHomeSuggestingTheFirstGameOnlyBeforeAnyOther) {
  struct Case {
    const char* name;
    std::vector<std::string> played;
    RoundStartType startType;
  };
  const std::vector<Case> cases = {
      {"no game played yet", {}, RoundStartType::Lets_play_suggestion_home_screen},
      {"the quiz played first", {GameUIManager::kGameName}, RoundStartType::Lets_play_suggestion_home_screen},
      {"another game played first", {"Dicequest"}, RoundStartType::Auto_start_from_platform_ftue},
  };
  ASSERT_TRUE(quenbrook::GameAnalyticsEventTracker::HasInstance());
  // With a single variant in the test there is no other group for the player to land in, so the
  // outcome does not depend on a draw.
  quenbrook::ABTestManager::InitTest("onboard", {Variant(static_cast<int>(ABTestVar::Var_Home_Drop))}, 4);
  content->settings->FTUEMode = RoundMode::OnBoarding;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string played;
    // Writes a list of quoted names with a comma before each one but the first: {"Dicequest"}
    // becomes {"games_played": ["Dicequest"]}, and no names leave a valid empty array.
    for (const std::string& name : c.played) played += (played.empty() ? "\"" : ", \"") + name + "\"";
    quenbrook::AnalyticsParameterTracking::Instance().SetGamesPlayedJSON(R"({"games_played": [)" + played + "]}");
    PlayerProfile::SetIsFirstTime(true);
    game->CurrentRoundStartType = RoundStartType::None;
    listed.clear();
    Build();
    EXPECT_EQ(Current(), "Home");
    EXPECT_EQ(game->CurrentRoundStartType, c.startType);
    engine::destroy(hub->gameObject());
    for (const auto& screen : listed) engine::destroy(screen->gameObject());
    engine.step(0);
  }
}

TEST_F(HubTest, TheOnboardingArrivesWithoutTheFillAndAFillingChangeSwitchesWhenTheCircleCovers) {
  PlayerProfile::SetIsFirstTime(true);
  content->settings->FTUEMode = RoundMode::OnBoarding;
  Build();
  ASSERT_EQ(Current(), "Onboarding");
  // The override holds for one change. If it stayed set, it would still be deciding about the fill
  // the next time this screen is shown.
  EXPECT_FALSE(hub->_OnboardingScreen->pOverridenShowFill.has_value()) << "consumed by the change";
  EXPECT_EQ(hub->FillCircle->transform().localScale(), (engine::Vector3{1, 1, 1})) << "no fill played";
  EXPECT_FALSE(hub->SplashScreen->gameObject().activeSelf());
  EXPECT_EQ(hub->SplashScreen->pUIWidget().alpha(), 0);

  // The screen itself asks for the fill here, and no override is set. The change therefore takes
  // time: the current screen is the same right after the event and different once the animation
  // has run.
  hub->_PlayByTopicScreen->_ShouldLoadFillAimation = true;
  BKActionManager::Controls::OnScreenChange.raise(*hub->_PlayByTopicScreen);
  EXPECT_EQ(Current(), "Onboarding") << "switched once the circle covers the screen";
  // 0.45 s is 27 frames of 1/60 s. The check proves that the switch has happened by then, not the
  // exact frame on which it happens.
  engine.runFor(0.45, kFrame);
  EXPECT_EQ(Current(), "PlayByTopic");
  EXPECT_EQ(hub->_PlayByTopicScreen->pUIWidget().alpha(), 1);
}

TEST_F(HubTest, AChangeToAnUnlistedScreenHidesTheCurrentOneAndShowsNothing) {
  Build();
  // The first screen is read and not written out, because this test is about the screen staying
  // current, whichever one it is.
  const std::string before = Current();
  // Created without Screen(), so it is missing from the hub's list, which is the one condition
  // this test needs.
  engine::Handle<GenericScreen> stray = engine::GameObject::create("Stray")->addComponent<GenericScreen>();
  testing::LoggedErrors logged;
  BKActionManager::Controls::OnScreenChange.raise(*stray);
  EXPECT_EQ(logged.lines, std::vector<std::string>{"Stray screen is not present in panel list"});
  EXPECT_EQ(Current(), before);
  // The hub hides the old screen before it finds that the new one is not listed, so pCurrentScreen
  // points to an inactive object afterwards.
  EXPECT_FALSE(hub->pCurrentScreen->gameObject().activeSelf());
}

TEST_F(HubTest, AnAlertNotifiesAndGoesHomeButOnHomeUnforcedOnlyStopsTheRoom) {
  PlayerProfile::SetIsFirstTime(true);
  content->settings->FTUEMode = RoundMode::QuickPlay;
  Build();
  ASSERT_EQ(Current(), "PlayByTopic");
  std::vector<std::string> events;
  common::HubSubscription<> leaving;
  // Declared after `events`, so it is destroyed first and its handler does not outlive the vector
  // it writes to.
  leaving.Add(BKActionManager::Controls::OnLeavingGame, [&] { events.push_back("leaving"); });
  room->pIsMMOGameRunning = true;

  // Away from Home even an unforced alert (false) does everything: it notifies, raises the leaving
  // event once, stops the room, reports the loss and changes the screen.
  BKActionManager::Controls::OnGameAlert.raise(AlertType::Internet, false);
  EXPECT_EQ(Current(), "Home");
  EXPECT_EQ(NoticeAlpha(), 1);
  EXPECT_EQ(hub->_NotificationManager->_Header->text(), "No internet");
  EXPECT_EQ(events, std::vector<std::string>{"leaving"});
  EXPECT_FALSE(room->pIsMMOGameRunning);
  EXPECT_EQ(hub->ends, std::vector<std::string>{"Lost GameQuit"});

  // Closes the first notice. Without this the alpha would still be 1, and the next check could not
  // tell an old notice from a new one.
  hub->_NotificationManager->OnOkayTap();
  room->pIsMMOGameRunning = true;
  BKActionManager::Controls::OnGameAlert.raise(AlertType::Error, false);
  EXPECT_EQ(NoticeAlpha(), 0) << "home and unforced: no notification";
  EXPECT_FALSE(room->pIsMMOGameRunning) << "but the room is stopped";
  // The count is still 1 from the first alert: stopping the room from Home does not raise the
  // leaving event again.
  EXPECT_EQ(events.size(), 1u);
  BKActionManager::Controls::OnGameAlert.raise(AlertType::Error, true);
  EXPECT_EQ(hub->_NotificationManager->_Header->text(), "Oops");

  // An alert without a record: logged, nothing shown, the rest goes on.
  hub->_NotificationManager->OnOkayTap();
  // Moves away from Home first, so that ending on Home below shows a real change made by the
  // alert.
  BKActionManager::Controls::OnScreenChange.raise(*hub->PartyModeScreen);
  testing::LoggedErrors logged;
  BKActionManager::Controls::OnGameAlert.raise(AlertType::AdminLeft, true);
  EXPECT_EQ(logged.lines, std::vector<std::string>{"no alert record for AdminLeft: no notification"});
  EXPECT_EQ(NoticeAlpha(), 0);
  EXPECT_EQ(Current(), "Home");
}

TEST_F(HubTest, TheBackKeyOpensTheMappedQuitPopUpAndClosesItAgain) {
  PlayerProfile::SetIsFirstTime(true);
  content->settings->FTUEMode = RoundMode::OnBoarding;
  // The mapping below is matched by the current screen and the round mode together, so the game
  // has to be in the onboarding mode as well as on its screen.
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  Build();
  engine::Handle<engine::GameObject> tutorial = engine::GameObject::create("Tutorial");
  tutorial->setActive(false);
  hub->_IgnorePauseScreenObjects = {tutorial};
  // Two lookups lead to the text: the screen and the mode give a header type here, and the header
  // type gives the message added below. Onboarding in OnBoarding mode gives
  // QuitOnboardingTutorial, which gives "Skip the tutorial?". The mapping is filled after Build()
  // because it refers to the screens made there.
  hub->_PauseMenuMapping = {{PauseMenuHeaderType::QuitGame, hub->_HomeScreen, RoundMode::None},
                            {PauseMenuHeaderType::QuitOnboardingTutorial, hub->_OnboardingScreen, RoundMode::OnBoarding}};
  hub->_QuitScreen->_PauseMenuMessages.push_back(
      {PauseMenuHeaderType::QuitOnboardingTutorial, "Skip the tutorial?", "", RoundMode::OnBoarding, false, "", ""});
  // The press and the release each get a frame of their own, so every call of back() is seen as a
  // new press and not as a key that is still held.
  auto back = [&] {
    engine::Input::injectKeyDown(engine::KeyCode::Back);
    engine.runFrames(1, kFrame);
    engine::Input::injectKeyUp(engine::KeyCode::Back);
    engine.runFrames(1, kFrame);
  };
  const auto open = [&] { return hub->_QuitScreen->gameObject().activeSelf(); };
  back();
  ASSERT_TRUE(open());
  EXPECT_EQ(hub->_QuitScreen->_HeaderLabel->text(), "Skip the tutorial?");
  back();
  EXPECT_FALSE(open()) << "the back key closes it";
  tutorial->setActive(true);
  back();
  EXPECT_FALSE(open()) << "not over the tutorial";
  tutorial->setActive(false);
  // PartyModeScreen has no row in the mapping. The pop-up stays shut even though a Default message
  // exists, so that message is no fallback for unmapped screens.
  BKActionManager::Controls::OnScreenChange.raise(*hub->PartyModeScreen);
  back();
  EXPECT_FALSE(open()) << "a screen without a mapping";
}

// A solo round's score and win are stored once: outside a challenge through the local result
// screen, which shows them when the player asks; in a challenge by the hub itself.
TEST_F(HubTest, ASoloRoundEndsOnItsEndScreenAChallengeOnTheChallengesAndAFriendsRoundOnNeither) {
  engine::Handle<engine::GameObject> resultObject = engine::GameObject::create("GameResult");
  resultObject->setActive(false);
  engine::Handle<GameResultScreen> result = resultObject->addComponent<GameResultScreen>();
  LayOutGameResult(*result, 10);
  Build();
  // Build() makes no local result screen, so it is attached here, before the first game over needs
  // it.
  hub->_GameResultScreen = result;
  game->pIsSinglePlayer = true;
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  game->pScore = 7;
  // The profile is static, so the checks below compare against these starting values and do not
  // assume zero.
  const int score = PlayerProfile::Score(), wins = PlayerProfile::Wins();
  BKActionManager::Game::OnGameOver.raise(true);
  EXPECT_EQ(Current(), "RoundEnd");
  EXPECT_TRUE(hub->pIsRoundWon);
  EXPECT_EQ(result->WinStatusLabel->text(), GameResultScreen::kWon);
  EXPECT_EQ(result->ScoreStatusLabel->text(), "YOU WON 7 POINTS");
  EXPECT_EQ(PlayerProfile::Score(), score + 7);
  EXPECT_EQ(PlayerProfile::Wins(), wins + 1);
  EXPECT_FALSE(resultObject->activeSelf()) << "shown only when asked for";
  // An engaged pCurrentChallenge, even an empty one, is what makes the next round a challenge. The
  // mode stays QuickPlay.
  game->pCurrentChallenge = ChallengerData{};
  game->pScore = 3;
  BKActionManager::Game::OnGameOver.raise(true);
  EXPECT_EQ(Current(), "ChallengeEnd");
  EXPECT_EQ(result->ScoreStatusLabel->text(), "YOU WON 7 POINTS") << "a challenge's round is not the local result's";
  // 7 points from the first round and 3 from the challenge make 10, with one win from each. A
  // round stored twice, by the hub and by the result screen, would show up here as a higher sum.
  EXPECT_EQ(PlayerProfile::Score(), score + 10);
  EXPECT_EQ(PlayerProfile::Wins(), wins + 2);
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  // Goes to Home first, so that a wrongly shown end screen would be noticed. The test has changed
  // just the mode since the challenge, and that is enough for the hub to leave the screen alone.
  BKActionManager::Controls::OnScreenChange.raise(*hub->_HomeScreen);
  BKActionManager::Game::OnGameOver.raise(true);
  EXPECT_EQ(Current(), "Home");
}

TEST_F(HubTest, LeavingReportsTheResultAndTheReasonOnceAFrame) {
  struct Case {
    bool end, won;
    const char* reason;
    const char* reported;
  };
  // An empty reason is filled in from the first flag, "GameEnded" for an end and "GameQuit"
  // otherwise, while a given reason is passed on unchanged.
  for (const Case& c : {Case{true, true, "", "over Won GameEnded"}, Case{false, false, "", "Lost GameQuit"},
                        Case{false, false, "Home button tapped", "Lost Home button tapped"}}) {
    Build();
    hub->LeaveJollivoGame(c.end, c.won, c.reason);
    // The first report of a frame wins, even if a later one says more: in the second case "Lost
    // GameQuit" stays although this call reports a won game.
    hub->LeaveJollivoGame(true, true);  // the room's stop and its connector's reset both report
    EXPECT_EQ(hub->ends, std::vector<std::string>{c.reported});
    // One frame has to pass before the hub accepts another report.
    engine.runFrames(1, kFrame);
    hub->LeaveJollivoGame(false, false);
    EXPECT_EQ(hub->ends.size(), 2u) << "a later end is heard";
    engine::destroy(hub->gameObject());
    engine.step(0);
  }
}

// Until the game server is ready the start holds on the splash, for as long as it takes, with
// nothing registered or reported; once it is ready the start goes on, and a hub that goes
// while it waits leaves nothing behind.
TEST_F(HubTest, TheStartWaitsOnTheSplashForTheGameServerWithoutALimitAndGoesOnOnceItIsReady) {
  PlayerProfile::SetIsFirstTime(false);
  auto readyConnector = [this] {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("Connector");
    object->addComponent<MMOConnector>()->pIsReady = true;
    return object;
  };
  // Takes away the ready connector from the constructor, so that the hub comes up with no game
  // server to go on with.
  engine::destroy(connector->gameObject());
  engine.step(0);
  Build();
  // The step is a whole second here, so 600 frames cover the time quickly. A time limit shorter
  // than that would show as a different screen or as an entry in `ends`.
  engine.runFrames(600, 1);  // ten minutes
  EXPECT_EQ(Current(), "Splash");
  EXPECT_EQ(gamesLoaded, 0) << "not registered with the app before the game server is ready";
  EXPECT_TRUE(hub->ends.empty());
  engine::Handle<engine::GameObject> ready = readyConnector();
  engine.runFrames(2, kFrame);
  EXPECT_EQ(Current(), "Home");
  EXPECT_EQ(gamesLoaded, 1);

  engine::destroy(hub->gameObject());
  // The ready connector has to go as well, or the second hub would start at once and not be
  // waiting when it is destroyed.
  engine::destroy(*ready);
  engine.step(0);
  listed.clear();
  Build();
  engine::destroy(hub->gameObject());
  engine.step(0);
  readyConnector();
  engine.runFrames(2, kFrame);
  // The 1 comes from the first hub. A start that outlived the second hub would have made it 2 when
  // the new connector appeared.
  EXPECT_EQ(gamesLoaded, 1) << "a hub gone while it waited starts nothing";
}

TEST_F(HubTest, ALinkWhileAMultiplayerGameRunsIsIgnored) {
  Build();
  const std::string before = Current();
  room->pIsMMOGameRunning = true;
  quenbrook::GameLoader::UpdateDeeplinkData(
      vintor::ParseJson(R"({"game_deeplink": {"InviteType": "PBT_CHALLENGE"}})").object());
  // No frame runs between the link's arrival and this check: the hub reacts within the call. The
  // same link is sent again below, so the room's flag is the sole difference between being ignored
  // and being followed.
  EXPECT_EQ(Current(), before);
  room->pIsMMOGameRunning = false;
  quenbrook::GameLoader::UpdateDeeplinkData(
      vintor::ParseJson(R"({"game_deeplink": {"InviteType": "PBT_CHALLENGE"}})").object());
  EXPECT_EQ(Current(), "Challenged");
}

// A friends game's end with no screen of its own: the server's rank is the result the shell
// hears, the room is left, and the round end, up from the last round, shows only its rewards,
// which lead home. No own user left: the game-ended alert. Online, or with a screen the state
// map names for the end, the hub leaves the end alone.
TEST_F(HubTest, AFriendsGameEndWithoutItsScreenReportsTheServersRankAndTheRoundEndsRewardsLeadHome) {
  struct Case {
    const char* name;
    RoundMode mode;
    std::optional<int> rank;  // my room user's CRANK; none: no own user
    bool mapped;              // the state map names a screen for the game's end
    std::vector<std::string> ends;
    const char* screen;
    SFSGameState state = SFSGameState::GAME_END;
    bool created = true;  // the game was created and not left
  };
  // Just the first three rows report: rank 1 is a win, rank 2 a loss, and no own user ends like an
  // alert, without "over" and on Home. Each later row breaks one condition, the mode, the missing
  // screen, the state or the created game, and expects no report.
  for (const Case& c : {Case{"first", RoundMode::PlayWithFriends, 1, false, {"over Won GameEnded"}, "RoundEnd"},
                        Case{"second", RoundMode::PlayWithFriends, 2, false, {"over Lost GameEnded"}, "RoundEnd"},
                        Case{"gone", RoundMode::PlayWithFriends, std::nullopt, false, {"Lost GameQuit"}, "Home"},
                        Case{"online", RoundMode::PlayOnline, 1, false, {}, "RoundEnd"},
                        Case{"mapped", RoundMode::PlayWithFriends, 1, true, {}, "RoundEnd"},
                        Case{"the last scores", RoundMode::PlayWithFriends, 1, false, {}, "RoundEnd", SFSGameState::LAST_ROUND_SCORES},
                        Case{"left", RoundMode::PlayWithFriends, 1, false, {}, "RoundEnd", SFSGameState::GAME_END, false}}) {
    SCOPED_TRACE(c.name);
    engine::Handle<engine::GameObject> roundEndObject = engine::GameObject::create("RoundEnd");
    roundEndObject->addComponent<engine::ui::TextureWidget>();
    roundEndObject->setActive(false);
    // A real RoundEndScreen takes the place of the generic one that Build() makes, because the
    // checks read its rewards state. Both objects are named "RoundEnd", so Current() reads the
    // same for either.
    engine::Handle<RoundEndScreen> roundEnd = roundEndObject->addComponent<RoundEndScreen>();
    Build();
    hub->_RoundEndScreen = roundEnd;
    // The list needs the new screen too, since a change to an unlisted one is refused and shows
    // nothing.
    hub->_Screens.push_back(roundEnd);
    engine::Handle<ProfileManager> profiles = room->gameObject().addComponent<ProfileManager>();
    if (c.rank) {
      profiles->MyUserData = std::make_shared<UserData>();
      profiles->MyUserData->pCurrentRank = *c.rank;
    }
    // The room outlives the case, so without this reset the entry of the "mapped" case would also
    // hold for the cases after it.
    room->_GameStateScreenMap = {};
    if (c.mapped) room->_GameStateScreenMap.push_back({{SFSGameState::GAME_END}, hub->_HomeScreen, RoundMode::PlayWithFriends});
    game->pIsSinglePlayer = false;
    game->pCurrentRoundMode = c.mode;
    BKActionManager::Game::OnGameCreated.raise(false);
    ASSERT_TRUE(game->pIsGameCreated);
    profiles->MyPlayerInfo = PlayerInfo{};
    profiles->MyPlayerInfo->LastEarnings = PlayerStats{};
    profiles->MyPlayerInfo->LastEarnings->Score = 300;  // the game's, as its end credits it
    // The last round's end is up when the game ends.
    roundEnd->_SkipRoundEndCalls = true;
    BKActionManager::Controls::OnScreenChange.raise(*roundEnd);
    // The reports from the setup are dropped, and the frame that follows lets the hub take a new
    // one. Otherwise an earlier report in the same frame could swallow the one under test.
    hub->ends.clear();
    engine.runFrames(1, kFrame);
    // Leaving undoes the creation asserted above, so the end then arrives for a game the player is
    // no longer in.
    if (!c.created) BKActionManager::Controls::OnLeavingGame.raise();

    RoomDataManager::OnGameStateChanged.raise(c.state);
    EXPECT_EQ(hub->ends, c.ends);
    EXPECT_EQ(Current(), c.screen);
    // This condition also protects the *c.rank below: the one row without a rank that reports ends
    // on Home. The screen is wrapped in std::string because comparing two const char* would
    // compare addresses.
    if (!c.ends.empty() && std::string(c.screen) == "RoundEnd") {
      EXPECT_TRUE(roundEnd->_SkipRoundEndCalls) << "the rewards only";
      EXPECT_EQ(roundEnd->pIsRoundWon, std::optional<bool>(*c.rank == 1));
      EXPECT_EQ(roundEnd->_NextBtnKey.Screen, hub->_HomeScreen);
      // The 300 set above must be gone, or the round end would add the game's score a second time.
      EXPECT_EQ(profiles->MyPlayerInfo->LastEarnings->Score, 0) << "the game's score is not counted again";
      EXPECT_FALSE(game->pIsGameCreated) << "the game is left";
    }
    engine::destroy(hub->gameObject());
    engine::destroy(*roundEndObject);
    // Destroys the component alone. The object it sits on belongs to the fixture and carries the
    // room and the connector for the next case.
    engine::destroy(*profiles);
    engine.step(0);
    listed.clear();
  }
}

}  // namespace
}  // namespace jollivo::bekora
