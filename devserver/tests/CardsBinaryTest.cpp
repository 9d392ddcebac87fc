// The card game's two zones as the binary serves them, over TLS with sessions of its own
// Player service: three friends play a game made and joined by its code to its winner, and one
// player plays quick play against bots to its end, on the system's clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "devserver/Files.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "framework/JsonText.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver {
namespace {

using namespace sdk::zoneroom;
using sdk::zoneroom::testing::Player;
using sdk::zoneroom::testing::pumpUntil;

// Every wait 30 ms: the start splash and each quick-play state.
std::filesystem::path quickDocuments() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jollivo-cards-test-XXXXXX").string();
  std::filesystem::path folder = ::mkdtemp(pattern.data());
  EXPECT_EQ(writeFileAtomically(folder / "cards.json", R"({"settings": {"startMillis": 30, "turns": 2, "stateMillis":
      {"1": 30, "2": 30, "3": 30, "4": 30, "5": 30, "6": 30, "7": 30}}})"), "");
  return folder;
}

class CardsBinary : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(devserver.serving()); }
  void TearDown() override { std::filesystem::remove_all(documents); }

  // Signed in to the zone with a fresh device player's session; its id.
  std::string signIn(Player& p, const std::string& zone, const std::string& device) {
    ConnectionSettings settings;
    settings.port = devserver.zoneRoomPort();
    settings.zone = zone;
    settings.useEncryption = true;
    settings.caPem = readFile(devserver.caFile()).value_or("");
    const testing::DevicePlayer player = testing::registerDevicePlayer(devserver.channel(), device, "");
    p.client.connect(settings);
    EXPECT_TRUE(pumpUntil({&p}, [&] { return !p.of(EventType::CryptoInit).empty(); }));
    p.client.login("", "", "", Payload().putUtfString("utoken", player.session).putBool("isGuest", true));
    EXPECT_TRUE(pumpUntil({&p}, [&] { return p.client.mySelf() != nullptr; }));
    return player.id;
  }
  static void send(Player& p, int32_t cmd, Payload data, const std::string& room) {
    p.client.sendExtensionRequest("client_cmd", Payload().putInt("cmd", cmd).putObject("data", std::move(data)),
                                  room.empty() ? nullptr : p.client.roomByName(room));
  }
  // The count-th reply of that action.
  static Payload waitFor(Player& p, int32_t action, size_t count = 1) {
    auto found = [&] {
      std::vector<Payload> replies;
      for (const ZoneRoomEvent* e : p.of(EventType::ExtensionResponse))
        if (e->text("cmd") == "701" && e->object("params")->getInt("action") == action) replies.push_back(*e->object("params"));
      return replies;
    };
    EXPECT_TRUE(pumpUntil({&p}, [&] { return found().size() >= count; })) << "action " << action;
    auto replies = found();
    return replies.size() >= count ? replies[count - 1] : Payload{};
  }

  std::filesystem::path documents = quickDocuments();
  testing::RunningDevserver devserver{{"--config-dir", documents.string()}};
};

TEST_F(CardsBinary, ThreeFriendsPlayAGameByItsCodeToItsWinner) {
  Player ann, bob, cat;
  std::map<Player*, std::string> ids;
  for (auto [each, name] : {std::pair{&ann, "ann"}, {&bob, "bob"}, {&cat, "cat"}}) {
    Player* p = each;  // a copy: the waits' lambdas take it
    ids[p] = signIn(*p, "Vizuv", std::string("device-cards-") + name);
    send(*p, 1600, Payload().putInt("avatar", 1).putUtfString("username", name).putUtfString("user_photo", ""), "");
    EXPECT_EQ(waitFor(*p, 1801).getObject("profile")->getUtfString("id"), ids[p]);
    p->client.joinRoom("Lobby");
    ASSERT_TRUE(pumpUntil({p}, [&] { return p->client.roomByName("Lobby") != nullptr; }));
    send(*p, 600, Payload().putUtfString("room", "Lobby"), "Lobby");
    waitFor(*p, 700);
  }
  send(ann, 604, Payload().putUtfString("room", "Lobby"), "Lobby");
  EXPECT_TRUE(vintor::ParseJson(*waitFor(ann, 704).getUtfString("decks")).object()->contains("8"));
  send(ann, 601, Payload().putUtfString("room", "Lobby").putUtfString("deckId", "8"), "Lobby");
  const Payload made = *waitFor(ann, 701).getObject("game");
  const std::string room = *made.getUtfString("roomName");
  EXPECT_EQ(made.getUtfString("gameMode"), "TCO");
  for (Player* p : {&bob, &cat}) {
    send(*p, 602, Payload().putUtfString("room", "Lobby").putUtfString("game_secret", *made.getUtfString("secret")), "Lobby");
    waitFor(*p, 702);
  }
  for (Player* p : {&ann, &bob, &cat}) send(*p, 600, Payload().putUtfString("room", room), room);
  waitFor(ann, 701, 4);
  send(ann, 601, Payload().putInt("adult_mode", 0).putInt("match_length", 1).putUtfString("room", room), room);
  for (Player* p : {&ann, &bob, &cat}) {
    waitFor(*p, 703);
    send(*p, 602, Payload().putUtfString("room", room).putUtfString("question_answer", "said by " + ids[p]), room);
  }
  // Everyone picks ann's answer but ann, who picks bob's: ann wins.
  std::map<Player*, std::map<std::string, std::string>> offered;
  for (Player* p : {&ann, &bob, &cat}) {
    const vintor::JsonValue options = vintor::ParseJson(waitFor(*p, 705).getUtfString("options").value_or("[]"));
    for (const vintor::JsonValue& o : *options.array())
      offered[p][vintor::ValueText(*o.object()->find("answer"))] = vintor::ValueText(*o.object()->find("id"));
  }
  send(ann, 603, Payload().putUtfString("room", room).putUtfString("selected_answer", offered[&ann]["said by " + ids[&bob]]), room);
  for (Player* p : {&bob, &cat})
    send(*p, 603, Payload().putUtfString("room", room).putUtfString("selected_answer", offered[p]["said by " + ids[&ann]]), room);
  const Payload results = waitFor(cat, 707);
  EXPECT_EQ(results.getBool("gameOver"), true);
  const vintor::JsonValue scores = vintor::ParseJson(*results.getUtfString("scores"));
  EXPECT_EQ(vintor::ValueText(*scores.object()->find(ids[&ann])), "1000");
  EXPECT_EQ(vintor::ValueText(*scores.object()->find(ids[&cat])), "0");
  EXPECT_EQ(vintor::ParseJson(*results.getUtfString("highlights")).array()->size(), 1u);
  send(ann, 608, Payload().putUtfString("room", room), room);
  for (Player* p : {&ann, &bob, &cat}) EXPECT_EQ(waitFor(*p, 799).getInt("reason"), 501);
}

TEST_F(CardsBinary, OnePlayerPlaysQuickPlayAgainstBotsToTheEnd) {
  Player ann;
  const std::string annId = signIn(ann, "QuickTullimo", "device-cards-quick");
  ann.client.sendExtensionRequest("QUICK_JOIN", Payload().putUtfString("dn", "Ann").putUtfString("GTYPE", "FIB"), nullptr);
  ASSERT_TRUE(pumpUntil({&ann}, [&] {
    for (const ZoneRoomEvent* e : ann.of(EventType::ExtensionResponse))
      if (e->text("cmd") == "QUICK_JOIN") return e->object("params")->getBool("success") == true;
    return false;
  }));
  ASSERT_EQ(ann.client.joinedRooms().size(), 1u);
  const std::string name = ann.client.joinedRooms().front()->name;
  // Ann plays the first card of each hand as it comes; bots do the rest, the clock ends the votes.
  // Every update is read in turn: on a loaded machine one pump can bring a whole 30 ms state and
  // the next, and the room's merged variables would show only the later one.
  std::set<int32_t> turns;
  Payload vars;
  size_t heard = 0;
  ASSERT_TRUE(pumpUntil({&ann}, [&] {
    const std::vector<const ZoneRoomEvent*> updates = ann.of(EventType::RoomVariablesUpdate);
    for (; heard < updates.size() && vars.getInt("STT") != 6; ++heard) {
      RoomPtr room = updates[heard]->room("room");
      if (!room || room->name != name || !updates[heard]->object("vars")) continue;
      vars.merge(*updates[heard]->object("vars"));
      if (vars.getInt("STT") == 3 && vars.getObject("GDATA") && !turns.count(*vars.getObject("GDATA")->getInt("tno"))) {
        turns.insert(*vars.getObject("GDATA")->getInt("tno"));
        const Payload* mine = vars.getObject(annId + "_VAR");
        if (mine && !mine->getObjectArray("acs")->empty())
          ann.client.sendExtensionRequest("PICK_ANSWER", Payload().putUtfString("pai", *mine->getObjectArray("acs")->front().getUtfString("id")), room);
      }
    }
    return vars.getInt("STT") == 6;
  }));
  EXPECT_EQ(turns.size(), 2u);
  RoomPtr room = ann.client.roomByName(name);
  ASSERT_EQ(room->variables.getUtfStringArray("AUSRS")->size(), 3u);
  for (const std::string& id : *room->variables.getUtfStringArray("AUSRS"))
    EXPECT_GE(room->variables.getObject(id + "_VAR")->getInt("rk").value_or(0), 1);
}

}  // namespace
}  // namespace devserver
