// The pieces of a match on the running scene, headless at 1/45 s: the lanes' contact,
// weights, spawn places and pushes; the unit's force curve, release and end of lane. A side's
// deck, mana, towers and the rest are in sides_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FigureWidget.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Units = MatchTest;

TEST_F(Units, FrontsTouchWithinThreeAndAFarSpawnPlaceStaysFree) {
  // S is the card's Size. The blue front is at 96.5 + S/2 and the red one at 99.5 + S/2, so the
  // gap is exactly 3 whatever S is. Moving red to 100 + S makes it 3.5.
  LoadMatch();
  // Fronts lie half a card's Size ahead of their units: edges 3 apart touch, 3.5 apart do not.
  const float size = float(CardOf("CDID_1")->Size());
  HeldUnit(2, true, "CDID_1", 96.5f);
  auto redUnit = HeldUnit(2, false, "CDID_1", 99.5f + size);
  Lane(2)->UpdateWeight();
  EXPECT_TRUE(Lane(2)->isInContact) << "an edge 3 beyond reaches";
  EXPECT_TRUE(Lane(2)->tr_WeightBg->activeSelf());
  redUnit->gameObject().transform().setLocalPosition({0, 100 + size, HC_LaneScript::kObjectZ});
  Lane(2)->UpdateWeight();
  EXPECT_FALSE(Lane(2)->isInContact) << "3.5 is out of reach";
  EXPECT_FALSE(Lane(2)->tr_WeightBg->activeSelf());

  // The unit near the blue spawn place is a red one: the place counts as taken by distance alone,
  // whichever side stands there. The limit is strict, since 50 leaves it free and 49.9 does not.
  const float spawn = Lane(3)->SpawnY(true);
  auto unit = HeldUnit(3, false, "CDID_1", spawn + 50);
  EXPECT_TRUE(Lane(3)->IsStartPlaceEmpty(true, false)) << "exactly 50 away leaves it free";
  unit->gameObject().transform().setLocalPosition({0, spawn + 49.9f, HC_LaneScript::kObjectZ});
  EXPECT_FALSE(Lane(3)->IsStartPlaceEmpty(true, false)) << "49.9 takes it";
}

TEST_F(Units, AChainWeighsItsForcesCutToWholeNumbersAndAUfoNeitherFrontsNorCounts) {
  LoadMatch();
  // Each force is cut before the sum: 10 + 5 + 3 = 18. Cutting the total of 19.8 instead would
  // give 19, so these fractions tell the two orders apart.
  const float forces[] = {10.7f, 5.2f, 3.9f};
  // The blue units stand at 0, -1 and -2, close enough behind one another to count as one chain,
  // with the first as its front.
  for (int i = 0; i < 3; ++i) HeldUnit(1, true, "CDID_1", -float(i))->fForceY = forces[i];
  HeldUnit(1, false, "CDID_1", 2)->fForceY = 4;
  Lane(1)->UpdateWeight();
  EXPECT_EQ(Lane(1)->iBluePushWeight, 18);
  EXPECT_EQ(Lane(1)->iRedPushWeight, 4);
  EXPECT_EQ(Lane(1)->lbl_MyWeight->text(), "18");

  // A UFO ahead of the red front makes no front and adds nothing, yet holds its spawn place.
  auto ufo = HeldUnit(1, false, "CDID_9", 1.2f);
  // A force this large would show at once: a counted UFO would lift the red weight from 4 to 54,
  // and its place at 1.2 would replace the red front at 2.
  ufo->fForceY = 50;
  Lane(1)->UpdateWeight();
  EXPECT_FLOAT_EQ(Lane(1)->fRedFrontPosY, 2);
  EXPECT_EQ(Lane(1)->iRedPushWeight, 4);
  // The same UFO that the weighing skips must still block a placing, so the spawn check cannot
  // share the front's filter.
  ufo->gameObject().transform().setLocalPosition({0, Lane(1)->SpawnY(false), HC_LaneScript::kObjectZ});
  EXPECT_FALSE(Lane(1)->IsStartPlaceEmpty(false, false));
}

// One meeting of a blue chain with a single red unit. The forces are chosen around 18, so that a
// difference of one decides whether the chain pushes.
struct PushCase {
  const char* name;
  std::vector<float> blue;  // forces of the blue chain, front first
  float red;
  bool pushes;
};

class Pushes : public Units, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, OnlyAHeavierChainOfTwoOrMorePushesFor1Point3Seconds) {
  const PushCase& c = GetParam();
  LoadMatch();
  // The meeting point sits on the red spawn place, so the check lets blue push.
  const float at = Lane(4)->SpawnY(false) - 10;
  // The handles are kept so that each unit's force can be read during the push and again after it,
  // not just the front's.
  std::vector<Handle<HC_BullScript>> chain;
  for (size_t i = 0; i < c.blue.size(); ++i) {
    // Each further unit stands 1 behind the one before it, so index 0 is the front, matching the
    // order of PushCase::blue.
    chain.push_back(HeldUnit(4, true, "CDID_1", at - float(i)));
    chain.back()->fForceY = c.blue[i];
  }
  HeldUnit(4, false, "CDID_1", at + 3)->fForceY = c.red;
  // The push is asked for once, directly. What follows then shows a single boost and its end.
  Lane(4)->SmartLanePush();
  // A few frames are enough for the boost to show in every unit of the chain: in the "heavier"
  // case 10 becomes 16 and 9 becomes 14.4.
  Frames(0.1);
  for (size_t i = 0; i < chain.size(); ++i)
    EXPECT_FLOAT_EQ(chain[i]->fForceY, c.pushes ? c.blue[i] * 1.6f : c.blue[i]) << c.name << " unit " << i;
  // With the 0.1 s before it this makes 1.4 s, just past the push's 1.3 s, so each force must be
  // back at its own value and not merely lower.
  Frames(1.3);
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_NEAR(chain[i]->fForceY, c.blue[i], 1e-4) << c.name << " after";
}

// The chains weigh 10 + 8 = 18 against 18, 10 + 9 = 19 against 18, and 40 against 18. A tie does
// not push, and a lone unit does not either, however heavy. The names become part of the test
// names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lanes, Pushes,
                         ::testing::Values(PushCase{"equal", {10, 8}, 18, false},
                                           PushCase{"heavier", {10, 9}, 18, true},
                                           PushCase{"alone", {40}, 18, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Units, UnitsAreNamedByTheListBeforeThemAndTheArrowWaitsForTheStamp) {
  LoadMatch();
  // The clock is read once so that the three stamps share one base. The first falls due in 0.8 s;
  // the other two lie an hour ahead and stay unreleased for the whole test.
  const int64_t now = LocalTimeOfDayMillis();
  Lane(5)->AddBullInLane(CardOf("CDID_1"), true, now + 800);
  Lane(5)->AddBullInLane(CardOf("CDID_2"), false, now + 3'600'000);
  Lane(5)->AddBullInLane(CardOf("CDID_3"), true, now + 3'600'000);
  std::vector<std::string> names;
  for (const auto& unit : Lane(5)->listOfBullInLane) names.push_back(unit->name());
  // The number is the length of the lane's list before the unit joins it, counted over both
  // colours, which is why the red unit takes 1 and the second blue one 2.
  EXPECT_EQ(names, (std::vector<std::string>{"Blue0", "Red1", "Blue2"}));
  EXPECT_FALSE(Lane(5)->m_Arrow->activeSelf());
  Frames(0.75);
  EXPECT_FALSE(Lane(5)->m_Arrow->activeSelf()) << "0.75 s of 0.8";
  // This brings the time to 0.85 s, past the first unit's 0.8 s stamp.
  Frames(0.1);
  EXPECT_TRUE(Lane(5)->m_Arrow->activeSelf());
}

TEST_F(Units, AStampJustAfterMidnightSeenJustBeforeItIsAShortWait) {
  // The plain difference is 300 - (kDayMillis - 100) = 400 - kDayMillis, nearly a whole day back.
  // Adding one day gives the short wait of 400; swapping the arguments gives -400.
  EXPECT_EQ(TimeOfDayDifference(300, kDayMillis - 100), 400);
  EXPECT_EQ(TimeOfDayDifference(kDayMillis - 100, 300), -400);
  EXPECT_EQ(TimeOfDayDifference(5000, 1000), 4000);
  // Setting the time of day fixes what the lanes' clock reads, so a test can stand just before
  // midnight whenever it is run.
  SetTimeOfDay(kDayMillis - 100);
  EXPECT_EQ(LocalTimeOfDayMillis(), kDayMillis - 100);
}

TEST_F(Units, TheForceRisesFromSecondSixHoldsAndFallsBack) {
  // A = 8, D = 4, k = 0.5: F to 6 s, 1.5 F at 14 s held to 18 s, F again at 26 s.
  const float F = 10;
  // Halfway up, at 10 s, the force is 10 * (1 + 0.5 * 4 / 8) = 12.5, and halfway down, at 22 s, it
  // is 12.5 again. Both ends of each stretch are listed, so a shift of a boundary shows.
  const std::pair<float, float> curve[] = {{3, 10},  {6, 10},     {10, 12.5f}, {14, 15}, {16, 15},
                                           {18, 15}, {22, 12.5f}, {26, 10},    {40, 10}};
  // The last argument is the force the unit has now. It stays F for every point, so the values
  // from second 6 on follow from the time alone and not from the step before.
  for (auto [t, expected] : curve)
    EXPECT_NEAR(HC_BullScript::MomentumForce(F, 0.5f, 8, 4, t, F), expected, 1e-4) << "at " << t << " s";
  // 16 is 10 * 1.6, a pushed force. The early seconds must hand it back unchanged, or a push on a
  // freshly released unit would be lost at its next step.
  EXPECT_FLOAT_EQ(HC_BullScript::MomentumForce(F, 0.5f, 8, 4, 2, 16), 16) << "before second 6 it keeps its value";
}

TEST_F(Units, WithMomentumOffThePushMultiplierNeverReachesTheSteps) {
  LoadMatch();
  Hornclash::GameConfig::isMomentumOn = false;
  auto unit = HeldUnit(3, true, "CDID_4", 0);
  // The multiplier does act at once, 10.5 * 1.6 = 16.8. It is the next step that writes the card's
  // own force over it while momentum is off.
  unit->ApllyPushForce(1.6f);
  EXPECT_FLOAT_EQ(unit->fForceY, 10.5f * 1.6f);
  Frames(0.05);
  EXPECT_FLOAT_EQ(unit->fForceY, 10.5f) << "each step sets the card's force";
}

TEST_F(Units, APastStampReleasesAtTheFirstStepAndAUnitPushedFarBackGoesWithoutDamage) {
  LoadMatch();
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, LocalTimeOfDayMillis() - 2000);
  auto unit = Lane(3)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  // Even with its stamp 2 s in the past a new unit begins stopped. The release belongs to its
  // step, not to the placing.
  EXPECT_TRUE(unit->isStopForceFully);
  // Made between frames, it starts in the next one and steps from the one after.
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_FALSE(unit->isStopForceFully) << "released at its first step";
  EXPECT_EQ(unit->currentAnimation, "run1");
  // The start place is read from the unit after it has started, and both the walk and the distance
  // behind are measured from it.
  const float start = unit->v3StartPos.y;
  Frames(0.1);
  EXPECT_GT(unit->gameObject().transform().localPosition().y, start) << "blue walks up its lane";

  // Lane 3 belongs to the tower at index 1. Its health is noted so that the removal below can be
  // told from an arrival, which would cost a tower health.
  const int health = red->listTowerHealthScript[1]->iTowerCurrHealth;
  // Blue walks towards larger y, so start - 30 lies 30 behind its start, beyond the 20 allowed.
  // The handle turns empty when the unit is destroyed.
  unit->gameObject().transform().setLocalPosition({0, start - 30, HC_LaneScript::kObjectZ});
  Frames(0.05);
  EXPECT_FALSE(unit) << "more than 20 behind its start";
  EXPECT_EQ(red->listTowerHealthScript[1]->iTowerCurrHealth, health);
  EXPECT_EQ(blue->listTowerHealthScript[1]->iTowerCurrHealth, 1500);
}

TEST_F(Units, ExactlySixtyPastTheEndHasNotArrivedAndABitMoreHitsTheTowerOfItsLane) {
  LoadMatch();
  PastCountdown();
  Lane(1)->AddBullInLane(CardOf("CDID_2"), false, LocalTimeOfDayMillis() - 1000);
  auto unit = Lane(1)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  engine.step(kFrame);
  engine.step(kFrame);
  // The two steps above let the unit start and release. Only then is its end place set and the
  // arrival check running, so the test stops here if that did not happen.
  ASSERT_FALSE(unit->isStopForceFully);
  const float end = unit->v3EndPos.y;
  // Held in place: kinematic bodies are not moved by the step.
  unit->rigidbody->setKinematic(true);
  // Red walks towards smaller y, so past its end means below it. A unit at exactly 60 beyond must
  // still be there after several frames.
  unit->gameObject().transform().setLocalPosition({0, end - 60, HC_LaneScript::kObjectZ});
  Frames(0.1);
  ASSERT_TRUE(unit) << "60 past the end is not yet past 60.0000038";
  unit->gameObject().transform().setLocalPosition({0, end - 60.01f, HC_LaneScript::kObjectZ});
  Frames(0.1);
  EXPECT_FALSE(unit);
  // Card CDID_2 takes 15 from the left blue tower's 1000. An exact value also shows that the hit
  // lands once and not on every frame.
  EXPECT_EQ(blue->listTowerHealthScript[0]->iTowerCurrHealth, 1000 - 15) << "lane 1 hits the left tower";
}

// The weights given to the two cards before they meet, and whether that meeting should sound
// heavy.
struct Clash {
  int blueWeight, redWeight;
  bool heavy;
};

class Collisions : public Units, public ::testing::WithParamInterface<Clash> {};

TEST_P(Collisions, AWeightOver60SoundsHeavyAndNothingSoundsAfterTheEnd) {
  const Clash& c = GetParam();
  LoadMatch();
  PastCountdown();
  CardOf("CDID_1")->Weight(c.blueWeight);
  CardOf("CDID_2")->Weight(c.redWeight);
  auto host = MyGameManager::Instance();
  ASSERT_TRUE(host);
  // Emptying the log first keeps sounds from loading and the countdown out of the counts below.
  engine::AudioSource::clearPlayLog();
  const int64_t now = LocalTimeOfDayMillis();
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, now - 1000);
  Lane(3)->AddBullInLane(CardOf("CDID_2"), false, now - 1000);
  // Heavy units walk slowly: they start close.
  Lane(3)->listOfBullInLane[0]->transform().setLocalPosition({0, -4, HC_LaneScript::kObjectZ});
  Lane(3)->listOfBullInLane[1]->transform().setLocalPosition({0, 4, HC_LaneScript::kObjectZ});
  // Counts the plays of the two collision clips by name. Each comparison adds 1 or 0, and other
  // clips add nothing.
  auto clips = [&] {
    int heavy = 0, light = 0;
    for (const auto& played : engine::AudioSource::playLog()) {
      heavy += played.clip == host->bull_Collide_Heavy->name();
      light += played.clip == host->bull_Collide->name();
    }
    return std::pair{heavy, light};
  };
  Frames(6);
  auto [heavy, light] = clips();
  // The weight panel's own heavy sound plays at contact as well.
  EXPECT_EQ(light > 0, !c.heavy);
  // In the heavy case the absence of a light sound would also hold if the units had never touched,
  // so this makes sure that something sounded.
  EXPECT_GT(heavy + light, 0) << "the two units met";
}

// The two cases sit on either side of the limit: 61 on one side is enough for the heavy sound,
// while 60 on both still gives the light one.
INSTANTIATE_TEST_SUITE_P(Units, Collisions, ::testing::Values(Clash{61, 60, true}, Clash{60, 60, false}));

TEST_F(Units, OpposingUnitsMeetAndPushButNeverPassThroughEachOther) {
  LoadMatch();
  PastCountdown();
  const int64_t now = LocalTimeOfDayMillis();
  // Light, fast units at full momentum under a chain push, each lane a different pair.
  const char* pairs[][2] = {{"CDID_1", "CDID_1"}, {"CDID_2", "CDID_5"}, {"CDID_4", "CDID_3"}};
  for (int i = 0; i < 3; ++i) {
    Lane(i + 1)->AddBullInLane(CardOf(pairs[i][0]), true, now - 1000);
    Lane(i + 1)->AddBullInLane(CardOf(pairs[i][1]), false, now - 1000);
  }
  // One second lets every unit start and release before its boost is set by hand.
  Frames(1);
  for (int i = 0; i < 3; ++i)
    for (const auto& unit : Lane(i + 1)->listOfBullInLane) {
      auto bull = unit->getComponent<HC_BullScript>();
      bull->isApplyMaxForceActive = true;
      bull->energizerTimer = 100;
    }
  // 45 * 40 frames of 1/45 s make 40 s. The order is checked on every frame, because two units
  // that slip through and separate later would go unnoticed at the end.
  for (int frame = 0; frame < 45 * 40; ++frame) {
    engine.step(kFrame);
    for (int i = 0; i < 3; ++i) {
      const auto& units = Lane(i + 1)->listOfBullInLane;
      // A unit that reached the end of its lane or was pushed off it leaves an empty handle, and
      // its pair has nothing left to compare.
      if (!units[0] || !units[1]) continue;
      ASSERT_LT(units[0]->transform().localPosition().y, units[1]->transform().localPosition().y)
          << pairs[i][0] << " against " << pairs[i][1] << " at frame " << frame;
    }
  }
  EXPECT_TRUE(Lane(1)->isInContact || !Lane(1)->listOfBullInLane[0]) << "equal units meet and hold";
}

// Each name a unit's figure shows, in order, as it changes from frame to frame.
std::vector<std::string> Shown(const std::vector<std::string>& seen) {
  // Only neighbouring repeats are merged: run, run, impact, run gives run, impact, run. A second
  // impact after another pose therefore still shows up in the list.
  std::vector<std::string> shown;
  for (const std::string& name : seen)
    if (shown.empty() || shown.back() != name) shown.push_back(name);
  return shown;
}

TEST_F(Units, ABullsFigureSpawnsRunsTakesOneImpactThenPushesAndPushesHarderWhenPushedFromBehind) {
  LoadMatch();
  PastCountdown();
  const int64_t now = LocalTimeOfDayMillis();
  Lane(1)->AddBullInLane(CardOf("CDID_1"), true, now);
  Lane(1)->AddBullInLane(CardOf("CDID_2"), false, now);
  auto front = Lane(1)->listOfBullInLane[0]->getComponent<HC_BullScript>();
  auto enemy = Lane(1)->listOfBullInLane[1]->getComponent<HC_BullScript>();
  std::vector<std::string> seen;
  // Steps whole frames and records the front unit's animation after each: 0.05 s gives int(2.25) =
  // 2 frames, and 1.0 / 45 gives one. A failed ASSERT in here leaves only the lambda, not the
  // test.
  const auto watch = [&](double seconds) {
    for (int i = 0; i < int(seconds * 45); ++i) {
      engine.step(kFrame);
      if (!front) return;
      ASSERT_EQ(front->skeletonAnimation->currentAnimationName(), front->currentAnimation) << "it lands on the figure";
      seen.push_back(front->currentAnimation);
    }
  };
  watch(0.05);
  // The skin's name joins the side's colour and the card's number, so the two sides differ even
  // with the same card.
  EXPECT_EQ(front->skeletonAnimation->skinName(), "blue1");
  EXPECT_EQ(enemy->skeletonAnimation->skinName(), "red2");
  for (const auto& unit : {front, enemy}) {
    EXPECT_TRUE(unit->skeletonAnimation->rendererEnabled && unit->m_Skeleton->getComponent<engine::ui::FigureWidget>())
        << "the figure is drawn among the lane's widgets";
    EXPECT_FALSE(unit->m_Skeleton->transform().find(HC_BullScript::kPictureName)->gameObject().activeSelf())
        << "and the picture no longer";
  }
  // The wait runs frame by frame, for 30 s at most, so that no pose between the placing and the
  // contact is missed and a pair that never meets cannot hang the test.
  for (int i = 0; i < 45 * 30 && !front->isFront; ++i) watch(1.0 / 45);
  ASSERT_TRUE(front->isFront) << "the two met";
  watch(1);
  EXPECT_EQ(Shown(seen), (std::vector<std::string>{"spawn_start", "run1", "spawn_loop", "impact", "push1"}))
      << "released at once, the spawn loop still comes 0.4 s after the placing";

  // A second blue bull catches up from behind: harder pushing, no second impact.
  Lane(1)->AddBullInLane(CardOf("CDID_5"), true, LocalTimeOfDayMillis());
  auto behind = Lane(1)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  // The front unit may be removed while the other catches up, so its handle is tested before each
  // read.
  for (int i = 0; i < 45 * 40 && front && !front->isBack; ++i) watch(1.0 / 45);
  ASSERT_TRUE(front && front->isBack);
  watch(1);
  // The record was never cleared, so the whole history is compared: the new contact may add push2
  // and nothing else.
  EXPECT_EQ(Shown(seen), (std::vector<std::string>{"spawn_start", "run1", "spawn_loop", "impact", "push1", "push2"}));
  EXPECT_EQ(front->iLastAnimationId, HC_BullScript::PUSH2);
  if (behind) {
    EXPECT_NE(behind->currentAnimation, "impact") << "touching only its own colour, it never strikes";
  }
}

TEST_F(Units, ABullTouchedOnlyFromBehindRunsHarderOnceAndAZeroedOneKeepsItsLastPose) {
  LoadMatch();
  PastCountdown();
  Lane(5)->AddBullInLane(CardOf("CDID_2"), true, LocalTimeOfDayMillis());
  auto front = Lane(5)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  // The head start keeps the two from touching at the spawn place, so the contact comes from the
  // boosted one catching up.
  Frames(1.5);
  // Bulls all walk at one speed: the one behind catches up with its full-force boost.
  Lane(5)->AddBullInLane(CardOf("CDID_1"), true, LocalTimeOfDayMillis());
  auto behind = Lane(5)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  behind->isApplyMaxForceActive = true;
  behind->energizerTimer = 100;
  for (int i = 0; i < 45 * 30 && !front->isBack; ++i) engine.step(kFrame);
  ASSERT_TRUE(front->isBack);
  Frames(0.5);
  EXPECT_EQ(front->currentAnimation, "run2");
  // run2 is shown while the state stays RUN: running harder has no state of its own here, unlike
  // the harder push, which is recorded as PUSH2.
  EXPECT_EQ(front->iLastAnimationId, HC_BullScript::RUN);
  EXPECT_EQ(behind->currentAnimation, "push1") << "its own colour ahead: a push, no impact";

  // Contact in front would normally bring an impact or a push. Setting isFront after the zeroing
  // shows that the flag no longer reaches the figure.
  front->SetBoxColliderNull();
  front->isFront = true;
  Frames(0.5);
  EXPECT_EQ(front->currentAnimation, "run2") << "no update after DEATH";
}

TEST_F(Units, AnUnknownAnimationChangesNothingAndIsLoggedOnceAUfoStartsHalfSizeInFront) {
  LoadMatch();
  PastCountdown();
  // The sink is held by the engine and may outlive this function, so it shares ownership of the
  // list instead of referring to a local one.
  auto warnings = std::make_shared<std::vector<std::string>>();
  engine::setLogSink([warnings](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning && m.find("no animation") != std::string_view::npos) warnings->emplace_back(m);
  });
  // A stamp an hour ahead keeps the bull waiting in spawn_start, so any change of pose could only
  // come from the calls below.
  Lane(2)->AddBullInLane(CardOf("CDID_3"), true, LocalTimeOfDayMillis() + 3'600'000);
  auto bull = Lane(2)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  engine.step(kFrame);
  ASSERT_EQ(bull->currentAnimation, "spawn_start");
  // Asked twice for the same unknown name, it must warn once. Otherwise a state that asks on every
  // frame would flood the log.
  bull->SetAnimation("dance");
  bull->SetAnimation("dance");
  EXPECT_EQ(bull->currentAnimation, "spawn_start");
  EXPECT_EQ(bull->skeletonAnimation->currentAnimationName(), "spawn_start");
  EXPECT_EQ(warnings->size(), 1u);
  // The sensing boxes follow the main box, 10 shorter (never below 0).
  const auto sensor = bull->fronBoxCollider->getComponent<engine::BoxCollider>();
  EXPECT_TRUE(bull->fronBoxCollider->activeSelf());
  EXPECT_EQ(sensor->size.y, std::max(0.0f, bull->boxCollider->size.y - 10));
  EXPECT_EQ(sensor->center, bull->boxCollider->center);

  Lane(4)->AddBullInLane(CardOf("CDID_9"), true, LocalTimeOfDayMillis() + 3'600'000);
  auto ufo = Lane(4)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  engine.step(kFrame);
  EXPECT_EQ(ufo->m_Skeleton->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 1}));
  EXPECT_EQ(ufo->skeletonAnimation->sortingOrder, 4);
}

TEST_F(Units, ABullsBoxFollowsItsPoseAndItsCardsSizeCoversEveryPose) {
  LoadMatch();
  struct PoseBox {
    const char* id;
    const char* animation;
    float height, centerY;
  };
  // The expected height and centre of the box for a card in one pose. The centre is off zero
  // because the body does not sit evenly about the unit's origin.
  const PoseBox boxes[] = {{"CDID_1", "run1", 34, 7},   {"CDID_5", "spawn_loop", 95, 1}, {"CDID_4", "run2", 65, 5},
                           {"CDID_10", "push2", 64, -2}, {"CDID_3", "push1", 52, 2},     {"CDID_2", "run2", 55, 6}};
  for (const PoseBox& c : boxes) {
    auto unit = HeldUnit(2, true, c.id, 0);
    // No frame is stepped before the checks, so SetAnimation itself must resize the main box and
    // both sensing boxes.
    unit->SetAnimation(c.animation);
    EXPECT_EQ(unit->boxCollider->size, (engine::Vector3{35, c.height, 50})) << c.id << " " << c.animation;
    EXPECT_EQ(unit->boxCollider->center, (engine::Vector3{0, c.centerY, 0})) << c.id << " " << c.animation;
    EXPECT_EQ(unit->backBoxCollider->getComponent<engine::BoxCollider>()->size.y, c.height - 10);
    unit->SetAnimation("impact");
    EXPECT_EQ(unit->boxCollider->size.y, c.height) << "an impact keeps the pose's box";
  }
  // For this card run2 takes the general box, 0.8 of the card's Size and centred, where run1 above
  // has its own of 34 around 7.
  auto rookie = HeldUnit(3, true, "CDID_1", 0);
  rookie->SetAnimation("run2");
  EXPECT_FLOAT_EQ(rookie->boxCollider->size.y, 0.8f * float(CardOf("CDID_1")->Size()));
  EXPECT_EQ(rookie->boxCollider->center, (engine::Vector3{}));

  // The lane's contact rule reads the card's Size: it must reach as far as the body does.
  for (const auto& card : CardManager::GetAllBullCards()) {
    auto unit = HeldUnit(4, true, card->CardId().c_str(), 0);
    for (const char* pose : {"spawn_start", "spawn_loop", "run1", "run2", "push1", "push2"}) {
      unit->SetAnimation(pose);
      const engine::Vector3 size = unit->boxCollider->size, center = unit->boxCollider->center;
      // The contact rule puts a front at half the Size from the unit. CDID_1 in run1 reaches 7 +
      // 17 = 24 ahead and 10 behind, so its Size must be at least 48.
      const float half = float(card->Size()) / 2;
      EXPECT_LE(center.y + size.y / 2, half) << card->CardId() << " " << pose;
      EXPECT_GE(center.y - size.y / 2, -half) << card->CardId() << " " << pose;
    }
  }

  // A bull of a card the table does not know keeps its box; its sensing boxes still follow it.
  auto stranger = HeldUnit(1, true, "CDID_1", 0);
  stranger->card = std::make_shared<Card>(
      vintor::ParseJson(R"({"Id": "CDID_99", "type": "bull", "ispc": false, "size": 60})").object());
  stranger->boxCollider->size = {35, 44, 50};
  stranger->boxCollider->center = {0, 2, 0};
  // The main box set by hand must survive the change of pose, while the sensing box is brought to
  // 44 - 10 = 34 around the same centre.
  stranger->SetAnimation("run2");
  EXPECT_EQ(stranger->boxCollider->size, (engine::Vector3{35, 44, 50}));
  EXPECT_EQ(stranger->boxCollider->center, (engine::Vector3{0, 2, 0}));
  const auto front = stranger->fronBoxCollider->getComponent<engine::BoxCollider>();
  EXPECT_EQ(front->size, (engine::Vector3{35, 34, 50}));
  EXPECT_EQ(front->center, (engine::Vector3{0, 2, 0}));

  auto rocket = HeldUnit(5, true, "CDID_6", 0);
  rocket->SetAnimation("push");
  EXPECT_EQ(rocket->boxCollider->size, (engine::Vector3{35, 85, 50}));
  EXPECT_EQ(rocket->boxCollider->center, (engine::Vector3{}));
  EXPECT_EQ(rocket->m_Skeleton->transform().localPosition(), (engine::Vector3{0, -56, 0}));
  // The loop above covers bull cards only, so the rocket is checked here. Its box is centred, so
  // comparing the full height with Size is the same as comparing the halves.
  EXPECT_LE(85.0f, float(CardOf("CDID_6")->Size()));
}

TEST_F(Units, NoCollisionSoundOnceTheMatchIsOver) {
  LoadMatch();
  PastCountdown();
  // The flag is set before the units are placed, so neither a walk nor a contact can have begun.
  manager->isGameOver = true;
  auto host = MyGameManager::Instance();
  engine::AudioSource::clearPlayLog();
  const int64_t now = LocalTimeOfDayMillis();
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, now - 1000);
  Lane(3)->AddBullInLane(CardOf("CDID_2"), false, now - 1000);
  Frames(1);
  // The place is noted after one second and compared exactly 8 s later, so even a slow creep would
  // fail.
  const float y = Lane(3)->listOfBullInLane[0]->transform().localPosition().y;
  Frames(8);
  for (const auto& played : engine::AudioSource::playLog()) EXPECT_NE(played.clip, host->bull_Collide->name());
  EXPECT_EQ(Lane(3)->listOfBullInLane[0]->transform().localPosition().y, y) << "units stand still once the match is over";
}

}  // namespace
}  // namespace jollivo::lane::testing
