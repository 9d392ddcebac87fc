// The round end and level-up screens headless in virtual time, laid out as the scene lays them
// out: the reward timeline and its counters, the level bar, the online bonus, the result path of
// each mode and the level-up panels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/tests/round_end_support.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;
using testing::Results;

// Checks the timeline and text helpers on their own, then the round-end screen and its level-up
// panels through the Results fixture. A screen test usually sets the earnings and the level and XP
// before and after with Player, shows the screen, and runs game time to just before and just after
// an expected change. The moments add up from the steps' stays: the first step starts at 0.5 s, so
// after a coins step the level bar comes at 3 s and the prompt at 6 s. Loops hide the screen
// before they show it again.
constexpr double kFrame = 1.0 / 60;
// The layout's stay times of the coins, crown and XP steps.
constexpr float kCoinsStay = 2.5f, kCrownStay = 3, kXPStay = 3;

// The layout lists the steps out of order, XP first and the prompt before the crown, so the order
// checked has to come from BuildTimeline.
TEST(RoundEndTimeline, EachStepStartsWhenTheStepsBeforeItHaveStayed) {
  struct Case {
    float c, k, x;
    bool counted, crowned;
    float coins, crown, xp, prompt;  // -1: not in the timeline
  };
  // In the first row coins start at 0.5, the crown at 0.5 + 2.5 = 3, XP at 3 + 3 = 6 and the
  // prompt at 6 + 3 = 9. A step left out adds no stay: without coins and crown, XP starts at 0.5
  // and the prompt at 0.5 + 4 = 4.5.
  const std::vector<Case> cases = {
      {2.5f, 3, 3, true, true, 0.5f, 3, 6, 9},
      {2.5f, 3, 3, false, true, -1, 0.5f, 3.5f, 6.5f},
      {2.5f, 3, 3, true, false, 0.5f, -1, 3, 6},
      {1, 2, 4, false, false, -1, -1, 0.5f, 4.5f},
  };
  for (const Case& c : cases) {
    // The second crown stays 100 s. If it took part, the steps after it would start past 100, so
    // the expected times show that one step per type is used.
    const std::vector<RoundEndObjectives> layout = {{"xp", ObjectiveType::XP, c.x, 0},
                                                    {"coins", ObjectiveType::Coins, c.c, 0},
                                                    {"prompt", ObjectiveType::LevelUp, 0, 0},
                                                    {"crown", ObjectiveType::Crown, c.k, 0},
                                                    {"a second crown", ObjectiveType::Crown, 100, 0}};
    const std::vector<RoundEndObjectives> steps = BuildTimeline(layout, c.counted, c.crowned);
    // StepOf gives null for a step that is not in the timeline; -1 stands for that in the table.
    auto start = [&](ObjectiveType type) {
      const RoundEndObjectives* step = StepOf(steps, type);
      return step ? step->_StartTime : -1.f;
    };
    EXPECT_FLOAT_EQ(start(ObjectiveType::Coins), c.coins) << c.counted << c.crowned;
    EXPECT_FLOAT_EQ(start(ObjectiveType::Crown), c.crown) << c.counted << c.crowned;
    EXPECT_FLOAT_EQ(start(ObjectiveType::XP), c.xp) << c.counted << c.crowned;
    EXPECT_FLOAT_EQ(start(ObjectiveType::LevelUp), c.prompt) << c.counted << c.crowned;
  }
}

TEST(LevelRatio, IsTheShareOfTheLevelsRangeAndOneWhenItsBoundsMeet) {
  PlayerInfo info;
  info.Stats = PlayerStats{.XP = 150};
  info.XPRange = {100, 200};
  // (150 - 100) / (200 - 100) = 0.5. With both bounds at 150 the division would be by zero, and
  // the level counts as full.
  EXPECT_FLOAT_EQ(LevelRatio(info), 0.5f);
  info.XPRange = {150, 150};
  EXPECT_FLOAT_EQ(LevelRatio(info), 1.f);
}

TEST(LevelUpTexts, NameTheTopicsAndCountTheRest) {
  auto decks = [](std::vector<std::string> names) {
    std::vector<std::shared_ptr<DeckData>> made;
    for (std::string& name : names) {
      made.push_back(std::make_shared<DeckData>());
      made.back()->Name = std::move(name);
    }
    return made;
  };
  EXPECT_EQ(NewTopicsTitle(1), "1 new topic unlocked");
  EXPECT_EQ(NewTopicsTitle(5), "5 new topics unlocked");
  EXPECT_EQ(NewTopicsBody(decks({"A"})), "A");
  EXPECT_EQ(NewTopicsBody(decks({"A", "B"})), "A and B");
  // Two names are written out and the others counted: 5 - 2 = 3 more.
  EXPECT_EQ(NewTopicsBody(decks({"A", "B", "C", "D", "E"})), "A, B and 3 more");
  // The caller passes both forms of the word and the count picks one, so 1 takes the singular and
  // 2 or 3 the plural.
  for (auto [count, one, many, text] : std::vector<std::tuple<int, const char*, const char*, const char*>>{
           {1, "Coin", "Coins", "+1 Coin"}, {2, "Coin", "Coins", "+2 Coins"}, {1, "Gem", "Gems", "+1 Gem"},
           {3, "Gem", "Gems", "+3 Gems"}, {1, "Reveal Answer", "Reveal Answers", "+1 Reveal Answer"},
           {2, "Reveal Answer", "Reveal Answers", "+2 Reveal Answers"}})
    EXPECT_EQ(CountTitle(count, one, many), text);
}

TEST_F(Results, ScoreAndCoinsCountFromHalfASecondWithTheCoinsBesideTheScoreAndTheRestMovesUpWithoutThem) {
  struct Case {
    int score, coins;
    bool scoreShown;
    float coinsX;
    const char* coinsText;
  };
  // With a score, the coins sit to its right at x 154. Without one they move to 70, and with
  // neither, both labels stay hidden.
  for (const Case& c : std::vector<Case>{{250, 5, true, 154, "+5"}, {0, 5, false, 70, "+5"}, {0, 0, false, 70, ""}}) {
    Player(PlayerStats{.Coins = c.coins, .Score = c.score}, 1, 10, 1, 20);
    ShowRewards(RoundMode::QuickPlay);
    engine.runFor(0.45);
    EXPECT_FALSE(Shown(screen->_ScoreLabel));
    EXPECT_FALSE(Shown(screen->_CoinsLabel));
    // This reaches 1.65 s, when counts that began at 0.5 s have ended and the labels hold their
    // final texts.
    engine.runFor(1.2);  // the counts take 1 s from 0.5 s
    EXPECT_EQ(Shown(screen->_ScoreLabel), c.scoreShown) << c.score;
    if (c.scoreShown) {
      EXPECT_EQ(TextOf(screen->_ScoreLabel), "+" + std::to_string(c.score));
    }
    EXPECT_EQ(Shown(screen->_CoinsLabel), c.coins > 0) << c.coins;
    if (c.coins > 0) {
      EXPECT_FLOAT_EQ(screen->_CoinsLabel->transform().localPosition().x, c.coinsX);
      EXPECT_EQ(TextOf(screen->_CoinsLabel), c.coinsText);
    }
    // The prompt comes after the level bar's stay; without a coins step that much sooner.
    const double prompt = (c.score > 0 || c.coins > 0 ? 0.5 + kCoinsStay : 0.5) + kXPStay;
    // The prompt is due at 0.5 + 2.5 + 3 = 6 s, or at 3.5 s when nothing was earned. 1.65 s have
    // already run, so the two checks fall 0.05 s before and after it.
    engine.runFor(prompt - 1.65 - 0.05);
    EXPECT_FALSE(screen->_TapToContinue->activeSelf());
    engine.runFor(0.1);
    EXPECT_TRUE(screen->_TapToContinue->activeSelf());
    screen->HideScreen();
  }
}

TEST_F(Results, TheLevelBarHoldsTheOldRatioThenFillsOrFillsUpAndStartsTheNewLevel) {
  const float xpStart = 0.5f + kCoinsStay;
  // The same level: the old ratio for 2 s, then the new one 0.8 s later.
  Player(PlayerStats{.Coins = 1}, 2, 120, 2, 170);
  ShowRewards(RoundMode::QuickPlay);
  // XP 120 and 170 give fills of 0.2 and 0.7, which fits a range of 100 to 200 for level 2. At 1.9
  // s into the step the bar still shows the old value.
  engine.runFor(xpStart + 1.9);
  EXPECT_TRUE(screen->_LevelObject->activeSelf());
  EXPECT_FLOAT_EQ(screen->_XPRangeFill->fillAmount(), 0.2f);
  EXPECT_EQ(TextOf(screen->_LevelNumLbl), "Lv. 2");
  // 2.4 s into the step is the middle of the move, so the fill lies strictly between the two
  // ratios.
  engine.runFor(0.5);
  EXPECT_GT(screen->_XPRangeFill->fillAmount(), 0.2f);
  EXPECT_LT(screen->_XPRangeFill->fillAmount(), 0.7f);
  engine.runFor(0.45);
  EXPECT_FLOAT_EQ(screen->_XPRangeFill->fillAmount(), 0.7f);
  screen->HideScreen();

  // A new level: full 1.7 s in, the new level's panel fades in over 0.7 s, then fills from 0.
  Player(PlayerStats{.Coins = 1}, 2, 180, 3, 240);
  ShowRewards(RoundMode::QuickPlay);
  // XP 180 starts the bar at 0.8. Just over a second in, it has hardly moved and still carries the
  // old level's number.
  engine.runFor(xpStart + 1.02);
  EXPECT_EQ(TextOf(screen->_LevelNumLbl), "Lv. 2");
  EXPECT_LT(screen->_XPRangeFill->fillAmount(), 0.85f);
  engine.runFor(0.65);
  EXPECT_GT(screen->_XPRangeFill->fillAmount(), 0.98f) << "all but full";
  // Now 2 s into the step: the bar filled up at 1.7 s, so the number, name and fill belong to
  // level 3 and the panel is partway through its fade.
  engine.runFor(0.33);
  EXPECT_LT(screen->_XPRangeFill->fillAmount(), 0.1f) << "the new level's bar starts empty";
  EXPECT_EQ(TextOf(screen->_LevelNumLbl), "Lv. 3");
  EXPECT_EQ(TextOf(screen->_LevelNameLbl), "Level 3");
  EXPECT_LT(screen->_LevelObject->getComponent<engine::ui::Widget>()->alpha(), 1.f) << "fading in";
  // 3.35 s into the step is well past the fade's end at 2.4 s. XP 240 fills 0.4 of level 3, as a
  // range of 200 to 300 gives.
  engine.runFor(0.5 + 0.85);
  EXPECT_FLOAT_EQ(screen->_XPRangeFill->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(screen->_LevelObject->getComponent<engine::ui::Widget>()->alpha(), 1.f);
}

TEST_F(Results, TheXPSoundPlaysOnceTheBarMovesOnAndNotForUnchangedXP) {
  Handle<GameObject> soundObject = GameObject::create("Sounds");
  Handle<KR_GameManager> sounds = soundObject->addComponent<KR_GameManager>();
  for (int i = 0; i < 2; ++i) sounds->m_AudioSource.push_back(soundObject->addComponent<engine::AudioSource>());
  sounds->ac_XPIncrement = std::make_shared<engine::AudioClip>("xp", 0.5);
  // The bar moves on 2 s into the level step at the same level, 1.7 s in (filled up) at a new one.
  for (auto [levelAfter, xpAfter, plays, movesAt] :
       std::vector<std::tuple<int, int, bool, double>>{{2, 170, true, 2}, {2, 120, false, 2}, {3, 240, true, 1.7}}) {
    Player(PlayerStats{.Coins = 1}, 2, 120, levelAfter, xpAfter);
    ShowRewards(RoundMode::QuickPlay);
    // The play log is shared by all sources and outlives a case. It is cleared after the screen is
    // shown, so sounds from the showing itself do not count.
    engine::AudioSource::clearPlayLog();
    // At the same level the bar moves at 0.5 + 2.5 + 2 = 5 s, and the log is read at 4.9 and 5.1
    // s. At a new level it is read at 4.6 and 4.8 s.
    engine.runFor(0.5 + kCoinsStay + movesAt - 0.1);
    EXPECT_TRUE(engine::AudioSource::playLog().empty()) << "not while the old level stays";
    engine.runFor(0.2);
    std::vector<std::string> clips;
    for (const engine::AudioSource::Played& played : engine::AudioSource::playLog()) clips.push_back(played.clip);
    // The whole list is compared, so a clip played twice fails as much as a missing one.
    EXPECT_EQ(clips, plays ? std::vector<std::string>{"xp"} : std::vector<std::string>{}) << xpAfter;
    screen->HideScreen();
  }
}

TEST_F(Results, OnlineTheBonusAboveTheRoundScoreFliesIntoTheScoreAndTheLeaderboardIsNext) {
  Handle<GameObject> boardObject = GameObject::create("Leaderboard");
  boardObject->setActive(false);
  boardObject->addComponent<engine::ui::TextureWidget>();
  const Handle<LeaderboardScreen> board = boardObject->addComponent<LeaderboardScreen>();
  screen->LeaderBoardScreen = board;
  // The bonus is the game score less the round score, and not below 0: 65 - 40 = 25, 40 - 40 = 0,
  // and 30 - 40 gives 0 too.
  for (auto [game, round, bonus] : std::vector<std::tuple<int, int, int>>{{65, 40, 25}, {40, 40, 0}, {30, 40, 0}}) {
    // -1 is no possible bonus, so a written 0 can be told from nothing having been written.
    board->_IncrementedScore = -1;
    // 999 is the score in the earnings. Online the label must show the round's 40 instead, so this
    // number would stand out.
    Player(PlayerStats{.Score = 999}, 1, 10, 1, 20);
    profiles->MyUserData = std::make_shared<UserData>();
    profiles->MyUserData->pGameScore = game;
    profiles->MyUserData->pRoundScore = round;
    ShowRewards(RoundMode::PlayOnline);
    EXPECT_EQ(screen->mAdditionalScores.count(RoundEndScreen::kRoundBonus), bonus > 0 ? 1u : 0u) << game;
    EXPECT_EQ(screen->_NextBtnKey.Screen, screen->LeaderBoardScreen);
    EXPECT_EQ(board->_IncrementedScore, bonus) << "the leaderboard is told the bonus, 0 included";
    // At 2 s the round's score has finished counting and the bonus label is up, but the bonus has
    // not been added yet.
    engine.runFor(0.5 + 1 + 0.2 + 0.3);
    EXPECT_EQ(TextOf(screen->_ScoreLabel), "+" + std::to_string(round)) << "the round's score, not the earnings'";
    if (bonus > 0) {
      EXPECT_EQ(TextOf(screen->_AdditionalScoreLabel), "Round Bonus +25");
      // After another 1.35 s the bonus has landed: 40 + 25 = 65.
      engine.runFor(0.5 + 0.85);
      EXPECT_EQ(TextOf(screen->_ScoreLabel), "+65");
    }
    screen->HideScreen();
  }
}

TEST_F(Results, ASoloRoundReportsItsEndAndWithoutAResultGoesOnAfterTheServersLimitCountingNoStaleScore) {
  Player(PlayerStats{.Coins = 3, .Score = 300}, 1, 10, 1, 20);
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  // The count is kept in the player's profile, so the test compares it with the value before the
  // round and not with a fixed number.
  const int rounds = PlayerProfile::RoundsPlayed();
  screen->pIsRoundWon = true;
  // ShowScreen is called directly here, not ShowRewards, because the end of the round has to be
  // reported. The mode and the won flag are its input and must be set before it.
  screen->ShowScreen();
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(PlayerProfile::RoundsPlayed(), rounds + 1);
  // No game server here: END_MATCH never leaves, and no answer comes.
  engine.runFor(RoundEndScreen::kResultTimeout - 1);
  EXPECT_FALSE(screen->_LevelObject->activeSelf()) << "still waiting for the result";
  // The remaining second reaches the time limit, the first step starts 0.5 s later, and 1.1 s
  // covers the one-second count.
  engine.runFor(1 + 0.5 + 1.1);
  EXPECT_EQ(TextOf(screen->_ScoreLabel), "+300") << "the player info held";
  screen->HideScreen();
  EXPECT_FALSE(screen->pIsRoundWon) << "one showing's input";

  // The next result brings no earnings: nothing of the last round counts up.
  profiles->ClearLastRewardsAndEarnings();
  // The 2 s run past the end of a count, at 1.5 s, so a score left from the last round would be
  // visible by then.
  ShowRewards(RoundMode::QuickPlay);
  engine.runFor(2);
  EXPECT_EQ(screen->myScore, 0);
  EXPECT_FALSE(Shown(screen->_ScoreLabel));
}

TEST_F(Results, TheRewardsOnlyShowingReportsNothingAndSitsLower) {
  Player(PlayerStats{.Score = 100}, 1, 10, 1, 20);
  const int rounds = PlayerProfile::RoundsPlayed();
  ShowRewards(RoundMode::PlayWithFriends);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(PlayerProfile::RoundsPlayed(), rounds);
  EXPECT_FLOAT_EQ(screen->_ProfileContainer->transform().localPosition().y, RoundEndScreen::kRewardsOnlyY);
  screen->HideScreen();
  // Like pIsRoundWon, this flag holds for one showing: hiding the screen takes it down, and the
  // next showing starts without it.
  EXPECT_FALSE(screen->_SkipRoundEndCalls);
}

TEST_F(Results, TheTutorialCountsNoRoundLogsItsStepsAndLeadsToTheOnboardingEndOnlyOnceFullyShown) {
  // Without earnings there is no coins or crown step, so the level step comes first once the wait
  // for a result is over.
  Player(std::nullopt, 1, 0, 1, 0);
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  const int rounds = PlayerProfile::RoundsPlayed();
  screen->pIsRoundWon = true;
  screen->ShowScreen();
  // The limit passes, the level step starts 0.5 s later and stays 3 s, and the prompt follows; the
  // last 0.1 s steps past that moment.
  engine.runFor(RoundEndScreen::kResultTimeout + 0.5 + kXPStay + 0.1);
  EXPECT_EQ(PlayerProfile::RoundsPlayed(), rounds);
  EXPECT_EQ(std::ranges::count(logged, "qb_bekora_onb_winner_screen_shown"), 1);
  ASSERT_TRUE(screen->_TapToContinue->activeSelf());
  // Half faded, the screen takes no tap; nor does an object that is not its own.
  screen->pUIWidget().setAlpha(0.5f);
  Tap(screen->_TapToContinue);
  screen->OnClick(*screen->_LevelObject);
  screen->pUIWidget().setAlpha(1);
  // At full alpha the wrong object alone is the reason for the refusal, as the fade alone was for
  // the tap on the prompt. The earlier OnClick had both against it.
  screen->OnClick(*screen->_LevelObject);
  EXPECT_TRUE(changed.empty());
  Tap(screen->_TapToContinue);
  EXPECT_EQ(changed, std::vector<std::string>{"OnboardingEnd"});
  // A count of one also shows that the refused taps logged nothing.
  EXPECT_EQ(std::ranges::count(logged, "qb_bekora_onb_winner_screen_next_tapped"), 1);
}

TEST_F(Results, TheFriendsBarFillsOverTheRoundEndsTimeAndGoesOnFromAReconnect) {
  // The time is in the room before the screen is shown. At 2 s the bar is at 2 / 4 = 0.5, and
  // after 5 s it stays at 1 and does not run over.
  room->pTransitionTime[SFSGameState::ROUND_END] = 4;
  game->pCurrentRoundMode = RoundMode::PlayWithFriends;
  screen->ShowScreen();
  EXPECT_TRUE(screen->_TimerObject->activeSelf());
  engine.runFor(2);
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 0.5f, 0.02f);
  engine.runFor(3);
  EXPECT_FLOAT_EQ(screen->_TimerFill->fillAmount(), 1.f);
  screen->HideScreen();

  screen->ShowScreen();
  CreatedRoom reconnected;
  reconnected.TotalTime = 4;
  reconnected.ElapsedTime = 3;
  // The bar goes on from the server's elapsed time, not from this showing's start: (3 + 0.5) / 4 =
  // 0.875, where a fresh start would give 0.125.
  screen->UpdateMMOScreen(reconnected);
  engine.runFor(0.5);
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 0.875f, 0.02f);
}

// Decks is left unset, not set to an empty list, when no names are given. The textures are already
// held, so the rows have no icons to download.
PlayerReward Reward(int level, std::vector<std::string> decks, int coins, int gems, int reveals) {
  PlayerReward reward;
  reward.Level = level;
  reward.LevelName = "Level " + std::to_string(level);
  reward.Stats = PlayerStats{.Coins = coins, .Gems = gems, .RevealCount = reveals};
  if (!decks.empty()) reward.Decks.emplace();
  for (std::string& name : decks) {
    auto deck = std::make_shared<DeckData>();
    deck->Name = deck->Id = name;
    deck->_Texture = std::make_shared<engine::Texture>(8, 8);  // downloaded before
    reward.Decks->push_back(deck);
  }
  return reward;
}

TEST_F(Results, TwoLevelsGainedShowTwoPanelsWithTheirRowsThenTheNextScreen) {
  // The flag is stored in the profile and shared by both panels. It is cleared first so that the
  // first reveal row shows its tool-tip.
  PlayerProfile::SetIsRevealTooltipDone(false);
  // Going from level 1 to 3 brings two rewards, and each gets its own panel, in this order.
  Player(PlayerStats{.Coins = 1}, 1, 90, 3, 210, {Reward(2, {"A", "B"}, 2, 1, 1), Reward(3, {}, 1, 0, 1)});
  ShowRewards(RoundMode::QuickPlay);
  engine.runFor(0.5 + kCoinsStay + kXPStay + 0.1);
  // With rewards waiting, the tap opens the first panel and leaves the screen change for later.
  Tap(screen->_TapToContinue);
  EXPECT_TRUE(screen->_LevelUpOverLay->activeSelf());
  Handle<LevelUpScreen> first = Panel();
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, LevelUpScreen::kStartX);
  EXPECT_FLOAT_EQ(first->pUIWidget().alpha(), 0.f);
  // The slide starts after 0.2 s and takes 0.5 s, so the panel rests at x 0 by now.
  engine.runFor(0.2 + 0.5 + 0.05);
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, 0.f);
  EXPECT_EQ(std::ranges::count(logged, "qb_bekora_level_up"), 1);
  EXPECT_EQ(TextOf(first->_LevelNumLabel), "Lv. 2");
  std::vector<Handle<LevelUpItem>> rows = Rows(*first);
  ASSERT_EQ(rows.size(), 4u);
  std::vector<std::string> titles;
  for (const Handle<LevelUpItem>& row : rows) titles.push_back(TextOf(row->_Title));
  EXPECT_EQ(titles, (std::vector<std::string>{"2 new topics unlocked", "+2 Coins", "+1 Gem", "+1 Reveal Answer"}));
  EXPECT_EQ(TextOf(rows[0]->_Body), "A and B");
  // The rows appear one after another, with delays of 0.2, 0.3, 0.4 and 0.5 s for these four.
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_FLOAT_EQ(rows[i]->gameObject().getComponent<engine::ui::AlphaTween>()->delay, 0.2f + 0.1f * float(i)) << i;
  // The reveal's tool-tip, 2 s after its row was made, this once.
  EXPECT_FALSE(rows[3]->_Tooltip->activeSelf());
  engine.runFor(2.1);
  EXPECT_TRUE(rows[3]->_Tooltip->activeSelf());
  EXPECT_TRUE(PlayerProfile::IsRevealTooltipDone());
  // A tap on the screen under the shade reaches the shade.
  engine::ui::testing::Driver driver(engine);
  EXPECT_THROW(driver.click(screen->_TapToContinue), engine::ui::testing::DriverError);
  ASSERT_EQ(changed.size(), 0u);

  // The handle turns false when its object is destroyed, so the second panel has to be fetched
  // anew after the first has slid out.
  Tap(first->_TapToContinue);
  engine.runFor(0.55);
  EXPECT_FALSE(first) << "slid out and gone";
  Handle<LevelUpScreen> second = Panel();
  ASSERT_TRUE(second);
  engine.runFor(0.75);
  rows = Rows(*second);
  // Level 3 brings no decks and no gems, and neither gets a row. That leaves the coins and the
  // reveal, which puts the reveal at index 1.
  ASSERT_EQ(rows.size(), 2u);
  engine.runFor(2.1);
  EXPECT_FALSE(rows[1]->_Tooltip->activeSelf()) << "the tool-tip was shown before";
  Tap(second->_TapToContinue);
  engine.runFor(0.55);
  // The next screen comes after the last panel is closed, and it is asked for once.
  EXPECT_EQ(changed, std::vector<std::string>{"Challenger"});
}

TEST_F(Results, HidingTheScreenDestroysAPanelStillUp) {
  Player(PlayerStats{.Coins = 1}, 1, 90, 2, 110, {Reward(2, {}, 1, 0, 0)});
  ShowRewards(RoundMode::QuickPlay);
  engine.runFor(0.5 + kCoinsStay + kXPStay + 0.1);
  Tap(screen->_TapToContinue);
  Handle<LevelUpScreen> panel = Panel();
  // The panel must be there first, or the false handle below would say nothing about its
  // destruction.
  ASSERT_TRUE(panel);
  screen->HideScreen();
  // One frame lets the destruction take effect before the handle is read.
  engine.runFrames(1, kFrame);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(screen->_LevelUpOverLay->activeSelf());
}

}  // namespace
}  // namespace jollivo::bekora
