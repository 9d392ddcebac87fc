// Sequences: where append, join and prepend put tweens, callbacks on the timeline, loops of a
// whole sequence, and the tweens a sequence refuses.
#include <gtest/gtest.h>

#include "anim_support.h"

namespace engine::anim::testing {
namespace {

class SequenceTest : public TweenTest {
 protected:
  Handle<GameObject> a = GameObject::create("A"), b = GameObject::create("B"), c = GameObject::create("C");
  static float xOf(const Handle<GameObject>& o) { return o->transform().localPosition().x; }
  // A linear move of `o` from 0 to 10.
  static Tween slide(const Handle<GameObject>& o, float seconds) {
    return moveLocalX(o->transform(), 10, seconds).setEase(ease::Curve::Linear);
  }
};

TEST_F(SequenceTest, AppendJoinAndPrependLayTheTweensOut) {
  int completes = 0;
  sequence().append(slide(a, 0.5f)).join(slide(b, 0.5f)).prepend(slide(c, 0.25f)).onComplete([&] { ++completes; });
  engine.step(0.125);
  EXPECT_FLOAT_EQ(xOf(c), 5);
  EXPECT_EQ(xOf(a), 0);
  EXPECT_EQ(xOf(b), 0);
  engine.step(0.375);  // 0.5: a and b started together at 0.25
  EXPECT_EQ(xOf(c), 10);
  EXPECT_FLOAT_EQ(xOf(a), 5);
  EXPECT_FLOAT_EQ(xOf(b), 5);
  engine.step(0.25);
  EXPECT_EQ(xOf(a), 10);
  EXPECT_EQ(xOf(b), 10);
  EXPECT_EQ(completes, 1);
}

// The coin hint: append coin 1, put 0.5 s in front, join coin 2 at the start, put another
// 0.5 s in front; coin 2 then runs from 0.5 to 1.5 and coin 1 from 1.0 to 2.0, looping.
TEST_F(SequenceTest, PrependedIntervalsAndAJoinAtTheStartMakeTheCoinHintAndEachLoopStartsAgain) {
  int coin2Done = 0;
  Sequence hint = sequence();
  hint.append(slide(a, 1).setId("coin_1_move_anim"))
      .prependInterval(0.5f)
      .join(slide(b, 1).setId("coin_2_move_anim").onComplete([&] { ++coin2Done; }))
      .prependInterval(0.5f);
  hint.setId("coin_move_hint").setLoops(-1);
  engine.step(0.75);
  EXPECT_FLOAT_EQ(xOf(b), 2.5f);
  EXPECT_EQ(xOf(a), 0);
  engine.step(0.75);  // 1.5
  EXPECT_EQ(xOf(b), 10);
  EXPECT_FLOAT_EQ(xOf(a), 5);
  EXPECT_EQ(coin2Done, 1);
  engine.step(0.75);  // 2.25: the second loop, both back at their starts
  EXPECT_EQ(xOf(a), 0);
  EXPECT_EQ(xOf(b), 0);

  // Stopping one coin's part leaves it where it is and the rest of the hint going.
  engine.step(1.25);  // 3.5: coin 1 half-way
  EXPECT_FLOAT_EQ(xOf(a), 5);
  EXPECT_EQ(coin2Done, 2);
  EXPECT_EQ(killById("coin_1_move_anim"), 1);
  EXPECT_FALSE(isTweening("coin_1_move_anim"));
  engine.step(1.25);  // 4.75: the third loop plays coin 2 again and leaves coin 1 alone
  EXPECT_FLOAT_EQ(xOf(a), 5);
  EXPECT_FLOAT_EQ(xOf(b), 2.5f);
  EXPECT_TRUE(hint.alive());
}

TEST_F(SequenceTest, ACallbackOnTheTimelineRunsOncePerPassAndAPingPongSequenceComesBack) {
  int calls = 0;
  sequence().appendInterval(1).insertCallback(0.5f, [&] { ++calls; });
  Sequence back = sequence();
  back.append(slide(a, 0.5f));
  back.setLoops(2, LoopType::PingPong);
  engine.runFrames(10, 0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(xOf(a), 0);
  EXPECT_FALSE(back.alive());
}

TEST_F(SequenceTest, RewindingASequencePutsEvenAnInstantStepBackAtItsStart) {
  Sequence s = sequence();
  s.append(scale(a->transform(), 0, 0)).append(slide(b, 0.5f));
  engine.step(0.25);
  EXPECT_EQ(a->transform().localScale(), Vector3::zero());
  EXPECT_FLOAT_EQ(xOf(b), 5);
  s.rewind();
  EXPECT_EQ(a->transform().localScale(), Vector3::one());
  EXPECT_EQ(xOf(b), 0);
  engine.step(0.25);
  EXPECT_EQ(xOf(b), 0);  // rewound is paused
}

TEST_F(SequenceTest, ASequenceRefusesTweensThatCannotGoOnATimeline) {
  Tween started = slide(a, 1);
  engine.step(0.1);
  Tween nested = slide(b, 1);
  sequence().append(nested);
  EXPECT_THROW(sequence().append(started), std::invalid_argument);
  EXPECT_THROW(sequence().append(slide(c, 1).setLoops(-1)), std::invalid_argument);
  EXPECT_THROW(sequence().append(nested), std::invalid_argument);
  EXPECT_THROW(sequence().append(Tween{}), std::invalid_argument);
  Sequence running = sequence();
  running.appendInterval(1);
  engine.step(0.1);
  EXPECT_THROW(running.append(slide(c, 1)), std::logic_error);
}

}  // namespace
}  // namespace engine::anim::testing
