/*
 * Exercises the queue that carries work from other threads to the main thread. Actions go in
 * through QBDispatcher's static calls and come out one per frame as the test steps the engine. The
 * trace notes each action as "text@frame", so the expected strings pin both order and frame
 * number. Initialize has to come before the first queueing call, which otherwise throws.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "FrameworkEngineTest.h"
#include "engine/Threads.h"
#include "framework/QBDispatcher.h"

namespace vintor {
namespace {

constexpr const char* kNotInitialized = "You need to call Initialize on the Main thread before using the Dispatcher";

class Dispatcher : public testing::FrameworkEngineTest {};

TEST_F(Dispatcher, BeforeInitializeInstanceFailsWithItsTextLoggedFirstAndNothingIsQueued) {
  try {
    QBDispatcher::Instance();
    FAIL() << "Instance did not fail";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), kNotInitialized);
  }
  EXPECT_TRUE(log.contains(kNotInitialized));
  // A refused action is not kept for later: two frames after Initialize the trace is still empty.
  EXPECT_THROW(QBDispatcher::ToMainThread([this] { trace.add("ran"); }), std::logic_error);
  QBDispatcher::Initialize();
  engine.runFrames(2);
  EXPECT_EQ(trace.take(), "");
  EXPECT_TRUE(engine::GameObject::find("QBDispatcher"));
}

// The worker is joined before the first step, so all twenty entries are waiting in frame 1. The
// engine's own queue empties in that one frame, while the dispatcher takes action0 and then one
// more per frame up to action9 in frame 10.
TEST_F(Dispatcher, TenActionsQueuedFromABackgroundThreadRunOverTenFramesInOrderApartFromTheEngineQueue) {
  QBDispatcher::Initialize();
  std::thread worker([this] {
    for (int i = 0; i < 10; ++i) {
      QBDispatcher::ToMainThread([this, i] { trace.at("action" + std::to_string(i)); });
      engine::mainThreadQueue().post([this, i] { trace.at("drained" + std::to_string(i)); });
    }
  });
  worker.join();
  engine.step();
  EXPECT_EQ(trace.take(), "action0@1 drained0@1 drained1@1 drained2@1 drained3@1 drained4@1 drained5@1 drained6@1 drained7@1 drained8@1 drained9@1");
  engine.runFrames(10);
  EXPECT_EQ(trace.take(), "action1@2 action2@3 action3@4 action4@5 action5@6 action6@7 action7@8 action8@9 action9@10");
}

// Four entries take four frames: "first" in 1, the empty one in 2, the throwing one in 3 and
// "last" in 4. The exception is logged and counted once.
TEST_F(Dispatcher, AnEmptyActionUsesAFrameAndAFailingOneEndsOnlyItsTurn) {
  QBDispatcher::Initialize();
  QBDispatcher::ToMainThread([this] { trace.at("first"); });
  QBDispatcher::ToMainThread(nullptr);
  QBDispatcher::ToMainThread([] { throw std::runtime_error("the chat reply was malformed"); });
  QBDispatcher::ToMainThread([this] { trace.at("last"); });
  engine.runFrames(5);
  EXPECT_EQ(trace.take(), "first@1 last@4");
  EXPECT_EQ(engine.callbackFailures(), 1);
  EXPECT_TRUE(log.contains("the chat reply was malformed"));
}

TEST_F(Dispatcher, TheDelayedVariantCountsScaledSecondsFromWhenItIsTakenAndHoldsAtTimeScaleZero) {
  QBDispatcher::Initialize();
  QBDispatcher::ToMainThread([this] { trace.at("ahead in the queue"); });
  QBDispatcher::ToMainThreadAfterDelay(2, [this] { trace.at("delayed"); });  // taken in frame 2
  engine.runFrames(61);
  engine::Time::setTimeScale(0);
  engine.runFrames(100);
  EXPECT_EQ(trace.take(), "ahead in the queue@1");
  engine::Time::setTimeScale(1);
  engine.runFrames(60);  // 59/60 s passed in frames 3..61; the rest from frame 162 on
  EXPECT_EQ(trace.take(), "");
  // Frame 221 stands at 59/60 + 60/60 = 119/60 s, just short of the delay; frame 222 brings 120/60
  // = 2 s.
  engine.step();
  EXPECT_EQ(trace.take(), "delayed@222");
}

TEST_F(Dispatcher, WorkOnABackgroundThreadPostsItsResultBackToTheMainThread) {
  QBDispatcher::Initialize();
  std::promise<std::thread::id> worked;
  QBDispatcher::ToBackgroundThread([&] {
    QBDispatcher::ToMainThread([this] { trace.at(engine::isMainThread() ? "result on the main thread" : "result elsewhere"); });
    worked.set_value(std::this_thread::get_id());
  });
  // Waiting here ensures that the result is queued before the routine below, which fixes the order
  // of frames 1 and 2.
  EXPECT_NE(worked.get_future().get(), std::this_thread::get_id());
  QBDispatcher::ToBackgroundThread(nullptr);  // nothing to run
  // The trace comes in as a parameter because parameters are kept in the coroutine's frame,
  // whereas captures stay in the lambda object.
  auto later = [](testing::Trace& t) -> engine::Routine {
    t.at("launched");
    co_await engine::nextFrame();
    t.at("launched routine goes on");
  };
  std::thread([&] { QBDispatcher::LaunchRoutine(later(trace)); }).join();
  engine.runFrames(3);
  EXPECT_EQ(trace.take(), "result on the main thread@1 launched@2 launched routine goes on@3");
}

// The queue outlives the game object. Frame 1 removes the object, frames 2 and 3 pass with nothing
// to take the action, and the dispatcher made anew runs it in frame 4.
TEST_F(Dispatcher, ADestroyedDispatcherIsMadeAgainByInitializeAndLosesNothingQueued) {
  QBDispatcher::Initialize();
  engine::destroy(engine::GameObject::find("QBDispatcher"));
  engine.step();
  QBDispatcher::ToMainThread([this] { trace.at("kept"); });
  engine.runFrames(2);
  EXPECT_EQ(trace.take(), "");
  QBDispatcher::Initialize();
  engine.step();
  EXPECT_EQ(trace.take(), "kept@4");
}

}  // namespace
}  // namespace vintor
