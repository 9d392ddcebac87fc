// The pieces of a match on the running scene, headless at 1/45 s: the lanes' contact,
// weights, spawn places and pushes; the unit's force curve, release and end of lane; a side's
// deck, mana and placements; towers and crowns; and the screens' picture helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Collider.h"
#include "engine/Texture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "games/lane/core/HC_Util.h"
#include "games/lane/match/HC_CollisionScript.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

using Units = MatchTest;

TEST_F(Units, FrontsTouchWithinThreeAndAFarSpawnPlaceStaysFree) {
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

  const float spawn = Lane(3)->SpawnY(true);
  auto unit = HeldUnit(3, false, "CDID_1", spawn + 50);
  EXPECT_TRUE(Lane(3)->IsStartPlaceEmpty(true, false)) << "exactly 50 away leaves it free";
  unit->gameObject().transform().setLocalPosition({0, spawn + 49.9f, HC_LaneScript::kObjectZ});
  EXPECT_FALSE(Lane(3)->IsStartPlaceEmpty(true, false)) << "49.9 takes it";
}

TEST_F(Units, AChainWeighsItsForcesCutToWholeNumbersAndAUfoNeitherFrontsNorCounts) {
  LoadMatch();
  const float forces[] = {10.7f, 5.2f, 3.9f};
  for (int i = 0; i < 3; ++i) HeldUnit(1, true, "CDID_1", -float(i))->fForceY = forces[i];
  HeldUnit(1, false, "CDID_1", 2)->fForceY = 4;
  Lane(1)->UpdateWeight();
  EXPECT_EQ(Lane(1)->iBluePushWeight, 18);
  EXPECT_EQ(Lane(1)->iRedPushWeight, 4);
  EXPECT_EQ(Lane(1)->lbl_MyWeight->text(), "18");

  // A UFO ahead of the red front makes no front and adds nothing, yet holds its spawn place.
  auto ufo = HeldUnit(1, false, "CDID_9", 1.2f);
  ufo->fForceY = 50;
  Lane(1)->UpdateWeight();
  EXPECT_FLOAT_EQ(Lane(1)->fRedFrontPosY, 2);
  EXPECT_EQ(Lane(1)->iRedPushWeight, 4);
  ufo->gameObject().transform().setLocalPosition({0, Lane(1)->SpawnY(false), HC_LaneScript::kObjectZ});
  EXPECT_FALSE(Lane(1)->IsStartPlaceEmpty(false, false));
}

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
  std::vector<Handle<HC_BullScript>> chain;
  for (size_t i = 0; i < c.blue.size(); ++i) {
    chain.push_back(HeldUnit(4, true, "CDID_1", at - float(i)));
    chain.back()->fForceY = c.blue[i];
  }
  HeldUnit(4, false, "CDID_1", at + 3)->fForceY = c.red;
  Lane(4)->SmartLanePush();
  Frames(0.1);
  for (size_t i = 0; i < chain.size(); ++i)
    EXPECT_FLOAT_EQ(chain[i]->fForceY, c.pushes ? c.blue[i] * 1.6f : c.blue[i]) << c.name << " unit " << i;
  Frames(1.3);
  for (size_t i = 0; i < chain.size(); ++i) EXPECT_NEAR(chain[i]->fForceY, c.blue[i], 1e-4) << c.name << " after";
}

INSTANTIATE_TEST_SUITE_P(Lanes, Pushes,
                         ::testing::Values(PushCase{"equal", {10, 8}, 18, false},
                                           PushCase{"heavier", {10, 9}, 18, true},
                                           PushCase{"alone", {40}, 18, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Units, UnitsAreNamedByTheListBeforeThemAndTheArrowWaitsForTheStamp) {
  LoadMatch();
  const int64_t now = LocalTimeOfDayMillis();
  Lane(5)->AddBullInLane(CardOf("CDID_1"), true, now + 800);
  Lane(5)->AddBullInLane(CardOf("CDID_2"), false, now + 3'600'000);
  Lane(5)->AddBullInLane(CardOf("CDID_3"), true, now + 3'600'000);
  std::vector<std::string> names;
  for (const auto& unit : Lane(5)->listOfBullInLane) names.push_back(unit->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Blue0", "Red1", "Blue2"}));
  EXPECT_FALSE(Lane(5)->m_Arrow->activeSelf());
  Frames(0.75);
  EXPECT_FALSE(Lane(5)->m_Arrow->activeSelf()) << "0.75 s of 0.8";
  Frames(0.1);
  EXPECT_TRUE(Lane(5)->m_Arrow->activeSelf());
}

TEST_F(Units, AStampJustAfterMidnightSeenJustBeforeItIsAShortWait) {
  EXPECT_EQ(TimeOfDayDifference(300, kDayMillis - 100), 400);
  EXPECT_EQ(TimeOfDayDifference(kDayMillis - 100, 300), -400);
  EXPECT_EQ(TimeOfDayDifference(5000, 1000), 4000);
  SetTimeOfDay(kDayMillis - 100);
  EXPECT_EQ(LocalTimeOfDayMillis(), kDayMillis - 100);
}

TEST_F(Units, TheForceRisesFromSecondSixHoldsAndFallsBack) {
  // A = 8, D = 4, k = 0.5: F to 6 s, 1.5 F at 14 s held to 18 s, F again at 26 s.
  const float F = 10;
  const std::pair<float, float> curve[] = {{3, 10},  {6, 10},     {10, 12.5f}, {14, 15}, {16, 15},
                                           {18, 15}, {22, 12.5f}, {26, 10},    {40, 10}};
  for (auto [t, expected] : curve)
    EXPECT_NEAR(HC_BullScript::MomentumForce(F, 0.5f, 8, 4, t, F), expected, 1e-4) << "at " << t << " s";
  EXPECT_FLOAT_EQ(HC_BullScript::MomentumForce(F, 0.5f, 8, 4, 2, 16), 16) << "before second 6 it keeps its value";
}

TEST_F(Units, WithMomentumOffThePushMultiplierNeverReachesTheSteps) {
  LoadMatch();
  Hornclash::GameConfig::isMomentumOn = false;
  auto unit = HeldUnit(3, true, "CDID_4", 0);
  unit->ApllyPushForce(1.6f);
  EXPECT_FLOAT_EQ(unit->fForceY, 10.5f * 1.6f);
  Frames(0.05);
  EXPECT_FLOAT_EQ(unit->fForceY, 10.5f) << "each step sets the card's force";
}

TEST_F(Units, APastStampReleasesAtTheFirstStepAndAUnitPushedFarBackGoesWithoutDamage) {
  LoadMatch();
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, LocalTimeOfDayMillis() - 2000);
  auto unit = Lane(3)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  EXPECT_TRUE(unit->isStopForceFully);
  // Made between frames, it starts in the next one and steps from the one after.
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_FALSE(unit->isStopForceFully) << "released at its first step";
  EXPECT_EQ(unit->currentAnimation, "run1");
  const float start = unit->v3StartPos.y;
  Frames(0.1);
  EXPECT_GT(unit->gameObject().transform().localPosition().y, start) << "blue walks up its lane";

  const int health = red->listTowerHealthScript[1]->iTowerCurrHealth;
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
  ASSERT_FALSE(unit->isStopForceFully);
  const float end = unit->v3EndPos.y;
  // Held in place: kinematic bodies are not moved by the step.
  unit->rigidbody->setKinematic(true);
  unit->gameObject().transform().setLocalPosition({0, end - 60, HC_LaneScript::kObjectZ});
  Frames(0.1);
  ASSERT_TRUE(unit) << "60 past the end is not yet past 60.0000038";
  unit->gameObject().transform().setLocalPosition({0, end - 60.01f, HC_LaneScript::kObjectZ});
  Frames(0.1);
  EXPECT_FALSE(unit);
  EXPECT_EQ(blue->listTowerHealthScript[0]->iTowerCurrHealth, 1000 - 15) << "lane 1 hits the left tower";
}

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
  engine::AudioSource::clearPlayLog();
  const int64_t now = LocalTimeOfDayMillis();
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, now - 1000);
  Lane(3)->AddBullInLane(CardOf("CDID_2"), false, now - 1000);
  // Heavy units walk slowly: they start close.
  Lane(3)->listOfBullInLane[0]->transform().setLocalPosition({0, -4, HC_LaneScript::kObjectZ});
  Lane(3)->listOfBullInLane[1]->transform().setLocalPosition({0, 4, HC_LaneScript::kObjectZ});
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
  EXPECT_GT(heavy + light, 0) << "the two units met";
}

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
  Frames(1);
  for (int i = 0; i < 3; ++i)
    for (const auto& unit : Lane(i + 1)->listOfBullInLane) {
      auto bull = unit->getComponent<HC_BullScript>();
      bull->isApplyMaxForceActive = true;
      bull->energizerTimer = 100;
    }
  for (int frame = 0; frame < 45 * 40; ++frame) {
    engine.step(kFrame);
    for (int i = 0; i < 3; ++i) {
      const auto& units = Lane(i + 1)->listOfBullInLane;
      if (!units[0] || !units[1]) continue;
      ASSERT_LT(units[0]->transform().localPosition().y, units[1]->transform().localPosition().y)
          << pairs[i][0] << " against " << pairs[i][1] << " at frame " << frame;
    }
  }
  EXPECT_TRUE(Lane(1)->isInContact || !Lane(1)->listOfBullInLane[0]) << "equal units meet and hold";
}

// Each name a unit's figure shows, in order, as it changes from frame to frame.
std::vector<std::string> Shown(const std::vector<std::string>& seen) {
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
  const auto watch = [&](double seconds) {
    for (int i = 0; i < int(seconds * 45); ++i) {
      engine.step(kFrame);
      if (!front) return;
      ASSERT_EQ(front->skeletonAnimation->currentAnimationName(), front->currentAnimation) << "it lands on the figure";
      seen.push_back(front->currentAnimation);
    }
  };
  watch(0.05);
  EXPECT_EQ(front->skeletonAnimation->skinName(), "blue1");
  EXPECT_EQ(enemy->skeletonAnimation->skinName(), "red2");
  for (const auto& unit : {front, enemy}) {
    EXPECT_TRUE(unit->skeletonAnimation->rendererEnabled && unit->m_Skeleton->getComponent<engine::ui::FigureWidget>())
        << "the figure is drawn among the lane's widgets";
    EXPECT_FALSE(unit->m_Skeleton->transform().find(HC_BullScript::kPictureName)->gameObject().activeSelf())
        << "and the picture no longer";
  }
  for (int i = 0; i < 45 * 30 && !front->isFront; ++i) watch(1.0 / 45);
  ASSERT_TRUE(front->isFront) << "the two met";
  watch(1);
  EXPECT_EQ(Shown(seen), (std::vector<std::string>{"spawn_start", "run1", "spawn_loop", "impact", "push1"}))
      << "released at once, the spawn loop still comes 0.4 s after the placing";

  // A second blue bull catches up from behind: harder pushing, no second impact.
  Lane(1)->AddBullInLane(CardOf("CDID_5"), true, LocalTimeOfDayMillis());
  auto behind = Lane(1)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  for (int i = 0; i < 45 * 40 && front && !front->isBack; ++i) watch(1.0 / 45);
  ASSERT_TRUE(front && front->isBack);
  watch(1);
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
  EXPECT_EQ(front->iLastAnimationId, HC_BullScript::RUN);
  EXPECT_EQ(behind->currentAnimation, "push1") << "its own colour ahead: a push, no impact";

  front->SetBoxColliderNull();
  front->isFront = true;
  Frames(0.5);
  EXPECT_EQ(front->currentAnimation, "run2") << "no update after DEATH";
}

TEST_F(Units, AnUnknownAnimationChangesNothingAndIsLoggedOnceAUfoStartsHalfSizeInFront) {
  LoadMatch();
  PastCountdown();
  auto warnings = std::make_shared<std::vector<std::string>>();
  engine::setLogSink([warnings](engine::LogLevel level, std::string_view m) {
    if (level == engine::LogLevel::Warning && m.find("no animation") != std::string_view::npos) warnings->emplace_back(m);
  });
  Lane(2)->AddBullInLane(CardOf("CDID_3"), true, LocalTimeOfDayMillis() + 3'600'000);
  auto bull = Lane(2)->listOfBullInLane.back()->getComponent<HC_BullScript>();
  engine.step(kFrame);
  ASSERT_EQ(bull->currentAnimation, "spawn_start");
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
  const PoseBox boxes[] = {{"CDID_1", "run1", 34, 7},   {"CDID_5", "spawn_loop", 95, 1}, {"CDID_4", "run2", 65, 5},
                           {"CDID_10", "push2", 64, -2}, {"CDID_3", "push1", 52, 2},     {"CDID_2", "run2", 55, 6}};
  for (const PoseBox& c : boxes) {
    auto unit = HeldUnit(2, true, c.id, 0);
    unit->SetAnimation(c.animation);
    EXPECT_EQ(unit->boxCollider->size, (engine::Vector3{35, c.height, 50})) << c.id << " " << c.animation;
    EXPECT_EQ(unit->boxCollider->center, (engine::Vector3{0, c.centerY, 0})) << c.id << " " << c.animation;
    EXPECT_EQ(unit->backBoxCollider->getComponent<engine::BoxCollider>()->size.y, c.height - 10);
    unit->SetAnimation("impact");
    EXPECT_EQ(unit->boxCollider->size.y, c.height) << "an impact keeps the pose's box";
  }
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
  EXPECT_LE(85.0f, float(CardOf("CDID_6")->Size()));
}

TEST_F(Units, NoCollisionSoundOnceTheMatchIsOver) {
  LoadMatch();
  PastCountdown();
  manager->isGameOver = true;
  auto host = MyGameManager::Instance();
  engine::AudioSource::clearPlayLog();
  const int64_t now = LocalTimeOfDayMillis();
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, now - 1000);
  Lane(3)->AddBullInLane(CardOf("CDID_2"), false, now - 1000);
  Frames(1);
  const float y = Lane(3)->listOfBullInLane[0]->transform().localPosition().y;
  Frames(8);
  for (const auto& played : engine::AudioSource::playLog()) EXPECT_NE(played.clip, host->bull_Collide->name());
  EXPECT_EQ(Lane(3)->listOfBullInLane[0]->transform().localPosition().y, y) << "units stand still once the match is over";
}

struct DeckCase {
  size_t size, padded;
};

class Decks : public Units, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(Decks, ADeckIsPaddedToEightWithCopiesOfAnyCardButTheLast) {
  const auto [size, padded] = GetParam();
  const auto all = CardManager::GetAllBullCards();
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::seed(seed);
    std::deque<std::shared_ptr<Card>> deck(all.begin(), all.begin() + long(std::min(size, all.size())));
    while (deck.size() < size) deck.push_back(all[deck.size() % all.size()]);
    const std::deque<std::shared_ptr<Card>> before = deck;
    HC_PlayerScript::PadDeck(deck);
    ASSERT_EQ(deck.size(), padded);
    if (size < padded) {
      const auto first = std::find(before.begin(), before.end() - (size > 1 ? 1 : 0), deck[size]);
      EXPECT_NE(first, before.end() - (size > 1 ? 1 : 0)) << "the first copy is of one of the first " << size - 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Side, Decks, ::testing::Values(DeckCase{4, 8}, DeckCase{8, 8}, DeckCase{9, 9}, DeckCase{1, 8}));

TEST_F(Units, ManaIsFourAtGoAndFiveOneSecondLaterAndAPlayTakesItsCostAndHolds) {
  LoadMatch();
  for (int i = 0; i < 400 && Text(manager->lbl_CountDown) != "GO!"; ++i) engine.step(kFrame);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "4");
  EXPECT_EQ(Text(red->lbl_ManaCount), "4");
  PastCountdown();
  Frames(1 + kFrame);
  EXPECT_NEAR(blue->fCurrentMana, 5, 0.05);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "5");

  blue->fCurrentFillMana = 7.5f;
  blue->listSlots[0]->fRequredMana = 3;
  blue->PlaceCardOnLane(blue->listSlots[0], Lane(1), LocalTimeOfDayMillis() + 500);
  EXPECT_NEAR(blue->fCurrentFillMana, 4.5f, 0.05);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "4");
  const float after = blue->fCurrentFillMana;
  Frames(0.27);
  EXPECT_FLOAT_EQ(blue->fCurrentFillMana, after) << "the bar holds for 0.3 s";
  Frames(0.1);
  EXPECT_GT(blue->fCurrentFillMana, after);
}

struct RateCase {
  const char* name;
  float health;
  const char* healthLess;
  const char* afterTime;
  bool overtime, booster;
  float rate;
  const char* marker;  // the boosted-refill marker's text; none when it stays hidden
};

class Rates : public Units, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rates, TheFirstRuleThatAppliesSetsTheRefill) {
  const RateCase& c = GetParam();
  std::string tuning = kMatchTuning;
  auto set = [&](const std::string& key, const std::string& value) {
    const size_t at = tuning.find("\"" + key + "\": ") + key.size() + 4;
    tuning.replace(at, tuning.find(',', at) - at, value);
  };
  set("manaGenRateIncAtPlrHlthLess", c.healthLess);
  set("manaGenRateIncAfterTime", c.afterTime);
  WriteData("Hornclash/Config", tuning);
  LoadMatch();
  PastCountdown();
  manager->isOverTimeActive = c.overtime;
  manager->isManaBoosterActive = c.booster;
  blue->fCurrentHeath = c.health;
  blue->fCurrentFillMana = 0;
  blue->m_2xManaGen->setActive(false);  // what the countdown's last frame showed
  Frames(1);
  EXPECT_NEAR(blue->fCurrentFillMana, c.rate, 0.03) << c.name;
  EXPECT_EQ(blue->m_2xManaGen->activeSelf(), c.marker != nullptr) << c.name;
  if (c.marker) { EXPECT_EQ(Text(blue->lbl_IncManaValues), c.marker) << c.name; }
}

INSTANTIATE_TEST_SUITE_P(
    Side, Rates,
    ::testing::Values(RateCase{"health_beats_overtime", 50, "100", "0", true, true, 1.5f, "1.5x"},
                      RateCase{"health_rule_off", 50, "-1", "0", true, false, 2, "2x"},
                      RateCase{"both_off_in_overtime", 50, "-1", "-1", true, false, 1, nullptr},
                      RateCase{"booster", 65, "-1", "0", false, true, 1.5f, "1.5x"},
                      RateCase{"base", 150, "100", "0", false, false, 1, nullptr},
                      RateCase{"health_at_the_bound_is_not_below", 100, "100", "-1", false, false, 1, nullptr},
                      RateCase{"health_rule_off_whatever_the_health", -5, "-1", "-1", false, false, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Units, AFullBarStaysExactlyFullThroughTheRefill) {
  LoadMatch();
  PastCountdown();
  blue->fCurrentFillMana = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(blue->fCurrentFillMana, 10);
}

TEST_F(Units, AManaPickupNeverFillsPastFull) {
  LoadMatch();
  blue->fCurrentFillMana = 9.9f;
  blue->startRoutine(blue->IncManaBy(2));
  Frames(0.05);
  EXPECT_FLOAT_EQ(blue->fCurrentFillMana, 10);
  EXPECT_EQ(Text(blue->lbl_ManaCount), "10");
}

TEST_F(Units, AnOpponentCardIsMirroredRoundedAndPaidBelowZero) {
  LoadMatch();
  PastCountdown();
  const std::pair<float, float> drops[] = {{0.125f, -0.12f}, {0.375f, -0.38f}, {0.3f, -0.3f}};
  red->fCurrentFillMana = 1;
  for (auto [sent, arrived] : drops) {
    red->RPC_Revice_PlaceCardOnLane(LocalTimeOfDayMillis() + 500, true, "CDID_7", 2, sent);
    EXPECT_FLOAT_EQ(Lane(4)->oppostionDragEndY, arrived) << sent;
  }
  EXPECT_EQ(Lane(4)->listOfBullInLane.size(), 3u) << "the sender's lane 2 is lane 4 here";
  EXPECT_TRUE(Lane(2)->listOfBullInLane.empty());
  EXPECT_LT(red->fCurrentFillMana, 0) << "paid with no check";
  EXPECT_EQ(red->manaBarValue, 0);
}

TEST_F(Units, OnlineTheOwnEchoPlaysWhatItCarriedAndOnePlacementGoesAtATime) {
  PlayerProfile::isLiveMode = true;
  LoadMatch();
  PastCountdown();
  blue->fCurrentFillMana = 10;
  auto slot = blue->listSlots[1];
  const std::string id = slot->card->CardId();
  ASSERT_TRUE(blue->PlayCard(slot, Lane(3)));
  EXPECT_FALSE(blue->PlayCard(blue->listSlots[2], Lane(1))) << "one at a time until the echo";
  ASSERT_EQ(manager->room->sent.size(), 1u);
  const auto sent = manager->room->sent[0];
  EXPECT_EQ(sent.cardId, id);
  EXPECT_EQ(sent.laneId, 3);
  EXPECT_EQ(sent.timeStamp, LocalTimeOfDayMillis() + 500);

  Handle<HC_SlotScript> first;
  for (const auto& candidate : blue->listSlots)
    if (!first && candidate->card && candidate->card->CardId() == id) first = candidate;
  blue->selectedCrad = {};  // the player let go meanwhile
  manager->RPC_PlaceCardOnLane(sent.timeStamp, sent.playerId, sent.cardId, sent.laneId, sent.dragEndPositionY);
  ASSERT_EQ(Lane(3)->listOfBullInLane.size(), 1u) << "the echo plays the card and lane it carried";
  EXPECT_EQ(Lane(3)->listOfBullInLane[0]->getComponent<HC_BullScript>()->card->CardId(), id);
  EXPECT_TRUE(first->IsEmpty()) << "from the first slot holding that card";

  errors.clear();
  manager->RPC_PlaceCardOnLane(sent.timeStamp, sent.playerId, "CDID_404", 3, 0);
  EXPECT_EQ(Lane(3)->listOfBullInLane.size(), 1u) << "an echo with no such card is ignored";
  EXPECT_TRUE(blue->PlayCard(blue->listSlots[2], Lane(1))) << "the echo freed the next placement";
}

TEST_F(Units, AnEmptyQueueKeepsThePreviewsCardUntilAPlayAddsOne) {
  LoadMatch();
  PastCountdown();
  blue->cards.clear();
  auto preview = blue->m_NextCardSlotScript->card;
  ASSERT_TRUE(preview);
  Frames(3);
  EXPECT_EQ(blue->m_NextCardSlotScript->card, preview);
  blue->fCurrentFillMana = 10;
  auto played = blue->listSlots[0]->card;
  blue->PlaceCardOnLane(blue->listSlots[0], Lane(1), LocalTimeOfDayMillis() + 500);
  Frames(1.1);
  EXPECT_EQ(blue->listSlots[0]->card, preview) << "the preview's card moved into the hand";
  EXPECT_EQ(blue->m_NextCardSlotScript->card, played) << "the played card came round";
}

// Each side's panel holds its health: the bar over its white under-fill and the percent label,
// full at the start; a health pickup raises both fills and rounds the percent up.
TEST_F(Units, EachSideShowsItsHealthFromTheStartAndAHealthPickupRaisesIt) {
  LoadMatch();
  for (const auto& side : {blue, red}) {
    SCOPED_TRACE(side->isBlueTeam ? "blue" : "red");
    ASSERT_TRUE(side->healthBar && side->spr_HealthWhiteFiller && side->lbl_HealthCount);
    EXPECT_EQ(Text(side->lbl_HealthCount), "100%");
    EXPECT_FLOAT_EQ(side->healthBar->fillAmount(), 1);
    EXPECT_TRUE(side->healthBar->gameObject().transform().isChildOf(side->m_PlayerBg->transform()))
        << "it turns with the panel's background";
  }
  // 31 of 64 plus a quarter of the maximum: 47 / 64, 73.4375 %.
  blue->fMaxHeath = 64;
  blue->fCurrentHeath = 31;
  blue->startRoutine(blue->IncHealthBy(25, {}), "IncHealthBy");
  Frames(0.1);
  EXPECT_FLOAT_EQ(blue->fCurrentHeath, 47);
  EXPECT_FLOAT_EQ(blue->healthBar->fillAmount(), 0.734375f);
  EXPECT_FLOAT_EQ(blue->spr_HealthWhiteFiller->fillAmount(), 0.734375f);
  EXPECT_EQ(Text(blue->lbl_HealthCount), "74%");
  EXPECT_EQ(Text(red->lbl_HealthCount), "100%") << "the other side's stays";
  // 26 of 65 plus a fifth: 39 / 65 is 60 % exactly, which a float times 100 puts a hair over.
  red->fMaxHeath = 65;
  red->fCurrentHeath = 26;
  red->startRoutine(red->IncHealthBy(20, {}), "IncHealthBy");
  Frames(0.1);
  EXPECT_EQ(Text(red->lbl_HealthCount), "60%");
}

TEST_F(Units, ATowerShowsItsHealthPulsesWhenWeakAndFallsOnce) {
  LoadMatch();
  auto tower = red->listTowerHealthScript[0];
  tower->initTower(1000);
  int calls = 0, lane = 0;
  auto fall = [&](int id) { ++calls, lane = id; };
  const std::pair<int, float> hits[] = {{300, 0.7f}, {300, 0.4f}, {250, 0.15f}};
  for (auto [hit, fill] : hits) {
    tower->HealthDecBy(hit, 1, fall);
    Frames(0.6);
    EXPECT_NEAR(tower->sprt_HealthFiller->fillAmount(), fill, 1e-4);
  }
  EXPECT_TRUE(tower->IsPulsing());
  tower->HealthDecBy(200, 1, fall);
  EXPECT_EQ(Text(tower->lbl_HealthCount), "0");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lane, 1);
  EXPECT_FALSE(tower->IsPulsing());
  tower->HealthDecBy(200, 1, fall);
  EXPECT_EQ(calls, 1) << "a fallen tower calls back once";
  Frames(0.45);
  EXPECT_NE(tower->gameObject().transform().localScale().x, 0);
  Frames(0.1);
  EXPECT_EQ(tower->gameObject().transform().localScale().x, 0) << "hidden 0.5 s after its fall";
}

TEST_F(Units, TheMiddleTowerClosesThreeLanesAndItsCrownCountsASecondLater) {
  LoadMatch();
  PastCountdown();
  red->ReduceHealthBarBy(9.9f, 3);
  EXPECT_EQ(red->listTowerHealthScript[1]->iTowerCurrHealth, 1500 - 9);
  for (int lane : {0, 6}) red->ReduceHealthBarBy(500, lane);
  EXPECT_EQ(red->listTowerHealthScript[0]->iTowerCurrHealth, 1000) << "lanes 0 and 6 hit nothing";

  red->ReduceHealthBarBy(2000, 2);
  Frames(0.05);
  for (int id : {2, 3, 4}) {
    EXPECT_TRUE(Lane(id)->isBlockLane) << id;
    EXPECT_FALSE(Lane(id)->tr_MyCollider->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(Lane(id)->tr_OppCollider->getComponent<engine::BoxCollider>()->enabled());
  }
  EXPECT_FALSE(Lane(1)->isBlockLane);
  EXPECT_FALSE(Lane(5)->isBlockLane);
  Lane(3)->AddBullInLane(CardOf("CDID_1"), true, LocalTimeOfDayMillis());
  EXPECT_TRUE(Lane(3)->listOfBullInLane.empty()) << "a closed lane places nothing";
  EXPECT_EQ(blue->iCrownCollectCount, 0);
  Frames(1);
  EXPECT_EQ(blue->iCrownCollectCount, 1) << "the crown counts a second after the fall";
  EXPECT_EQ(red->iCrownCollectCount, 0);
  Frames(1.35);
  EXPECT_EQ(Text(blue->lbl_CrownCount), "0") << "the label starts 1.4 s after the count";
  Frames(0.5);
  EXPECT_EQ(Text(blue->lbl_CrownCount), "1");
}

TEST_F(Units, ATowersGraphicsFollowTheWidthOfTheirWidget) {
  // Wired before it wakes, as the scene wires it.
  auto tower = engine::GameObject::create("Tower");
  tower->setActive(false);
  auto widget = tower->addComponent<engine::ui::Sprite>();
  widget->setSize(1080, 200);
  auto graphic = engine::GameObject::create("Graphic", *tower);
  graphic->transform().setLocalScale({2, 2, 1});
  auto scale = tower->addComponent<HC_TowerAutoScale>();
  scale->widgetTower = widget;
  scale->iWidgetWidth = 1080;
  scale->skeletonTower = graphic;
  tower->setActive(true);
  widget->setWidth(540);
  Frames(0.05);
  EXPECT_FLOAT_EQ(graphic->transform().localScale().x, 1) << "half the width, half the scale it was made with";
  EXPECT_FLOAT_EQ(graphic->transform().localScale().z, 0.5f);
  engine::destroyImmediate(*tower);
}

TEST_F(Units, ThePingColoursTheBadge) {
  const std::pair<int, engine::Color> pings[] = {
      {99, {0, 1, 0, 1}}, {300, {1, 0.5f, 0, 1}}, {500, {1, 0, 0, 1}}, {900, {1, 0, 0, 1}}};
  for (auto [ping, colour] : pings) {
    const engine::Color c = HC_PlayerScript::PingColour(ping);
    EXPECT_FLOAT_EQ(c.g, colour.g) << ping;
    EXPECT_FLOAT_EQ(c.r, colour.r) << ping;
  }
  PlayerProfile::isLiveMode = true;
  LoadMatch();
  manager->room->ping = 900;
  Frames(1.1);
  EXPECT_TRUE(manager->room->leftRoom) << "900 ms leaves the room";
}

TEST_F(Units, PicturesFitByTheirLongerSideAndCropToTheirOpaquePixels) {
  const std::pair<std::pair<int, int>, std::pair<int, int>> fits[] = {
      {{100, 50}, {400, 200}}, {{50, 100}, {200, 400}}, {{60, 60}, {400, 400}}};
  for (auto [from, to] : fits) {
    auto object = engine::GameObject::create("Picture");
    auto sprite = object->addComponent<engine::ui::Sprite>();
    sprite->setSize(from.first, from.second);
    Hornclash::HC_Util::SetObjectBySize(400, *object);
    EXPECT_EQ(sprite->width(), to.first);
    EXPECT_EQ(sprite->height(), to.second);
    engine::destroyImmediate(*object);
  }
  auto textureOnly = engine::GameObject::create("Texture");
  auto widget = textureOnly->addComponent<engine::ui::TextureWidget>();
  widget->setSize(50, 80);
  Hornclash::HC_Util::SetObjectBySize(400, *textureOnly);
  EXPECT_EQ(widget->height(), 80) << "the square fit sizes sprites only";
  Hornclash::HC_Util::SetObjectBySizeHeight(100, *textureOnly);
  EXPECT_EQ(widget->height(), 100);
  engine::destroyImmediate(*textureOnly);

  auto source = std::make_shared<engine::Texture>(10, 10);
  source->setPixel(2, 3, {10, 20, 30, 255});
  source->setPixel(5, 7, {40, 50, 60, 255});
  auto cropped = Hornclash::HC_Util::EmptySpacesRemovalFromTexture(source);
  ASSERT_EQ(cropped->width(), 3);
  ASSERT_EQ(cropped->height(), 4);
  EXPECT_EQ(cropped->pixel(0, 0).r, 10);
  EXPECT_EQ(cropped->pixel(1, 1).a, 0);
  auto tall = std::make_shared<engine::Texture>(4, 12);
  tall->setPixel(1, 2, {1, 1, 1, 255});
  tall->setPixel(3, 11, {1, 1, 1, 255});
  EXPECT_EQ(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(tall)->height(), 9) << "rows beyond the width count";
  auto clear = std::make_shared<engine::Texture>(8, 8);
  EXPECT_EQ(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(clear), clear) << "nothing opaque: the picture stays";
  EXPECT_EQ(Hornclash::HC_Util::EmptySpacesRemovalFromTexture(nullptr), nullptr);
}

}  // namespace
}  // namespace jollivo::lane::testing

namespace jollivo::lane::testing {
namespace {

// The diagnostic names the other object when a contact starts and when it ends; an object
// without it logs nothing.
TEST_F(Units, TheCollisionDiagnosticLogsEachContactsStartAndEndByName) {
  LoadMatch();
  const auto solid = [](const std::string& name, float y) {
    auto object = engine::GameObject::create(name);
    object->transform().setPosition({0, y, 0});
    object->addComponent<engine::BoxCollider>()->size = {10, 10, 10};
    object->addComponent<engine::Rigidbody>();
    return object;
  };
  auto probe = solid("Probe", 0);
  probe->addComponent<HC_CollisionScript>();
  auto other = solid("Other", 10);
  errors.clear();
  Frames(0.1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "contact starts: Other"), 1);
  other->transform().setPosition({0, 100, 0});
  Frames(0.1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "contact ends: Other"), 1);
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "contact starts: Probe"), 0) << "the other object has no diagnostic";
  engine::destroyImmediate(*probe);
  engine::destroyImmediate(*other);
}

struct StrikeCase {
  const char* name;
  bool blueUnit;  // the colour of the unit that reached the far end
  int damage;
  bool computer;  // against the computer rather than two on one phone
  int reach;
  engine::Color colour;
  float numberScale;
};

class Strikes : public Units, public ::testing::WithParamInterface<StrikeCase> {};

// The struck end flashes as far in as the damage says, the number reads "- N" (turned for the
// player at the top of a shared phone) and both are gone on time.
TEST_P(Strikes, TheStruckEndFlashesAndItsNumberGoesAfterNineTenths) {
  const StrikeCase& c = GetParam();
  PlayerProfile::isAIMode = c.computer;
  LoadMatch();
  PastCountdown();
  const auto& lane = Lane(2);
  const Handle<engine::GameObject> flash = c.blueUnit ? lane->m_OppDamageHeightLight : lane->m_MyDamageHeightLight;
  const Handle<engine::GameObject> other = c.blueUnit ? lane->m_MyDamageHeightLight : lane->m_OppDamageHeightLight;
  ASSERT_TRUE(flash && other);
  lane->DamageTextAnim(c.blueUnit, c.damage);
  Frames(0.1);
  EXPECT_TRUE(flash->activeSelf()) << c.name;
  EXPECT_FALSE(other->activeSelf()) << c.name;
  auto sprite = flash->getComponent<engine::ui::Sprite>();
  EXPECT_EQ(sprite->height(), c.reach) << c.name;
  EXPECT_EQ(sprite->color(), c.colour) << c.name;
  const Handle<engine::GameObject> number = engine::handleOf(lane->transform().find("DamageText")->gameObject());
  ASSERT_TRUE(number);
  EXPECT_EQ(number->getComponent<engine::ui::Label>()->text(), "- " + std::to_string(c.damage)) << c.name;
  Frames(0.15);
  EXPECT_FALSE(flash->activeSelf()) << "hidden 0.2 s after it showed";
  Frames(0.55);
  EXPECT_FLOAT_EQ(number->transform().localScale().y, 1.5f * c.numberScale) << c.name;
  EXPECT_TRUE(number) << "still there just before 0.9 s";
  Frames(0.15);
  EXPECT_FALSE(number) << "gone after 0.9 s";
}

INSTANTIATE_TEST_SUITE_P(
    Lane, Strikes,
    ::testing::Values(StrikeCase{"heavy_blue_on_one_phone", true, 9, false, 200, {0.8f, 0, 0, 0.8f}, -1},
                      StrikeCase{"light_blue_on_one_phone", true, 8, false, 100, engine::Color::white(), -1},
                      StrikeCase{"heavy_red", false, 9, false, 200, {0.8f, 0, 0, 0.8f}, 1},
                      StrikeCase{"blue_against_the_computer", true, 10, true, 100, engine::Color::white(), 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace jollivo::lane::testing
