// The quiz's analytics in its scene, heard where every event leaves for the providers: the
// round start and end reports of solo and friends rounds, the focus rule of a game's start,
// and the quiz's parameter names resolved as they stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/UtilJson.h"
#include "games/quiz/analytics/BKR_AnalyticsEventManager.h"
#include "games/quiz/analytics/EventParameterMapping.h"
#include "games/quiz/tests/runner_support.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using quenbrook::GameAnalyticsEventTracker;

class Analytics : public testing::RunnerWorld {
 protected:
  Analytics() {
    BKR_AnalyticsEventManager::ResetRunState();
    PlayerProfile::ResetRunState();
    heard = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool isGame, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
          if (isGame) events.push_back({name, params ? vintor::Util::SerializeToString(params) : ""});
        });
  }
  ~Analytics() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard);
    BKR_AnalyticsEventManager::ResetRunState();
    PlayerProfile::ResetRunState();
  }
  struct Event {
    std::string name, params;
  };
  // The quiz's events whose name ends so.
  std::vector<Event> Named(const std::string& suffix) const {
    std::vector<Event> named;
    for (const Event& event : events)
      if (event.name.ends_with(suffix)) named.push_back(event);
    return named;
  }
  engine::Handle<BKR_AnalyticsEventManager> Manager() const {
    return engine::GameObject::find("Round")->getComponent<BKR_AnalyticsEventManager>();
  }

  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id heard = 0;
  std::vector<Event> events;
};

TEST_F(Analytics, ASoloRoundsEndReportsItsWinnerOrLoserNineBotsAndNoScore) {
  soloRound();
  Hub::Game::OnRoundEnd.raise(true);
  Hub::Game::OnRoundEnd.raise(false);
  const std::vector<Event> ends = Named("_round_end");
  ASSERT_EQ(ends.size(), 2u);
  for (const char* part : {"\"total_winners\":1", "\"total_losers\":0", "\"round_bot_players\":9", "\"round_score\":0",
                           "\"is_creator\":false", "\"round_result\":\"won\""})
    EXPECT_NE(ends[0].params.find(part), std::string::npos) << part << " in " << ends[0].params;
  for (const char* part : {"\"total_winners\":0", "\"total_losers\":1", "\"round_result\":\"lost\""})
    EXPECT_NE(ends[1].params.find(part), std::string::npos) << part << " in " << ends[1].params;
  EXPECT_EQ(ends[0].params.find("joining_through"), std::string::npos) << "only a friends round counts its joins";
  EXPECT_EQ(PlayerProfile::round_result, "lost");
}

TEST_F(Analytics, AFriendsGameOfThreeRoundsReportsOneRoundStartAndOneRoundEnd) {
  game->pIsSinglePlayer = false;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  engine::Handle<RoomDataManager> room = game->_RoomManager;
  ASSERT_TRUE(room);
  room->pTotalRounds = 3;
  for (int round = 1; round <= 3; ++round) {
    room->pRoundNumber = round;
    RoomDataManager::OnGameStateChanged.raise(SFSGameState::ROUND_START);
    Hub::Game::OnRoundEnd.raise(round != 2);
  }
  EXPECT_EQ(Named("_round_starting").size(), 1u) << "the first round's start only";
  const std::vector<Event> ends = Named("_round_end");
  ASSERT_EQ(ends.size(), 1u) << "the last round's end only";
  EXPECT_NE(ends[0].params.find("\" total_players_joining_through_chatinvite\":0"), std::string::npos) << ends[0].params;
  EXPECT_NE(ends[0].params.find("\"total_players_joining_through_code\":0"), std::string::npos) << ends[0].params;
  EXPECT_EQ(PlayerProfile::iMultiplayerGameCount(), 3) << "each room round counts";
}

TEST_F(Analytics, FocusLostAtAGamesStartStoresAbandonedAndItsReturnTheResultBefore) {
  PlayerProfile::set_last_round_result("won");
  engine::Handle<BKR_AnalyticsEventManager> manager = Manager();
  ASSERT_TRUE(manager);
  manager->OnApplicationFocus(false);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won") << "outside a game's start nothing changes";

  RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_START);
  manager->OnApplicationFocus(false);
  EXPECT_EQ(PlayerProfile::last_round_result(), "abandoned");
  manager->OnApplicationFocus(true);
  EXPECT_EQ(PlayerProfile::last_round_result(), "won");
  EXPECT_EQ(Named("bekora_gamestart_funnel").size(), 1u);
  RoomDataManager::OnGameStateChanged.raise(SFSGameState::GAME_START);
  EXPECT_EQ(Named("bekora_gamestart_funnel").size(), 1u) << "a funnel step logs once a run";
}

TEST_F(Analytics, TheQuizsParameterNamesResolveExactlyAndKeepTheirSpaces) {
  PlayerProfile::set_round_mode("single_player");
  using M = EventParameterMapping;
  EXPECT_EQ(M::GetParameterValue("Bekora", "round_mode").asString(), "single_player");
  EXPECT_EQ(M::GetParameterValue("Bekora", "round_bot_players").asInteger(), 9);
  EXPECT_EQ(M::GetParameterValue("Bekora", "event_src").asString(), "client_app");
  EXPECT_TRUE(M::GetParameterValue("Bekora", "Round_Mode").isNull()) << "names match exactly";
  EXPECT_TRUE(M::GetParameterValue("Bekora", "rounds_in_session ").isInteger()) << "the trailing space is the name's";
  EXPECT_TRUE(M::GetParameterValue("Bekora", "no_such_name").isNull());
  PlayerProfile::set_round_mode("vs_friends");
  EXPECT_TRUE(M::GetParameterValue("Bekora", "round_bot_players").isNull());
}

}  // namespace
}  // namespace jollivo::bekora
