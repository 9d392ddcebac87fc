// The wizard's voice: the draw of each countdown's group, the clip it plays and the length
// that times it, the sudden looks in a row, and pause and resume by position.
#include <gtest/gtest.h>

#include <array>

#include "base/profile/PlayerProfile.h"
#include "games/mini/halteron/tests/halteron_support.h"

namespace jollivo::halteron::testing {
namespace {

class Sounds : public HalteronTest {
 protected:
  void SetUp() override {
    quenbrook::PlayerProfile::SetIsSoundFXOn(true);
    build();
  }
  const engine::AudioSource& source() { return *wizard().HalteronSource; }
};

TEST_F(Sounds, EachDrawGivesItsGroupAndACountGroupPlaysItsClipOrTheNext) {
  struct Row {
    int r, next, group, clip;  // clip -1: nothing plays
  };
  // The rows sit on the edges of the ranges: 0 to 19 is group 2, 21 to 49 group 1 and 51 to 79
  // group 0, while 20, 50 and 80 to 100 take the branch that plays nothing.
  for (const Row row : {Row{0, 0, 2, 2}, Row{19, 1, 2, 3}, Row{20, 0, 3, -1}, Row{21, 1, 1, 2}, Row{49, 0, 1, 1},
                        Row{50, 0, 3, -1}, Row{51, 0, 0, 0}, Row{79, 1, 0, 1}, Row{80, 0, 3, -1}, Row{100, 0, 3, -1}}) {
    SCOPED_TRACE("r " + std::to_string(row.r));
    // Reset for each row, since the branch rows would otherwise add up and the third would come
    // out as a count. The clip is cleared too, so a match below can't be left from the row before.
    wizard().HalteronCount = 0;
    wizard().StopSound();
    wizard().HalteronSource->setClip(nullptr);
    draws = {row.r, row.next};
    wizard().PlaySound();
    EXPECT_EQ(wizard().soundGroupID, row.group);
    EXPECT_EQ(source().isPlaying(), row.clip >= 0);
    if (row.clip < 0) continue;
    EXPECT_EQ(wizard().SoundNumber, row.clip);
    EXPECT_EQ(source().clip(), wizard().CountDownSoundClips[size_t(row.clip)]);
    // With r 19 and next 1 the wizard plays clip 2 + 1 = 3, but the length comes from clip 2.
    EXPECT_FLOAT_EQ(wizard().PickSoundLength(), float(wizard().CountDownSoundClips[size_t(row.group)]->length()))
        << "the count is timed by the group's own clip, whichever plays";
  }
}

TEST_F(Sounds, ThreeBranchDrawsInARowGiveTwoSuddenLooksThenACountWithTheCounterBackAtZero) {
  draws = {90, 0};
  wizard().PlaySound();
  EXPECT_EQ(wizard().soundGroupID, 3);
  wizard().PlaySound();
  EXPECT_EQ(wizard().soundGroupID, 3);
  EXPECT_EQ(wizard().HalteronCount, 2);
  wizard().PlaySound();
  EXPECT_EQ(wizard().soundGroupID, 0) << "the branch's third draw counts";
  EXPECT_EQ(wizard().HalteronCount, 0);
  EXPECT_TRUE(source().isPlaying());
}

TEST_F(Sounds, OverTenThousandSeededPhasesTheGroupsComeAtTheirOdds) {
  // With no draw set, the wizard falls back on the seeded random source.
  wizard().draw = nullptr;
  std::array<int, 3> groups{};
  int branch = 0;
  constexpr int kPhases = 10000;
  for (int i = 0; i < kPhases; ++i) {
    const int before = wizard().HalteronCount;
    wizard().PlaySound();
    // A branch draw that turns into a count reports an ordinary group, so it is known by the
    // counter going from 2 back to 0. Tallied under its group, it would push that share above its
    // odds.
    if (wizard().soundGroupID == 3 || (before == 2 && wizard().HalteronCount == 0))
      ++branch;
    else
      ++groups[size_t(wizard().soundGroupID)];
  }
  auto share = [&](int n) { return double(n) / kPhases; };
  // A draw has 101 values, 0 to 100, and the shares follow the ranges: 20 + 29 + 29 + 23 = 101.
  EXPECT_NEAR(share(groups[2]), 20.0 / 101, 0.02);
  EXPECT_NEAR(share(groups[1]), 29.0 / 101, 0.02);
  EXPECT_NEAR(share(groups[0]), 29.0 / 101, 0.02);
  EXPECT_NEAR(share(branch), 23.0 / 101, 0.02);
}

TEST_F(Sounds, APauseKeepsThePositionAndAResumePlaysOnOnlyFromAPositionAfterZero) {
  wizard().OnPause();
  wizard().OnUnPause();
  EXPECT_FALSE(source().isPlaying()) << "a silent wizard stays silent";
  EXPECT_TRUE(engine::AudioSource::playLog().empty());

  draws = {60, 0};
  wizard().PlaySound();
  engine.runFrames(30, kFrame);
  wizard().OnPause();
  EXPECT_FALSE(source().isPlaying());
  const int kept = wizard().playback_timeSample;
  // Thirty frames are half a second, hence half the clip's samples per second.
  EXPECT_EQ(kept, source().clip()->frequency() / 2);
  // A second spent paused must not move the saved position.
  engine.runFrames(60, kFrame);
  quenbrook::PlayerProfile::SetIsSoundFXOn(false);
  wizard().OnUnPause();
  EXPECT_TRUE(source().isPlaying()) << "the resume follows the pause, not the switch";
  EXPECT_EQ(source().timeSamples(), kept);
  quenbrook::PlayerProfile::SetIsSoundFXOn(true);
}

}  // namespace
}  // namespace jollivo::halteron::testing
