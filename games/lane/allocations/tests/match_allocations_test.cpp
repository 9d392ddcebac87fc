// A running lane match, drawn in a window (SDL's offscreen driver), with its reporting over
// gRPC and TLS to the backend stand-in in this process: each of its frames allocates at most
// kMostAFrame times on the main thread, the window's display, the engine's stages, the body
// step and every behaviour of the match included.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/testing/OffscreenWindow.h"
// This program's operator new and delete, which count.
#include "engine/ui/testing/AllocationCount.h"
#include "games/lane/tests/match_support.h"

namespace jollivo::lane::testing {
namespace {

constexpr int kWidth = 720, kHeight = 1280;  // the match fixture's screen
constexpr long kMostAFrame = 10;

class MatchAllocations : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    window_.emplace(engine, kWidth, kHeight);
  }
  void TearDown() override {
    window_.reset();
    MatchTest::TearDown();
  }

  std::optional<engine::render::testing::OffscreenWindow> window_;
};

TEST_F(MatchAllocations, ARunningMatchAllocatesAtMostTenTimesAFrame) {
  LoadMatch();
  PastCountdown();
  manager->iTimerValues = 1'000'000;  // the clock never ends the match here
  // Four units of each side in every lane, face to face in its middle, pushing and fighting.
  for (int lane = 1; lane <= 5; ++lane)
    for (int i = 0; i < 8; ++i) {
      const bool isBlue = i < 4;
      Lane(lane)->AddBullInLane(CardOf("CDID_4"), isBlue, LocalTimeOfDayMillis() - 1000);
      Lane(lane)->listOfBullInLane.back()->transform().setLocalPosition(
          {0, isBlue ? -3.0f - 5.0f * float(i) : 3.0f + 5.0f * float(i - 4), HC_LaneScript::kObjectZ});
    }
  // A second for the chains to meet and for what the frame keeps to settle.
  Frames(1);
  constexpr int kFrames = 90;
  long made = 0;
  const int builtBefore = window_->display.listsBuilt();
  {
    engine::ui::testing::AllocationCount count;
    for (int i = 0; i < kFrames; ++i) engine.step(kFrame);
    made = count.made();
  }
  size_t units = 0;
  for (int lane = 1; lane <= 5; ++lane) units += Lane(lane)->listOfBullInLane.size();
  EXPECT_GE(units, 20u) << "the lanes were still busy";
  EXPECT_EQ(window_->display.listsBuilt() - builtBefore, kFrames) << "every frame drew the moving match";
  EXPECT_LE(made, kMostAFrame * kFrames) << made / double(kFrames) << " a frame over " << kFrames << " frames";
}

}  // namespace
}  // namespace jollivo::lane::testing
