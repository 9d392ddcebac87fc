/*
 * Plays the example figure's animations in a test-mode engine and checks poses, track entries,
 * callbacks, bone followers and draw lists against hand-worked numbers. A test sets an animation,
 * runs game time in frames of 1/60 s and reads back what the step left. Expected values lean on
 * the fixture data: "run", "bite" and "idle" last 0.5 s and "jump" 1 s, while the head rests at a
 * height of 70 and the crown at 90. Changing those keys means reworking the numbers here. Handlers
 * often capture locals by reference, so no step may deliver to them once the test body has ended.
 */
#include <gtest/gtest.h>

#include "anim_support.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/ui/DrawList.h"

namespace engine::anim {
namespace {

using testing::AnimTest;
using testing::near;

// Game time of every complete of the figure, by animation name.
struct Completes {
  std::vector<std::pair<std::string, double>> seen;
  // The handler keeps a pointer to this object, so a Completes has to outlive the last step in
  // which a watched figure can complete.
  void watch(SkeletonAnimation& s) {
    s.onComplete.add([this](TrackEntry e) { seen.emplace_back(e.animationName(), Time::time()); });
  }
};

TEST_F(AnimTest, ALoopCompletesAtTheEndOfEveryPassAndASinglePassOnceHoldingItsLastPose) {
  Handle<SkeletonAnimation> looping = figure("Loop"), once = figure("Once");
  Completes completes;
  completes.watch(*looping);
  completes.watch(*once);
  looping->setAnimation(0, "run", true);
  once->setAnimation(0, "bite", false);

  runSeconds(1.5);
  std::vector<double> loopTimes, onceTimes;
  // Both figures report into one list; the animation name tells them apart.
  for (auto& [name, at] : completes.seen) (name == "run" ? loopTimes : onceTimes).push_back(at);
  // A pass of "run" takes 0.5 s, so 1.5 s holds three, the third ending exactly where the run
  // stops.
  ASSERT_EQ(loopTimes.size(), 3u);
  EXPECT_NEAR(loopTimes[0], 0.5, 1e-4);
  EXPECT_NEAR(loopTimes[1], 1.0, 1e-4);
  EXPECT_NEAR(loopTimes[2], 1.5, 1e-4);
  ASSERT_EQ(onceTimes.size(), 1u);
  EXPECT_NEAR(onceTimes[0], 0.5, 1e-4);
  // "bite" keys the head 6 to the right at its end, and it stays there.
  EXPECT_TRUE(near(*once->boneWorldPosition("head"), {6, 70, 0}));
  // A finished single pass stays the track's current entry; completing doesn't empty the track.
  EXPECT_EQ(once->currentAnimationName(), "bite");
}

TEST_F(AnimTest, AnEntrySetDuringAFrameCompletesItsDurationAfterTheSetAndRaisesStartFirst) {
  Handle<SkeletonAnimation> s = figure();
  // Starting at 0.25 s rather than 0 shows that the duration is counted from the set and not from
  // the start of the engine.
  runSeconds(0.25);
  std::vector<std::string> order;
  const double setAt = Time::time();
  TrackEntry entry = s->setAnimation(0, "bite", false);
  // The handler is attached after setAnimation() has returned and still hears the start, so the
  // start can't be raised inside that call.
  entry.onStart([&](TrackEntry) { order.push_back("start"); });
  entry.onComplete([&](TrackEntry e) {
    order.push_back("complete");
    EXPECT_NEAR(Time::time() - setAt, e.duration(), 1e-4);
  });
  runSeconds(1);
  EXPECT_EQ(order, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(AnimTest, AMixReportsTheNewAnimationAtOnceBlendsThePoseAndCompletesOnItsOwnTime) {
  Handle<SkeletonAnimation> s = figure();
  s->setAnimation(0, "idle", true);
  runSeconds(0.5);
  Completes completes;
  // Watching begins after "idle" has had its first 0.5 s, so the first complete recorded should be
  // that of "run", 0.5 s after its set, with the 0.2-s mix neither delaying nor shortening it.
  completes.watch(*s);
  const double setAt = Time::time();
  TrackEntry run = s->setAnimation(0, "run", true);  // the data mixes idle -> run over 0.2 s
  EXPECT_EQ(s->currentAnimationName(), "run");
  EXPECT_FLOAT_EQ(run.mixDuration(), 0.2f);

  runSeconds(0.1);  // half way: body at half of run's 0.1-s offset of 2
  EXPECT_TRUE(near(*s->boneWorldPosition("body"), {1, 40, 0}, 1e-2f));
  runSeconds(0.45);
  ASSERT_FALSE(completes.seen.empty());
  EXPECT_EQ(completes.seen[0].first, "run");
  EXPECT_NEAR(completes.seen[0].second - setAt, 0.5, 1e-4);

  // A mix given to the entry after the set blends as well: run keys no head, bite moves it
  // 1.2 to the right of the body in 0.1 s, half of which shows half way through a 0.2-s mix.
  TrackEntry bite = s->setAnimation(0, "bite", false);
  EXPECT_FLOAT_EQ(bite.mixDuration(), 0);
  bite.setMixDuration(0.2f);
  runSeconds(0.1);
  // "run" is still fading out and moves the body, which carries the head along. Taking the
  // difference leaves what "bite" adds: half of 1.2, or 0.6.
  EXPECT_NEAR(s->boneWorldPosition("head")->x - s->boneWorldPosition("body")->x, 0.6f, 1e-2f);
}

TEST_F(AnimTest, TimeScaleZeroOwnOrTheEnginesFreezesTheTrackUntilItIsOne) {
  // The same steps run twice, once through the component's time scale and once through the
  // engine's, with a fresh figure for each.
  for (bool own : {true, false}) {
    SCOPED_TRACE(own ? "own time scale" : "engine time scale");
    Handle<SkeletonAnimation> s = figure();
    Completes completes;
    completes.watch(*s);
    s->setAnimation(0, "run", true);
    runSeconds(0.25);
    const Vector3 held = *s->boneWorldPosition("body");
    auto scale = [&](float value) {
      if (own)
        s->timeScale = value;
      else
        Time::setTimeScale(value);
    };
    scale(0);
    // A second would be enough for two passes of "run", so a track that still advanced would both
    // move the body and complete.
    engine.runFor(1, 1.0 / 60);
    EXPECT_TRUE(near(*s->boneWorldPosition("body"), held));
    EXPECT_TRUE(completes.seen.empty());
    scale(1);
    engine.runFrames(1, 1.0 / 60);  // a scale set now applies from the next frame
    runSeconds(0.25);
    // 0.25 s before the freeze and 0.25 s after it, with at most one frame more, reach the end of
    // the first pass at 0.5 s but stay well short of the second at 1 s.
    ASSERT_EQ(completes.seen.size(), 1u);
    // The figure has to go before `completes` leaves scope at the end of this turn, as its handler
    // points there; the frame after it lets the destruction finish before the next turn.
    destroy(s->gameObject());
    engine.runFrames(1);
  }
}

TEST_F(AnimTest, AnUnknownAnimationOrSkinIsLoggedOnceAndChangesNothing) {
  Handle<SkeletonAnimation> s = figure();
  s->setSkin("red");
  TrackEntry run = s->setAnimation(0, "run", true);
  // Drops whatever the set-up logged, so the two warnings below belong to the two refused calls,
  // in their order.
  warnings.clear();
  EXPECT_FALSE(s->setAnimation(0, "fly", true));
  EXPECT_FALSE(s->setSkin("blue"));
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("\"fly\""), std::string::npos);
  EXPECT_NE(warnings[1].find("\"blue\""), std::string::npos);
  // A refused set gives back an empty entry and leaves the running one in place: same entry, same
  // skin, and its time goes on to 0.25 s as if nothing had been asked.
  EXPECT_EQ(s->current(), run);
  EXPECT_EQ(s->skinName(), "red");
  runSeconds(0.25);
  EXPECT_NEAR(run.trackTime(), 0.25, 1e-4);
}

TEST_F(AnimTest, NewDataOrADestroyedFigureDropsItsEntriesWithoutTheirCompletes) {
  Handle<SkeletonAnimation> replaced = figure("Replaced"), destroyed = figure("Destroyed");
  int completes = 0;
  TrackEntry a = replaced->setAnimation(0, "bite", false);
  TrackEntry b = destroyed->setAnimation(0, "bite", false);
  a.onComplete([&](TrackEntry) { ++completes; });
  b.onComplete([&](TrackEntry) { ++completes; });
  // Stops 0.1 s short of the end of "bite", so both completes are still due when the entries are
  // dropped. The further second below would bring them if either entry had survived.
  runSeconds(0.4);
  replaced->setSkeletonData(figureData());
  destroy(destroyed->gameObject());
  // An entry whose track is gone tests false and answers with an empty name, so a caller may keep
  // it past the figure's change of data.
  EXPECT_FALSE(a);
  EXPECT_EQ(a.animationName(), "");
  EXPECT_EQ(replaced->currentAnimationName(), "");
  runSeconds(1);
  EXPECT_EQ(completes, 0);
}

TEST_F(AnimTest, ACompleteDueInTheSameStepAsANewDataSetIsDropped) {
  // The first figure's handler replaces the second's data while the second's complete waits
  // for delivery in the same step.
  Handle<SkeletonAnimation> first = figure("First"), second = figure("Second");
  int secondCompletes = 0;
  // Both bites are set at the same time and end in the same step. The test depends on the first
  // figure's complete being delivered before the second's; the other way round, the count would be
  // 1.
  first->setAnimation(0, "bite", false).onComplete([&](TrackEntry) { second->setSkeletonData(figureData()); });
  second->setAnimation(0, "bite", false).onComplete([&](TrackEntry) { ++secondCompletes; });
  runSeconds(1);
  EXPECT_EQ(secondCompletes, 0);
}

TEST_F(AnimTest, EventsComeAfterEveryPoseOfTheStepAndWhatTheyStartActsNextFrame) {
  // The order of creation matters: "Late" comes after "Early", so if completes were delivered
  // figure by figure, the handler would find the later root short of 50.
  Handle<SkeletonAnimation> early = figure("Early"), late = figure("Late");
  late->setAnimation(0, "jump", false);
  Vector3 lateRootAtComplete;
  TrackEntry next;
  early->setAnimation(0, "bite", false).onComplete([&](TrackEntry) {
    lateRootAtComplete = *late->boneWorldPosition("root");
    next = early->setAnimation(0, "run", true);
  });
  runSeconds(0.5);
  // The later figure had moved in this step already: 0.5 s of its 1-s rise of 100.
  EXPECT_TRUE(near(lateRootAtComplete, {0, 50, 0}, 1e-2f));
  // The entry was set in the handler of this very step, which had already moved its tracks, so it
  // has no time yet and gets its first 1/60 s in the next frame.
  EXPECT_EQ(next.trackTime(), 0);
  engine.runFrames(1, 1.0 / 60);
  EXPECT_NEAR(next.trackTime(), 1.0 / 60, 1e-5);
}

TEST_F(AnimTest, AnimationEventsFireAtTheirTimesOncePerPassAndTimeZeroOnEntering) {
  Handle<SkeletonAnimation> s = figure();
  std::vector<std::pair<std::string, double>> events;
  s->onEvent.add([&](TrackEntry, const EventData& e) { events.emplace_back(e.name, Time::time()); });
  s->setAnimation(0, "run", true);
  runSeconds(1);
  // The event of "run" lies at 0.25 s of a 0.5-s pass, so two passes in 1 s give it at 0.25 and at
  // 0.5 + 0.25 = 0.75.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[0].second, 0.25, 1e-4);
  EXPECT_NEAR(events[1].second, 0.75, 1e-4);
  events.clear();
  s->setAnimation(0, "jump", false);
  // One frame is enough for "lift", which is keyed at time 0: entering the animation counts as
  // reaching it.
  engine.runFrames(1, 1.0 / 60);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "lift");
}

TEST_F(AnimTest, AQueuedAnimationFollowsWhenTheCurrentOneCompletes) {
  Handle<SkeletonAnimation> s = figure();
  s->setAnimation(0, "idle", true);
  runSeconds(0.1);
  TrackEntry queued = s->addAnimation(0, "bite", false);
  EXPECT_EQ(s->currentAnimationName(), "idle");
  runSeconds(0.3);
  EXPECT_EQ(s->currentAnimationName(), "idle");
  runSeconds(0.15);
  EXPECT_EQ(s->current(), queued);
  // The total is 0.55 s and "idle" ended at 0.5 s, so the queued entry has 0.05 s. It counts from
  // that end, and neither from the call that queued it nor from the frame that noticed.
  EXPECT_NEAR(queued.trackTime(), 0.05, 1e-4);
}

TEST_F(AnimTest, ClearingATrackEmptiesItAndKeepsThePose) {
  Handle<SkeletonAnimation> s = figure();
  int completes = 0;
  s->setAnimation(0, "bite", false).onComplete([&](TrackEntry) { ++completes; });
  runSeconds(0.25);
  const Vector3 head = *s->boneWorldPosition("head");
  // Cleared in the middle of the bite, the head keeps its place, as no track is left to move it.
  // Only the explicit return to the set-up pose below puts it back.
  s->clearTrack(0);
  runSeconds(0.5);
  EXPECT_EQ(s->currentAnimationName(), "");
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(near(*s->boneWorldPosition("head"), head));
  s->setToSetupPose();
  EXPECT_TRUE(near(*s->boneWorldPosition("head"), {0, 70, 0}));
}

TEST_F(AnimTest, ABoneFollowerSitsOnItsBoneInTheSetupPoseAndAfterAKeyedMove) {
  Handle<SkeletonAnimation> s = figure();
  s->transform().setPosition({100, 200, 0});
  s->transform().setLocalScale({2, 2, 1});
  Handle<GameObject> crown = GameObject::create("Crown");
  Handle<BoneFollower> follower = crown->addComponent<BoneFollower>();
  follower->setSkeleton(s);
  follower->setBone("crown");
  EXPECT_TRUE(follower->valid());
  // No frame has run yet, so setting the skeleton and the bone must place the follower at once:
  // 200 + 2 × 90 = 380 in height.
  EXPECT_TRUE(near(crown->transform().position(), {100, 380, 0}));

  s->setAnimation(0, "bite", false);
  runSeconds(0.5);  // the head (and the crown on it) 6 to the right, times the scale
  // The follower goes through the figure's transform: 100 + 2 × 6 = 112.
  EXPECT_TRUE(near(crown->transform().position(), {112, 380, 0}, 1e-2f));

  // An unknown bone makes the follower invalid, and so does an empty skeleton; neither may throw.
  follower->setBone("tail");
  EXPECT_FALSE(follower->valid());
  follower->setSkeleton({});
  EXPECT_FALSE(follower->valid());
}

TEST_F(AnimTest, ACopiedTemplateKeepsItsFigureAndItsFollowerFollowsTheCopy) {
  registerTemplate("Runner", [](GameObject& root) {
    Handle<SkeletonAnimation> s = root.addComponent<SkeletonAnimation>();
    s->setSkeletonData(figureData());
    s->setSkin("red");
    s->sortingOrder = 2;
    Handle<GameObject> crown = GameObject::create("Crown", root);
    Handle<BoneFollower> follower = crown->addComponent<BoneFollower>();
    // This ties the follower to the template's own figure. A copy has to swap that handle for its
    // own figure, or the copied crown would follow the template.
    follower->setSkeleton(s);
    follower->setBone("crown");
  });
  Handle<GameObject> copy = instantiate(*loadTemplate("Runner"));
  copy->transform().setPosition({50, 0, 0});
  Handle<SkeletonAnimation> s = copy->getComponent<SkeletonAnimation>();
  EXPECT_EQ(s->skinName(), "red");
  EXPECT_EQ(s->sortingOrder, 2);
  EXPECT_TRUE(s->setAnimation(0, "bite", false));
  Handle<BoneFollower> follower = copy->getComponentInChildren<BoneFollower>();
  EXPECT_EQ(follower->skeleton(), s);
  runSeconds(0.5);
  // The copy stands at 50 and its bite moves the head, with the crown on it, by 6: 56 at the
  // crown's height of 90.
  EXPECT_TRUE(near(follower->transform().position(), {56, 90, 0}, 1e-2f));
}

TEST_F(AnimTest, TheStepRunsAfterEarlierAnimationStageCallbacksSuchAsTweens) {
  Handle<SkeletonAnimation> s = figure();
  Handle<GameObject> crown = GameObject::create("Crown");
  Handle<BoneFollower> follower = crown->addComponent<BoneFollower>();
  follower->setSkeleton(s);
  follower->setBone("crown");
  // This moves the figure within the Animation stage, as a tween would. The crown must show it in
  // the same frame, 10 + 90 = 100; a skeleton step that ran first would leave it at 90.
  engine.addStageCallback(FrameStage::Animation, [&] { s->transform().setPosition({0, 10, 0}); }, 0);
  engine.runFrames(1);
  EXPECT_TRUE(near(crown->transform().position(), {0, 100, 0}));
}

TEST_F(AnimTest, ASkinnedFiguresAttachmentsAreBoxesAtTheirBonesInSortingOrder) {
  // "Front" is created first but must be drawn last, so creation order can't give the expected
  // result. Its layer also has to win over the higher sortingOrder of "Back", which counts only
  // within a layer.
  Handle<SkeletonAnimation> front = figure("Front"), back = figure("Back");
  front->sortingLayer = "foreground";
  back->sortingOrder = 5;
  back->transform().setPosition({-100, 0, 0});
  const std::vector<std::string> outfit{"red", "party_hat"};
  // Several skins combine into one: the coloured body comes from the first and the hat, a fourth
  // box, from the second. The joined name follows the order of the list.
  EXPECT_TRUE(back->setSkin(outfit));
  EXPECT_EQ(back->skinName(), "red+party_hat");
  ASSERT_TRUE(back->setSlotColor("head", {0, 1, 0, 1}));

  std::vector<WorldItem> items = worldDrawList();
  ASSERT_EQ(items.size(), 7u);  // back: body, arm, head, hat; front: body, arm, head
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(items[i].owner, handleOf(back->gameObject()));
  EXPECT_EQ(items[0].sprite, "body_red");
  EXPECT_TRUE(near(items[0].position, {-100, 40, 0}));
  EXPECT_TRUE(near(items[1].position, {-90, 40, 0}));  // the arm: turned 90 degrees, twice as long
  EXPECT_NEAR(items[1].rotation, 90, 1e-3);
  EXPECT_NEAR(items[1].size.x, 20, 1e-3);
  EXPECT_NEAR(items[1].size.y, 4, 1e-3);
  EXPECT_EQ(items[2].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(items[3].sprite, "hat_party");
  EXPECT_TRUE(near(items[3].position, {-100, 90, 0}));
  EXPECT_EQ(items[4].owner, handleOf(front->gameObject()));
  EXPECT_EQ(items[4].sprite, "");

  back->rendererEnabled = false;
  // Turning off the renderer removes the four boxes of "Back" and leaves the three of "Front".
  EXPECT_EQ(worldDrawList().size(), 3u);
  // Slot colours can be reset while the renderer is off; the green given to the head above goes
  // back to white.
  back->setSlotsToSetupPose();
  EXPECT_EQ(*back->slotColor("head"), Color::white());
}

}  // namespace
}  // namespace engine::anim

namespace engine::anim {
namespace {

TEST_F(AnimTest, TheRenderersDrawListTakesTheFiguresBoxesInTheirSortingLayers) {
  // 1000 pixels show twice the orthographic size of 500, hence one pixel to a unit, and the camera
  // at the origin puts world (0, 0) at pixel (500, 500).
  Application::setScreenSize(1000, 1000);
  Handle<Camera> camera = GameObject::create("GameCamera")->addComponent<Camera>();
  camera->orthographicSize = 500;  // one world unit is one pixel
  camera->transform().setPosition({0, 0, -10});
  Handle<SkeletonAnimation> front = figure("Front"), back = figure("Back");
  front->sortingLayer = "foreground";
  back->transform().setPosition({-100, 0, 0});
  const std::vector<std::string> outfit{"red", "party_hat"};
  ASSERT_TRUE(back->setSkin(outfit));

  const ui::DrawList list = ui::buildDrawList();
  // These point into `list`, which therefore has to stay alive and unchanged while they are used.
  std::vector<const ui::DrawItem*> boxes;
  for (const ui::DrawItem& item : list.items)
    if (item.kind == ui::DrawKind::Quad) boxes.push_back(&item);
  const std::vector<WorldItem> items = worldDrawList();
  ASSERT_EQ(boxes.size(), items.size());
  // Back to front as the figures' own list orders them: the back figure, then the front one
  // lifted to its layer; each box centred on its bone's world position.
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->object, items[i].owner.get()) << i;
    EXPECT_EQ(boxes[i]->spriteName, items[i].sprite) << i;
    const Vector2 centre = boxes[i]->rect.center();
    // For example, the back figure's body at (-100, 40) is expected at pixel (400, 540).
    EXPECT_NEAR(centre.x, 500 + items[i].position.x, 0.5) << i;
    EXPECT_NEAR(centre.y, 500 + items[i].position.y, 0.5) << i;
  }
  EXPECT_EQ(boxes[0]->object, &back->gameObject());
  EXPECT_EQ(boxes.back()->object, &front->gameObject());

  back->rendererEnabled = false;
  // Four fewer items than before, the boxes of "Back"; whatever else the list holds has to stay.
  EXPECT_EQ(ui::buildDrawList().items.size(), list.items.size() - 4);
}

// A window draws a still figure once: the clock moves with each change of what it draws and
// stands while its pose is held.
TEST_F(AnimTest, AFigureMovesTheDrawClockWhileItsDrawingChangesAndNotWhileItsPoseIsHeld) {
  Handle<SkeletonAnimation> s = figure();
  // Lets the changes made by creating the figure pass before counting starts.
  engine.runFrames(1, 1.0 / 60);
  EXPECT_EQ(framesThatMoveTheDrawClock(5), 0) << "the set-up pose";
  s->setAnimation(0, "bite", false);
  // These two frames and the ten counted come to 0.2 s, well inside the 0.5-s bite. The half
  // second after them takes it past its end.
  engine.runFrames(2, 1.0 / 60);
  EXPECT_EQ(framesThatMoveTheDrawClock(10), 10) << "biting";
  runSeconds(0.5);
  EXPECT_EQ(framesThatMoveTheDrawClock(5), 0) << "bite's last pose, held";
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // The order matters, as each case starts from what the one before it left. The set-up colours
  // move the clock the first time because the head was green, and not the second time because
  // nothing differs any more.
  const Case cases[] = {
      {"a slot's colour as it was", [&] { s->setSlotColor("head", *s->slotColor("head")); }, false},
      {"a slot's colour", [&] { s->setSlotColor("head", {0, 1, 0, 1}); }, true},
      {"the slots' set-up colours again", [&] { s->setSlotsToSetupPose(); }, true},
      {"the slots' set-up colours, as they are", [&] { s->setSlotsToSetupPose(); }, false},
      {"a skin", [&] { s->setSkin("red"); }, true},
      {"the sorting order", [&] { s->sortingOrder = 2; }, true},
      {"the sorting layer as it was", [&] { s->sortingLayer = std::string("Default"); }, false},
      {"the renderer off", [&] { s->rendererEnabled = false; }, true},
  };
  for (const Case& c : cases) {
    const uint64_t before = DrawChanges::now();
    c.change();
    // The clock has to move within the change itself, before a frame runs, and the frames that
    // follow must not move it again for the same change.
    EXPECT_EQ(DrawChanges::now() != before, c.moves) << c.what;
    EXPECT_EQ(framesThatMoveTheDrawClock(3), 0) << "after " << c.what;
  }
  s->setAnimation(0, "run", true);
  // The renderer is still off from the last case, and the changing pose moves the clock all the
  // same.
  engine.runFrames(1, 1.0 / 60);
  // With the frame before them these make 46 frames, about 0.77 s, so the loop's end at 0.5 s
  // falls among them and must not cost a frame.
  EXPECT_EQ(framesThatMoveTheDrawClock(45), 45) << "a loop, over its end";
  s->timeScale = 0;
  EXPECT_EQ(framesThatMoveTheDrawClock(5), 0) << "frozen";
}

}  // namespace
}  // namespace engine::anim
