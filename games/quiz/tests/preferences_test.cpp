// The quiz's preferences in its store "Bekora": what a fresh store reads, what a first read
// creates and keeps, the shared counter, the first-time flag across a restart and the updates'
// notices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "framework/MessageBroker.h"
#include "framework/tests/AppFolders.h"
#include "games/quiz/content/KR_Util.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/AvatarManager.h"
#include "platform/events/GameActionManager.h"

namespace jollivo::bekora {
namespace {

// The avatars and nicknames are cached outside the fixture, so they are dropped both before a
// test, to make it read the resources written here, and after it, to keep these entries from
// reaching other tests.
class Preferences : public ::testing::Test {
 protected:
  Preferences() {
    // The order of the entries matters: runner_boy comes first, and the tests expect the first
    // configured avatar as the default.
    folders.writeResource("Bekora/avatars", R"({"avatars": [{"id": "runner_boy", "prefabName": "Pip", "moveId": "runner"},
                                                             {"id": "runner_girl", "prefabName": "Tansy", "moveId": "runner"}]})");
    folders.writeResource("Bekora/NickNames", R"({"Names": ["Sunny", "Pebble", "Maple"]})");
    AvatarManager::Instance()->Clear();
    KR_Util::DropNickNames();
    PlayerProfile::ResetRunState();
    // A fixed seed makes the random first reads the same on each run. The tests still compare
    // against the value first read, not against a literal.
    engine::Random::seed(21);
  }
  ~Preferences() override {
    AvatarManager::Instance()->Clear();
    KR_Util::DropNickNames();
    PlayerProfile::ResetRunState();
  }
  static std::shared_ptr<vintor::LocalStorage> Store() { return vintor::LocalStorage::GetLocalStorage(PlayerProfile::kStoreName); }
  // A new run of the app: the store read again from its file, the per-run fields as they start.
  static void Restart() {
    vintor::LocalStorage::Configure({});
    PlayerProfile::ResetRunState();
  }

  vintor::testing::AppFolders folders;
};

TEST_F(Preferences, AFreshStoreReadsItsDefaultsAndCreatesOnlyTheKeysItsTableCreates) {
  EXPECT_TRUE(PlayerProfile::SoundFX());
  EXPECT_TRUE(PlayerProfile::Music());
  EXPECT_TRUE(PlayerProfile::IsFirstTime());
  // The getters are static functions of one signature, so their addresses can share a list; each
  // is called once and has to answer the text "null".
  for (auto read : {&PlayerProfile::round_mode, &PlayerProfile::level, &PlayerProfile::last_level, &PlayerProfile::level_group,
                    &PlayerProfile::last_level_group, &PlayerProfile::last_round_result, &PlayerProfile::funnel_action})
    EXPECT_EQ(read(), "null");
  EXPECT_EQ(PlayerProfile::Wins(), 0);
  EXPECT_EQ(PlayerProfile::Plays(), 0);
  EXPECT_EQ(PlayerProfile::Score(), 0);
  EXPECT_EQ(PlayerProfile::CurrentThemeId(), "");
  EXPECT_EQ(PlayerProfile::QuestionState(), "");
  EXPECT_EQ(PlayerProfile::iGameCount(), 0);
  EXPECT_FALSE(PlayerProfile::DidRate());
  // These were all read above and still have no key, so reading them returns the default without
  // storing it. The checks must follow the reads to show this.
  for (const char* absent : {PlayerProfile::kWins, PlayerProfile::kPlays, PlayerProfile::kScore, PlayerProfile::kThemeId,
                             PlayerProfile::kIsFirstTime})
    EXPECT_FALSE(Store()->HasKey(absent)) << absent;
  // Nothing was set in this test, so these keys exist because a getter wrote its default on the
  // first read.
  for (const char* made : {PlayerProfile::kRoundMode, PlayerProfile::kSoundFX, PlayerProfile::kMusic,
                           PlayerProfile::kGameCount, PlayerProfile::kQuestionState, PlayerProfile::kDidRate})
    EXPECT_TRUE(Store()->HasKey(made)) << made;
  EXPECT_EQ(PlayerProfile::round_result, "null");
}

TEST_F(Preferences, TheRandomFirstReadsAreKeptAndTheAvatarIsTheFirstConfigured) {
  // The first reads draw and store the values; the loop and the restart below must find the same
  // ones.
  const std::string skin = PlayerProfile::SkinName();
  const int experiment = PlayerProfile::ExperimentNumber();
  const std::string name = PlayerProfile::PlayerName();
  EXPECT_EQ(PlayerProfile::AvatarId(), "runner_boy");
  EXPECT_TRUE(experiment == 0 || experiment == 1);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(PlayerProfile::SkinName(), skin);
    EXPECT_EQ(PlayerProfile::ExperimentNumber(), experiment);
    EXPECT_EQ(PlayerProfile::PlayerName(), name);
    EXPECT_EQ(PlayerProfile::AvatarId(), "runner_boy");
  }
  // The restart drops the run's cached fields, so the skin and the name compared next have to come
  // back from the file.
  Restart();
  EXPECT_EQ(PlayerProfile::SkinName(), skin);
  EXPECT_EQ(PlayerProfile::PlayerName(), name);
  // With the stored choice gone, the avatar falls back to the first configured one again, and a
  // later explicit choice replaces that.
  Store()->DeleteAll();
  EXPECT_EQ(PlayerProfile::AvatarId(), "runner_boy");
  PlayerProfile::SetAvatarId("runner_girl");
  EXPECT_EQ(PlayerProfile::AvatarId(), "runner_girl");
}

TEST_F(Preferences, TotalRoundsAndTheMultiplayerCountAreOneCounter) {
  // Each name writes what the other reads: 0 + 1 is stored as total rounds and read as 1
  // multiplayer game, then 1 + 1 is stored the other way and read as 2 rounds.
  PlayerProfile::SetTotal_Rounds(PlayerProfile::Total_Rounds() + 1);
  EXPECT_EQ(PlayerProfile::iMultiplayerGameCount(), 1);
  PlayerProfile::SetiMultiplayerGameCount(PlayerProfile::iMultiplayerGameCount() + 1);
  EXPECT_EQ(PlayerProfile::Total_Rounds(), 2);
}

TEST_F(Preferences, NotFirstTimeSurvivesARestartAndACachedValueOutlivesAClearUntilTheNextRun) {
  PlayerProfile::SetIsFirstTime(false);
  // Without this restart the next read could be answered from the cached value and would say
  // nothing about the file.
  Restart();
  EXPECT_FALSE(PlayerProfile::IsFirstTime());
  Store()->DeleteAll();
  EXPECT_FALSE(PlayerProfile::IsFirstTime()) << "this run's cached value holds";
  // The store is empty and the cached value is now gone too, so the default of true shows again.
  Restart();
  EXPECT_TRUE(PlayerProfile::IsFirstTime());
}

TEST_F(Preferences, TheUpdatesAddTheirDeltaAndTellTheScoreHudAndTheScoreEvent) {
  int published = 0;
  // Both listeners capture locals by reference, so they are removed before the test returns. Left
  // in place, a later update would write to dead variables.
  const vintor::SubscriptionId hud = vintor::MessageBroker::Subscribe(
      vintor::Messages::AppScoreHudRefresh, [&](const std::string&, const vintor::MessageParameters*) { ++published; });
  std::vector<int> wins;
  const auto heard = quenbrook::core::GameActionManager::PlayerDataEvents::OnScoreUpdate.add([&](int32_t w) { wins.push_back(w); });
  PlayerProfile::UpdateScore(0);
  PlayerProfile::UpdateScore(40);
  PlayerProfile::UpdateWins(1);
  PlayerProfile::UpdatePlays(2);
  vintor::MessageBroker::UnSubscribe(vintor::Messages::AppScoreHudRefresh, hud);
  quenbrook::core::GameActionManager::PlayerDataEvents::OnScoreUpdate.remove(heard);
  EXPECT_EQ(published, 2) << "even a zero score refreshes the hud";
  EXPECT_EQ(PlayerProfile::Score(), 40);
  EXPECT_EQ(PlayerProfile::Plays(), 2);
  // The entries come from UpdateWins(1) and UpdatePlays(2): the second carries the win count 1 and
  // not the play count 2. The score updates add no entry, just as the other two leave published at
  // 2.
  EXPECT_EQ(wins, (std::vector<int>{1, 1})) << "both carry the stored win count";
}

}  // namespace
}  // namespace jollivo::bekora
