// The interim scene on virtual time: its logo, its one-second hold, its fade and the action.
#include <gtest/gtest.h>

#include <string>

#include "base/util/QBConstants.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "shell/game/Interim.h"

namespace quenbrook {
namespace {

constexpr double kFrame = 1.0 / 60;

class InterimScene : public ::testing::Test {
 protected:
  InterimScene() {
    engine::SceneManager::registerScene(QBConstants::MainScene, [] { engine::GameObject::create("Main"); });
    engine::SceneManager::registerScene("Extra", [] {});
  }
  // The interim state and the time scale are static and outlive the fixture. A scale of 0 left
  // behind would stop scaled time in whichever test ran next.
  ~InterimScene() override {
    Interim::Reset();
    engine::Time::setTimeScale(1);
  }
  std::string Scene() const { return engine::SceneManager::activeScene().name(); }
  // The time from the interim scene's arrival to the action, or -1 when it never ran.
  double RunUntilAction(int& runs, double limit = 5) {
    // Measures in unscaled time because the first test sets the scale to 0. The limit ends the
    // loop when the action never runs.
    const double arrived = engine::Time::unscaledTime();
    while (runs == 0 && engine::Time::unscaledTime() - arrived < limit) engine.step(kFrame);
    return runs ? engine::Time::unscaledTime() - arrived : -1;
  }

  // Being a member, the engine exists before the constructor body registers scenes and is still
  // there when the destructor body resets the interim.
  engine::Engine engine{engine::Engine::Mode::Test};
};

TEST_F(InterimScene, TheActionRunsOnceAfterTheLogoHeldASecondAndTheFadeEndedEvenAtTimeScaleZero) {
  int runs = 0, dropped = 0;
  engine::Time::setTimeScale(0);  // home from a paused game
  Interim::Load(
      [&] {
        ++runs;
        engine::SceneManager::loadScene(QBConstants::MainScene);
      },
      true);
  Interim::Load([&] { ++dropped; }, false);  // on its way: dropped
  engine.step(kFrame);
  ASSERT_EQ(Scene(), QBConstants::Interim);
  ASSERT_NE(Interim::Instance(), nullptr);
  EXPECT_TRUE(Interim::Instance()->m_Logo->activeSelf());
  Interim::Load([&] { ++dropped; }, false);  // up: dropped
  const double took = RunUntilAction(runs);
  // The wait advances in whole frames, so the sum of hold and fade is met to within three of them,
  // 0.05 seconds.
  EXPECT_NEAR(took, Interim::kHoldSeconds + Interim::kFadeSeconds, 3 * kFrame);
  engine.runFrames(2, kFrame);
  EXPECT_EQ(Scene(), QBConstants::MainScene);
  EXPECT_EQ(Interim::Instance(), nullptr);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(dropped, 0);
  // Still the value of the accepted Load; had a dropped one been stored, this would be false.
  EXPECT_TRUE(Interim::showLogo());
}

TEST_F(InterimScene, EachLoadShowsTheLogoOnlyWhenItAsksAndAnotherSceneArrivingRestartsNothing) {
  for (bool logo : {false, true}) {
    int runs = 0;
    Interim::Load([&] { ++runs; }, logo);
    engine.step(kFrame);
    ASSERT_EQ(Scene(), QBConstants::Interim);
    EXPECT_EQ(Interim::Instance()->m_Logo->activeSelf(), logo);
    EXPECT_EQ(Interim::showLogo(), logo);
    engine.runFor(0.5, kFrame);
    engine::SceneManager::loadScene("Extra", engine::LoadSceneMode::Additive);
    // RunUntilAction counts from its own call, so the half second already run is added back. A
    // hold restarted by the extra scene would overshoot by about 0.5 seconds, far beyond the
    // tolerance.
    EXPECT_NEAR(RunUntilAction(runs) + 0.5, Interim::kHoldSeconds + Interim::kFadeSeconds, 3 * kFrame) << logo;
    // Leaves the interim scene before the next round, since a Load made while it is up is dropped.
    engine::SceneManager::loadScene(QBConstants::MainScene);
    engine.runFrames(2, kFrame);
    EXPECT_EQ(runs, 1);
  }
}

}  // namespace
}  // namespace quenbrook
