// The quiz's room users and the player's progress: the profile a player publishes, the room's
// users as toasts, user variables and "USER_DATA" describe them, and the server's player-game
// object with its snapshot, earnings, rewards and power-up checks. The connector and the
// manager run against the zone-and-room stand-in in process; the room's own state is set where
// a rule needs a room the stand-in's match script has not reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Markup.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/rooms/PlayerInfo.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/tests/connector_support.h"
#include "games/quiz/tests/runner_support.h"

namespace jollivo::bekora {
namespace {

using sdk::zoneroom::Payload;
using sdk::zoneroom::PayloadValue;
using State = UserConnectionState;

// The profile travels as JSON text inside one string variable, not as a nested object, in the form
// UserProfileData::ToJson writes.
Payload Profiled(const std::string& name, const std::string& id) {
  UserProfileData profile;
  profile.Name = name;
  profile.ID = id;
  return Payload().putUtfString(UserData::PROFILE_DATA, profile.ToJson());
}

sdk::zoneroom::UserPtr ServerUser(const std::string& name, Payload variables, bool me = false) {
  auto user = std::make_shared<sdk::zoneroom::User>();
  user->name = name;
  user->isItMe = me;
  user->variables = std::move(variables);
  return user;
}

// The room here is built by hand and assigned to the room manager, so a test can edit its users
// and variables directly and then raise the event that makes the manager read them.
class Profiles : public testing::ConnectorWorld {
 protected:
  void SetUp() override {
    ConnectorWorld::SetUp();
    // The manager sits on the connector's own object and gets its room manager before the step, so
    // its Start finds both.
    profiles = connector->gameObject().addComponent<ProfileManager>();
    profiles->RoomManager = room;
    engine.step(0);  // its Start
    gameRoom = std::make_shared<sdk::zoneroom::Room>();
    gameRoom->name = "QR-1";
    gameRoom->isGame = true;
    room->pCurrentRoom = gameRoom;
    // A line reads "100 bob Name of bob moved": the state's number, the user's ID and the message.
    // A missing user gives "none", and an empty message adds nothing.
    updated.Add(profiles->OnUserUpdated, [this](State state, const UserDataPtr& user, const std::string& msg) {
      heardUsers.push_back(std::to_string(int(state)) + " " + (user ? user->ID : "none") + (msg.empty() ? "" : " " + msg));
    });
    // A variable update reads "bob CPOS", the user followed by the names of the changed variables.
    variables.Add(profiles->OnUserVariableUpdated, [this](const UserDataPtr& user, const std::vector<std::string>& names) {
      std::string line = user->ID;
      for (const std::string& name : names) line += " " + name;
      heardUsers.push_back(line);
    });
  }
  // The recorders are unsubscribed before the base tears the world down, so nothing raised on the
  // way out reaches them.
  void TearDown() override {
    updated.Remove();
    variables.Remove();
    ConnectorWorld::TearDown();
  }
  // A room user the map already holds, as a joined toast made it.
  UserDataPtr Joined(const std::string& id, Payload variables = {}) {
    // The profile goes in first and the test's variables on top, so a test could replace the
    // profile by passing the same key.
    Payload all = Profiled("Name of " + id, id);
    for (size_t i = 0; i < variables.size(); ++i) all.put(variables.keys()[i], variables.valueAt(i));
    // The user has to be in the room before the toast is raised, because the toast carries it. Its
    // server name and its profile ID are both the given id, while the displayed name is "Name of
    // bob" for "bob".
    gameRoom->users.push_back(ServerUser(id, all, id == me));
    MMOConnector::OnRoomToasts.raise(gameRoom->users.back(), int32_t(State::JOINED), id, "", Payload());
    // The lookup throws if the toast made no record, so a broken join stops the test here and not
    // at some later line.
    return profiles->UserDataMap.at(id);
  }
  // The toast is raised on the static event directly, without a server, and the user is looked up
  // by name in the hand-built room.
  void Toast(State state, const std::string& player, const std::string& msg = "{player} moved") {
    MMOConnector::OnRoomToasts.raise(gameRoom->userByName(player), int32_t(state), player, msg, Payload());
  }
  // The event names the changed variables but does not carry their values. A test therefore edits
  // the user's variables first and calls this after.
  void VariablesChanged(const sdk::zoneroom::UserPtr& user, std::vector<std::string> names) {
    MMOConnector::Event evt{sdk::zoneroom::EventType::UserVariablesUpdate, {}};
    evt.params.emplace("user", user);
    evt.params.emplace("changedVars", PayloadValue(std::move(names)));
    connector->DispatchEvent(MMOConnector::LOCAL_EVENTS::ON_USER_VARIABLE_UPDATE, evt);
  }

  engine::Handle<ProfileManager> profiles;
  sdk::zoneroom::RoomPtr gameRoom;
  common::HubSubscription<State, const UserDataPtr&, const std::string&> updated;
  common::HubSubscription<const UserDataPtr&, const std::vector<std::string>&> variables;
  std::vector<std::string> heardUsers;
};

TEST(ProfileJson, IsTheFixedKeysInOrderWithNullsAndNoIndentationAndReadsBackOnlyFromAnObject) {
  UserProfileData bare = testing::Profile("Ann \"A\"", "p-1");
  // Skin and AvatarParts are not set and come out as null, so a reader finds each key in its place
  // whether or not it has a value.
  bare.Photo = "https://pic/1";
  EXPECT_EQ(bare.ToJson(),
            R"({"Name":"Ann \"A\"","ID":"p-1","Photo":"https://pic/1","Skin":null,"AvatarID":"runner_boy","AvatarParts":null})");
  UserProfileData dressed = bare;
  dressed.AvatarParts = vintor::ParseJson(R"({"charId":"IGC-002","hair":"h3"})").object();
  std::optional<UserProfileData> read = UserProfileData::FromJson(dressed.ToJson());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->ToJson(), dressed.ToJson());
  // These are an empty text, an array, a bare string and an object cut off in the middle; each
  // gives no profile at all instead of a partly filled one.
  for (const char* untrusted : {"", "[1,2]", "\"Ann\"", "{\"Name\":"}) EXPECT_FALSE(UserProfileData::FromJson(untrusted)) << untrusted;
  // The name is a number and the avatar parts are a string holding braces. Each is dropped by
  // itself and the well-formed ID beside them survives.
  std::optional<UserProfileData> mistyped = UserProfileData::FromJson(R"({"Name":7,"ID":"p-2","AvatarParts":"{}"})");
  ASSERT_TRUE(mistyped);
  EXPECT_FALSE(mistyped->Name) << "a mistyped value reads as absent";
  EXPECT_FALSE(mistyped->AvatarParts);
  EXPECT_EQ(mistyped->ID, "p-2");
}

TEST(PlayerProgress, EarningsAndRewardsStayUntilAnObjectCarriesThemAndRewardDecksAlreadyFetchedAreTheSameObject) {
  auto fetched = std::make_shared<DeckData>();
  fetched->Id = "animals";
  fetched->Color = {1, 0, 0, 1};
  // The lookup answers null for an id that was not fetched, which is what makes the update build
  // that deck from the payload.
  FetchedDeckLookup decks = [&](const std::string& id) { return id == fetched->Id ? fetched : nullptr; };
  Payload object = Payload().putInt("lvl", 2).putUtfString("lvlName", "Rookie").putIntArray("xpRange", {100, 300});
  object.putInt("coins", 50).putInt("gems", 3).putInt("xp", 120).putInt("revealCount", 1).putInt("revealCost", 50);
  // The earnings and rewards go into withEarnings, and object is used for the second update as the
  // payload that has neither.
  Payload withEarnings = object;
  withEarnings.putObject("earnings", Payload().putInt("coins", 20).putInt("xp", 60));
  // Of the two decks, "animals" is one the lookup knows and "space" is not, so the list covers
  // both ways of getting a deck.
  withEarnings.putObjectArray(
      "rewards", {Payload().putInt("lvl", 3).putUtfString("lvlName", "Pro").putInt("gems", 5).putObjectArray(
                     "decks", {Payload().putUtfString("id", "animals"), Payload().putUtfString("id", "space").putUtfString("name", "Space")})});
  PlayerInfo info;
  // The order is the point: the second payload has no earnings or rewards, and the 20 coins and 60
  // experience of the first must still be there after it.
  UpdatePlayerInfo(info, withEarnings, decks);
  UpdatePlayerInfo(info, object, decks);
  ASSERT_TRUE(info.LastEarnings);
  EXPECT_EQ(info.LastEarnings->Coins, 20);
  EXPECT_EQ(info.LastEarnings->XP, 60);
  ASSERT_TRUE(info.LastRewards);
  ASSERT_EQ(info.LastRewards->size(), 1u);
  const PlayerReward& reward = info.LastRewards->front();
  EXPECT_EQ(reward.Level, 3);
  // The 5 gems are the reward's own; the player's balance in the same payload is 3.
  EXPECT_EQ(reward.Stats.Gems, 5);
  ASSERT_TRUE(reward.Decks);
  ASSERT_EQ(reward.Decks->size(), 2u);
  // The pointers are compared, so a copy with equal fields would fail. The payload gives no colour
  // for this deck, which a newly built one would lack.
  EXPECT_EQ((*reward.Decks)[0], fetched) << "the fetched deck itself, colour and all";
  EXPECT_EQ((*reward.Decks)[1]->Name, "Space");
  EXPECT_EQ(info.XPRange.Min, 100);
  EXPECT_EQ(info.XPRange.Max, 300);
}

TEST_F(Profiles, SignInPublishesTheProfileOnceReadyRaisesOnProfileUpdateOnceAndKeepsTheServersProgress) {
  int updates = 0;
  // A success adds 1 and a failure 100, so the final value of 1 means one success and no failure.
  profiles->OnProfileUpdate.add([&](bool ok) { updates += ok ? 1 : 100; });
  connector->Connect();
  ASSERT_TRUE(Await(events::ON_SFS_READY)) << ::testing::PrintToString(heard);
  EXPECT_TRUE(profiles->pIsReady);
  std::vector<devserver::WireEntry> sent = Received("extension");
  // Signing in sends a single extension request, and the profile is inside it.
  ASSERT_EQ(sent.size(), 1u);
  const Payload* params = sent[0].params.getObject("params");
  ASSERT_TRUE(params);
  EXPECT_EQ(params->getUtfString("PROFILE"), profiles->MyProfileData.ToJson());
  EXPECT_EQ(profiles->MyProfileData.ID, me);
  EXPECT_FALSE(profiles->MyProfileData.Skin) << "the records this client builds leave the skin empty";
  ASSERT_TRUE(profiles->MyPlayerInfo);
  EXPECT_GT(profiles->MyPlayerInfo->RevealCoinCost, 0) << "the price is the server's";
  // The profile saved again: the reply updates the progress, the ready event stays told.
  profiles->UpdateMMOProfile(true);
  ASSERT_TRUE(AwaitReceived("extension", 2));
  // The ready event is heard a second time for the second save, while OnProfileUpdate stays at the
  // one raise counted below.
  ASSERT_TRUE(Pump([&] { return Count(events::ON_SFS_READY) >= 2; }));
  EXPECT_EQ(updates, 1);
}

TEST_F(Profiles, ThePowerUpChecksFollowTheServersBalanceAndPriceAndTheSnapshotKeepsTheGamesStart) {
  // Before the server has sent any progress, the checks have to answer false instead of reading a
  // missing record.
  EXPECT_FALSE(profiles->IsRevealAvailable() || profiles->IsRevealCostAvailable() || profiles->IsReviveCostAvailable())
      << "no player info yet";
  // The prices and the gems are the same in each object: a reveal costs 40 coins, a revive 3 gems,
  // and the player has 2 gems and no reveal tokens. What varies is the coins, the experience and
  // the level, and crowns follow the level.
  auto progress = [](int coins, int xp, int level) {
    return Payload().putInt("coins", coins).putInt("gems", 2).putInt("xp", xp).putInt("revealCount", 0)
        .putInt("revealCost", 40).putInt("reviveCost", 3).putInt("lvl", level).putInt("crowns", level);
  };
  profiles->UpdatePlayerInfo(progress(40, 120, 1));
  EXPECT_TRUE(profiles->IsRevealCostAvailable()) << "coins equal to the price";
  EXPECT_FALSE(profiles->IsRevealAvailable()) << "no reveal tokens";
  EXPECT_FALSE(profiles->IsReviveCostAvailable()) << "2 gems, 3 the price";
  profiles->UpdatePlayerInfo(progress(39, 120, 1));
  EXPECT_FALSE(profiles->IsRevealCostAvailable()) << "one coin less";
  // The match raised the experience: the snapshot keeps the start until the next game.
  BKActionManager::Game::OnGameCreated.raise(false);
  profiles->UpdatePlayerInfo(progress(60, 180, 2));
  // The experience rose from 120 to 180 after the game was created, so the snapshot keeps 120 and
  // level 1, though the current progress already says level 2.
  EXPECT_EQ(profiles->MyLastPlayerInfo.Stats->XP, 120);
  EXPECT_EQ(profiles->MyLastPlayerInfo.Level, 1);
  // Creating the next game moves the snapshot on to the latest progress, here 180.
  BKActionManager::Game::OnGameCreated.raise(false);
  EXPECT_EQ(profiles->MyLastPlayerInfo.Stats->XP, 180);
  // A refresh of the same experience brings the level and crowns along.
  profiles->UpdatePlayerInfo(progress(60, 180, 3));
  // Level and crowns go from 2 to 3 with the experience still at 180, equal to the snapshot's, so
  // they are taken over. In the earlier update the experience differed and the level was held
  // back.
  EXPECT_EQ(profiles->MyLastPlayerInfo.Level, 3);
  EXPECT_EQ(profiles->MyLastPlayerInfo.Stats->Crowns, 3);
  EXPECT_EQ(profiles->MyLastPlayerInfo.Stats->Coins, 0) << "balances are not the snapshot's";
}

TEST_F(Profiles, ADroppedUserStaysADisconnectedOneGoesAndAnUnknownOneRaisesNothing) {
  UserDataPtr bob = Joined("bob");
  // Joining raises events of its own; they are cleared so that the list holds just what the toasts
  // below cause.
  heardUsers.clear();
  Toast(State::DROPPED, "nobody");
  EXPECT_TRUE(heardUsers.empty());
  Toast(State::DROPPED, "bob");
  // A dropped player may return, so the record stays in the map, and the disconnect is what
  // removes it.
  EXPECT_EQ(profiles->UserDataMap.count("bob"), 1u);
  Toast(State::DISCONNECTED, "bob", "{player} left");
  EXPECT_EQ(profiles->UserDataMap.count("bob"), 0u);
  // The numbers are DROPPED as 100 and DISCONNECTED as 101. The placeholder is filled with the
  // profile's name and not the id, and the removed user's record is still passed along with the
  // last message.
  EXPECT_EQ(heardUsers, (std::vector<std::string>{"100 bob Name of bob moved", "101 bob Name of bob left"}));
}

TEST_F(Profiles, AJoinedBackToastRefreshesTheSameRecordAndAnotherPlayersNameIsEscapedForTheLabel) {
  UserDataPtr bob = Joined("bob");
  // The name is changed in the local record and the score in the server's variables. The toast
  // must use the first for its text and copy the second into the record.
  bob->ProfileData->Name = "[b]Bob[/b]";
  gameRoom->userByName("bob")->variables.putInt(UserData::GAME_SCORE, 40);
  heardUsers.clear();
  Toast(State::JOINED_BACK, "bob", "{player} is back");
  // The pointer is compared, so code that holds the record from the first join keeps seeing its
  // updates.
  EXPECT_EQ(profiles->UserDataMap.at("bob"), bob);
  EXPECT_EQ(bob->pGameScore, 40);
  ASSERT_EQ(heardUsers.size(), 1u);
  EXPECT_EQ(heardUsers[0], "102 bob " + engine::ui::EscapeMarkup("[b]Bob[/b]") + " is back");
  // This guards the check above it: if EscapeMarkup returned its input unchanged, that comparison
  // would pass with the tags still live.
  EXPECT_NE(heardUsers[0], "102 bob [b]Bob[/b] is back");
  // A user whose "PROFILE" is not a profile gives no record and no event.
  gameRoom->users.push_back(ServerUser("eve", Payload().putUtfString(UserData::PROFILE_DATA, "[]")));
  Toast(State::JOINED, "eve");
  EXPECT_EQ(profiles->UserDataMap.count("eve"), 0u);
  EXPECT_EQ(heardUsers.size(), 1u);
}

TEST_F(Profiles, UserDataMakesTheMissingSpectatorsAndDeadOnlineAndWithoutItALeaverLosesOnePlace) {
  engine::Handle<Game> game = engine::GameObject::create("Game")->addComponent<Game>();
  game->pCurrentRoundMode = RoundMode::PlayOnline;
  for (const char* id : {"ann", "bob", "cid"}) Joined(id);
  // Ann and bob share this entry and cid is left out on purpose, which is how a player missing
  // from "USER_DATA" is represented.
  const Payload entry = Payload().putInt(UserData::CURRENT_RANK, 1).putUtfString(UserData::GRID_POSITION, "L11");
  gameRoom->variables.putObject("USER_DATA", Payload().putObject("ann", entry).putObject("bob", entry));
  profiles->UpdateAllPlayerContent(false);
  ASSERT_EQ(profiles->UserDataMap.size(), 3u) << "entries are never removed here";
  // Being absent from the data marks cid as a spectator and as dead, in an online round, while the
  // record itself stays.
  EXPECT_TRUE(profiles->UserDataMap.at("cid")->pIsSpectator);
  EXPECT_TRUE(profiles->UserDataMap.at("cid")->pIsDead);
  EXPECT_FALSE(profiles->UserDataMap.at("ann")->pIsSpectator);
  EXPECT_EQ(profiles->UserDataMap.at("ann")->pGridPosition, "L11");
  // Without "USER_DATA", by the room's users: the last stays last, the first moves down one.
  gameRoom->variables = Payload();
  profiles->UserDataMap.at("ann")->pCurrentRank = 1;
  profiles->UserDataMap.at("cid")->pCurrentRank = 3;
  // Bob alone remains in the room, so ann and cid are the leavers. With three records in the map,
  // cid at rank 3 has no lower place to go, and ann at rank 1 drops to 2.
  std::erase_if(gameRoom->users, [](const auto& u) { return u->name != "bob"; });
  profiles->UpdateAllPlayerContent(false);
  EXPECT_EQ(profiles->UserDataMap.at("cid")->pCurrentRank, 3);
  EXPECT_EQ(profiles->UserDataMap.at("ann")->pCurrentRank, 2);
  engine::destroy(game->gameObject());
}

TEST_F(Profiles, AnotherUsersSideChangesOnlyThatUserOnceReadyAndASoloTapWritesNoSide) {
  UserDataPtr ann = Joined("ann");
  UserDataPtr bob = Joined("bob");
  heardUsers.clear();
  sdk::zoneroom::UserPtr server = gameRoom->userByName("bob");
  // The server's copy is changed before the event is raised. The first raise must leave the record
  // alone because the manager is not ready yet.
  server->variables.putUtfString(UserData::CURRENT_POSITION, UserData::NO_SIDE);
  VariablesChanged(server, {UserData::CURRENT_POSITION});
  EXPECT_TRUE(heardUsers.empty()) << "ignored before the first SET_PLAYER success";
  // The flag is set by hand, so the same event can be tried on both sides of it without a sign-in
  // between.
  profiles->pIsReady = true;
  VariablesChanged(server, {UserData::CURRENT_POSITION});
  EXPECT_EQ(bob->pCurrentPosition, UserData::NO_SIDE);
  // Ann's side is still unset, so the update was matched to the user in the event and not applied
  // to the room as a whole.
  EXPECT_FALSE(ann->pCurrentPosition);
  EXPECT_EQ(heardUsers, std::vector<std::string>{"bob CPOS"});
  // Signed in, a solo game's tap sends nothing; a room game's writes the side.
  SignIn();
  engine::Handle<Game> game = engine::GameObject::create("Game")->addComponent<Game>();
  game->pIsSinglePlayer = true;
  // The count is taken after the sign-in, so variables written before this point do not enter the
  // comparison.
  const size_t before = Received("setUserVariables").size();
  // The same tap is raised twice with just the single-player flag changed between, which ties the
  // one write to the room game.
  BKActionManager::Controls::OnButtonTap.raise(1, true);
  game->pIsSinglePlayer = false;
  BKActionManager::Controls::OnButtonTap.raise(1, true);
  ASSERT_TRUE(AwaitReceived("setUserVariables", before + 1));
  const std::vector<devserver::WireEntry> writes = Received("setUserVariables");
  ASSERT_EQ(writes.size(), before + 1) << "the solo tap wrote nothing";
  // The last request is the room game's, and its "vars" object must hold the side that the tap of
  // (1, true) stands for.
  const Payload* written = writes.back().params.getObject("vars");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->getUtfString(UserData::CURRENT_POSITION), UserData::NO_SIDE);
  engine::destroy(game->gameObject());
}

TEST_F(Profiles, TheServersPowerUpPushesRaiseTheirEventsWhoeverUsedThemAndAReviveRereadsTheRevivedUser) {
  SignIn();
  std::vector<std::string> used;
  common::HubSubscription<bool, const std::string&> reveals, revives;
  // The id from the server is recorded with " me" added when the manager reports the local player,
  // so a line shows both who used the power-up and how it was classed.
  reveals.Add(ProfileManager::OnRevealUsed, [&](bool isMe, const std::string& id) { used.push_back("reveal " + id + (isMe ? " me" : "")); });
  revives.Add(ProfileManager::OnReviveUsed, [&](bool isMe, const std::string& id) { used.push_back("revive " + id + (isMe ? " me" : "")); });
  profiles->UpdateMMOProfile(false);
  UserDataPtr bob = Joined("bob");
  // The server's variables say alive at R22 while the local record is set to dead on the next
  // line. The difference makes it visible that the revive read the variables again.
  gameRoom->userByName("bob")->variables.putBool(UserData::IS_DEAD, false).putUtfString(UserData::GRID_POSITION, "R22");
  bob->pIsDead = true;
  const std::string zone = devserver::quiz::QuizGame::kZone;
  // The player's name is nested under "result" beside a success flag. The assertion inside the
  // lambda leaves just the lambda when it fails, so the test would go on to the next push.
  auto push = [&](const char* cmd, const std::string& player) {
    ASSERT_TRUE(zones->pushExtension(zone, me, cmd, Payload().putBool("success", true).putObject("result", Payload().putUtfString("player", player))));
  };
  push("REVEAL_USED", "bob");
  push("REVEAL_USED", me);
  push("REVIVE_USED", "bob");
  push("REVIVE_USED", "stranger");
  // Pushes are delivered while the world is pumped, so the test waits for four events before
  // comparing their order.
  ASSERT_TRUE(Pump([&] { return used.size() >= 4; }));
  // The stranger is in neither the room nor the map, and the event is raised for that name all the
  // same.
  EXPECT_EQ(used, (std::vector<std::string>{"reveal bob", "reveal " + me + " me", "revive bob", "revive stranger"}));
  EXPECT_FALSE(bob->pIsDead) << "the revived user's flags as the server set them";
  EXPECT_EQ(bob->pGridPosition, "R22");
  EXPECT_EQ(profiles->UserDataMap.count("stranger"), 0u) << "a revive of no room user copies nothing";
}

}  // namespace
}  // namespace jollivo::bekora
