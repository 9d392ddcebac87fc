// What the generator plates offer: the pieces a plate can take, the worm plan's shares and
// order, where the worms come, and the first three items of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "games/mini/slicehaul/tests/slicehaul_support.h"

namespace jollivo::slicehaul::testing {
namespace {

// Checks what the generator plates are given, from the needs of the participant plates and from
// the worm plan. The worm tests write a small config, reload the singletons that depend on it and
// then either ask the plan directly or start a match. The plan turns each kind's percentage into a
// number of ids and releases them when the count of generated pieces meets the next spawn point.
// Config, plan and count are shared state that outlives a single case, so the loops reset them
// before each one.
class Generation : public SlicehaulTest {};

// Only the worm lists vary; four slices, a target of three and the bot delays stay fixed. Both
// arguments are the inside of a JSON array, so several objects must come already joined by commas.
std::string Worms(const std::string& kinds, const std::string& spawns) {
  return R"({"num_slice": 4, "target_score": 3, "worm_data": [)" + kinds + R"(], "worm_spawn": [)" + spawns +
         R"(], "bot_details": {"esy_bt": {"min_del": 1, "max_del": 1}, "med_bt": {"min_del": 1, "max_del": 1}, "hrd_bt": {"min_del": 1, "max_del": 1}}})";
}
std::string Points(const std::vector<int>& points) {
  std::string text;
  // Equal minimum and maximum leave a single possible count, so a random choice within the range
  // cannot blur the result. {2, 2} becomes two objects with one comma between them.
  for (int p : points) text += std::string(text.empty() ? "" : ", ") + R"({"min_in": )" + std::to_string(p) + R"(, "max_in": )" + std::to_string(p) + "}";
  return text;
}

// Call it after writeConfig: the config is read again from the file, and the next use of the worm
// generator creates a new one without the last case's sequence.
void Load() {
  SHConfigManager::DestroyInstance();
  SHConfigManager::Instance().LoadSlicehaulConfigFile();
  SHWormGenerator::DestroyInstance();
}

TEST_F(Generation, APlateAsksForEveryFreeSlotAndEveryPairOfNeighboursTheLastWithTheFirst) {
  build();
  start(kVsPlayer);
  // Slots 4 and 1 are neighbours, so "23" leaves 1, 4 and the pair 41. With 1 and 3 taken, the
  // free slots 2 and 4 do not touch and no pair remains. The expected order is singles first, then
  // pairs.
  const std::vector<std::pair<std::vector<const char*>, std::vector<int32_t>>> cases = {
      {{}, {1, 2, 3, 4, 12, 23, 34, 41}},
      {{"1", "3"}, {2, 4}},
      {{"23"}, {1, 4, 41}},
      {{"41"}, {2, 3, 23}},
  };
  for (int i = 0; i < int(cases.size()); ++i) {
    // Cases 0 to 3 land on player plate 0, opponent plate 0, player plate 1 and opponent plate 1,
    // so each starts from an empty plate.
    SHParticipantPizzaPlate& p = plate(i % 2 ? Side::eOpponent : Side::ePlayer, i / 2);
    for (const char* id : cases[size_t(i)].first) drop(offer(Pos::eLeftPlate, id), p);
    EXPECT_EQ(p.GetRequiredPizzaSliceCombinations(), cases[size_t(i)].second) << i;
  }
}

TEST_F(Generation, WormSharesRoundHalvesToEvenAndTheFirstTwoWormsKeepTheDocumentsOrder) {
  struct Case {
    int percent, points, expected;
  };
  // The exact shares are 1.5, 2.5, 3, 2 and 3.5. The second tells the rules apart: 2.5 goes down
  // to the even 2, where rounding halves up would give 3.
  for (Case c : {Case{50, 3, 2}, Case{50, 5, 2}, Case{60, 5, 3}, Case{40, 5, 2}, Case{50, 7, 4}}) {
    writeConfig(Worms(R"({"worm_id": "w_0", "dam_cnt": 1, "prob": )" + std::to_string(c.percent) + "}",
                      Points(std::vector<int>(size_t(c.points), 1))));
    Load();
    SHWormGenerator::Instance().PrepareWormGenerationSequence();
    EXPECT_EQ(int(SHWormGenerator::Instance().mWormSpawnSequence.size()), c.expected) << c.percent << "% of " << c.points;
  }

  // Five points give three ids of w_0 and two of w_1. With w_0 fixed in the first two places, one
  // w_0 and two w_1 are left to shuffle, which allows three orders.
  writeConfig(Worms(R"({"worm_id": "w_0", "dam_cnt": 1, "prob": 60}, {"worm_id": "w_1", "dam_cnt": 2, "prob": 40})",
                    Points({3, 6, 9, 12, 15})));
  Load();
  std::set<std::vector<std::string>> orders;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    engine::Random::seed(seed);
    // A new generator for each seed, so that the sequence comes from this seed alone and not from
    // an earlier shuffle.
    SHWormGenerator::DestroyInstance();
    SHWormGenerator::Instance().PrepareWormGenerationSequence();
    const std::vector<std::string>& sequence = SHWormGenerator::Instance().mWormSpawnSequence;
    ASSERT_EQ(sequence.size(), 5u);
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), "w_0"), 3);
    EXPECT_EQ(sequence[0], "w_0");
    EXPECT_EQ(sequence[1], "w_0");
    orders.insert(sequence);
  }
  EXPECT_GT(orders.size(), 1u) << "the rest is shuffled";
}

TEST_F(Generation, SpawnPointsAreMetInOrderAPointBelowTheCountNeverAndNothingPastTheIds) {
  struct Case {
    std::vector<int> points;
    int percent;                  // of the only kind
    std::vector<int> wormsAt;     // the pieces count at each worm
    bool logged;
  };
  const std::vector<Case> cases = {
      {{0}, 100, {0}, false},
      {{2, 2}, 100, {2, 2}, false},  // two worms in a row before the next piece
      {{4, 1, 6}, 100, {4}, false},  // 1 is behind the count when its turn comes: no later worm either
      {{1, 3, 5}, 40, {1}, true},    // 40 % of 3 rounds to one id for three points
  };
  for (const Case& c : cases) {
    writeConfig(Worms(R"({"worm_id": "w_0", "dam_cnt": 1, "prob": )" + std::to_string(c.percent) + "}", Points(c.points)));
    Load();
    // The count of generated pieces lives in the game manager; a new one starts it at zero for
    // this case.
    SHGameManager::DestroyInstance();
    errors.clear();
    SHWormGenerator& plan = SHWormGenerator::Instance();
    plan.InitializeWormSpawnDetails();
    std::vector<int> wormsAt;
    // Stands in for a match: each step makes either a worm or a counted piece. Twenty steps go
    // well past the highest point, 6, so a worm that came late would show up.
    for (int item = 0; item < 20; ++item) {
      if (plan.CheckCanGenerateWorm()) {
        wormsAt.push_back(rules().GetTotalPizzaSliceGenerated());
        // Moves the plan on to its next point. The count stays as it is, which is how {2, 2} gives
        // two worms at 2.
        plan.StoreWormDataAndIncrementWormIndex(nullptr);
      } else {
        rules().IncremenetPizzaSliceGeneratedCount();
      }
    }
    EXPECT_EQ(wormsAt, c.wormsAt) << "points from " << c.points[0];
    // Expects exactly one message over all twenty steps, so the shortage must not be logged again
    // at each later check.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [](const std::string& e) { return e.find("fewer worms") != std::string::npos; }),
              c.logged ? 1 : 0);
  }
}

TEST_F(Generation, ASpawnPointOfZeroMakesTheLeftPlatesFirstItemAWorm) {
  writeConfig(Worms(R"({"worm_id": "w_1", "dam_cnt": 2, "prob": 100})", Points({0})));
  build();
  start(kVsPlayer);
  ASSERT_EQ(offeredIds().size(), 3u);
  EXPECT_EQ(offeredIds()[0], "w_1");
  EXPECT_EQ(offered(Pos::eLeftPlate)->gameObject().name(), "pizza_slice_w_1_eLeftPlate");
  EXPECT_EQ(rules().GetTotalPizzaSliceGenerated(), 2) << "a worm takes a piece's place and is not counted";
}

TEST_F(Generation, WithoutAWormTheFirstThreeItemsAreThreeDifferentPiecesForEverySeed) {
  build();
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    engine::Random::seed(seed);
    game->OnReplayGameButtonClick();
    run(kFrame);
    start(kVsPlayer);
    std::vector<std::string> ids = offeredIds();
    ASSERT_EQ(ids.size(), 3u);
    // Sorting puts equal ids side by side; std::unique finds only adjacent duplicates.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "seed " << seed;
  }
}

TEST_F(Generation, WhenNoOfferedPieceCoversAPlayerNeedTheNextIsDrawnFromThePlayersNeedsAlone) {
  build();
  start(kVsPlayer);
  for (int i = 0; i < 3; ++i) fill(Side::ePlayer, i, {"34"});  // each needs 1, 2 or 12
  // None of these three fits a player plate, whose slots 3 and 4 are taken, so the player's needs
  // are uncovered at every draw.
  offer(Pos::eLeftPlate, "3");
  offer(Pos::eMiddlePlate, "4");
  offer(Pos::eRightPlate, "34");
  std::set<int32_t> drawn;
  // The draw is random, so forty of them are collected to show both that all three needs turn up
  // and that nothing else does.
  for (int draw = 0; draw < 40; ++draw) drawn.insert(rules().GetAvaiablePizzaSlicePatterns());
  EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 12})) << "the opponent's plates, empty, would take any of eight";
}

}  // namespace
}  // namespace jollivo::slicehaul::testing
