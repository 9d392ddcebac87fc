// The quiz's content manager over a real content service on loopback TLS and a real HTTP
// server for its settings: nothing is asked of the service before the settings apply, and the
// player's record serves every follow-up waiting for it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/clients/tests/StandIn.h"
#include "devserver/api/ContentService.h"
#include "engine/GameObject.h"
#include "framework/tests/AppFolders.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/ContentServiceConfig.h"
#include "games/quiz/content/PlayerProfile.h"

namespace jollivo::bekora {
namespace {

class ContentManager : public quenbrook::testing::StandIn {
 protected:
  void SetUp() override {
    StandIn::SetUp();
    folders.writeResource("Bekora/jsons/bkrsettings", R"({"Version": "shipped"})");
    PlayerProfile::ResetRunState();
    http.serve("/config/bkrsettings.json", 200, R"({"Version": "fetched"})", "application/json");
    ContentServiceConfig::Configure({.Host = "localhost", .Port = server.port(), .CaPem = server.caCertPem(),
                                     .SettingsUrl = http.url("/config/bkrsettings.json")});
  }
  void TearDown() override {
    if (content) engine::destroyImmediate(content);
    StandIn::TearDown();
    ContentServiceConfig::Configure({});
    PlayerProfile::ResetRunState();
  }

  struct Decks {
    std::optional<bool> ok;
    std::vector<std::string> ids;
  };
  Decks AskDecks() {
    auto decks = std::make_shared<Decks>();
    content->GRPCGetDecks(api::SOLO, [decks](bool ok, std::vector<DeckData> list) {
      decks->ok = ok;
      for (const DeckData& deck : list) decks->ids.push_back(deck.Id + ":" + deck.Name);
    });
    Pump([&] { return decks->ok.has_value(); });
    return *decks;
  }

  vintor::testing::AppFolders folders;
  vintor::testing::LocalHttpServer http;
  engine::Handle<BKRContentComponent> content;
};

TEST_F(ContentManager, ACallBeforeTheSettingsApplyFailsAtOnceAndOneAfterReachesTheService) {
  http.close();
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  engine.step(0);
  ASSERT_FALSE(content->pIsReady());

  std::optional<bool> early;
  content->GRPCGetDecks(api::SOLO, [&](bool ok, std::vector<DeckData> decks) {
    early = ok;
    EXPECT_TRUE(decks.empty());
  });
  ASSERT_EQ(early, false) << "answered in the call itself, not left waiting";
  EXPECT_TRUE(api.content->Calls().empty());

  http.open();
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  EXPECT_EQ(content->Settings()->Version, "fetched");
  const Decks decks = AskDecks();
  ASSERT_EQ(decks.ok, true);
  EXPECT_FALSE(decks.ids.empty());
  ASSERT_EQ(api.content->Calls().size(), 1u);
  EXPECT_EQ(api.content->Calls()[0].method, "/api.Content/GetBkrDecks");
}

TEST_F(ContentManager, AServiceErrorCodeAnswersFailureOnce) {
  content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
  ASSERT_TRUE(Pump([&] { return content->pIsReady(); }));
  api.content->AnswerCode(101);
  const Decks decks = AskDecks();
  EXPECT_EQ(decks.ok, false);
  EXPECT_TRUE(decks.ids.empty());
}

TEST(PlayerRecord, EveryWaitingFollowUpRunsOnceWhenTheFetchAnswersAndALaterCheckAsksAgain) {
  std::vector<PlayerGameRecord::Answer> fetches;
  PlayerGameRecord record([&](PlayerGameRecord::Answer done) { fetches.push_back(std::move(done)); });
  std::vector<std::string> ran;
  record.Check([&] { ran.push_back("A"); });
  record.Check([&] {
    ran.push_back("B");
    record.Check([&] { ran.push_back("B's own"); });
  });
  record.AskAgain();
  ASSERT_EQ(fetches.size(), 1u) << "one fetch serves every waiting follow-up";

  std::move(fetches[0]).Run(false, "offline", nullptr);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(record.IsHeld());
  ASSERT_EQ(fetches.size(), 2u) << "a failed fetch blocks no later one";

  std::move(fetches[1]).Run(true, "", quenbrook::core::models::QBPlayerGame::GetPlayerGame("qb_bekora", "p-1", {}, {}));
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "B's own"}));
  EXPECT_TRUE(record.IsHeld());

  record.Check([&] { ran.push_back("C"); });
  EXPECT_EQ(ran.back(), "C");
  EXPECT_EQ(fetches.size(), 2u) << "a held record is not fetched again";
}

}  // namespace
}  // namespace jollivo::bekora
