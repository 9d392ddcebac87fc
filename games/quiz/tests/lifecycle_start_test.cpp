// The quiz's first starts over the room stand-in: the hub's own join on a first online start,
// and a game the app's chat lobby started, by the lobby's creator and by a member.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/chat/QBLobbyDetails.h"
#include "framework/JsonText.h"
#include "framework/UtilTime.h"
#include "games/quiz/content/BKRContentManager.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/screens/GameUIManager.h"
#include "games/quiz/tests/facade_support.h"
#include "games/quiz/tests/lifecycle_support.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "platform/events/QBEventManager.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"

namespace jollivo::bekora {
namespace {

using testing::RoomLifecycle;
using testing::Scripted;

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
