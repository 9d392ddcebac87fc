// The hosted-game protocol: a game registers with the facade, and its end turns into lobby
// actions and events by whether it came from an invite and who created that invite.
#include <gtest/gtest.h>

#include "platform/chat/QBGameLobbyManager.h"
#include "engine/GameObject.h"
#include "framework/JsonText.h"
#include "framework/UtilTime.h"
#include "platform/analytics/AnalyticsParameterTracking.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/JollivoGameBehaviour.h"
#include "platform/tests/PlatformFixture.h"
#include "shell/catalogue/GameItem.h"
#include "shell/game/GameLoader.h"

namespace quenbrook::core::testing {
namespace {

// A game with no behaviour of its own, so what the tests observe comes from JollivoGameBehaviour
// and the facade. The override just keeps the JSON it is handed.
struct TestGame : JollivoGameBehaviour {
  std::vector<std::string> joined;
  void JoinInvitedGame(const std::string& json, const QBUserPtr&) override { joined.push_back(json); }
};

// Answers the lobby queries from plain fields that a test fills in, and notes the actions in the
// fixture's own `steps`. Lobby calls and event callbacks therefore share one list, which lets a
// test compare their order.
struct RecordingLobby : QBGameLobbyManager {
  Steps& steps;
  std::shared_ptr<QBChatConversation> lobby;
  std::shared_ptr<QBLobbyDetails> roster;
  explicit RecordingLobby(Steps& s) : steps(s) {}
  std::shared_ptr<QBChatConversation> CurrentGameLobby() override { return lobby; }
  std::shared_ptr<QBLobbyDetails> CurrentLobbyRoster() override { return roster; }
  void CreatorLeftGame() override { steps.push_back("lobby.CreatorLeftGame"); }
  void EndGame(const std::string& playerId, const std::string& result) override {
    steps.push_back("lobby.EndGame " + playerId + " " + result);
  }
  // Since no answer comes, the steps a test sees after this one are those that do not wait for the
  // lobby to reply.
  void LeaveLobby(OnceCallback<void(bool)> callback) override {
    steps.push_back("lobby.LeaveLobby");
    std::move(callback).Abandon();  // the recording lobby never answers
  }
  void SendGameRoomDetails(const std::string& json) override { steps.push_back("lobby.SendGameRoomDetails " + json); }
};

// Reports the same round count whatever game is asked about; it is zero until a test sets it.
struct Rounds : AnalyticsParameterTracking {
  int rounds = 0;
  int getTotalRounds(const std::string&) override { return rounds; }
};

class HostedGame : public PlatformTest {
 protected:
  // By the time this body runs, the base's `steps` and the members declared below exist, so they
  // can be installed as the singletons. The local player is p1 and the loaded item is g1 with code
  // dq; the lobby helper and the expectations depend on these values.
  HostedGame() {
    QBGameLobbyManager::SetInstance(&lobby);
    AnalyticsParameterTracking::SetInstance(&rounds);
    PlayerProfile::SetId("p1");
    auto record = vintor::ParseJson(R"({"id":"g1","code":"dq","prod":"Dicequest","assets":[{"addr":"DQ_Main"}]})");
    item = std::make_shared<GameItem>(record.object());
    GameLoader::Download(item, nullptr, nullptr);
    ids.push_back(QBEventManager::Instance().OnGameLoaded.add(
        [this](engine::Handle<JollivoGameBehaviour>) { steps.push_back("OnGameLoaded"); }));
    ids.push_back(QBEventManager::Instance().OnGameUnLoaded.add(
        [this](engine::Handle<JollivoGameBehaviour>) { steps.push_back("OnGameUnLoaded"); }));
    // The suffix makes an event that carries a different item fail the exact text comparisons in
    // the tests.
    endedId = GameActionManager::InGameActions::OnGameEnded.add([this](const std::shared_ptr<GameItem>& ended, bool over) {
      steps.push_back(std::string("OnGameEnded ") + (over ? "over" : "left") + (ended == item ? "" : " (other item)"));
    });
    onboardedId = GameActionManager::OnboardingActions::OnOnboardedGameEnded.add(
        [this](const std::string& data) { steps.push_back("OnOnboardedGameEnded " + data); });
  }
  ~HostedGame() override {
    // The list does not say which event gave an id, so each one is removed from both. The
    // callbacks capture `this` and must be gone before the fixture is.
    for (auto id : ids) {
      QBEventManager::Instance().OnGameLoaded.remove(id);
      QBEventManager::Instance().OnGameUnLoaded.remove(id);
    }
    GameActionManager::InGameActions::OnGameEnded.remove(endedId);
    GameActionManager::OnboardingActions::OnOnboardedGameEnded.remove(onboardedId);
    QBGameLobbyManager::SetInstance(nullptr);
    AnalyticsParameterTracking::SetInstance(nullptr);
    GameLoader::Reset();
  }
  // An unexpired lobby of the loaded game that includes the local player.
  void InLobby(bool creator, std::string gameId = "g1") {
    lobby.lobby = std::make_shared<QBChatConversation>();
    lobby.lobby->Id("lobby-7");
    const int64_t now = vintor::Util::CurrentUTCTimestamp();
    // The local player is p1, so a creator of p1 makes the invite their own, while p2 makes them
    // someone who joined. The roster is built anew on each call, so a test can switch sides
    // halfway through.
    lobby.roster = std::make_shared<QBLobbyDetails>(std::move(gameId), 2, 2, 2, creator ? "p1" : "p2", now + 600, "lobby-7",
                                                    now, "conv-1", QBGameInviteStatus::Waiting,
                                                    std::vector<std::string>{"p2^0", "p1^1"}, std::nullopt);
    lobby.roster->SetGameRoomDetails(R"({"room":1})");
  }
  // Creates a new host object per call and registers the game, which normally leaves OnGameLoaded
  // in `steps`; tests that care about later steps call Take first.
  engine::Handle<TestGame> StartGame() {
    auto game = engine::GameObject::create("Host")->addComponent<TestGame>();
    game->StartJollivoGame();
    return game;
  }

  // Empties the list as it returns it, so a check sees just what happened since the previous Take.
  std::vector<std::string> Take() { return std::exchange(steps, {}); }

  RecordingLobby lobby{steps};
  Rounds rounds;
  std::shared_ptr<GameItem> item;
  std::vector<uint64_t> ids;
  uint64_t endedId = 0, onboardedId = 0;
};

TEST_F(HostedGame, AGameThatRegistersTwiceIsLoadedOnceAndReadsTheLoadedItem) {
  auto game = StartGame();
  game->StartJollivoGame();
  EXPECT_EQ(Take(), std::vector<std::string>{"OnGameLoaded"});
  EXPECT_TRUE(facade->HasRunningGame());
  EXPECT_EQ(game->GameCode(), "dq");
  // No frame runs between the destroy and the next check, so the facade must notice the loss at
  // once.
  engine::destroy(game->gameObject());
  EXPECT_FALSE(facade->HasRunningGame()) << "a destroyed host object is no running game";
}

// Four combinations of creator and over. A joiner whose game is over touches neither the lobby nor
// the unload event, whereas leaving early unloads for both sides.
TEST_F(HostedGame, TheEndFollowsWhoCreatedTheInviteAndWhetherTheGameWasOver) {
  struct Case {
    bool creator, over;
    std::vector<std::string> steps;
  } cases[] = {
      {true, true, {"lobby.EndGame p1 Won", "OnGameUnLoaded", "OnGameEnded over"}},
      {false, true, {"OnGameEnded over"}},
      {true, false, {"lobby.CreatorLeftGame", "OnGameUnLoaded", "OnGameEnded left"}},
      {false, false, {"lobby.LeaveLobby", "OnGameUnLoaded", "OnGameEnded left"}},
  };
  for (const Case& c : cases) {
    InLobby(c.creator);
    auto game = StartGame();
    EXPECT_EQ(facade->DidCreateInvite(), c.creator);
    EXPECT_EQ(facade->DidJoinFromInvite(), !c.creator);
    EXPECT_EQ(facade->LobbyId(), "lobby-7");
    Take();
    game->EndJollivoGame(c.over, "Won", "");
    EXPECT_EQ(Take(), c.steps) << "creator " << c.creator << ", over " << c.over;
    // Removes this row's host and runs a frame, so the next row registers its game with no earlier
    // one still running.
    engine::destroy(game->gameObject());
    engine.runFrames(1);
  }
}

// The roster stays null here, so there is no invite. Two rounds raise the onboarding event ahead
// of OnGameEnded and one round does not; its data is the second argument, "left", not "quit".
TEST_F(HostedGame, OutsideAnInviteLeavingEndsOnboardingForAGuestAfterTwoRounds) {
  rounds.rounds = 2;
  auto game = StartGame();
  Take();
  game->EndJollivoGame(false, "left", "quit");
  EXPECT_EQ(Take(), (std::vector<std::string>{"OnOnboardedGameEnded left", "OnGameEnded left"}));
  rounds.rounds = 1;
  game->EndJollivoGame(false, "left", "quit");
  EXPECT_EQ(Take(), std::vector<std::string>{"OnGameEnded left"});
  EXPECT_TRUE(facade->HasRunningGame()) << "a game outside an invite stays recorded";
}

TEST_F(HostedGame, OnlyTheInvitesCreatorSendsTheRoomAndAnExpiredLobbyIsNoInvite) {
  InLobby(false);
  auto game = StartGame();
  Take();
  game->StartInvitedGame(R"({"room":2})");
  EXPECT_TRUE(Take().empty()) << "a player who joined sends nothing";
  InLobby(true);
  game->StartInvitedGame(R"({"room":2})");
  EXPECT_EQ(Take(), std::vector<std::string>{R"(lobby.SendGameRoomDetails {"room":2})"});

  // The roster now names a game other than the loaded g1. That leaves IsFromGameInvite true but
  // turns the two checks that compare ids false.
  InLobby(true, "another");
  EXPECT_TRUE(facade->IsFromGameInvite()) << "the running game is not compared with the lobby's";
  EXPECT_FALSE(facade->IsLoadingGameViaInvite());
  EXPECT_FALSE(facade->IsLobbyGame());
  // The status alone ends the invite: the roster's expiry time is still 600 ahead.
  lobby.roster->ChangeInviteStatus(QBGameInviteStatus::Cancelled);
  EXPECT_FALSE(facade->IsFromGameInvite());
}

// No game is started, so the lobby's game id is matched against the loaded item: g1 leaves the
// lobby, "another" does nothing.
TEST_F(HostedGame, LeavingWithoutARunningGameLeavesAMatchingLobby) {
  InLobby(false);
  facade->LeaveGame();
  EXPECT_EQ(Take(), std::vector<std::string>{"lobby.LeaveLobby"});
  InLobby(false, "another");
  facade->LeaveGame();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace quenbrook::core::testing
