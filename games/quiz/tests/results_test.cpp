// The round end and level-up screens headless in virtual time, laid out as the scene lays them
// out: the reward timeline and its counters, the level bar, the online bonus, the result path of
// each mode, the level-up panels and their rows, deck icons from a real HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/testing/Driver.h"
#include "framework/JsonText.h"
#include "framework/LocalStorage.h"
#include "framework/api/PlayerAvatar.h"
#include "framework/tests/AppFolders.h"
#include "framework/tests/LocalHttpServer.h"
#include "games/quiz/content/PlayerProfile.h"
#include "games/quiz/gameplay/BKActionManager.h"
#include "games/quiz/gameplay/Game.h"
#include "games/quiz/results/LevelUpScreen.h"
#include "games/quiz/results/Profile.h"
#include "games/quiz/results/RoundEndLayout.h"
#include "games/quiz/results/RoundEndScreen.h"
#include "games/quiz/rooms/GameServerConfig.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/rooms/RoomDataManager.h"
#include "games/quiz/RunnerTemplates.h"
#include "games/quiz/screens/KR_GameManager.h"
#include "games/quiz/screens/LeaderboardScreen.h"
#include "games/quiz/tests/runner_support.h"
#include "shell/FacadeParts.h"
#include "social/AvatarDisplay.h"
#include "shell/game/QBGameManager.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::bekora {
namespace {

using engine::GameObject;
using engine::Handle;
using Hub = BKActionManager;

constexpr double kFrame = 1.0 / 60;
// The layout's stay times of the coins, crown and XP steps.
constexpr float kCoinsStay = 2.5f, kCrownStay = 3, kXPStay = 3;

TEST(RoundEndTimeline, EachStepStartsWhenTheStepsBeforeItHaveStayed) {
  struct Case {
    float c, k, x;
    bool counted, crowned;
    float coins, crown, xp, prompt;  // -1: not in the timeline
  };
  const std::vector<Case> cases = {
      {2.5f, 3, 3, true, true, 0.5f, 3, 6, 9},
      {2.5f, 3, 3, false, true, -1, 0.5f, 3.5f, 6.5f},
      {2.5f, 3, 3, true, false, 0.5f, -1, 3, 6},
      {1, 2, 4, false, false, -1, -1, 0.5f, 4.5f},
  };
  for (const Case& c : cases) {
    const std::vector<RoundEndObjectives> layout = {{"xp", ObjectiveType::XP, c.x, 0},
                                                    {"coins", ObjectiveType::Coins, c.c, 0},
                                                    {"prompt", ObjectiveType::LevelUp, 0, 0},
                                                    {"crown", ObjectiveType::Crown, c.k, 0},
                                                    {"a second crown", ObjectiveType::Crown, 100, 0}};
    const std::vector<RoundEndObjectives> steps = BuildTimeline(layout, c.counted, c.crowned);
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
  EXPECT_EQ(NewTopicsBody(decks({"A", "B", "C", "D", "E"})), "A, B and 3 more");
  for (auto [count, one, many, text] : std::vector<std::tuple<int, const char*, const char*, const char*>>{
           {1, "Coin", "Coins", "+1 Coin"}, {2, "Coin", "Coins", "+2 Coins"}, {1, "Gem", "Gems", "+1 Gem"},
           {3, "Gem", "Gems", "+3 Gems"}, {1, "Reveal Answer", "Reveal Answers", "+1 Reveal Answer"},
           {2, "Reveal Answer", "Reveal Answers", "+2 Reveal Answers"}})
    EXPECT_EQ(CountTitle(count, one, many), text);
}

class Results : public ::testing::Test {
 protected:
  Results() {
    PlayerProfile::SetPlayerId("me");
    game = GameObject::create("Game")->addComponent<Game>();
    room = GameObject::create("Room")->addComponent<RoomDataManager>();
    profiles = GameObject::create("Profiles")->addComponent<ProfileManager>();
    Handle<GameObject> object = GameObject::create("RoundEnd");
    object->setActive(false);
    object->addComponent<engine::ui::Panel>()->depth = 10;
    screen = object->addComponent<RoundEndScreen>();
    LayOutRoundEnd(*screen, vintor::ParseJson(R"({"wonOnlineText": "Beaten!", "lostOnlineText": "Next time",
        "wonText": "Made it", "lostText": "Nobody", "stayTimes": {"coins": 2.5, "crown": 3, "xp": 3, "levelUp": 0}})").object(),
                   10);
    screen->_ProfileManager = profiles;
    screen->_RoomManager = room;
    screen->QuickPlayChallengeScreen = Target("Challenger");
    screen->LeaderBoardScreen = Target("Leaderboard");
    screen->_OnboardingEndScreen = Target("OnboardingEnd");
    object->getComponent<engine::ui::Panel>()->setAlpha(0);
    object->setActive(true);
    changes.Add(Hub::Controls::OnScreenChange, [this](GenericScreen& s) { changed.push_back(s.gameObject().name()); });
    roundEnds.Add(Hub::Game::OnRoundEnd, [this](bool won) { ends.push_back(won); });
    events = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
        [this](bool, const std::string& name, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&) { logged.push_back(name); });
    engine.runFrames(2, kFrame);
  }
  ~Results() override {
    quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(events);
    PlayerProfile::ResetRunState();
  }

  Handle<GenericScreen> Target(const std::string& name) {
    Handle<GameObject> object = GameObject::create(name);
    object->addComponent<engine::ui::TextureWidget>();
    return object->addComponent<GenericScreen>();
  }
  // The player before and after the round, with what it earned (none: no earnings came).
  void Player(std::optional<PlayerStats> earned, int levelBefore, int xpBefore, int levelAfter, int xpAfter,
              std::vector<PlayerReward> rewards = {}) {
    PlayerInfo& before = profiles->MyLastPlayerInfo;
    before.Level = levelBefore;
    before.LevelName = "Level " + std::to_string(levelBefore);
    before.XPRange = {(levelBefore - 1) * 100, levelBefore * 100};
    before.Stats = PlayerStats{.XP = xpBefore};
    PlayerInfo after = before;
    after.Level = levelAfter;
    after.LevelName = "Level " + std::to_string(levelAfter);
    after.XPRange = {(levelAfter - 1) * 100, levelAfter * 100};
    after.Stats = PlayerStats{.XP = xpAfter, .Crowns = earned ? earned->Crowns : 0};
    after.LastEarnings = earned;
    after.LastRewards = std::move(rewards);
    profiles->MyPlayerInfo = after;
  }
  // The game end's rewards-only showing: the result path at once.
  void ShowRewards(RoundMode mode) {
    game->pCurrentRoundMode = mode;
    screen->_SkipRoundEndCalls = true;
    screen->ShowScreen();
  }
  bool Shown(const Handle<engine::ui::Label>& label) const { return label && label->gameObject().activeInHierarchy(); }
  std::string TextOf(const Handle<engine::ui::Label>& label) const { return label ? label->text() : "none"; }
  void Tap(const Handle<GameObject>& object) { object->getComponent<engine::ui::Button>()->click(); }
  Handle<LevelUpScreen> Panel() const {
    for (const Handle<LevelUpScreen>& panel : screen->mLevelUpScreens)
      if (panel) return panel;
    return nullptr;
  }
  std::vector<Handle<LevelUpItem>> Rows(const LevelUpScreen& panel) const {
    std::vector<Handle<LevelUpItem>> rows;
    engine::Transform& table = panel._Table->transform();
    for (int i = 0; i < table.childCount(); ++i) rows.push_back(table.child(i)->gameObject().getComponent<LevelUpItem>());
    return rows;
  }

  vintor::testing::AppFolders folders;
  quenbrook::ShellFacade facade;
  engine::Engine engine{engine::Engine::Mode::Test};
  Handle<Game> game;
  Handle<RoomDataManager> room;
  Handle<ProfileManager> profiles;
  Handle<RoundEndScreen> screen;
  common::HubSubscription<GenericScreen&> changes;
  common::HubSubscription<bool> roundEnds;
  engine::Event<bool, const std::string&, const vintor::JsonObjectPtr&, const vintor::JsonObjectPtr&>::Id events = 0;
  std::vector<std::string> changed, logged;
  std::vector<bool> ends;
};

TEST_F(Results, ScoreAndCoinsCountFromHalfASecondWithTheCoinsBesideTheScoreAndTheRestMovesUpWithoutThem) {
  struct Case {
    int score, coins;
    bool scoreShown;
    float coinsX;
    const char* coinsText;
  };
  for (const Case& c : std::vector<Case>{{250, 5, true, 154, "+5"}, {0, 5, false, 70, "+5"}, {0, 0, false, 70, ""}}) {
    Player(PlayerStats{.Coins = c.coins, .Score = c.score}, 1, 10, 1, 20);
    ShowRewards(RoundMode::QuickPlay);
    engine.runFor(0.45);
    EXPECT_FALSE(Shown(screen->_ScoreLabel));
    EXPECT_FALSE(Shown(screen->_CoinsLabel));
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
  engine.runFor(xpStart + 1.9);
  EXPECT_TRUE(screen->_LevelObject->activeSelf());
  EXPECT_FLOAT_EQ(screen->_XPRangeFill->fillAmount(), 0.2f);
  EXPECT_EQ(TextOf(screen->_LevelNumLbl), "Lv. 2");
  engine.runFor(0.5);
  EXPECT_GT(screen->_XPRangeFill->fillAmount(), 0.2f);
  EXPECT_LT(screen->_XPRangeFill->fillAmount(), 0.7f);
  engine.runFor(0.45);
  EXPECT_FLOAT_EQ(screen->_XPRangeFill->fillAmount(), 0.7f);
  screen->HideScreen();

  // A new level: full 1.7 s in, the new level's panel fades in over 0.7 s, then fills from 0.
  Player(PlayerStats{.Coins = 1}, 2, 180, 3, 240);
  ShowRewards(RoundMode::QuickPlay);
  engine.runFor(xpStart + 1.02);
  EXPECT_EQ(TextOf(screen->_LevelNumLbl), "Lv. 2");
  EXPECT_LT(screen->_XPRangeFill->fillAmount(), 0.85f);
  engine.runFor(0.65);
  EXPECT_GT(screen->_XPRangeFill->fillAmount(), 0.98f) << "all but full";
  engine.runFor(0.33);
  EXPECT_LT(screen->_XPRangeFill->fillAmount(), 0.1f) << "the new level's bar starts empty";
  EXPECT_EQ(TextOf(screen->_LevelNumLbl), "Lv. 3");
  EXPECT_EQ(TextOf(screen->_LevelNameLbl), "Level 3");
  EXPECT_LT(screen->_LevelObject->getComponent<engine::ui::Widget>()->alpha(), 1.f) << "fading in";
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
    engine::AudioSource::clearPlayLog();
    engine.runFor(0.5 + kCoinsStay + movesAt - 0.1);
    EXPECT_TRUE(engine::AudioSource::playLog().empty()) << "not while the old level stays";
    engine.runFor(0.2);
    std::vector<std::string> clips;
    for (const engine::AudioSource::Played& played : engine::AudioSource::playLog()) clips.push_back(played.clip);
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
  for (auto [game, round, bonus] : std::vector<std::tuple<int, int, int>>{{65, 40, 25}, {40, 40, 0}, {30, 40, 0}}) {
    board->_IncrementedScore = -1;
    Player(PlayerStats{.Score = 999}, 1, 10, 1, 20);
    profiles->MyUserData = std::make_shared<UserData>();
    profiles->MyUserData->pGameScore = game;
    profiles->MyUserData->pRoundScore = round;
    ShowRewards(RoundMode::PlayOnline);
    EXPECT_EQ(screen->mAdditionalScores.count(RoundEndScreen::kRoundBonus), bonus > 0 ? 1u : 0u) << game;
    EXPECT_EQ(screen->_NextBtnKey.Screen, screen->LeaderBoardScreen);
    EXPECT_EQ(board->_IncrementedScore, bonus) << "the leaderboard is told the bonus, 0 included";
    engine.runFor(0.5 + 1 + 0.2 + 0.3);
    EXPECT_EQ(TextOf(screen->_ScoreLabel), "+" + std::to_string(round)) << "the round's score, not the earnings'";
    if (bonus > 0) {
      EXPECT_EQ(TextOf(screen->_AdditionalScoreLabel), "Round Bonus +25");
      engine.runFor(0.5 + 0.85);
      EXPECT_EQ(TextOf(screen->_ScoreLabel), "+65");
    }
    screen->HideScreen();
  }
}

TEST_F(Results, ASoloRoundReportsItsEndAndWithoutAResultGoesOnAfterTheServersLimitCountingNoStaleScore) {
  Player(PlayerStats{.Coins = 3, .Score = 300}, 1, 10, 1, 20);
  game->pCurrentRoundMode = RoundMode::QuickPlay;
  const int rounds = PlayerProfile::RoundsPlayed();
  screen->pIsRoundWon = true;
  screen->ShowScreen();
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(PlayerProfile::RoundsPlayed(), rounds + 1);
  // No game server here: END_MATCH never leaves, and no answer comes.
  engine.runFor(RoundEndScreen::kResultTimeout - 1);
  EXPECT_FALSE(screen->_LevelObject->activeSelf()) << "still waiting for the result";
  engine.runFor(1 + 0.5 + 1.1);
  EXPECT_EQ(TextOf(screen->_ScoreLabel), "+300") << "the player info held";
  screen->HideScreen();
  EXPECT_FALSE(screen->pIsRoundWon) << "one showing's input";

  // The next result brings no earnings: nothing of the last round counts up.
  profiles->ClearLastRewardsAndEarnings();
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
  EXPECT_FALSE(screen->_SkipRoundEndCalls);
}

TEST_F(Results, TheTutorialCountsNoRoundLogsItsStepsAndLeadsToTheOnboardingEndOnlyOnceFullyShown) {
  Player(std::nullopt, 1, 0, 1, 0);
  game->pCurrentRoundMode = RoundMode::OnBoarding;
  const int rounds = PlayerProfile::RoundsPlayed();
  screen->pIsRoundWon = true;
  screen->ShowScreen();
  engine.runFor(RoundEndScreen::kResultTimeout + 0.5 + kXPStay + 0.1);
  EXPECT_EQ(PlayerProfile::RoundsPlayed(), rounds);
  EXPECT_EQ(std::ranges::count(logged, "qb_bekora_onb_winner_screen_shown"), 1);
  ASSERT_TRUE(screen->_TapToContinue->activeSelf());
  // Half faded, the screen takes no tap; nor does an object that is not its own.
  screen->pUIWidget().setAlpha(0.5f);
  Tap(screen->_TapToContinue);
  screen->OnClick(*screen->_LevelObject);
  screen->pUIWidget().setAlpha(1);
  screen->OnClick(*screen->_LevelObject);
  EXPECT_TRUE(changed.empty());
  Tap(screen->_TapToContinue);
  EXPECT_EQ(changed, std::vector<std::string>{"OnboardingEnd"});
  EXPECT_EQ(std::ranges::count(logged, "qb_bekora_onb_winner_screen_next_tapped"), 1);
}

TEST_F(Results, TheFriendsBarFillsOverTheRoundEndsTimeAndGoesOnFromAReconnect) {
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
  screen->UpdateMMOScreen(reconnected);
  engine.runFor(0.5);
  EXPECT_NEAR(screen->_TimerFill->fillAmount(), 0.875f, 0.02f);
}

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
  PlayerProfile::SetIsRevealTooltipDone(false);
  Player(PlayerStats{.Coins = 1}, 1, 90, 3, 210, {Reward(2, {"A", "B"}, 2, 1, 1), Reward(3, {}, 1, 0, 1)});
  ShowRewards(RoundMode::QuickPlay);
  engine.runFor(0.5 + kCoinsStay + kXPStay + 0.1);
  Tap(screen->_TapToContinue);
  EXPECT_TRUE(screen->_LevelUpOverLay->activeSelf());
  Handle<LevelUpScreen> first = Panel();
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->transform().localPosition().x, LevelUpScreen::kStartX);
  EXPECT_FLOAT_EQ(first->pUIWidget().alpha(), 0.f);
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

  Tap(first->_TapToContinue);
  engine.runFor(0.55);
  EXPECT_FALSE(first) << "slid out and gone";
  Handle<LevelUpScreen> second = Panel();
  ASSERT_TRUE(second);
  engine.runFor(0.75);
  rows = Rows(*second);
  ASSERT_EQ(rows.size(), 2u);
  engine.runFor(2.1);
  EXPECT_FALSE(rows[1]->_Tooltip->activeSelf()) << "the tool-tip was shown before";
  Tap(second->_TapToContinue);
  engine.runFor(0.55);
  EXPECT_EQ(changed, std::vector<std::string>{"Challenger"});
}

TEST_F(Results, HidingTheScreenDestroysAPanelStillUp) {
  Player(PlayerStats{.Coins = 1}, 1, 90, 2, 110, {Reward(2, {}, 1, 0, 0)});
  ShowRewards(RoundMode::QuickPlay);
  engine.runFor(0.5 + kCoinsStay + kXPStay + 0.1);
  Tap(screen->_TapToContinue);
  Handle<LevelUpScreen> panel = Panel();
  ASSERT_TRUE(panel);
  screen->HideScreen();
  engine.runFrames(1, kFrame);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(screen->_LevelUpOverLay->activeSelf());
}

// One row made from the panel's template, as a panel makes it.
class LevelUpRows : public Results {
 protected:
  Handle<LevelUpItem> Row() {
    Handle<GameObject> made = engine::instantiate(screen->_LevelUpPanelTemplate->_LevelUpTemplate->gameObject());
    made->setActive(true);
    Handle<LevelUpItem> row = made->getComponent<LevelUpItem>();
    row->Init(NewTopicsTitle(1), "", LevelUpType::Decks, "");
    return row;
  }
  std::shared_ptr<DeckData> Deck(const std::string& icon) {
    auto deck = std::make_shared<DeckData>();
    deck->Name = deck->Id = icon;
    deck->Icon = http.url(icon);
    return deck;
  }
  vintor::testing::LocalHttpServer http;
};

TEST_F(LevelUpRows, FourDecksUseTheArrangementAfterTheOneOfOneAndFillItsThreeSlotsFromTheDecksOwnIcons) {
  Handle<LevelUpItem> row = Row();
  ASSERT_EQ(row->_DeckSet.size(), 2u);
  std::vector<std::shared_ptr<DeckData>> decks;
  for (const char* name : {"/a.png", "/b.png", "/c.png", "/d.png"}) {
    decks.push_back(Deck(name));
    decks.back()->_Texture = std::make_shared<engine::Texture>(4, 4);
  }
  row->SetDeckData(decks);
  EXPECT_FALSE(row->_DeckSet[0]._DeckObject->activeSelf());
  EXPECT_TRUE(row->_DeckSet[1]._DeckObject->activeSelf());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(row->_DeckSet[1]._DeckTextures[i]->texture(), decks[i]->_Texture) << i;
  engine.runFor(0.5);
  EXPECT_TRUE(http.seen().empty()) << "icons held are not downloaded again";
}

TEST_F(LevelUpRows, ARowTriesAFailingIconFiveTimesInAllThenKeepsTheTemplatesLook) {
  http.serve("/broken.png", 404, "missing");
  Handle<LevelUpItem> row = Row();
  const std::shared_ptr<DeckData> deck = Deck("/broken.png");
  row->SetDeckData({deck});
  // Each failure's answer comes over the network; the retry waits 0.5 s of game time. Five
  // answers heard leave the retries spent.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (row->mIconRetryNumber > LevelUpItem::kIconRetries - 5 && std::chrono::steady_clock::now() < until) {
    engine.runFrames(1, kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(row->mIconRetryNumber, LevelUpItem::kIconRetries - 5);
  engine.runFor(3);
  EXPECT_EQ(http.seen().size(), 5u) << "no sixth try";
  EXPECT_FALSE(row->_DeckSet[0]._DeckTextures[0]->texture());
  EXPECT_FALSE(deck->_Texture);
}

// The card sets as the round end lays them out: templates for one, two and six players.
class Cards : public Results {
 protected:
  // The runner templates as the scene registers them, on the shipped figures: an avatar card
  // shows a real, dressed figure.
  Cards() {
    testing::RunnerWorld::WriteRunnerResources(folders);
    testing::RunnerWorld::DropCatalogues();
    RegisterRunnerTemplates();
  }
  ~Cards() override { testing::RunnerWorld::DropCatalogues(); }
  static vintor::JsonObjectPtr Parts(const std::string& character) {
    return vintor::ParseJson(R"({"charId":")" + character + R"("})").object();
  }
  UserDataPtr User(const std::string& id, bool dead, bool spectator = false, int rank = 0) {
    auto user = std::make_shared<UserData>();
    user->ID = id;
    user->pIsDead = dead;
    user->pIsSpectator = spectator;
    user->pCurrentRank = rank;
    user->ProfileData = UserProfileData{};
    user->ProfileData->Name = id == "me" ? "Me" : "[b]" + id + "[/b]";
    user->ProfileData->ID = id;
    user->ProfileData->Photo = http.url("/" + id + ".png");
    profiles->UserDataMap[id] = user;
    if (id == "me") profiles->MyUserData = user;
    return user;
  }
  std::vector<Handle<Profile>> Shown(const Handle<ProfileSet>& set) const {
    std::vector<Handle<Profile>> shown;
    for (const Handle<Profile>& card : set->profiles)
      if (card->gameObject().activeSelf()) shown.push_back(card);
    return shown;
  }
  ProfileSetManager& Sets() { return *screen->_ProfileSetManager; }
  GameObject& Parent() { return *screen->_ProfileContainer; }
  vintor::testing::LocalHttpServer http;
};

TEST_F(Cards, TheSurvivorsSetReportsWhoWonAndShowsTheirCards) {
  struct Case {
    std::vector<bool> dead;  // me first
    bool watched;            // a spectator counts among the players, never among the survivors
    bool won;
    std::optional<std::string> name;
    std::size_t cards;
    bool grey, nameShown;
  };
  const std::vector<Case> cases = {
      {{true, true, true}, true, false, std::nullopt, 1, true, true},    // nobody: my card, in grey
      {{false, false, false}, false, true, "EVERYONE", 1, false, true},  // everybody: my card in colour
      {{false, false, false}, true, true, std::nullopt, 3, false, true},  // all but the spectator
      {{true, false, true}, true, true, "[b]ann[/b]", 1, false, false},  // one: named, the card's name hidden
      {{false, false, true}, false, true, std::nullopt, 2, false, true},  // some
  };
  for (const Case& c : cases) {
    profiles->UserDataMap.clear();
    User("me", c.dead[0]);
    User("ann", c.dead[1]);
    User("bob", c.dead[2]);
    if (c.watched) User("spectator", false, true);
    std::optional<bool> won;
    std::optional<std::string> name;
    Handle<ProfileSet> set = Sets().GetProfileSet(profiles, Parent(), [&](bool w, const std::optional<std::string>& n) {
      won = w;
      name = n;
    });
    ASSERT_TRUE(set);
    EXPECT_EQ(won, c.won);
    EXPECT_EQ(name, c.name);
    const std::vector<Handle<Profile>> shown = Shown(set);
    ASSERT_EQ(shown.size(), c.cards);
    EXPECT_EQ(shown[0]->_Picture->materialName == Sets()._GrayScale, c.grey);
    EXPECT_EQ(shown[0]->_NameLbl->gameObject().activeSelf(), c.nameShown);
    if (c.cards == 1 && c.name != "[b]ann[/b]") {
      EXPECT_EQ(shown[0]->pUserData, profiles->MyUserData);
    }
    // Another player's name reads as written, never as markup.
    if (c.name == "[b]ann[/b]") {
      EXPECT_EQ(shown[0]->_NameLbl->printedText(), "[b]ann[/b]");
    }
    engine::destroy(set->gameObject());
  }
}

TEST_F(Cards, AProfileWithoutAPhotoTakesTheLocalPlayersPhotoSkinAndAvatar) {
  GameServerConfig::Configure({.Host = "", .DefaultPhotoUrl = http.url("/default.png")});
  PlayerProfile::SetSkinName("girl2");
  PlayerProfile::SetAvatarId("IGC-002");
  Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), true, nullptr);
  Handle<Profile> card = set->profiles.front();
  UserProfileData empty;
  empty.Name = "x";
  card->Init(empty, profiles, false);
  EXPECT_EQ(card->pProfileData.Photo, http.url("/default.png"));
  EXPECT_EQ(card->pProfileData.Skin, "girl2");
  EXPECT_EQ(card->pProfileData.AvatarID, "IGC-002");
  GameServerConfig::Configure({});
}

TEST_F(Cards, WinnersOfOneOrTwoShowTheirOwnAvatarsWithNamesTheOneAtSixtySixAndThreeShowPhotos) {
  for (auto [winners, avatars] : std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, false}}) {
    SCOPED_TRACE(winners);
    profiles->UserDataMap.clear();
    for (int i = 0; i < 4; ++i)
      User("p" + std::to_string(i), i % 2 == 1, false, i < winners ? 1 : 2)->ProfileData->AvatarParts = Parts(i % 2 ? "IGC-002" : "IGC-001");
    Handle<ProfileSet> set = Sets().GameEndInitialize(profiles, Parent());
    const std::vector<Handle<Profile>> shown = Shown(set);
    ASSERT_EQ(shown.size(), std::size_t(winners)) << "the dead win too";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Handle<Profile>& card = shown[i];
      EXPECT_EQ(card->_Picture->gameObject().activeSelf(), !avatars);
      EXPECT_TRUE(card->_NameLbl->gameObject().activeSelf());
      if (!avatars) {
        EXPECT_FALSE(card->anim);
        continue;
      }
      ASSERT_TRUE(card->anim && card->mCurrentAvatar);
      EXPECT_EQ(card->mCurrentAvatar->CharacterId(), i % 2 ? "IGC-002" : "IGC-001") << "the winner's own look";
      const float scale = winners == 1 ? 66.f : 50.f;
      EXPECT_EQ(card->anim->transform().localScale(), (engine::Vector3{scale, scale, winners == 1 ? 66.f : 1.f}));
      const std::string playing = card->mCurrentAvatar->gameObject().getComponent<engine::anim::SkeletonAnimation>()->currentAnimationName();
      EXPECT_TRUE(playing == "win" || playing == "win2") << playing;
    }
    engine::destroy(set->gameObject());
  }
}

TEST_F(Cards, MyOwnCardAnswersAtOnceWearingMyStoredLookAndItsResultsAnimation) {
  vintor::LocalStorage::Instance()->SetString(vintor::api::PlayerAvatar::StorageKey("me"), R"({"charId":"IGC-002"})");
  for (bool won : {true, false}) {
    Handle<Profile> answered;
    std::optional<bool> told;
    Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), won, [&](bool w, const std::optional<std::string>& name, Handle<Profile> card) {
      told = w;
      EXPECT_FALSE(name);
      answered = card;
    });
    ASSERT_TRUE(told) << "before the set is returned";
    EXPECT_EQ(*told, won);
    ASSERT_TRUE(set && answered);
    EXPECT_EQ(answered, set->profiles.front());
    ASSERT_TRUE(answered->mCurrentAvatar);
    EXPECT_EQ(answered->mCurrentAvatar->CharacterId(), "IGC-002");
    EXPECT_FALSE(answered->_NameLbl->gameObject().activeSelf());
    EXPECT_FALSE(answered->_Picture->gameObject().activeSelf());
    const std::string playing =
        answered->mCurrentAvatar->gameObject().getComponent<engine::anim::SkeletonAnimation>()->currentAnimationName();
    EXPECT_TRUE(won ? playing.starts_with("win") : playing.starts_with("lose")) << playing;
    engine::destroy(set->gameObject());
  }
}

// My avatar on the round end takes a crown: the total before the round, the skeleton's
// "bobbing", then the crowns earned fading in and the new total.
TEST_F(Cards, ACrownLandsOnMyAvatarAndTheTotalCountsOnOnceItsBobbingEnds) {
  for (auto [held, before, after] : std::vector<std::tuple<int, const char*, const char*>>{{2, "2", "3"}, {0, "", "1"}}) {
    SCOPED_TRACE(held);
    Player(PlayerStats{.Coins = 1, .Crowns = 1}, 1, 10, 1, 20);
    profiles->MyPlayerInfo->Stats->Crowns = held + 1;
    ShowRewards(RoundMode::QuickPlay);
    engine.runFor(0.5 + kCoinsStay - 0.05);
    EXPECT_FALSE(screen->_CrownAttachment->gameObject().activeSelf()) << "the crown's step comes after the coins'";
    engine.runFor(0.1);
    ASSERT_TRUE(screen->mProfileAnim);
    const Handle<engine::anim::SkeletonAnimation> figure = screen->mProfileAnim->getComponentInChildren<engine::anim::SkeletonAnimation>();
    ASSERT_TRUE(figure);
    EXPECT_TRUE(screen->_CrownAttachment->gameObject().activeSelf());
    EXPECT_EQ(screen->_CrownAttachment->skeleton(), figure);
    EXPECT_EQ(screen->_CrownAttachment->bone(), "crown");
    EXPECT_EQ(figure->currentAnimationName(), "bobbing");
    EXPECT_EQ(TextOf(screen->_TotalCrownLabel), before);
    EXPECT_EQ(TextOf(screen->_AddedCrownLabel), "+1");
    EXPECT_FLOAT_EQ(screen->_AddedCrownLabel->alpha(), 0.f);
    const float bobbing = figure->current(0).duration();
    engine.runFor(bobbing + 0.05);
    EXPECT_EQ(figure->currentAnimationName(), "victory_crown");
    EXPECT_TRUE(figure->current(0).loop());
    EXPECT_EQ(TextOf(screen->_TotalCrownLabel), before) << "not before the crowns earned show";
    engine.runFor(0.1 + 0.4);
    EXPECT_FLOAT_EQ(screen->_AddedCrownLabel->alpha(), 1.f);
    EXPECT_EQ(TextOf(screen->_TotalCrownLabel), after);
    engine.runFor(1 + 0.45);
    EXPECT_FLOAT_EQ(screen->_AddedCrownLabel->alpha(), 0.f);
    screen->HideScreen();
  }
}

TEST_F(Cards, TheRoundScoreCountsUpToTheGameScoreAndOnlyTheFirstRankShows) {
  Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), true, nullptr);
  Handle<Profile> card = set->profiles.front();
  card->_ShowScore = true;
  card->pUserData = User("ann", false);
  card->pUserData->pGameScore = 30;
  card->pUserData->pRoundScore = 40;
  card->UpdateScore(true, true);
  EXPECT_EQ(card->_ScoreLbl->text(), "0") << "from the game score less the round's, not below 0";
  engine.runFor(0.5);
  EXPECT_GT(std::stoi(card->_ScoreLbl->text()), 10);
  EXPECT_LT(std::stoi(card->_ScoreLbl->text()), 20);
  engine.runFor(0.55);
  EXPECT_EQ(card->_ScoreLbl->text(), "30");

  card->_RankLbl->gameObject().setActive(false);
  card->UpdateRank(2);
  card->UpdateRank(5);
  EXPECT_EQ(card->_RankLbl->text(), "2");
}

TEST_F(Cards, AFailingPhotoIsTriedFiveTimesInAllFurtherApartEachTimeThenTheDefaultShows) {
  http.serve("/ann.png", 500, "down");
  const auto fallback = std::make_shared<engine::Texture>(2, 2);
  quenbrook::QBGameManager::Instance()->DefaultAvatarTex = fallback;
  Handle<ProfileSet> set = Sets().GetCurrentProfileSetLocal(profiles, Parent(), true, nullptr);
  Handle<Profile> card = set->profiles.front();
  UserProfileData ann;
  ann.Photo = http.url("/ann.png");
  card->Init(ann, profiles, false);
  // Each answer comes over the network; between tries 0.5, 1, 2 and 4 s of game time.
  std::vector<double> triedAt;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  double now = 0;
  while (triedAt.size() < 5 && std::chrono::steady_clock::now() < until) {
    if (http.seen().size() > triedAt.size()) triedAt.push_back(now);
    engine.runFrames(1, kFrame);
    now += kFrame;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(triedAt.size(), 5u);
  for (std::size_t i = 1; i < triedAt.size(); ++i) {
    // The wait, and the few frames the answer takes over the loopback.
    const double wait = 0.5 * double(1 << (i - 1));
    EXPECT_GE(triedAt[i] - triedAt[i - 1], wait) << i;
    EXPECT_LE(triedAt[i] - triedAt[i - 1], wait * 1.5 + 0.5) << i;
  }
  for (int frame = 0; frame < 60 * 10 && card->_Picture->texture() != fallback; ++frame) {
    engine.runFrames(1, kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(card->_Picture->texture(), fallback) << "the default picture once the tries are spent";
  EXPECT_EQ(http.seen().size(), 5u) << "no sixth try";
}

}  // namespace
}  // namespace jollivo::bekora
