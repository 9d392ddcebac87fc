// The match manager on the running scene, headless at 1/45 s with the tuning of 180 s, 60 s
// of overtime, a 10-s mana bar and 4 units at the start: the clock, the end rules and their one
// report to the backend stand-in, fitting and zoom, pausing, and whole matches played by a
// seeded script on one phone.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "backend/proto/Protos/match.pb.h"
#include "games/lane/core/PlayerProfile.h"
#include "games/lane/core/TimeOfDay.h"
#include "games/lane/match/HC_OverTimePopupScript.h"
#include "games/lane/match/HC_SpawnManagerScript.h"
#include "games/lane/tests/match_support.h"
#include "platform/analytics/GameAnalyticsEventTracker.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::lane::testing {
namespace {

// Steps matches on the loaded scene and compares what the players see with what reaches the
// backend's ledger. The base fixture reads the ledger and the result popups, and the parameterised
// and scripted fixtures below build on it. Typically a test loads the scene, gets past the
// countdown, writes seconds or crowns straight into the manager and the two sides, and steps
// frames until a tick acts on them. Tests that read a match's end call StartOnBackend first,
// because Ends looks at the latest match in the ledger. The scripted fixtures set the time of day
// and the seed before loading, so that two runs can be compared.
class Match : public MatchTest {
 protected:
  // The match started on the backend, as the menu's button starts it.
  void StartOnBackend() {
    // A refused start leaves this false, so the pump runs out and the assertion fails. Being in a
    // helper, the assertion returns from the helper and not from the calling test.
    bool started = false;
    HC_MatchEndAPI::Instance().StartMatch(quenbrook::GameMode::Local, [&](const auto& r) { started = r.IsSuccess(); });
    ASSERT_TRUE(Pump([&] { return started; }));
  }
  // The end requests of the latest match alone; with no match in the ledger the list is empty, the
  // same answer as for a match still running.
  std::vector<api::EndMatchRequest> Ends() {
    const auto matches = Matches();
    return matches.empty() ? std::vector<api::EndMatchRequest>{} : EndsOf(matches.back());
  }
  // Waits for a first end, then requires that the ledger holds exactly one at that moment. Tests
  // that look for a repeated end let further ticks pass before calling this.
  bool EndReported() {
    return Pump([&] { return !Ends().empty(); }) && Ends().size() == 1;
  }
  // The result is told by which key is present in the first round's stats, not by a value. Call it
  // after EndReported: at(0) throws when there is no end yet.
  std::string Outcome() {
    const auto ends = Ends();
    const auto& stats = ends.at(0).roundstats(0).stats();
    for (const char* outcome : {"win", "loss", "tie", "quit"})
      if (stats.count(outcome)) return outcome;
    return "none";
  }
  // Status codes in the order the popups were made: with two players blue's comes first and red's
  // second, so a blue win reads WIN, LOSE.
  std::vector<int> Popups() {
    std::vector<int> codes;
    for (const auto& popup : manager->resultPopups) codes.push_back(popup->status);
    return codes;
  }
  // Runs until the result popups are up, at most `seconds`.
  void UntilPopups(double seconds) {
    // 45 frames make one second. Running out of frames is silent, so the caller has to check the
    // popups itself.
    for (int i = 0; i < int(seconds * 45) && manager->resultPopups.empty(); ++i) engine.step(kFrame);
  }
};

TEST_F(Match, TheClockReadsThreeMinutesTurnsRedAtTenAndDecidesOneTickAfterZero) {
  LoadMatch();
  StartOnBackend();
  EXPECT_EQ(Text(manager->lbl_GameTimer), "03:00") << "at set-up";
  EXPECT_FALSE(manager->m_GameTimerBg->activeSelf());
  PastCountdown();
  EXPECT_EQ(Text(manager->lbl_GameTimer), "03:00") << "at the first tick";
  // The first tick showed 180 as 03:00 and then lowered it, so label and value are one apart from
  // here on.
  EXPECT_EQ(manager->iTimerValues, 179);
  EXPECT_TRUE(manager->m_GameTimerBg->activeSelf());
  EXPECT_TRUE(blue->isUpdateUI && red->isUpdateUI);

  // Each tick shows the value it finds, then lowers it.
  manager->iTimerValues = 11;
  // Two ticks: the first finds 11 and shows 00:11, the second finds 10, shows 00:10 and turns the
  // label red.
  Frames(2);
  EXPECT_EQ(Text(manager->lbl_GameTimer), "00:10");
  EXPECT_TRUE(manager->isTimerRed);
  EXPECT_FLOAT_EQ(manager->lbl_GameTimer->color().g, 0);
  EXPECT_GT(manager->lbl_GameTimer->gameObject().transform().localScale().x, 1.2f);
  auto host = MyGameManager::Instance();
  EXPECT_TRUE(host->m_AudioSource_Timer_buzzer->isPlaying());
  // The value now stands at 9, so ten ticks show 00:09 down to 00:00.
  Frames(10);
  EXPECT_EQ(Text(manager->lbl_GameTimer), "00:00");
  EXPECT_FLOAT_EQ(manager->lbl_GameTimer->gameObject().transform().localScale().x, 1) << "normal size at 00:00";
  EXPECT_FALSE(manager->isOverTimeActive) << "decided one tick later";
  Frames(1);
  EXPECT_TRUE(manager->isOverTimeActive) << "0-0 goes into overtime";
  EXPECT_TRUE(manager->overTimePopup->m_OverTimeCantainer->activeSelf());
  EXPECT_EQ(Text(manager->lbl_GameTimer), "01:00");
  EXPECT_FALSE(manager->isTimerRed);
  EXPECT_TRUE(blue->m_2xManaGen->activeSelf()) << "the overtime mana message";
  EXPECT_EQ(Text(blue->lbl_IncManaValues), "2x");
  // Going into overtime must not report an end. The match started above gives this check its
  // weight, since Ends is empty without a match too.
  EXPECT_TRUE(Ends().empty());
}

// The tuning's booster time is 30 s: the tick that finds 31 left leaves the refill as it is,
// the one that finds 30 boosts both sides and shows its rate on each.
TEST_F(Match, TheBoosterStartsOnTheTickThatFindsItsTimeLeft) {
  LoadMatch();
  StartOnBackend();
  PastCountdown();
  // Full bars: the refill, which shows its own rate while it runs, stays out of it.
  const std::vector<Handle<HC_PlayerScript>> sides{blue, red};
  for (const Handle<HC_PlayerScript>& side : sides) {
    // Mana is held as seconds of filling, so a full bar equals the fill time, 10 in this tuning.
    side->fCurrentFillMana = side->fTimeToFillFullMana;
    side->m_2xManaGen->setActive(false);
  }
  // One second of frames holds one tick: it finds 31 and leaves 30 for the next, which is the one
  // that boosts.
  manager->iTimerValues = 31;
  Frames(1);
  EXPECT_FALSE(manager->isManaBoosterActive) << "31 s left";
  EXPECT_FALSE(blue->m_2xManaGen->activeSelf());
  Frames(1);
  EXPECT_TRUE(manager->isManaBoosterActive) << "30 s left";
  for (const Handle<HC_PlayerScript>& side : sides) {
    EXPECT_TRUE(side->m_2xManaGen->activeSelf());
    // The text is the tuning's boosterManaGenRateIncBy of 1.5, not the 2x that overtime shows.
    EXPECT_EQ(Text(side->lbl_IncManaValues), "1.5x");
  }
}

// One way a match can end: the crowns and clock written into a running match, and the popups and
// ledger result expected from them.
struct EndCase {
  const char* name;
  bool computer;
  int timer;  // seconds left when the crowns are set
  int blue, red;
  // A value equal to `red` means no further crown falls and overtime runs out; a different one is
  // a crown taken in overtime.
  int overtimeRed;  // red's crowns once overtime runs, -1 when no overtime comes
  std::vector<int> popups;
  // The ledger's key, told from blue's side: red winning is "loss".
  const char* outcome;
};

class EndRules : public Match, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndRules, TheCrownsAndTheClockDecideAndTheEndIsReportedOnce) {
  const EndCase& c = GetParam();
  if (c.computer) {
    // Set before the scene loads, replacing the fixture's two players on one phone, so that the
    // set-up already sees a computer opponent.
    PlayerProfile::isAIMode = true;
    PlayerProfile::round_type = "vs_bot";
  }
  LoadMatch();
  StartOnBackend();
  PastCountdown();
  manager->iTimerValues = c.timer;
  blue->iCrownCollectCount = c.blue;
  red->iCrownCollectCount = c.red;
  // The tick that finds the crowns (or shows 00:00) and, at time's end, the one that decides.
  Frames(c.timer == 0 ? 2.1 : 1.1);
  if (c.overtimeRed >= 0) {
    ASSERT_TRUE(manager->isOverTimeActive) << c.name;
    red->iCrownCollectCount = c.overtimeRed;
    // With no new crown, overtime is cut to its last ticks: those that find 2, 1 and 0, then the
    // one that decides, which is why four seconds follow. A new crown needs just the next tick.
    if (c.overtimeRed == c.red) manager->iTimerValues = 2;
    Frames(c.overtimeRed == c.red ? 4 : 1);
  } else {
    EXPECT_FALSE(manager->isOverTimeActive) << c.name;
  }
  UntilPopups(4);
  EXPECT_EQ(Popups(), c.popups) << c.name;
  // The decision repeats on later ticks until the match is over; it still ends once.
  Frames(4);
  EXPECT_EQ(Popups(), c.popups) << "one set of popups";
  // However many popups the result has, the game-over screens are called once.
  EXPECT_EQ(manager->gameOverScreens->calls.size(), 1u);
  EXPECT_TRUE(manager->isGameOver);
  ASSERT_TRUE(EndReported()) << "one end in the ledger";
  EXPECT_EQ(Outcome(), c.outcome);
}

constexpr int WIN = Hornclash::GameConfig::WIN, LOSE = Hornclash::GameConfig::LOSE, TIE = Hornclash::GameConfig::TIE;

// At 100 s left, 2-1 ends the match without waiting for the clock. Level crowns at time's end lead
// into overtime: 0-0 is settled by red's crown, 1-1 stays a tie. Against the computer there is one
// popup, for the one person playing. The case names become test names, so they must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Match, EndRules,
    ::testing::Values(EndCase{"two_one_in_regular_time", false, 100, 2, 1, -1, {WIN, LOSE}, "win"},
                      EndCase{"one_nil_at_times_end", false, 0, 1, 0, -1, {WIN, LOSE}, "win"},
                      EndCase{"nil_one_at_times_end", false, 0, 0, 1, -1, {LOSE, WIN}, "loss"},
                      EndCase{"nil_nil_then_a_crown_in_overtime", false, 0, 0, 0, 1, {LOSE, WIN}, "loss"},
                      EndCase{"one_one_runs_out", false, 0, 1, 1, 1, {TIE, TIE}, "tie"},
                      EndCase{"against_the_computer_runs_out", true, 0, 0, 0, 0, {TIE}, "tie"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Screen {
  int width, height;
  bool online;
  float panelScale;
  // Values of the root's manualHeight: the peak it reaches while zooming and the height it settles
  // at.
  int zoomIn, zoomOut;
};

class Fitting : public Match, public ::testing::WithParamInterface<Screen> {};

TEST_P(Fitting, PanelsFitTheScreenAndTheRootZoomsInThenOut) {
  const Screen& s = GetParam();
  // Screen size and mode come before LoadMatch, because the panels are already expected at their
  // scale when it returns.
  engine::Application::setScreenSize(s.width, s.height);
  PlayerProfile::isLiveMode = s.online;
  LoadMatch();
  EXPECT_NEAR(manager->m_My_Container->transform().localScale().x, s.panelScale, 1e-3);
  EXPECT_NEAR(manager->m_Opp_Container->transform().localScale().x, s.panelScale, 1e-3);
  int highest = 0;
  // Six seconds, sampled after each frame, because the peak is passed on the way and can't be read
  // at the end.
  for (int i = 0; i < 45 * 6; ++i) {
    engine.step(kFrame);
    highest = std::max(highest, manager->uiRoot->manualHeight());
  }
  EXPECT_EQ(highest, s.zoomIn);
  EXPECT_EQ(manager->uiRoot->manualHeight(), s.zoomOut);
  if (!s.online) {
    EXPECT_TRUE(manager->m_TowerHealthContainer->activeSelf()) << "shown when the zoom-out ends";
  }
}

// On one phone the peak lies 120 above the final height (1656 over 1536, 1400 over 1280); online
// it lies 24 above (1560 over 1536).
INSTANTIATE_TEST_SUITE_P(Match, Fitting,
                         ::testing::Values(Screen{1125, 2436, false, 1, 1656, 1536}, Screen{1080, 1920, false, 1, 1400, 1280},
                                           Screen{1000, 2100, false, 0.95f, 1400, 1280},
                                           Screen{1125, 2436, true, 1, 1560, 1536}));

// Both values lie close to twice the width over the height: 2 x 1125 / 2436 is about 0.924 and 2 x
// 1080 / 1920 is 1.125. The scale applied to the panels can differ from this factor: the fitting
// cases expect 1 on both of these screens.
TEST_F(Match, TheFittingFactorOfTwoScreens) {
  EXPECT_NEAR(HC_InGameManager::PanelScaleFor(1125, 2436), 0.92f, 0.005f);
  EXPECT_NEAR(HC_InGameManager::PanelScaleFor(1080, 1920), 1.13f, 0.005f);
}

TEST_F(Match, TimeScaleZeroHoldsCountdownClockZoomAndUnits) {
  LoadMatch();
  // Far enough for the countdown to be running, well short of its 4.7 s.
  Frames(1.5);
  engine::Time::setTimeScale(0);
  const std::string count = Text(manager->lbl_CountDown);
  const int height = manager->uiRoot->manualHeight();
  // Longer than the whole countdown, so one that ignored the time scale would be over by now.
  Frames(5);
  EXPECT_EQ(Text(manager->lbl_CountDown), count);
  EXPECT_EQ(manager->uiRoot->manualHeight(), height);
  EXPECT_FALSE(manager->IsCountdownDone());
  engine::Time::setTimeScale(1);
  PastCountdown();
  // Released at the present time of day, so the unit is already on its way when time stops, unlike
  // a held unit.
  Lane(2)->AddBullInLane(CardOf("CDID_1"), true, LocalTimeOfDayMillis());
  Frames(0.5);
  auto unit = Lane(2)->listOfBullInLane.back();
  const float y = unit->transform().localPosition().y;
  const int clock = manager->iTimerValues;
  engine::Time::setTimeScale(0);
  Frames(3);
  // Compared exactly: not even one small step may be taken at scale zero.
  EXPECT_EQ(unit->transform().localPosition().y, y);
  EXPECT_EQ(manager->iTimerValues, clock);
}

TEST_F(Match, ReturningToTheAppPausesAfterTheCountdownButNotDuringTheVersusScreen) {
  LoadMatch();
  // LoadMatch has cut the intro short, so the versus screen is switched on again by hand for this
  // half of the test.
  manager->vsScreen->gameObject().setActive(true);
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Hidden again, so that the second return to the app is judged by the countdown alone.
  manager->vsScreen->gameObject().setActive(false);
  PastCountdown();
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(manager->m_PauseScreen->activeSelf());
}

TEST_F(Match, TheMatchKeepsFortyFiveFramesASecond) {
  LoadMatch();
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
  // Stands for a change made elsewhere; the next frame must put 45 back, so setting it once at
  // load would not be enough.
  engine::Application::setTargetFrameRate(30);
  engine.step(kFrame);
  EXPECT_EQ(engine::Application::targetFrameRate(), 45);
}

// Both sides played by one seeded script through PlaceCardOnLane: each half second a side that
// may pick an affordable card and a free lane plays it. The trace is what a player sees.
class Played : public Match {
 protected:
  std::string PlayOut(uint64_t seed, bool redPlays, double maxSeconds = 300) {
    // Frames of 1/45 s and steps of 0.02 s line up every 0.2 s: each run starts on such a moment.
    while (std::fmod(engine::Time::time() + 1e-9, 0.2) > 1e-6) engine.step(kFrame);
    // Release times are computed from the time of day, so each run begins at the same one.
    SetTimeOfDay(kMorning);
    // Seeded before the load, so that draws made during set-up repeat as well.
    engine::Random::seed(seed);
    LoadMatch();
    // The script has its own generator, so its choices take nothing from the engine's random
    // sequence. Plain remainders are used below because the standard fixes this generator's output
    // but not that of its distributions.
    std::mt19937 script{uint32_t(seed)};
    std::ostringstream trace;
    PastCountdown();
    int frame = 0;
    for (; frame < int(maxSeconds * 45) && !manager->isGameOver; ++frame) {
      engine.step(kFrame);
      // 22 frames are about 0.49 s; frame 0 counts too, so both sides may play at once.
      if (frame % 22 != 0) continue;
      for (auto side : {blue, red}) {
        if (side == red && !redPlays) continue;
        std::vector<Handle<HC_SlotScript>> affordable;
        for (const auto& slot : side->listSlots)
          if (slot->card && side->CanAfford(*slot)) affordable.push_back(slot);
        if (affordable.empty()) continue;
        auto slot = affordable[script() % affordable.size()];
        auto lane = side->listLanes[script() % side->listLanes.size()];
        // A refused lane drops the play until the next turn, after both draws are spent. This
        // still repeats between runs, since the same match state leads to the same draws.
        if (!lane->IsLaneAvailable(side->isBlueTeam) || !lane->IsStartPlaceEmpty(side->isBlueTeam, false)) continue;
        trace << frame << ' ' << side->isBlueTeam << ' ' << slot->card->CardId() << ' ' << lane->iLaneId << '\n';
        side->PlaceCardOnLane(slot, lane, LocalTimeOfDayMillis() + 500);
      }
      if (frame % 45 == 0) {
        trace << manager->iTimerValues << ' ' << blue->iCrownCollectCount << ':' << red->iCrownCollectCount;
        for (const auto& side : {blue, red})
          for (const auto& tower : side->listTowerHealthScript) trace << ' ' << tower->iTowerCurrHealth;
        // The lanes are shared, so blue's list reaches the units of both sides.
        for (const auto& lane : blue->listLanes)
          for (const auto& unit : lane->listOfBullInLane)
            if (unit) trace << ' ' << unit->name() << '@' << unit->transform().localPosition().y;
        trace << '\n';
      }
    }
    UntilPopups(4);
    return trace.str();
  }
};

// Both players by their fingers: each half second a side that can pay for a card of its hand
// touches it and then one of its own lanes, or drags it there every other time, blue with
// one finger and red with another. The deck holds spells, so meteors, freezes and rockets
// fall among the bulls. The trace is each play that took (mana before and after) and, once a
// second, the clock, crowns, towers, units and pickups.
class Touched : public Match {
 protected:
  struct Run {
    std::string trace;
    // pickupsSeen adds up what lies on the field at each one-second sample: a pickup that stays
    // for three samples counts three times.
    int plays = 0, spells = 0, pickupsSeen = 0;
  };
  Run PlayOut(uint64_t seed, double maxSeconds) {
    while (std::fmod(engine::Time::time() + 1e-9, 0.2) > 1e-6) engine.step(kFrame);
    SetTimeOfDay(kMorning);
    engine::Random::seed(seed);
    // Chosen before the load, so the match is set up with these six cards.
    PlayerProfile::MyDeck({"CDID_1", "CDID_2", "CDID_12", "CDID_13", "CDID_6", "CDID_3"});
    LoadMatch();
    std::mt19937 script{uint32_t(seed)};
    std::ostringstream trace;
    Run run;
    PastCountdown();
    for (int frame = 0; frame < int(maxSeconds * 45) && !manager->isGameOver; ++frame) {
      engine.step(kFrame);
      if (frame % 45 == 0) {
        const int pickups = manager->spawnManager->NumberOfConsumablesPresent();
        run.pickupsSeen += pickups;
        trace << manager->iTimerValues << ' ' << blue->iCrownCollectCount << ':' << red->iCrownCollectCount << " p" << pickups;
        for (const auto& s : {blue, red})
          for (const auto& tower : s->listTowerHealthScript) trace << ' ' << tower->iTowerCurrHealth;
        for (const auto& l : blue->listLanes)
          for (const auto& unit : l->listOfBullInLane)
            if (unit) trace << ' ' << unit->name() << '@' << unit->transform().localPosition().y;
        trace << '\n';
      }
      if (frame % 22 != 0) continue;
      for (auto side : {blue, red}) {
        std::vector<int> affordable;
        for (int i = 0; i < int(side->listSlots.size()); ++i)
          if (side->listSlots[size_t(i)]->card && side->CanAfford(*side->listSlots[size_t(i)])) affordable.push_back(i);
        // The other side's touches step frames of their own, so the match may have ended since the
        // loop checked.
        if (affordable.empty() || manager->isGameOver) continue;
        const int slot = affordable[script() % affordable.size()];
        // Lane ids run from 1 to 5, as Lane() expects, while slots count from 0.
        const int lane = int(script() % 5) + 1;
        const bool byDrag = script() % 2 == 1;
        // Card, unit count and mana are noted before the touch, which steps several frames and may
        // change all three.
        const std::string card = side->listSlots[size_t(slot)]->card->CardId();
        const size_t before = Lane(lane)->listOfBullInLane.size();
        const std::string manaBefore = Text(side->lbl_ManaCount);
        const int finger = side == blue ? 1 : 2;
        if (byDrag) {
          // A drag steps 7 frames and two taps step 6. `frame` does not count them, so the match
          // runs somewhat longer than the frame numbers in the trace suggest.
          Drag(Slot(side, slot), Area(lane, side == blue), finger);
        } else {
          Tap(Slot(side, slot), finger);
          Tap(Area(lane, side == blue), finger);
        }
        // Without this the card would stay selected, and the side's next touch would begin from
        // that state.
        if (side->selectedCrad) Tap(Slot(side, slot), finger);  // a refused play: the card goes back
        // A play took if the lane holds more units than before. Spells enter that list too, since
        // they are counted past this check.
        if (Lane(lane)->listOfBullInLane.size() <= before) continue;
        ++run.plays;
        run.spells += CardOf(card.c_str())->IsPowerCard();
        trace << frame << ' ' << side->isBlueTeam << ' ' << card << ' ' << lane << (byDrag ? " drag " : " tap ")
              << manaBefore << "->" << Text(side->lbl_ManaCount) << '\n';
      }
    }
    UntilPopups(100);
    run.trace = trace.str();
    return run;
  }
};

TEST_F(Touched, TwoPlayersByTapsAndDragsWithSpellsAndPickupsEndOnceAndOneSeedPlaysTheSameMatchTwice) {
  // The 19 characters replaced are exactly `"gamePlayTime": 180`. If the tuning spelled it
  // otherwise, find would return npos and replace would throw.
  WriteData("Hornclash/Config", std::string(kMatchTuning).replace(std::string(kMatchTuning).find("\"gamePlayTime\": 180"),
                                                                   19, "\"gamePlayTime\": 40"));
  StartOnBackend();
  const Run first = PlayOut(21, 200);
  EXPECT_GT(first.plays, 10) << first.trace;
  EXPECT_GT(first.spells, 1) << "spells were played by touch";
  EXPECT_GT(first.pickupsSeen, 0) << "pickups came on their schedule";
  EXPECT_EQ(Popups().size(), 2u);
  // Checked before the second run, while the manager and the ledger still speak of the first
  // match.
  ASSERT_TRUE(EndReported()) << "one end for the match";
  // Leaves the finished match's scene, so that the second run builds its own from the start.
  engine::SceneManager::loadScene("Empty");
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_EQ(PlayOut(21, 200).trace, first.trace);
}

TEST_F(Played, OnePlayerPushingAloneWinsByCrownsAndTheLedgerAgrees) {
  std::string tuning = kMatchTuning;
  // Towers at a tenth of their health (14 characters replaced), so that blue, unopposed, can take
  // crowns within the match.
  tuning.replace(tuning.find("1000,1500,1000"), 14, "100,150,100");
  WriteData("Hornclash/Config", tuning);
  StartOnBackend();
  PlayOut(3, false);
  ASSERT_TRUE(manager->isGameOver);
  EXPECT_GT(blue->iCrownCollectCount, red->iCrownCollectCount);
  EXPECT_EQ(Popups(), (std::vector<int>{WIN, LOSE}));
  ASSERT_TRUE(EndReported());
  EXPECT_EQ(Outcome(), "win") << "the result the crowns gave";
}

TEST_F(Played, NobodyPlayingRunsOutToADraw) {
  StartOnBackend();
  LoadMatch();
  PastCountdown();
  // 180 s and 60 s of overtime make 240, which leaves ten seconds for the deciding tick and the
  // popups.
  UntilPopups(250);
  EXPECT_EQ(Popups(), (std::vector<int>{TIE, TIE}));
  ASSERT_TRUE(EndReported());
  EXPECT_EQ(Outcome(), "tie");
}

TEST_F(Played, OneSeedPlaysTheSameMatchTwice) {
  WriteData("Hornclash/Config", std::string(kMatchTuning).replace(std::string(kMatchTuning).find("\"gamePlayTime\": 180"),
                                                                   19, "\"gamePlayTime\": 40"));
  // The cap of 60 s covers the 40 s of regular time and up to 20 s of overtime; a match still
  // running then is compared as far as it got.
  const std::string first = PlayOut(11, true, 60);
  engine::SceneManager::loadScene("Empty");
  engine.step(kFrame);
  engine.step(kFrame);
  const std::string second = PlayOut(11, true, 60);
  // Two empty traces would be equal as well; this makes sure that something was played.
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(first, second);
}

// A round type with the players its start event must name. When `logged` is false the other
// expectations are not read.
struct RoundCase {
  const char* type;
  int adults, bots;
  bool pvp;      // the delay since the online match was asked for is logged
  bool logged;
};

class RoundStarts : public Match, public ::testing::WithParamInterface<RoundCase> {};

// The set-up logs the round start of the four round types, with their players, and of no other.
TEST_P(RoundStarts, TheFourRoundTypesLogTheirStartWithTheirPlayers) {
  using T = quenbrook::GameAnalyticsEventTracker;
  const RoundCase& c = GetParam();
  std::vector<vintor::JsonObjectPtr> starts;
  // Listening starts before the load, because the event goes out during set-up.
  const auto heard = quenbrook::analytics::GameAnalyticEvents::OnLogEvent.add(
      [&](bool, const std::string& name, const vintor::JsonObjectPtr& params, const vintor::JsonObjectPtr&) {
        // Other events pass through the same hook; a round start is known by its round mode
        // parameter.
        if (name.starts_with("hcz_") && params && params->find(T::round_mode_key)) starts.push_back(params);
      });
  PlayerProfile::round_type = c.type;
  PlayerProfile::round_start_type = "replay";
  // Kept in seconds, unlike the time of day in milliseconds: the match was asked for 7 s ago.
  PlayerProfile::lTimeNeededStartPVPMatch = LocalTimeOfDayMillis() / 1000 - 7;
  LoadMatch();
  // The listener holds references to this test's locals, so it must be gone before they are.
  quenbrook::analytics::GameAnalyticEvents::OnLogEvent.remove(heard);
  ASSERT_EQ(starts.size(), c.logged ? 1u : 0u) << c.type;
  if (!c.logged) return;
  const vintor::JsonObjectPtr& start = starts[0];
  EXPECT_EQ(start->at(T::round_mode_key).asString(), c.type);
  EXPECT_EQ(start->at(T::round_start_type_key).asString(), "replay");
  // The id is not fixed in advance, so the event is held against the profile and the profile
  // against its range, 1 to 9998.
  EXPECT_EQ(start->at(T::round_id_key).asString(), std::to_string(PlayerProfile::round_Id));
  EXPECT_GE(PlayerProfile::round_Id, 1);
  EXPECT_LE(PlayerProfile::round_Id, 9998);
  EXPECT_EQ(start->at(T::round_adult_players_key).asInteger(), c.adults);
  EXPECT_EQ(start->at(T::round_bot_players_key).asInteger(), c.bots);
  EXPECT_EQ(start->at(T::round_underage_players_key).asInteger(), 0);
  EXPECT_FALSE(start->at(T::level_first_play_key).asBool()) << "past the tutorials";
  EXPECT_EQ(start->at(T::round_num_key).asInteger(), 1);
  auto arena = PlayerProfile::CurrentAreana();
  ASSERT_TRUE(arena);
  EXPECT_EQ(start->at(T::level_key).asString(), arena->AreanaIndexName().value_or(""));
  // Looked up with find, since the key may be absent: absent counts as 0, which is what the types
  // outside online play expect.
  const vintor::JsonValue* delay = start->find(T::loading_delay_key);
  EXPECT_EQ(delay ? delay->asInteger() : 0, c.pvp ? 7 : 0) << c.type;
}

INSTANTIATE_TEST_SUITE_P(Match, RoundStarts,
                         ::testing::Values(RoundCase{"vs_player", 2, 0, false, true}, RoundCase{"vs_bot", 1, 1, false, true},
                                           RoundCase{"vs_pvp_player", 2, 0, true, true},
                                           RoundCase{"vs_pvp_bot", 1, 1, true, true},
                                           RoundCase{"vs_friend", 0, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace jollivo::lane::testing
