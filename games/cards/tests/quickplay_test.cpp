// The quick-play manager in the card game's scene, against the zone-and-room stand-in in
// process over TLS: searches, sign-in by the session, the watchdog on virtual time, and a
// whole game against the stand-in's seeded bots.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/cards/FriendsGame.h"
#include "devserver/cards/QuickPlayGame.h"
#include "devserver/zoneroom/ZoneRoomServer.h"
#include "engine/Application.h"
#include "engine/NetworkActivity.h"
#include "games/cards/net/Connector.h"
#include "games/cards/net/Constant.h"
#include "framework/JsonText.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/shell/ProfileManager.h"
#include "games/cards/tests/QuickPlayFixture.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards::testing {
namespace {

TEST_F(QuickPlay, TwoSearchesOnOneConnectionSendTwoJoinsAndSignInOnce) {
  Search();
  EXPECT_EQ(zones->signedIn("QuickTullimo"), std::vector{me});
  Search();
  // The second join is awaited before the sign-ins are counted, so the count of 1 covers both
  // searches.
  ASSERT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == 2; }));
  EXPECT_EQ(Received("login").size(), 1u);
  // The command's own fields sit one level down, in a payload named params inside the request. The
  // size was asserted above, so the first entry exists.
  const sdk::zoneroom::Payload join = *Received("extension", "QUICK_JOIN")[0].params.getObject("params");
  EXPECT_EQ(join.getUtfString("GTYPE"), "MEME");
  EXPECT_EQ(join.getUtfString("id"), me);

  // A rank below 1 is none, as is a player the mirror does not hold.
  auto room = std::make_shared<sdk::zoneroom::Room>();
  // The room's variables list the active ids, and each id has two further entries named after it,
  // with _FIX and _VAR at the end. The player x gets rank 0 and score 3.
  room->variables.putUtfStringArray("AUSRS", {"x"})
      .putObject("x_FIX", sdk::zoneroom::Payload().putUtfString("id", "x"))
      .putObject("x_VAR", sdk::zoneroom::Payload().putInt("rk", 0).putInt("sc", 3));
  Manager().pRoomData.GetRoomData(room);
  EXPECT_EQ(Manager().GetUserRank("x"), -1);
  // The score shows that x really is in the mirror, so the -1 above comes from its rank of 0 and
  // not from an unknown player.
  EXPECT_EQ(Manager().GetUserTotalScore("x"), 3);
  EXPECT_EQ(Manager().GetUserRank("nobody"), -1);
  EXPECT_EQ(Manager().GetUserRank(""), -1);
}

TEST_F(QuickPlay, ASearchFromFriendsModeReconnectsSignsInAndAsksForItsType) {
  connector->connect();
  ASSERT_TRUE(Pump([&] { return connector->client()->isConnected(); }));
  connector->login(false, tokens.at(me));
  // The connection is signed in to the other zone first, so the search cannot simply use it and
  // has to change zones.
  ASSERT_TRUE(Pump([&] { return zones->signedIn("Vizuv") == std::vector{me}; }));
  // The type is set before the search because the join carries it, here as FIB.
  Manager().pGameType = QPConstants::QPGameType::Fib;
  Manager().JoinToQuickPlayZone();
  ASSERT_TRUE(Pump([&] { return Received("extension", "QUICK_JOIN").size() == 1; }));
  EXPECT_EQ(connector->client()->currentZone(), "QuickTullimo");
  EXPECT_EQ(Received("extension", "QUICK_JOIN")[0].params.getObject("params")->getUtfString("GTYPE"), "FIB");
  // Leaving the first zone on purpose closes a connection as well, and this must not be told to
  // the listeners as a loss.
  EXPECT_EQ(losses, 0);
}

TEST_F(QuickPlay, TheWatchdogCountsOfflineChecksAndTellsTheReturnOnce) {
  Search();
  engine::Application::setInternetReachability(engine::Reachability::NotReachable);
  std::vector<int> lossesAfter;
  for (int second = 1; second <= 8; ++second) {
    // Sixty frames stand for one second, and the number of losses is noted after each, which gives
    // one entry per check of the watchdog.
    Frames(60);
    lossesAfter.push_back(losses);
  }
  // The flag at the first check, the loss at the sixth after it and at every check from then on.
  EXPECT_EQ(lossesAfter, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2}));
  EXPECT_TRUE(state->isReconnecting);
  engine::Application::setInternetReachability(engine::Reachability::ViaLocalNetwork);
  // Three seconds hold several checks with the network back, yet the return may be told once.
  Frames(180);
  EXPECT_EQ(reconnections, 1);
  EXPECT_FALSE(state->isReconnecting);
  // The count is back at zero, so the next time offline has its full number of checks before it is
  // a loss.
  EXPECT_EQ(Manager().mConnectionLostTimer, 0);
}

TEST_F(QuickPlay, ADroppedServerIsALossAtOnceAndAReconnectionWithinASecond) {
  Search();
  ASSERT_TRUE(zones->dropClient("QuickTullimo", me, false));
  // A closed connection is reported without the run of checks that an unreachable network needs,
  // and the return is not told in the same step.
  ASSERT_TRUE(Pump([&] { return losses == 1; }));
  EXPECT_EQ(reconnections, 0);
  // One frame more than a second, so that the next check has surely come. The loss must not be
  // counted again when the connection returns.
  Frames(61);
  EXPECT_EQ(reconnections, 1);
  EXPECT_EQ(losses, 1);
}

TEST_F(QuickPlay, ARefusedSignInIsOneLossAndNoRetryWhileDisconnectingTellsNothing) {
  // The refusal is arranged before the search, because the sign-in it is meant for follows from
  // that call.
  zones->refuseNextSignIn();
  Manager().JoinToQuickPlayZone();
  ASSERT_TRUE(Pump([&] { return losses == 1; }));
  EXPECT_FALSE(state->isReconnecting);
  // Three seconds would be enough for the watchdog to try again, so the unchanged counts show that
  // a refusal starts no retry.
  Frames(180);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(reconnections, 0);

  // A new search after the refusal works and adds no loss. The count therefore still stands at 1
  // when the connection is closed below.
  Search();
  Manager().Disconnect();
  EXPECT_FALSE(connector->client());
  // The closed connection's loss comes, and is heard by nobody.
  ASSERT_TRUE(Pump([&] { return engine::NetworkActivity::snapshot().streams.empty(); }));
  Frames(120);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(reconnections, 0);
}

TEST_F(QuickPlay, AGameAgainstSeededBotsPlaysToItsEndAndASeedRepeatsIt) {
  Search();
  PlayGame();
  ASSERT_FALSE(HasFatalFailure());
  QPRoomData& mirror = Manager().pRoomData;
  EXPECT_EQ(mirror.pGameState, State::GameEnd);
  // Ranks follow the scores, the tied sharing the better one.
  for (const auto& [id, a] : mirror.pUsersInfo)
    for (const auto& [otherId, b] : mirror.pUsersInfo) {
      // Every ordered pair is compared, each player with itself too, which holds trivially. A
      // smaller number is a better rank, so the higher score must have the lower one.
      if (a->pGameData->pScore == b->pGameData->pScore) {
        EXPECT_EQ(Manager().GetUserRank(id), Manager().GetUserRank(otherId));
      } else if (a->pGameData->pScore > b->pGameData->pScore) {
        EXPECT_LT(Manager().GetUserRank(id), Manager().GetUserRank(otherId));
      }
    }
  std::vector<int32_t> ranks;
  for (const auto& [id, info] : mirror.pUsersInfo) ranks.push_back(Manager().GetUserRank(id));
  // The pairs above would also agree if all ranks were shifted, for instance 2, 3, 4. This fixes
  // the best of them at 1.
  EXPECT_EQ(*std::min_element(ranks.begin(), ranks.end()), 1);
  EXPECT_GT(Manager().GetTotalBots(), 0);
  EXPECT_EQ(Manager().GetTotalRealPlayers(), 1);
  // Both records are copied before the first game's objects go, since the log is cleared and the
  // server replaced below.
  std::vector<std::string> first = log;
  auto firstUpdates = quick->updateLog();

  // The same seed once more, on a new stand-in: the same game.
  Manager().Disconnect();
  // The old manager goes after its connection is closed and before the new server is aimed at, so
  // nothing of the first game's mirror is carried into the second.
  QPRoomManager::DestroyInstance();
  listening = false;
  // The number is the seed and has to be the one the first game was played with, or the two
  // records would differ.
  Serve(11);
  Aim();
  log.clear();
  Search();
  PlayGame();
  ASSERT_FALSE(HasFatalFailure());
  // The game is compared from both sides: what the client was told and what the server sent out.
  EXPECT_EQ(log, first);
  EXPECT_EQ(quick->updateLog(), firstUpdates);
}

// Friends mode's two commands of the state, on the scene's connector.
TEST_F(QuickPlay, TheStateAsksForTheDeckListAndEndsTheGameThroughTheConnector) {
  std::vector<int32_t> actions;
  // The listener is added before the connection is made, so no reply can come before it. A reply
  // without an action is noted as 0, which does not match the one looked for.
  connector->AddActionListener("Test", Constant::LOCAL_EVENTS::ON_ROOM_EXTENSION_RESPONSE,
                               [&](const Connector::Event& evt) {
                                 if (const sdk::zoneroom::Payload* reply = evt.object("params"))
                                   actions.push_back(reply->getInt("action").value_or(0));
                               });
  connector->connect();
  ASSERT_TRUE(Pump([&] { return connector->client()->isConnected(); }));
  connector->login(false, tokens.at(me));
  ASSERT_TRUE(Pump([&] { return connector->client()->mySelf() != nullptr; }));
  connector->joinRoom();
  ASSERT_TRUE(Pump([&] { return connector->currentRoom != nullptr; }));
  state->RequestsDecks();
  EXPECT_TRUE(state->isFetchDeckReqSended);
  ASSERT_TRUE(Pump([&] { return std::count(actions.begin(), actions.end(), 704) == 1; }));
  // The command that ends the game takes its room from this field, while the request for the decks
  // names the room the connector is in, as the two comparisons below show.
  state->current_game.room_name = "game-1";
  state->endGame();
  ASSERT_TRUE(Pump([&] { return Commands(608).size() == 1; }));
  EXPECT_EQ(Commands(604), (std::vector{sdk::zoneroom::Payload().putUtfString("room", "Lobby")}));
  EXPECT_EQ(Commands(608), (std::vector{sdk::zoneroom::Payload().putUtfString("room", "game-1")}));

  // Without a connection nothing is sent, and nothing breaks.
  connector->disconnect();
  state->RequestsDecks();
  // The count is still the one from before the disconnect, so the second request never went out.
  EXPECT_EQ(Commands(604).size(), 1u);
}

TEST_F(QuickPlay, TheCardProfileIsCreatedOnFirstReadAndSentAsTwoProfileCommands) {
  auto profile = Tullimo::ProfileManager::Instance();
  ASSERT_TRUE(profile);
  const std::string avatar = profile->Avatar();
  // The first read makes up an avatar, one digit from 0 to 4, so the test accepts the range.
  // Reading it again must give the same digit, which shows that the choice was kept.
  EXPECT_TRUE(avatar.size() == 1 && avatar[0] >= '0' && avatar[0] <= '4') << avatar;
  EXPECT_EQ(profile->Avatar(), avatar);
  EXPECT_EQ(profile->Id(), "");
  EXPECT_TRUE(profile->SFX());
  EXPECT_FALSE(profile->emojiTutDone());
  EXPECT_EQ(profile->LastDeckURL(), "");

  connector->connect();
  ASSERT_TRUE(Pump([&] { return connector->client()->isConnected(); }));
  connector->login(false, tokens.at(me));
  ASSERT_TRUE(Pump([&] { return connector->client()->mySelf() != nullptr; }));
  std::vector<std::string> profileEvents;
  // The handler writes into a local vector by reference, so it has to be removed before the test
  // ends. It is taken off right after the name's change, so the single event belongs to that call
  // and not to the photo's.
  const auto listening = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr& parameters, const vintor::JsonObjectPtr&) {
        if (name == "profile" && parameters)
          profileEvents.push_back(vintor::ValueText(*parameters->find("ui_type")) + " " +
                                  vintor::ValueText(*parameters->find("ui_name")));
      });
  // The quotation marks in the name are there on purpose: they have to reach the server unchanged
  // and must not break any text built around them.
  profile->updateName("Ann \"the\" first");
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(listening);
  EXPECT_EQ(profileEvents, std::vector<std::string>{"screen tlm_edit_profile"}) << "the profile event, once";
  profile->updatePhoto("https://pictures.example/ann.png");
  ASSERT_TRUE(Pump([&] { return Received("extension", "client_cmd").size() == 2; }));
  std::vector<devserver::WireEntry> sent = Received("extension", "client_cmd");
  for (const devserver::WireEntry& entry : sent) {
    // Profile commands belong to the player and not to a room, so they carry no room and work
    // before one is joined.
    EXPECT_FALSE(entry.params.contains("room"));
    EXPECT_EQ(entry.params.getObject("params")->getInt("cmd"), 1600);
  }
  const sdk::zoneroom::Payload full = *sent[0].params.getObject("params")->getObject("data");
  EXPECT_EQ(full.keys(), (std::vector<std::string>{"avatar", "username", "user_photo", "player_avatar_cfg", "appVer"}));
  // The avatar is kept as a digit in text but sent as a number; '3' less '0' gives 3.
  EXPECT_EQ(full.getInt("avatar"), avatar[0] - '0');
  EXPECT_EQ(full.getUtfString("username"), "Ann \"the\" first");
  // The configuration is JSON a parser reads back: one object, every value a text.
  vintor::JsonValue config = vintor::ParseJson(full.getUtfString("player_avatar_cfg").value_or(""));
  ASSERT_TRUE(config.isArray());
  ASSERT_EQ(config.array()->size(), 1u);
  ASSERT_TRUE(config.array()->at(0).isObject());
  for (const auto& [part, value] : *config.array()->at(0).object()) EXPECT_TRUE(value.isString()) << part;
  const sdk::zoneroom::Payload photo = *sent[1].params.getObject("params")->getObject("data");
  // A new photo sends that one field, whereas the change of name above sends the whole profile.
  EXPECT_EQ(photo.keys(), std::vector<std::string>{"user_photo"});
}

TEST_F(QuickPlay, AServerProfileStoresItsValuesAndOnlyAnAvatarConfigurationItCanTake) {
  auto profile = Tullimo::ProfileManager::Instance();
  struct Case {
    const char* config;
    bool taken;
  } cases[] = {
      {R"([{"charId":"3"}])", false},                            // 16 characters
      {R"({"charId":"3","hair":"h1","eyes":"e2"})", false},       // not an array
      {R"([{"charId":"3","hair":"h1"},{"hair":"h2"}])", false},   // a repeated member
      {R"([{"charId":"3","hair":"h1"},[1]])", false},             // not all objects
      {R"([{"charId":"3","hair":"h1"},{"eyes":"e2"}])", true},
  };
  // Four configurations are turned down with a null mapping and the last is taken. The first of
  // them is well formed but too short at 16 characters; the others fail by their shape or by a
  // member that appears twice.
  for (const Case& c : cases) {
    vintor::JsonObjectPtr mapping = Tullimo::ProfileManager::AvatarMappingOf(c.config);
    EXPECT_EQ(mapping != nullptr, c.taken) << c.config;
  }
  // The objects of the array are merged into one, their members in the order in which they came.
  EXPECT_EQ(vintor::WriteJson(Tullimo::ProfileManager::AvatarMappingOf(cases[4].config)),
            R"({"charId":"3","hair":"h1","eyes":"e2"})");

  // The avatar comes as a number here and is read back below as the text 3. The configuration is a
  // valid array, but its elements are numbers and not objects, so it is not one the profile can
  // take.
  vintor::JsonObject reply = *vintor::ParseJson(R"({"action":1801,"profile":{"id":"p-1","token":"t-1","avatar":3,
      "username":"Server name","photo":"https://pictures.example/p.png","player_avatar_cfg":"[1,2]"}})").object();
  profile->updateProfile(reply);
  EXPECT_EQ(profile->Id(), "p-1");
  EXPECT_EQ(profile->Token(), "t-1");
  EXPECT_EQ(profile->Avatar(), "3");
  EXPECT_EQ(profile->Photo(), "https://pictures.example/p.png");
  // The name is compared with the one the player profile holds, an unset one counting as empty,
  // and not with the text in the reply.
  EXPECT_EQ(Tullimo::ProfileManager::UserName(), quenbrook::PlayerProfile::PlayerName().value_or(""));
}

}  // namespace
}  // namespace jollivo::cards::testing
