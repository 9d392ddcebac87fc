// The quiz's room lifecycle against the zone-and-room stand-in in process, whole games: a
// strangers' game through a dropped link, one played again from the seed, a friends' game to
// its highlights, the link lost without the internet, and the first starts from the settings
// and from the app's chat lobby.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/quiz/tests/lifecycle_support.h"

namespace jollivo::bekora {
namespace {

using S = SFSGameState;
using devserver::quiz::QuizGame;
using testing::Scripted;
using testing::RoomLifecycle;

TEST_F(RoomLifecycle, AStrangersGameWithTwoBotsAndAnotherPlayerIsPlayedToItsEndThroughADropMidRound) {
  devserver::quiz::QuizSettings settings;
  ASSERT_EQ(settings.rounds, 3);
  std::vector<S> states;
  common::HubSubscription<S> heardStates;
  heardStates.Add(RoomDataManager::OnGameStateChanged, [&](S state) { states.push_back(state); });
  std::vector<std::string> log;
  PlayStrangersGame(OtherSession("device-other"), log);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(room->pIsMMOGameRunning);
  EXPECT_FALSE(room->GetGameHighlights()) << "no highlights outside a friends game";
  // Every state the server went through from this player's join on reached it, in order.
  std::vector<S> served;
  const std::string prefix = code + ": GS=";
  for (const std::string& line : quiz->stateLog())
    if (line.starts_with(prefix) && line.find("by the admin") == std::string::npos)
      served.push_back(S(std::stoi(line.substr(prefix.size()))));
  // A state entered again (101 at each join) is no change for a client.
  served.erase(std::unique(served.begin(), served.end()), served.end());
  ASSERT_FALSE(states.empty());
  // The room's variables name this player and the bots before its join is told: the full read
  // on the join already finds the room ready.
  EXPECT_EQ(states.front(), S::READY_TO_START) << "the full read of the room this player's join filled";
  const std::vector<S>& changes = states;
  EXPECT_EQ(changes, served);
  EXPECT_EQ(std::ranges::count(changes, S::ROUND_START), 3);
  ASSERT_TRUE(profiles->MyUserData);
  const Payload* users = room->pCurrentRoom->variables.getObject("USER_DATA");
  ASSERT_TRUE(users && users->getObject(me));
  EXPECT_EQ(profiles->MyUserData->pCurrentRank, users->getObject(me)->getInt("CRANK").value_or(-1));
  EXPECT_GE(profiles->MyUserData->pCurrentRank, 1);
}

TEST_F(RoomLifecycle, TheSameSeedPlaysTheSameRoomVariablesToThisPlayer) {
  const std::string other = OtherSession("device-other");
  std::vector<std::string> first, second;
  PlayStrangersGame(other, first);
  if (HasFatalFailure()) return;
  room->StopRoomConnection(true, false);
  connector->Disconnects(true);
  StartZones();  // the server restarted from its seed
  heard.clear();
  PlayStrangersGame(other, second);
  if (HasFatalFailure()) return;
  EXPECT_GT(first.size(), 30u) << "a whole game's updates";
  const auto differ = std::ranges::mismatch(first, second);
  EXPECT_TRUE(first == second) << first.size() << " and " << second.size() << " updates, the first unlike at "
                               << (differ.in1 - first.begin());
}

TEST_F(RoomLifecycle, AFriendsGameOfThreeRoundsIsTheAdminsDecksAndRoundStartsToItsHighlights) {
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  Ready();
  Answer created;
  room->CreateRoom(Into(created));
  ASSERT_TRUE(Pump([&] { return created.done; }));
  ASSERT_TRUE(created.ok);
  code = created.info->Code;
  ASSERT_TRUE(Pump([&] { return room->pAmIAdmin(); }));
  Scripted friendly(Other("device-friend"));
  friendly.Ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Friend"})").putBool("isInvited", true));
  ASSERT_TRUE(Pump([&] { return friendly.Answered("SET_PLAYER"); }));
  friendly.Ask("JOIN_ROOM", Payload().putUtfString("roomCode", code));
  ASSERT_TRUE(Pump([&] { return friendly.Answered("JOIN_ROOM"); }));
  ASSERT_TRUE(Pump([&] { friendly.client->processEvents(); return room->pGameState == S::READY_TO_START; }));

  room->ChangeCurrentDeck("Animals");
  ASSERT_TRUE(Pump([&] { return room->pCurrentdDeckName == "Animals"; }));
  room->StartGame();
  ASSERT_TRUE(Pump([&] { return room->pCurrentRoom->variables.getInt("GS") == int32_t(S::MARK_START); })) << "the server's echo";
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    RunTo(round < 3 ? S::ROUND_DECK_SELECTION : S::GAME_END);
    EXPECT_EQ(room->pRoundNumber, round);
    if (round == 3) break;
    room->ChangeCurrentDeck("Animals");
    room->StartRound();
    ASSERT_TRUE(Pump([&] { friendly.client->processEvents(); return room->pGameState != S::ROUND_DECK_SELECTION; }))
        << "the admin's deck and round start take the room on";
  }
  ASSERT_TRUE(Pump([&] { return room->pGameState == S::GAME_END; }));
  const std::vector<GameHighlight>* highlights = room->GetGameHighlights();
  ASSERT_TRUE(highlights);
  EXPECT_FALSE(highlights->empty()) << "the server's GHIGHS";
  room->SetAllProfileCache();
  EXPECT_EQ(room->pCachedProfiles.size(), 2u);
  room->ClearHighlightsandCachedProfileData();
  EXPECT_TRUE(room->pGameHighlights.empty() && room->pCachedProfiles.empty());
}

TEST_F(RoomLifecycle, WithoutTheInternetARunningGameFindsItsLinkLostWithinFourSeconds) {
  Ready();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  Advance(4.5);
  EXPECT_TRUE(room->pIsConnected) << "no check outside a running game";
  Strangers(S::QUESTION_START);
  Advance(4.1);
  EXPECT_FALSE(room->pIsConnected);
  EXPECT_EQ(room->mLastGameState, S::QUESTION_START) << "kept for the return";
  ASSERT_TRUE(Until([&] { return room->pIsOverlayShown; }));
  EXPECT_EQ(room->pOverlayLabel, "Reconnecting");
}

// A first-time player whose settings start on Play online, with the game server there: the hub
// joins a strangers' room and shows the online lobby once the room is joined.
class FirstStart : public RoomLifecycle {
 protected:
  // The content side ready, its settings' first start on `mode`.
  struct ReadyContent : BKRContentManager {
    bool pIsReady() const override { return true; }
    const std::shared_ptr<BKRInitialSettings>& Settings() const override { return settings; }
    std::shared_ptr<BKRInitialSettings> settings = std::make_shared<BKRInitialSettings>();
  };
  testing::TestFacade facade;
};

TEST_F(FirstStart, OnPlayOnlineTheHubJoinsAStrangersRoomAndShowsTheOnlineLobbyOnceJoined) {
  Ready();
  engine::GameObject::create("Content")->addComponent<ReadyContent>()->settings->FTUEMode = RoundMode::PlayOnline;
  PlayerProfile::SetIsFirstTime(true);
  engine::Handle<engine::GameObject> object = engine::GameObject::create("UIManager");
  object->setActive(false);
  engine::Handle<GameUIManager> starting = object->addComponent<GameUIManager>();
  for (auto [field, name] : std::vector<std::pair<engine::Handle<GenericScreen> GameUIManager::*, const char*>>{
           {&GameUIManager::SplashScreen, "Splash"}, {&GameUIManager::_HomeScreen, "Home"},
           {&GameUIManager::PlayOnlineLobbyScreen, "OnlineLobby"}}) {
    engine::Handle<engine::GameObject> shown = engine::GameObject::create(name);
    shown->setActive(false);
    (*starting).*field = shown->addComponent<GenericScreen>();
    starting->_Screens.push_back((*starting).*field);
  }
  starting->_RoomManager = room;
  object->setActive(true);
  ASSERT_TRUE(Until([&] { return starting->pCurrentScreen == starting->PlayOnlineLobbyScreen; }))
      << (starting->pCurrentScreen ? starting->pCurrentScreen->gameObject().name() : "none");
  EXPECT_EQ(Asked("STRANGER_MODE"), 1u) << ::testing::PrintToString(Commands());
  ASSERT_TRUE(room->pCurrentRoom) << "the lobby shows a joined room";
  EXPECT_TRUE(heardAlerts.empty());
  engine::destroy(*object);
}

// A game the app's chat lobby started: the lobby's creator gets a new friends room and hands
// its code to the lobby; a member the lobby hands that code to joins it. Either lands in the
// friends lobby once the room is there, and a first-timer is a first-timer no more.
class ChatInviteStart : public FirstStart {
 protected:
  struct Lobby : quenbrook::QBGameLobbyManager {
    std::shared_ptr<quenbrook::QBChatConversation> lobby;
    std::shared_ptr<quenbrook::QBLobbyDetails> roster;
    std::vector<std::string> sent;
    std::shared_ptr<quenbrook::QBChatConversation> CurrentGameLobby() override { return lobby; }
    std::shared_ptr<quenbrook::QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
    void SendGameRoomDetails(const std::string& json) override { sent.push_back(json); }
  };
  void SetUp() override {
    FirstStart::SetUp();
    quenbrook::QBGameLobbyManager::SetInstance(&lobby);
    item = std::make_shared<quenbrook::GameItem>(
        vintor::ParseJson(R"({"id":"QB-001","code":"bekora","prod":"Bekora","assets":[{"addr":"BKR_Main"}]})").object());
    quenbrook::GameLoader::Download(item, nullptr, nullptr);
    engine::GameObject::create("Content")->addComponent<ReadyContent>()->settings->FTUEMode = RoundMode::OnBoarding;
    PlayerProfile::SetIsFirstTime(true);
  }
  void TearDown() override {
    quenbrook::core::QBEventManager::Instance().OnGameLoaded.remove(handOver);
    if (starting) engine::destroy(starting->gameObject());
    quenbrook::QBGameLobbyManager::SetInstance(nullptr);
    quenbrook::GameLoader::Reset();
    FirstStart::TearDown();
  }
  // The local player in an unexpired lobby of the quiz, made by `creator`.
  void InLobby(const std::string& creator) {
    lobby.lobby = std::make_shared<quenbrook::QBChatConversation>();
    lobby.lobby->Id("lobby-1");
    const int64_t now = vintor::Util::CurrentUTCTimestamp();
    lobby.roster = std::make_shared<quenbrook::QBLobbyDetails>(
        "QB-001", 2, 2, 2, creator, now + 600, "lobby-1", now, "conv-1", quenbrook::QBGameInviteStatus::Started,
        std::vector<std::string>{me + "^0", "other^1"}, std::nullopt);
  }
  // The hub of a scene with the screens these starts reach, up and starting.
  void Start() {
    engine::Handle<engine::GameObject> object = engine::GameObject::create("UIManager");
    object->setActive(false);
    starting = object->addComponent<GameUIManager>();
    for (auto [field, name] : std::vector<std::pair<engine::Handle<GenericScreen> GameUIManager::*, const char*>>{
             {&GameUIManager::SplashScreen, "Splash"}, {&GameUIManager::_HomeScreen, "Home"},
             {&GameUIManager::_OnboardingScreen, "Onboarding"}, {&GameUIManager::PlayFriendsLobbyScreen, "FriendsLobby"}}) {
      engine::Handle<engine::GameObject> shown = engine::GameObject::create(name);
      shown->setActive(false);
      (*starting).*field = shown->addComponent<GenericScreen>();
      starting->_Screens.push_back((*starting).*field);
    }
    starting->_RoomManager = room;
    room->GameHost = starting;
    object->setActive(true);
  }
  std::string Current() const { return starting->pCurrentScreen ? starting->pCurrentScreen->gameObject().name() : "none"; }

  Lobby lobby;
  std::shared_ptr<quenbrook::GameItem> item;
  engine::Handle<GameUIManager> starting;
  quenbrook::core::QBEventManager::OnGameLoadedDel::Id handOver{};
};

TEST_F(ChatInviteStart, TheLobbysCreatorMakesAFriendsRoomAndHandsItsCodeToTheLobby) {
  Ready();
  InLobby(me);
  Start();
  ASSERT_TRUE(Until([&] { return Current() == "FriendsLobby"; })) << Current();
  EXPECT_EQ(Asked("CREATE_ROOM"), 1u) << ::testing::PrintToString(Commands());
  EXPECT_EQ(Asked("JOIN_ROOM"), 0u);
  ASSERT_TRUE(room->pCreatedRoomInfo);
  EXPECT_EQ(lobby.sent, std::vector<std::string>{room->pCreatedRoomInfo->Code}) << "the new room's code, once";
  EXPECT_FALSE(PlayerProfile::IsFirstTime()) << "an invited first-timer skips the onboarding";
  EXPECT_TRUE(heardAlerts.empty());
}

TEST_F(ChatInviteStart, AMemberJoinsTheRoomWhoseCodeTheLobbyHandsTheGameAndSendsNothingBack) {
  Ready();
  // The lobby's creator, on another device, made the room.
  Scripted creator(Other("device-creator"));
  creator.Ask("SET_PLAYER", Payload().putUtfString("PROFILE", R"({"Name":"Creator"})").putBool("isInvited", true));
  ASSERT_TRUE(Pump([&] { return creator.Answered("SET_PLAYER"); }));
  creator.Ask("CREATE_ROOM", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1));
  ASSERT_TRUE(Pump([&] { return creator.Answered("CREATE_ROOM"); }));
  const Payload* result = creator.replies["CREATE_ROOM"].getObject("result");
  ASSERT_TRUE(result);
  code = result->getUtfString("roomCode").value_or("");
  ASSERT_FALSE(code.empty());
  InLobby("creator-id");
  // As the chat lobby does: the code goes to the game the moment it registers.
  handOver = quenbrook::core::QBEventManager::Instance().OnGameLoaded.add(
      [this](engine::Handle<quenbrook::core::JollivoGameBehaviour> game) { game->JoinInvitedGame(code, nullptr); });
  Start();
  ASSERT_TRUE(Until([&] { creator.client->processEvents(); return Current() == "FriendsLobby"; })) << Current();
  EXPECT_EQ(Asked("JOIN_ROOM"), 1u) << ::testing::PrintToString(Commands());
  EXPECT_EQ(Asked("CREATE_ROOM"), 1u) << "the creator's own, on the other device";
  EXPECT_EQ(quiz->roomOf(me), code) << "in the creator's room";
  EXPECT_TRUE(lobby.sent.empty()) << "only the creator hands a room on";
  EXPECT_TRUE(heardAlerts.empty());
}

}  // namespace
}  // namespace jollivo::bekora
