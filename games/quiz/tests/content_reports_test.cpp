// What the quiz's content manager tells the backend and takes from it over the app's own
// services, against the backend stand-in on loopback TLS: a quick-play match's end through the
// app's match manager, which the match service counts or refuses, and the settings document
// through the app's config sync.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/clients/QBGameMatchManager.h"
#include "backend/clients/tests/GameStandIn.h"
#include "base/profile/PlayerProfile.h"
#include "devserver/api/ConfigService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/BKRContentComponent.h"
#include "games/quiz/content/InitialSettings.h"
#include "games/quiz/content/PlayerProfile.h"
#include "platform/tests/PlatformFixture.h"

namespace jollivo::bekora {
namespace {

// The lines logged while the member lives.
struct Logged {
  Logged() {
    engine::setLogSink([this](engine::LogLevel level, std::string_view line) {
      (level == engine::LogLevel::Error ? errors : lines).emplace_back(line);
    });
  }
  ~Logged() { engine::setLogSink(nullptr); }
  Logged(const Logged&) = delete;
  Logged& operator=(const Logged&) = delete;
  bool Has(const std::vector<std::string>& in, const std::string& start) const {
    return std::ranges::any_of(in, [&](const std::string& line) { return line.starts_with(start); });
  }
  std::vector<std::string> lines, errors;
};

class MatchReport : public quenbrook::testing::GameStandIn {
 protected:
  void SetUp() override {
    GameStandIn::SetUp();
    PlayerProfile::ResetRunState();
    quenbrook::PlayerProfile::SetId(me);
    matchClient = std::make_unique<quenbrook::QBMatchManager>(channel, env);
    matchReporter.emplace(*matchClient, env);
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    auto made = Await<quenbrook::QBAPIResponse<quenbrook::QBPlayerGamePtr>>(
        [&](auto done) { players->RegisterForGame(me, PlayerGameRecord::kGameId, std::move(done)); });
    ASSERT_TRUE(made.IsSuccess());
  }
  void TearDown() override {
    engine::destroyImmediate(content->gameObject());
    matchReporter.reset();
    matchClient.reset();
    quenbrook::PlayerProfile::ResetForTests();
    PlayerProfile::ResetRunState();
    GameStandIn::TearDown();
  }
  int32_t StoredStat(const std::string& name) {
    const std::optional<api::PlayerGame> record = api.player->RecordOf(me, PlayerGameRecord::kGameId);
    if (!record || !record->stats().contains(name)) return 0;
    return record->stats().at(name).intvalue();
  }

  vintor::testing::AppFolders folders;
  std::unique_ptr<quenbrook::QBMatchManager> matchClient;
  std::optional<quenbrook::QBGameMatchManager::Made> matchReporter;  // the run's own, over matchClient
  engine::Handle<BKRContentComponent> content;
};

// The match service counts a won quick-play round from the stats sent and refuses a second end
// of the match it closed; either answer is only logged.
TEST_F(MatchReport, AWonQuickPlayEndIsCountedOnceAndTheSameEndAgainIsRefused) {
  auto started = Await<quenbrook::QBGameMatchManager::StartResult>([&](auto done) {
    quenbrook::QBGameMatchManager::Instance().StartMatch(PlayerGameRecord::kGameId, me, 1, false, std::move(done));
  });
  ASSERT_TRUE(started.IsSuccess()) << started.StatusMessage();
  const std::string match = quenbrook::QBGameMatchManager::Instance().MatchId();
  PlayerProfile::round_Id = "round-1";
  PlayerProfile::UpdateScore(40);
  PlayerProfile::SetIsFirstTime(false);
  Logged log;
  content->GRPCSendMatchEndResults(true);
  ASSERT_TRUE(Pump([&] { return log.Has(log.lines, "Match end call successfull"); })) << ::testing::PrintToString(log.errors);
  std::vector<Reported> ledger = Ledger();
  ASSERT_EQ(ledger.size(), 1u);
  ASSERT_EQ(ledger[0].matchId, match);
  const std::vector<api::EndMatchRequest>& ends = ledger[0].ends;
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].gameid(), "qb_bekora");
  EXPECT_EQ(ends[0].playerid(), me);
  ASSERT_EQ(ends[0].roundstats_size(), 1);
  const api::RoundStats& round = ends[0].roundstats(0);
  EXPECT_EQ(round.roundid(), "round-1");
  EXPECT_TRUE(round.stats().at("win").boolvalue());
  EXPECT_EQ(round.stats().at("score").intvalue(), 40);
  EXPECT_EQ(round.stats().at("mode").intvalue(), 1);
  EXPECT_FALSE(round.stats().contains("tutorial") && round.stats().at("tutorial").boolvalue())
      << "a returning player's match is no tutorial one";
  EXPECT_EQ(StoredStat("wn"), 1) << "the win counted";
  EXPECT_EQ(StoredStat("xp"), 40);

  content->GRPCSendMatchEndResults(false);
  ASSERT_TRUE(Pump([&] { return log.Has(log.errors, "match end for Quickplay was not successfull"); }));
  EXPECT_EQ(Ledger().at(0).ends.size(), 2u) << "the second end reached the service";
  EXPECT_EQ(StoredStat("ls"), 0) << "and counted nothing";
  EXPECT_EQ(StoredStat("xp"), 40);
}

// Without a match of the manager's the end goes nowhere: the manager says so, and it is logged.
TEST_F(MatchReport, WithoutAStartedMatchNothingIsSentAndTheFailureIsLogged) {
  Logged log;
  content->GRPCSendMatchEndResults(true);
  EXPECT_TRUE(log.Has(log.errors, "match end for Quickplay was not successfull"));
  EXPECT_EQ(CallsTo("EndMatch"), 0u);
}

class SettingsSync : public quenbrook::core::testing::PlatformTest {
 protected:
  void TearDown() override {
    if (content) engine::destroyImmediate(content->gameObject());
    PlayerProfile::ResetRunState();
    PlatformTest::TearDown();
  }
  // The content manager of the scene, its start-up load over.
  void MakeContent() {
    content = engine::GameObject::create("Content")->addComponent<BKRContentComponent>();
    ASSERT_TRUE(RunUntil([&] { return content->pIsReady(); }, 600));
  }
  engine::Handle<BKRContentComponent> content;
};

TEST_F(SettingsSync, ASignedInSyncAppliesTheServersDocumentAndOneTheServerLacksTheShippedCopy) {
  StartSignedIn();
  MakeContent();
  api.config->Put("bkrsettings", "1.0", R"({"Version": "synced", "RoundsToPrompt": 4})");
  content->SyncGameConfig();
  EXPECT_FALSE(content->pIsReady()) << "not ready while the sync runs";
  ASSERT_TRUE(RunUntil([&] { return content->pIsReady(); }));
  EXPECT_EQ(content->Settings()->Version, "synced");
  EXPECT_EQ(content->Settings()->RoundsToPrompt, 4);

  // A newer document the server refuses to give: the shipped copy, as after a failed download.
  api.config->Put("bkrsettings", "1.0", R"({"Version": "newer"})");
  api.config->ReplyInstead("bkrsettings", api::UNKNOWN_ERROR, R"({"Version": "refused"})");
  content->SyncGameConfig();
  ASSERT_TRUE(RunUntil([&] { return content->pIsReady(); }));
  EXPECT_EQ(content->Settings()->Version, ChooseInitialSettings(std::nullopt)->Version);
  EXPECT_NE(content->Settings()->Version, "refused");
  EXPECT_NE(content->Settings()->Version, "newer");
}

TEST_F(SettingsSync, WithoutAPlayerTheSyncDoesNothing) {
  MakeContent();
  const auto before = content->Settings();
  const size_t asked = landings->Of("/api.Config/").size();
  content->SyncGameConfig();
  EXPECT_TRUE(content->pIsReady());
  RunFor(1);
  EXPECT_EQ(content->Settings(), before);
  EXPECT_EQ(landings->Of("/api.Config/").size(), asked);
}

}  // namespace
}  // namespace jollivo::bekora
