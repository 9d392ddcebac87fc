// The quiz's zone as the binary serves it: the shipped decks, sessions of the binary's own
// Player service, TLS under the backend's certificates, and a strangers' match with a bot
// played to its end on the system's clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "devserver/Files.h"
#include "devserver/tests/DevserverProcess.h"
#include "devserver/tests/LoopbackClient.h"
#include "engine/SourceTree.h"
#include "sdk/tests/ZoneRoomPlayers.h"

namespace devserver {
namespace {

using namespace sdk::zoneroom;
using sdk::zoneroom::testing::Player;
using sdk::zoneroom::testing::pumpUntil;

// The shipped decks with a short game: every state lasts 30 ms, one round of two questions,
// and the bot makes the third of three players.
std::filesystem::path quickDocuments() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jollivo-quiz-test-XXXXXX").string();
  std::filesystem::path folder = ::mkdtemp(pattern.data());
  std::string shipped = readFile(engine::sourceRoot() / "devserver/documents/quiz.json").value_or("{}");
  std::string times;
  for (int state = 100; state <= 117; ++state) times += (times.empty() ? "" : ", ") + ("\"" + std::to_string(state) + "\": 30");
  shipped.insert(shipped.find('{') + 1, R"("settings": {"minPlayers": 3, "rounds": 1, "questionsPerRound": 2, "strangerBots": 1, "stateMillis": {)" + times + "}},");
  EXPECT_EQ(writeFileAtomically(folder / "quiz.json", shipped), "");
  return folder;
}

TEST(QuizBinary, TwoSignedInPlayersAndABotPlayAStrangersMatchToItsEndOverTls) {
  const std::filesystem::path documents = quickDocuments();
  {
    testing::RunningDevserver devserver({"--config-dir", documents.string()});
    ASSERT_TRUE(devserver.serving());
    ConnectionSettings settings;
    settings.port = devserver.zoneRoomPort();
    settings.zone = "BekoraProgression";
    settings.useEncryption = true;
    settings.caPem = readFile(devserver.caFile()).value_or("");
    Player ann, bob;
    std::string code;
    for (auto [p, device] : {std::pair{&ann, "device-quiz-ann"}, std::pair{&bob, "device-quiz-bob"}}) {
      const testing::DevicePlayer player = testing::registerDevicePlayer(devserver.channel(), device, "");
      p->client.connect(settings);
      ASSERT_TRUE(pumpUntil({p}, [&] { return !p->of(EventType::CryptoInit).empty(); }));
      p->client.login("", "", "", Payload().putUtfString("utoken", player.session));
      ASSERT_TRUE(pumpUntil({p}, [&] { return p->client.mySelf() != nullptr; }));
      EXPECT_EQ(p->client.mySelf()->name, player.id);
      p->client.joinRoom("The Lobby");
      p->client.sendExtensionRequest("SET_PLAYER", Payload().putUtfString("PROFILE", "{}").putBool("ISINVITED", false), nullptr);
      p->client.sendExtensionRequest("FETCH_DECKS", Payload().putBool("isSolo", false), nullptr);
      p->client.sendExtensionRequest("STRANGER_MODE", Payload().putInt("TOBS", 2).putInt("TTHEMES", 1), nullptr);
      const ZoneRoomEvent* joined = nullptr;
      ASSERT_TRUE(pumpUntil({p}, [&] {
        for (const ZoneRoomEvent* e : p->of(EventType::ExtensionResponse))
          if (e->text("cmd") == "STRANGER_MODE") joined = e;
        return joined != nullptr;
      }));
      const Payload* result = joined->object("params")->getObject("result");
      ASSERT_TRUE(result && result->getUtfString("roomCode"));
      if (code.empty()) code = *result->getUtfString("roomCode");
      EXPECT_EQ(result->getUtfString("roomCode"), code) << "both meet in one strangers' room";
    }
    for (Player* p : {&ann, &bob}) {
      const ZoneRoomEvent* decks = nullptr;
      for (const ZoneRoomEvent* e : p->of(EventType::ExtensionResponse))
        if (e->text("cmd") == "FETCH_DECKS") decks = e;
      ASSERT_TRUE(decks);
      EXPECT_GE(decks->object("params")->getObject("result")->getObjectArray("decks")->size(), 2u) << "the shipped decks";
    }
    // Nobody writes a thing: the server starts the room, asks, scores and ends it.
    ASSERT_TRUE(pumpUntil({&ann, &bob}, [&] {
      for (Player* p : {&ann, &bob}) {
        RoomPtr room = p->client.roomByName(code);
        if (!room || room->variables.getInt("GS") != 111) return false;
      }
      return true;
    }));
    RoomPtr room = ann.client.roomByName(code);
    EXPECT_TRUE(room->variables.getObjectArray("GHIGHS"));
    EXPECT_EQ(room->variables.getObject("USER_DATA")->size(), 3u);
    EXPECT_FALSE(room->variables.getUtfString("CQUES")->empty());
  }
  std::filesystem::remove_all(documents);
}

}  // namespace
}  // namespace devserver
