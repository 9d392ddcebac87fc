// The quiz's analytics in its scene, heard where every event leaves for the providers: the
// round start and end reports of solo and friends rounds, the screens opened with their names,
// the invite made in the friends lobby and the end screens' cohorts, the focus rule of a
// game's start, the play counters, and the quiz's parameter names resolved as they stand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/chat/QBLobbyDetails.h"
#include "framework/JsonText.h"
#include "framework/UtilJson.h"
#include "framework/UtilTime.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/analytics/DataTrackingManager.h"
#include "games/quiz/analytics/EventParameterMapping.h"
#include "games/quiz/content/GameConfig.h"
#include "games/quiz/tests/facade_support.h"
#include "games/quiz/tests/runner_support.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "platform/facade/JollivoGameBehaviour.h"
#include "platform/facade/QBSDKManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using quenbrook::GameAnalyticsEventTracker;

// Listens where analytics events leave the quiz and checks them against game and screen events
// that the tests raise by hand. The listener sorts each event by its flag into `events` for the
// quiz or `platform` for the app, with the parameters as serialized text, and Named and Holds
// search them. The static analytics and profile state is reset before and after each test, because
// counters and once-only marks would otherwise carry over. Tests that check several cases clear
// the lists between them, while that static state deliberately carries on.
class Analytics : public testing::RunnerWorld {
 protected:
  Analytics() {
    BKR_AnalyticsEventManager::ResetRunState();
    PlayerProfile::ResetRunState();
    heard = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool isGame, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          (isGame ? events : platform).push_back({name, params ? vintor::Util::SerializeToString(params) : ""});
        });
  }
  ~Analytics() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard);
    BKR_AnalyticsEventManager::ResetRunState();
    PlayerProfile::ResetRunState();
  }
  struct Event {
    std::string name, params;
  };
  // The quiz's events whose name ends so.
  std::vector<Event> Named(const std::string& suffix, bool game = true) const {
    // Returns copies, so a result stays valid after the lists are cleared or grow.
    std::vector<Event> named;
    for (const Event& event : game ? events : platform)
      if (event.name.ends_with(suffix)) named.push_back(event);
    return named;
  }
  // Searches the serialized text, so a part must be written as the serializer writes it, with the
  // quotes around the key and no space after the colon.
  static bool Holds(const Event& event, const std::string& part) { return event.params.find(part) != std::string::npos; }
  // Relies on the "Round" object that the base fixture's scene contains. Tests check the handle
  // first, so that a changed scene fails clearly.
  engine::Handle<BKR_AnalyticsEventManager> Manager() const {
    return engine::GameObject::find("Round")->getComponent<BKR_AnalyticsEventManager>();
  }

  // Needed to take the listener off again; it captures this fixture and must not outlive it.
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id heard = 0;
  std::vector<Event> events, platform;  // the quiz's and the app's own
};

// Runs four solo starts in one go, without a reset, so each row depends on the ones before it. The
// first three report tutorial steps 3, 17 and 21 and the fourth reports none; only the first
// counts as the level's first play.
TEST_F(Analytics, ASoloRoundsStartCountsTheGameAndReportsOneRunnerNineBotsAndTheFirstThreeGamesSteps) {
  soloRound();
  struct Start {
    int step;  // 0: none
    bool firstPlay;
  };
  // Does double duty: it shows that the ids differ, and its size gives the number of starts so
  // far, from which the expected game count is worked out.
  std::set<std::string> ids;
  for (const Start& start : {Start{3, true}, Start{17, false}, Start{21, false}, Start{0, false}}) {
    SCOPED_TRACE(start.step);
    events.clear();
    // Set to Replay before each start, while the report below must say "new": the start itself has
    // to replace the type.
    game->CurrentRoundStartType = RoundStartType::Replay;
    BKR_AnalyticsEventManager::LogSoloRoundStart();
    // The new id is added at the end of the loop, so in the second pass the set holds one id and
    // the count must be 2.
    EXPECT_EQ(PlayerProfile::iGameCount(), int(ids.size()) + 1);
    const std::vector<Event> steps = Named("_ftue");
    if (start.step == 0) {
      EXPECT_TRUE(steps.empty());
    } else {
      ASSERT_EQ(steps.size(), 1u);
      EXPECT_TRUE(Holds(steps[0], "\"ftue_step_no\":" + std::to_string(start.step))) << steps[0].params;
      EXPECT_TRUE(Holds(steps[0], "\"ftue_step_name\":\"" + GameConfig::TutorialStep(start.step) + "\"")) << steps[0].params;
    }
    const std::vector<Event> starts = Named("_round_starting");
    ASSERT_EQ(starts.size(), 1u);
    for (const std::string& part : std::vector<std::string>{"\"round_adult_players\":1", "\"round_bot_players\":9", "\"round_start_type\":\"new\"",
                                   "\"level\":\"Fixture\"", "\"round_num\":1",
                                   std::string("\"level_first_play\":") + (start.firstPlay ? "true" : "false")})
      EXPECT_TRUE(Holds(starts[0], part)) << part << " in " << starts[0].params;
    // The key is looked for without a value, so the check fails if it appears at all, even with
    // null.
    EXPECT_FALSE(Holds(starts[0], "level_group")) << "a solo round has none";
    EXPECT_EQ(PlayerProfile::round_Id.size(), 36u);
    ids.insert(PlayerProfile::round_Id);
  }
  // A set drops duplicates, so four entries after four starts mean that no id was used twice.
  EXPECT_EQ(ids.size(), 4u) << "a fresh round id at each start";
  // A platform's first start and an onboarding round keep their own start types.
  for (auto [mode, type] : {std::pair{RoundMode::QuickPlay, RoundStartType::Auto_start_from_platform_ftue},
                            std::pair{RoundMode::OnBoarding, RoundStartType::Bkr_onboarding}}) {
    game->pCurrentRoundMode = mode;
    game->CurrentRoundStartType = type;
    BKR_AnalyticsEventManager::LogSoloRoundStart();
    EXPECT_EQ(game->CurrentRoundStartType, type);
  }
}

// Raises screen changes directly and checks two things for each: the name under which the opening
// is reported, and whether an invite is reported with it.
TEST_F(Analytics, AScreenGoesByItsModesNameAndTheFriendsLobbyTellsOfTheInviteItsPlayerMade) {
  engine::Handle<BKR_AnalyticsEventManager> manager = Manager();
  ASSERT_TRUE(manager);
  auto screen = [](const char* name) { return engine::GameObject::create(name)->addComponent<GenericScreen>(); };
  engine::Handle<GenericScreen> lobby = screen("LobbyScreen"), home = screen("HomeScreen"), quiet = screen("QuietScreen");
  manager->_FriendsLobbyScreen = lobby;
  manager->_IgnoredAnalyticScreens = {quiet};
  // The order matters. An entry with mode None fits every mode and the first fit wins, so an
  // online lobby is "lobby_online", while a friends lobby is "lobby" although "lobby_friends"
  // stands further down.
  manager->_AnalticalScreenNameMap = {{"lobby_online", lobby, RoundMode::PlayOnline},
                                      {"lobby", lobby, RoundMode::None},
                                      {"lobby_friends", lobby, RoundMode::PlayWithFriends},
                                      {"quiet", quiet, RoundMode::None}};
  struct Case {
    RoundMode mode;
    engine::Handle<GenericScreen> shown;
    bool createdRoom;
    std::string name;  // empty: not reported
    bool invite;
  };
  // The home screen has no entry in the map and so goes by its object's name. It is shown with a
  // created room and the friends mode, which proves that the invite also needs the friends lobby
  // screen.
  for (const Case& c : {Case{RoundMode::PlayOnline, lobby, false, "lobby_online", false},
                        Case{RoundMode::PlayWithFriends, lobby, true, "lobby", true},  // the first entry for the mode
                        Case{RoundMode::PlayWithFriends, home, true, "HomeScreen", false},
                        Case{RoundMode::None, quiet, true, "", false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so both lists are emptied to count only what this screen change
    // logs.
    events.clear();
    platform.clear();
    game->pCurrentRoundMode = c.mode;
    manager->_RoomManager->pHasCreatedRoom = c.createdRoom;
    Hub::Controls::OnScreenChange.raise(*c.shown);
    const std::vector<Event> opened = Named("_ui_open");
    ASSERT_EQ(opened.size(), c.name.empty() ? 0u : 1u);
    if (!c.name.empty()) {
      EXPECT_TRUE(Holds(opened[0], "\"ui_name\":\"" + c.name + "\"")) << opened[0].params;
    }
    // The invite is looked for among the app's events, not the quiz's, hence the false.
    const std::vector<Event> invites = Named("_platform_action", false);
    ASSERT_EQ(invites.size(), c.invite ? 1u : 0u);
    if (c.invite) {
      EXPECT_TRUE(Holds(invites[0], "GroupGameInviteCreatedInGame")) << invites[0].params;
      // The invite carries the object's name, "LobbyScreen", although the same opening is reported
      // to the quiz's events under the mapped name "lobby".
      EXPECT_TRUE(Holds(invites[0], "\"ui_name\":\"LobbyScreen\"")) << invites[0].params;
    }
  }
}

// The rows run in sequence on the same stored state, so their order is part of the test. The
// second row repeats the first and expects nothing, because that cohort has already been logged.
TEST_F(Analytics, TheEndScreensLogTheCohortOfTheModePlayedOnceADevice) {
  engine::Handle<BKR_AnalyticsEventManager> manager = Manager();
  ASSERT_TRUE(manager);
  engine::Handle<GenericScreen> roundEnd = engine::GameObject::create("RoundEnd")->addComponent<GenericScreen>();
  engine::Handle<GenericScreen> gameEnd = engine::GameObject::create("GameEnd")->addComponent<GenericScreen>();
  manager->_RoundEndScreen = roundEnd;
  manager->_GameEndScreen = gameEnd;
  using T = GameAnalyticsEventTracker;
  struct Case {
    engine::Handle<GenericScreen> shown;
    const char* mode;
    std::string cohort;  // empty: none
  };
  for (const Case& c : {Case{roundEnd, "single_player", T::CohortBekoraSinglePlayerPlayed}, Case{roundEnd, "single_player", ""},
                        Case{gameEnd, "single_player", ""}, Case{roundEnd, "vs_friends", ""},
                        Case{gameEnd, "vs_friends", T::CohortBekoraMultiPlayerPlayed},
                        Case{roundEnd, "vs_strangers", T::CohortBekoraOnlineModePlayed}}) {
    SCOPED_TRACE(std::string(c.mode) + (c.shown == roundEnd ? " round end" : " game end"));
    platform.clear();
    PlayerProfile::set_round_mode(c.mode);
    Hub::Controls::OnScreenChange.raise(*c.shown);
    std::vector<std::string> cohorts;
    // First-game cohorts are filtered out, since they follow a rule of their own that the next
    // test checks.
    for (const Event& event : platform)
      if (event.name.starts_with("cohortBekora") && !event.name.ends_with("AsFirstGame")) cohorts.push_back(event.name);
    EXPECT_EQ(cohorts, c.cohort.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.cohort});
  }
}

// The first game's cohort (the mode's and the item's own) goes out at the end screen only
// while the quiz is the one game played, and only once.
TEST_F(Analytics, TheFirstGamesCohortIsLoggedOnceAndOnlyWhileTheQuizIsTheOneGamePlayed) {
  engine::Handle<BKR_AnalyticsEventManager> manager = Manager();
  ASSERT_TRUE(manager);
  engine::Handle<GenericScreen> roundEnd = engine::GameObject::create("RoundEnd")->addComponent<GenericScreen>();
  manager->_RoundEndScreen = roundEnd;
  // Makes the quiz the loaded item, with a first-game cohort of its own, "quiz_first", which the
  // test expects beside the mode's cohort.
  quenbrook::GameLoader::Download(std::make_shared<quenbrook::GameItem>(
                                      vintor::ParseJson(R"({"id":"QB-001","prod":"Bekora","fcohort":"quiz_first"})").object()),
                                  nullptr, nullptr);
  // Collects by suffix or by the item's own cohort name, in the order logged, so the comparison
  // below also fixes which of the two goes out first.
  auto firstGame = [&] {
    std::vector<std::string> names;
    for (const Event& event : platform)
      if (event.name.ends_with("AsFirstGame") || event.name == "quiz_first") names.push_back(event.name);
    return names;
  };
  PlayerProfile::set_round_mode("single_player");
  // Two games on the list hold the cohort back. Since it is still logged further down, holding it
  // back must not mark it as sent.
  quenbrook::AnalyticsParameterTracking::Instance().SetGamesPlayedJSON(R"({"games_played": ["Bekora", "Dicequest"]})");
  Hub::Controls::OnScreenChange.raise(*roundEnd);
  EXPECT_TRUE(firstGame().empty()) << "another game was played too";

  quenbrook::AnalyticsParameterTracking::Instance().SetGamesPlayedJSON(R"({"games_played": ["Bekora"]})");
  // The end screen is shown twice but the expected list has a single pair, so the second showing
  // must add nothing.
  for (int showing = 0; showing < 2; ++showing) Hub::Controls::OnScreenChange.raise(*roundEnd);
  EXPECT_EQ(firstGame(), (std::vector<std::string>{GameAnalyticsEventTracker::CohortBekoraSinglePlayerPlayedAsFirstGame, "quiz_first"}));
  // The loaded item is static and would otherwise be there for the next test.
  quenbrook::GameLoader::Reset();
}

// A friends lobby the app's chat lobby led to reports no invite made in the game.
class AnalyticsInvited : public Analytics {
 protected:
  // Takes the place of the app's lobby manager and hands out a conversation and a roster that the
  // test fills in itself.
  struct Lobby : quenbrook::QBGameLobbyManager {
    std::shared_ptr<quenbrook::QBChatConversation> lobby = std::make_shared<quenbrook::QBChatConversation>();
    std::shared_ptr<quenbrook::QBLobbyDetails> roster;
    std::shared_ptr<quenbrook::QBChatConversation> CurrentGameLobby() override { return lobby; }
    std::shared_ptr<quenbrook::QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
  };
  AnalyticsInvited() {
    // Must come before the game is started below, so that the start finds this lobby.
    quenbrook::QBGameLobbyManager::SetInstance(&lobby);
    const int64_t now = vintor::Util::CurrentUTCTimestamp();
    lobby.lobby->Id("lobby-1");
    // The roster describes a started invite for the same game and the same lobby id as the
    // conversation. Its time limit is taken from the current time plus 600, so it does not run out
    // during the test.
    lobby.roster = std::make_shared<quenbrook::QBLobbyDetails>("QB-001", 2, 2, 2, "me", now + 600, "lobby-1", now, "conv-1",
                                                               quenbrook::QBGameInviteStatus::Started,
                                                               std::vector<std::string>{"me^0", "other^1"}, std::nullopt);
    quenbrook::GameLoader::Download(
        std::make_shared<quenbrook::GameItem>(vintor::ParseJson(R"({"id":"QB-001","prod":"Bekora"})").object()), nullptr, nullptr);
    host = engine::GameObject::create("Host")->addComponent<quenbrook::core::JollivoGameBehaviour>();
    host->StartJollivoGame();
  }
  // The manager is a plain pointer to a member of this class, so it is cleared here, before that
  // member is destroyed. The host goes first, while the lobby and the facade still exist.
  ~AnalyticsInvited() override {
    engine::destroy(host->gameObject());
    quenbrook::QBGameLobbyManager::SetInstance(nullptr);
    quenbrook::GameLoader::Reset();
  }
  // Declared before the other members, so it is constructed first and destroyed after them.
  testing::TestFacade facade;
  Lobby lobby;
  engine::Handle<quenbrook::core::JollivoGameBehaviour> host;
};

TEST_F(AnalyticsInvited, TheFriendsLobbyOfAChatInviteTellsOfNoInviteMadeInTheGame) {
  engine::Handle<BKR_AnalyticsEventManager> manager = Manager();
  ASSERT_TRUE(manager);
  // Checks the premise: without it, the missing invite at the end could have some other cause.
  ASSERT_TRUE(quenbrook::core::QBSDKManager::Instance().IsFromGameInvite());
  engine::Handle<GenericScreen> lobbyScreen = engine::GameObject::create("LobbyScreen")->addComponent<GenericScreen>();
  manager->_FriendsLobbyScreen = lobbyScreen;
  // Mode, screen and created room match the case that does report an invite in the screen-name
  // test, so the chat invite is what makes the difference.
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  manager->_RoomManager->pHasCreatedRoom = true;
  Hub::Controls::OnScreenChange.raise(*lobbyScreen);
  // The opening itself is still reported, which shows that the manager handled the screen change
  // and left out just the invite.
  EXPECT_EQ(Named("_ui_open").size(), 1u);
  EXPECT_TRUE(Named("_platform_action", false).empty()) << "the chat lobby's invite is the app's, not the game's";
}

TEST_F(Analytics, ThePlayCountersRunWithTheGameAndStartAgainWhenTheManagersAreReady) {
  engine::Handle<DataTrackingManager> tracking = DataTrackingManager::Instance();
  ASSERT_TRUE(tracking) << "a part of the scene";
  game->CurrentGameState = GameState::Start;
  tracking->OnUpdate(0.5f);
  tracking->OnUpdate(0.25f);
  game->CurrentGameState = GameState::End;
  tracking->OnUpdate(0.5f);
  game->CurrentGameState = GameState::Lobby;
  tracking->OnUpdate(0.5f);
  EXPECT_FLOAT_EQ(tracking->duration, 0.75f);
  EXPECT_FLOAT_EQ(tracking->gamesPlayed, 1.0f);
  // Raised while the counters are above zero, so the zeros below come from a reset.
  Hub::GameInit::OnManagersInitComplete.raise();
  EXPECT_EQ(tracking->duration, 0.0f);
  EXPECT_EQ(tracking->gamesPlayed, 0.0f);
}

// Raises a won and then a lost round end, so the first report is the win and the second the loss.
// The one real player decides both totals: 1 winner and 0 losers, then the reverse.
TEST_F(Analytics, ASoloRoundsEndReportsItsWinnerOrLoserNineBotsAndNoScore) {
  soloRound();
  Hub::Game::OnRoundEnd.raise(true);
  Hub::Game::OnRoundEnd.raise(false);
  const std::vector<Event> ends = Named("_round_end");
  ASSERT_EQ(ends.size(), 2u);
  for (const char* part : {"\"total_winners\":1", "\"total_losers\":0", "\"round_bot_players\":9", "\"round_score\":0",
                           "\"is_creator\":false", "\"round_result\":\"won\""})
    EXPECT_NE(ends[0].params.find(part), std::string::npos) << part << " in " << ends[0].params;
  for (const char* part : {"\"total_winners\":0", "\"total_losers\":1", "\"round_result\":\"lost\""})
    EXPECT_NE(ends[1].params.find(part), std::string::npos) << part << " in " << ends[1].params;
  EXPECT_EQ(ends[0].params.find("joining_through"), std::string::npos) << "only a friends round counts its joins";
  // Static state keeps the latest result, here that of the second round end.
  EXPECT_EQ(PlayerProfile::round_result, "lost");
}

// Plays three room rounds by raising their events. The expected reports depend on the round number
// set before each pair: the start goes out at round 1 and the end at round 3, which equals the
// total.
TEST_F(Analytics, AFriendsGameOfThreeRoundsReportsOneRoundStartAndOneRoundEnd) {
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  engine::Handle<RoomDataManager> room = game->_RoomManager;
  ASSERT_TRUE(room);
  room->pTotalRounds = 3;
  for (int round = 1; round <= 3; ++round) {
    room->pRoundNumber = round;
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_START);
    // Won, lost, won: the result changes between rounds, so the middle one would show up as an
    // extra report if ends were not held back.
    Hub::Game::OnRoundEnd.raise(round != 2);
  }
  EXPECT_EQ(Named("_round_starting").size(), 1u) << "the first round's start only";
  const std::vector<Event> ends = Named("_round_end");
  ASSERT_EQ(ends.size(), 1u) << "the last round's end only";
  // The space after the opening quote is part of this key, while the next key has none; both must
  // match the text as sent.
  EXPECT_NE(ends[0].params.find("\" total_players_joining_through_chatinvite\":0"), std::string::npos) << ends[0].params;
  EXPECT_NE(ends[0].params.find("\"total_players_joining_through_code\":0"), std::string::npos) << ends[0].params;
  EXPECT_EQ(PlayerProfile::iMultiplayerGameCount(), 3) << "each room round counts";
}

// Follows the stored result through a loss of focus. The first loss comes before any game start
// and must leave "won" alone; after the start the same call stores "abandoned", and regaining
// focus puts "won" back.
TEST_F(Analytics, FocusLostAtAGamesStartStoresAbandonedAndItsReturnTheResultBefore) {
  PlayerProfile::set_last_round_result("won");
  engine::Handle<BKR_AnalyticsEventManager> manager = Manager();
  ASSERT_TRUE(manager);
  manager->OnApplicationFocus(false);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won") << "outside a game's start nothing changes";

  RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_START);
  manager->OnApplicationFocus(false);
  EXPECT_EQ(PlayerProfile::last_round_result(), "abandoned");
  manager->OnApplicationFocus(true);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
  EXPECT_EQ(Named("bekora_gamestart_funnel").size(), 1u);
  // A second start in the same run, raised to show that the funnel count stays at one.
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_START);
  EXPECT_EQ(Named("bekora_gamestart_funnel").size(), 1u) << "a funnel step logs once a run";
}

// The game's start puts the quiz on the app's games-played list, after what was played first
// and only once.
TEST_F(Analytics, AGamesStartPutsTheQuizOnTheGamesPlayedListOnce) {
  quenbrook::AnalyticsParameterTracking& tracking = quenbrook::AnalyticsParameterTracking::Instance();
  // Another game is put on the list first, so the test can see that the quiz is added behind it
  // and does not replace it.
  tracking.SetGamesPlayedJSON(R"({"games_played": ["Dicequest"]})");
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::MARK_START);
  EXPECT_EQ(tracking.GamesPlayedArr(), (std::vector<std::string>{"Dicequest"})) << "not before the game starts";
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_START);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_START);
  EXPECT_EQ(tracking.GamesPlayedArr(), (std::vector<std::string>{"Dicequest", "Bekora"}));
  // The quiz is on the list but "Dicequest" leads it, so the quiz is not the first game played.
  EXPECT_FALSE(tracking.IsFirstGamePlayed("Bekora"));
}

// Looks parameters up by name under a set round mode. An unknown name gives null, and so does one
// that differs only in its capitals.
TEST_F(Analytics, TheQuizsParameterNamesResolveExactlyAndKeepTheirSpaces) {
  PlayerProfile::set_round_mode("single_player");
  using M = EventParameterMapping;
  EXPECT_EQ(M::GetParameterValue("Bekora", "round_mode").asString(), "single_player");
  EXPECT_EQ(M::GetParameterValue("Bekora", "round_bot_players").asInteger(), 9);
  EXPECT_EQ(M::GetParameterValue("Bekora", "event_src").asString(), "client_app");
  EXPECT_TRUE(M::GetParameterValue("Bekora", "Round_Mode").isNull()) << "names match exactly";
  // The name is looked up with its trailing space; trimming names on either side would break the
  // match.
  EXPECT_TRUE(M::GetParameterValue("Bekora", "rounds_in_session ").isInteger()) << "the trailing space is the name's";
  EXPECT_TRUE(M::GetParameterValue("Bekora", "no_such_name").isNull());
  // Changing the mode changes the answer for the same name: nine bots in a solo round, null in a
  // friends round.
  PlayerProfile::set_round_mode("vs_friends");
  EXPECT_TRUE(M::GetParameterValue("Bekora", "round_bot_players").isNull());
}

}  // namespace
}  // namespace jollivo::bekora
