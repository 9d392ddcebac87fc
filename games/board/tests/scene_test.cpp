// The match scene headless, in virtual time: loading, the seats' pace, a whole match against
// the computer to the podium, and a seat that leaves.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/tests/AppFolders.h"
#include "games/board/match/LudoInGameScript.h"
#include "games/board/online/PodiumScreen.h"
#include "games/board/shell/DQ_MatchEndAPI.h"
#include "games/board/shell/PlayerProfile.h"

namespace jollivo::dicequest {
namespace {

constexpr double kFrame = 1.0 / 60;

class MatchScene : public ::testing::Test {
 protected:
  MatchScene() {
    PlayerProfile::ResetStatics();
    engine::SceneManager::registerScene("DQ_LudoInGame", [] {
      auto root = engine::GameObject::create("LudoInGame");
      root->addComponent<PodiumScreen>();
      root->addComponent<LudoInGameScript>();
    });
  }
  ~MatchScene() override { PlayerProfile::ResetStatics(); }

  // As the colour screen leaves them: red, against `bots` bots.
  void AgainstTheComputer(int bots, int gameMode = 1) {
    PlayerProfile::IsAiMode = true;
    PlayerProfile::iAiCounrt = bots;
    PlayerProfile::iRotationIndex = 1;
    PlayerProfile::iGameMode = gameMode;
    PlayerProfile::PlayerNameInAiMode = "BluePlayer";
    PlayerProfile::arrOfPlayers = bots == 1 ? std::vector<std::string>{"GreenPlayer", "BluePlayer"}
                                            : std::vector<std::string>{"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
  }
  engine::Handle<LudoInGameScript> Open(uint64_t seed) {
    engine::Random::seed(seed);
    engine::SceneManager::loadScene("DQ_LudoInGame");
    engine.runFrames(2, kFrame);
    return LudoInGameScript::Instance();
  }
  // Taps the human seat's dice and its first ringed token until the podium shows.
  bool PlayToThePodium(engine::Handle<LudoInGameScript> match) {
    return engine.runUntil(
        [&] {
          if (match->isArrowShown) match->RollDaiOnTap();
          if (!match->ringedTokens.empty()) match->GotuOnTap(match->ringedTokens.front());
          return PodiumScreen::Instance()->shown > 0;
        },
        60 * 60 * 60);
  }

  vintor::testing::AppFolders folders;
  vintor::Replaceable<DQ_MatchEndAPI>::Made api;
  engine::Engine engine{engine::Engine::Mode::Test};
};

TEST_F(MatchScene, LoadingHidesAfterTwoSecondsOrFourAndAHalfInGameModeTwo) {
  for (auto [mode, seconds] : std::vector<std::pair<int, double>>{{1, 2.0}, {2, 4.5}}) {
    AgainstTheComputer(1, mode);
    auto match = Open(4);
    ASSERT_TRUE(match);
    engine.runFor(seconds - 0.1, kFrame);
    EXPECT_TRUE(match->m_LoadingScreenShown) << mode;
    EXPECT_EQ(match->turnsStarted, 0);
    engine.runFor(0.2, kFrame);
    EXPECT_FALSE(match->m_LoadingScreenShown) << mode;
    EXPECT_EQ(match->turnsStarted, 1);
  }
}

TEST_F(MatchScene, ABotRollsAfterPointEightAndDecidesOnlyOnceTheDiceHasSpun) {
  AgainstTheComputer(3);
  PlayerProfile::PlayerNameInAiMode = "nobody";  // every seat a bot
  auto match = Open(21);
  // Loading 2 s, the roll 0.8 s in, the spin 0.7 s; then a pass after 0.3 s or a choice
  // tapped after 0.5 s.
  engine.runFor(2 + 0.8 + 0.7 + 0.25, kFrame);
  EXPECT_TRUE(match->trace.empty());
  engine.runFor(0.3, kFrame);
  ASSERT_EQ(match->trace.size(), 1u);
  EXPECT_TRUE(match->Match().Seats()[size_t(std::get<0>(match->trace.front()))].isAI);
}

TEST_F(MatchScene, AHumanSeatWaitsForItsDiceAndPassesHalfASecondAfterANumberNothingCanUse) {
  PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};  // pass-and-play
  auto match = Open(57);
  engine.runFor(2.05, kFrame);
  ASSERT_TRUE(match->isArrowShown);
  engine.runFor(3, kFrame);
  EXPECT_TRUE(match->trace.empty()) << "nothing rolls by itself";
  match->RollDaiOnTap();
  engine.runFor(0.7 + 0.45, kFrame);
  EXPECT_TRUE(match->trace.empty());
  engine.runFor(0.1, kFrame);
  if (match->ringedTokens.empty()) {
    ASSERT_EQ(match->trace.size(), 1u) << "no token could move: the turn passed";
    EXPECT_EQ(std::get<2>(match->trace.front()), -1);
  } else {
    EXPECT_EQ(match->ringedTokens.size(), 4u) << "a six rings the whole yard, waiting for a tap";
    EXPECT_TRUE(match->trace.empty());
  }
}

TEST_F(MatchScene, AMatchAgainstThreeBotsEndsWithOneReportAndThePodiumThreeSecondsLater) {
  auto play = [&](uint64_t seed) {
    AgainstTheComputer(3);
    auto match = Open(seed);
    EXPECT_TRUE(PlayToThePodium(match));
    EXPECT_TRUE(match->Match().isGameOver());
    std::set<int> places;
    for (const auto& record : PodiumScreen::Instance()->ranks) places.insert(record.iPos);
    EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(PodiumScreen::Instance()->shown, 1);
    engine.runFor(5, kFrame);
    EXPECT_EQ(PodiumScreen::Instance()->shown, 1);
    EXPECT_EQ(DQ_MatchEndAPI::Instance().endReports, 1);
    int mine = -1;
    for (const auto& record : PodiumScreen::Instance()->ranks)
      if (record.isMe) mine = record.iPos;
    EXPECT_EQ(DQ_MatchEndAPI::Instance().lastRoundStat, "p:" + std::to_string(mine + 1));
    DQ_MatchEndAPI::Instance().endReports = 0;
    return match->trace;
  };
  const auto first = play(110);
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(play(110), first) << "one seed, one match";
}

TEST_F(MatchScene, TwoSeatsEndWhenOneFinishesAndThePodiumFollowsThreeSecondsLater) {
  AgainstTheComputer(1, /*gameMode=*/0);
  PlayerProfile::isCheatOn = true;
  auto match = Open(8);
  ASSERT_TRUE(engine.runUntil(
      [&] {
        if (match->isArrowShown) match->RollDaiOnTap();
        if (!match->ringedTokens.empty()) match->GotuOnTap(match->ringedTokens.front());
        return match->isGameOver;
      },
      60 * 600));
  const int64_t over = engine::Time::frameCount();
  ASSERT_TRUE(engine.runUntil([] { return PodiumScreen::Instance()->shown > 0; }, 60 * 10));
  EXPECT_NEAR(double(engine::Time::frameCount() - over) * kFrame, 3.0, 0.05);
  std::set<int> places;
  for (const auto& record : PodiumScreen::Instance()->ranks) places.insert(record.iPos);
  EXPECT_EQ(places, (std::set<int>{0, 1}));
}

TEST_F(MatchScene, ARemovedCurrentSeatHandsTheTurnOnAfterOnePointOneSeconds) {
  // Pass-and-play: every seat has a name of its own.
  PlayerProfile::arrOfPlayers = {"RedPlayer", "GreenPlayer", "YellowPlayer", "BluePlayer"};
  auto match = Open(33);
  engine.runFor(2.05, kFrame);
  ASSERT_EQ(match->turnsStarted, 1);
  const int current = match->Match().SelectedPlayer();
  match->RemodePlayer(match->Match().Seats()[size_t(current)].PlayerName);
  EXPECT_NE(match->Match().SelectedPlayer(), current);
  engine.runFor(1.05, kFrame);
  EXPECT_EQ(match->turnsStarted, 1);
  engine.runFor(0.1, kFrame);
  EXPECT_EQ(match->turnsStarted, 2);
}

}  // namespace
}  // namespace jollivo::dicequest
