// The tween groups and the value tweeners, in a headless scene with virtual time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/widgets/TweenGroup.h"
#include "ui/widgets/ValueTweeners.h"

namespace quenbrook::widgets {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::ui::Tweener;
using Log = std::vector<std::string>;

// A tween that moves nothing: it only takes its time.
class Wait : public Tweener {
 protected:
  // There is no value to apply: the group tests look at when a member is enabled and when it
  // finishes, not at what it shows.
  void onSample(float, bool) override {}
};

// Members and groups report to one shared log, so its order tells who finished when. member() also
// keeps its handle in `members`, where run() counts how many are playing. A test builds members,
// puts them in a group(), starts it with begin() and lets time pass with run().
class TweenGroups : public engine::ui::testing::UiTest {
 protected:
  // A member of that duration that writes its name to the log when it finishes.
  Handle<Tweener> member(const std::string& name, float seconds) {
    Handle<Wait> wait = GameObject::create(name)->addComponent<Wait>();
    wait->duration = seconds;
    wait->onFinished.add([this, name] { log.push_back(name); });
    members.push_back(wait);
    return wait;
  }
  // A group as a scene holds it: disabled, its members wired when its object wakes.
  template <class Group>
  Handle<Group> group(std::vector<Handle<Tweener>> list) {
    Handle<GameObject> object = GameObject::create("Group");
    // The object sleeps while the group is added and its list filled. Waking it earlier would wire
    // a group whose list is still empty.
    object->setActive(false);
    Handle<Group> g = object->addComponent<Group>();
    // A disabled group does not start when its object wakes; begin() starts it.
    g->setEnabled(false);
    g->tweeners = std::move(list);
    object->setActive(true);
    return g;
  }
  template <class Group>
  Handle<Group> begin(Handle<Group> g, const std::string& report = "group") {
    Handle<Group> started = Group::Begin(g->gameObject(), 1);
    // The report is added after Begin and not before, because Begin drops the callbacks that were
    // there.
    started->onFinished.add([this, report] { log.push_back(report); });
    return started;
  }
  // Runs frames of 0.25 s and keeps the most members that were enabled at once (now, and
  // after each frame).
  void run(int frames) {
    // The first pass counts without stepping, so run(0) looks at the present state and run(n)
    // takes n steps and n + 1 counts.
    for (int i = 0; i <= frames; ++i) {
      if (i > 0) engine.step(0.25);
      int playing = 0;
      // The handle is tested first, as an unset one has no enabled state to ask for.
      for (Handle<Tweener>& m : members) playing += m && m->enabled();
      mostAtOnce = std::max(mostAtOnce, playing);
    }
  }

  std::vector<Handle<Tweener>> members;
  Log log;
  int mostAtOnce = 0;
};

TEST_F(TweenGroups, ASequencePlaysOneMemberAtATimeInOrderAndReportsRightAfterTheLast) {
  struct Case {
    int count;
    Log expected;
  };
  for (const Case& c : {Case{1, {"a", "group"}}, Case{3, {"a", "b", "c", "group"}}}) {
    // The members of the previous case must go, along with the log and the peak, or they would be
    // counted in this one.
    members.clear();
    log.clear();
    mostAtOnce = 0;
    std::vector<Handle<Tweener>> list;
    for (int i = 0; i < c.count; ++i) list.push_back(member(std::string(1, char('a' + i)), 0.5f));
    Handle<TweenSequence> sequence = begin(group<TweenSequence>(list));
    // Four frames for each member are 1 s for 0.5 s of play, so a sequence of three, 1.5 s long,
    // gets 3 s.
    run(4 * c.count);
    EXPECT_EQ(log, c.expected) << c.count;
    EXPECT_EQ(mostAtOnce, 1) << c.count;
    EXPECT_FALSE(sequence->enabled());
    for (Handle<Tweener>& m : members) EXPECT_FALSE(m->enabled());
  }
}

TEST_F(TweenGroups, EmptyListsAndUnsetEntriesStopTheSequenceAndItNeverReports) {
  Handle<TweenSequence> none = begin(group<TweenSequence>({}));
  Handle<Tweener> afterUnsetFirst = member("a", 0.25f);
  Handle<TweenSequence> unsetFirst = begin(group<TweenSequence>({Handle<Tweener>(), afterUnsetFirst}));
  Handle<Tweener> before = member("b", 0.25f);
  Handle<Tweener> after = member("c", 0.25f);
  // The unset entry stands between two good ones, so the sequence starts properly, plays b and
  // then stops.
  Handle<TweenSequence> unsetInside = begin(group<TweenSequence>({before, Handle<Tweener>(), after}), "inside");
  // Twelve frames are 3 s against members of 0.25 s, so what has not been logged by now is not
  // just late.
  run(12);
  EXPECT_EQ(log, (Log{"b"})) << "only the member before the unset entry played";
  // A sequence that cannot go on does not disable itself either, so waiting for it to become
  // disabled would not end.
  EXPECT_TRUE(none->enabled());
  EXPECT_TRUE(unsetFirst->enabled());
  EXPECT_TRUE(unsetInside->enabled());
  // The index stays on the unset entry, which is why c, at index 2, does not play.
  EXPECT_EQ(unsetInside->currentTweenIndex, 1);
}

TEST_F(TweenGroups, ASecondRunReplaysFromTheFirstMemberAndReportsAgain) {
  Handle<TweenSequence> sequence = begin(group<TweenSequence>({member("a", 0.5f), member("b", 0.5f)}));
  run(8);
  ASSERT_EQ(log, (Log{"a", "b", "group"}));
  log.clear();
  // Finished one-shot members are not rewound: each finishes again on its next step.
  begin(sequence, "again");
  run(4);
  EXPECT_EQ(log, (Log{"a", "b", "again"}));
  log.clear();
  // This restarts the sequence without Begin. It replays from a, and the "again" handler is still
  // attached because nothing cleared it.
  sequence->setEnabled(false);
  sequence->setEnabled(true);
  run(4);
  EXPECT_EQ(log, (Log{"a", "b", "again"})) << "enabling again keeps the handlers added after the last Begin";
  EXPECT_EQ(mostAtOnce, 1);
}

TEST_F(TweenGroups, BeginOnARunningGroupStartsNothingNewAndDropsTheEarlierCallbacks) {
  Handle<TweenSequence> sequence = begin(group<TweenSequence>({member("a", 0.5f), member("b", 0.5f)}), "first");
  // Two frames are 0.5 s: a has just finished and b is the current member, so Begin is called in
  // the middle of a run.
  run(2);
  ASSERT_EQ(log, (Log{"a"}));
  begin(sequence, "second");
  EXPECT_EQ(sequence->currentTweenIndex, 1) << "the run goes on where it stood";
  run(4);
  // A restart would have logged a second time, and a kept callback would have logged "first".
  EXPECT_EQ(log, (Log{"a", "b", "second"}));
}

TEST_F(TweenGroups, AConcurrentGroupReportsOnceWhenItsLongestMemberEndsAndSkipsUnsetEntries) {
  // The longest member stands before "mid" in the list, so a group that waited for its last entry
  // would report too early, at 0.5 s. The unset entry is passed over here, whereas a sequence
  // stops at one.
  Handle<TweenConcurrent> all =
      begin(group<TweenConcurrent>({member("short", 0.25f), Handle<Tweener>(), member("long", 1), member("mid", 0.5f)}));
  Handle<TweenConcurrent> none = begin(group<TweenConcurrent>({Handle<Tweener>()}), "none");
  // No time passes; this just counts the members that Begin has enabled.
  run(0);
  EXPECT_EQ(mostAtOnce, 3) << "all set members play at once";
  run(8);
  EXPECT_EQ(log, (Log{"short", "mid", "long", "group"}));
  EXPECT_FALSE(all->enabled());
  EXPECT_TRUE(none->enabled()) << "a group with nothing to play never reports";
}

class ValueTweeners : public engine::ui::testing::UiTest {
 protected:
  Handle<engine::ui::Label> label(const std::string& text) {
    Handle<engine::ui::Label> l = GameObject::create("Score", *rootObject)->addComponent<engine::ui::Label>();
    l->setText(text);
    return l;
  }
};

TEST_F(ValueTweeners, ACounterShowsTheFloorOfEachStepThroughItsFormatAndExactlyItsEnd) {
  struct Case {
    std::string start;
    int to;
    std::string format;
    Log shown;
  };
  // Counting from 10 to 0 in quarters gives 7.5, 5, 2.5 and 0, shown as 7, 5, 2 and 0. The
  // negative case tells floor from truncation: -7.5 is shown as -8 and -2.5 as -3. An empty format
  // shows the bare number.
  for (const Case& c : {Case{"10", 0, "", {"7", "5", "2", "0"}}, Case{"-10", 0, "", {"-8", "-5", "-3", "0"}},
                        Case{"0", 10, "Score: {0}!", {"Score: 2!", "Score: 5!", "Score: 7!", "Score: 10!"}}}) {
    Handle<engine::ui::Label> score = label(c.start);
    Handle<TweenLabelCounter> counter = TweenLabelCounter::Begin(score->gameObject(), 1, c.to);
    // Setting the format after Begin is early enough when there is a duration, as the first text
    // checked is written by the step below.
    counter->formatString = c.format;
    Log shown;
    for (int i = 0; i < 4; ++i) {
      engine.step(0.25);
      shown.push_back(score->text());
    }
    EXPECT_EQ(shown, c.shown) << c.start;
    EXPECT_FALSE(counter->enabled());
  }
}

TEST_F(ValueTweeners, ACounterBegunWithNoDurationShowsItsEndAtOnceAndStaysDisabled) {
  Handle<engine::ui::Label> score = label("5");
  Handle<TweenLabelCounter> counter = score->gameObject().addComponent<TweenLabelCounter>();
  // With no duration the text is written inside Begin, so the format has to be set before it. That
  // works because Begin reuses the counter already on the object, as the assertion below checks.
  counter->formatString = "{0} coins";
  ASSERT_EQ(TweenLabelCounter::Begin(score->gameObject(), 0, 42), counter);
  EXPECT_EQ(score->text(), "42 coins");
  // The start is still read from the label's "5", although no step is shown from it.
  EXPECT_EQ(counter->from, 5);
  EXPECT_FALSE(counter->enabled());
  engine.runFrames(3, 0.25);
  EXPECT_EQ(score->text(), "42 coins");
}

TEST_F(ValueTweeners, ACounterOnALabelThatIsNoPlainIntegerCountsFromZeroAndSaysSo) {
  struct Case {
    std::string text;
    int from;
    bool warned;
  };
  // A separator, a prefix, an empty text and a number too large for a 32-bit int all give 0 and
  // one warning. Spaces around a plain integer are accepted, so " -12 " gives -12 silently.
  for (const Case& c : {Case{"1,000", 0, true}, Case{"Score: 5", 0, true}, Case{"", 0, true},
                        Case{"99999999999", 0, true}, Case{" -12 ", -12, false}}) {
    Log warnings;
    engine::setLogSink([&](engine::LogLevel level, std::string_view m) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(m);
    });
    Handle<TweenLabelCounter> counter = TweenLabelCounter::Begin(label(c.text)->gameObject(), 1, 3);
    // The sink refers to the local `warnings`, so it is taken off before that goes out of scope at
    // the end of the pass.
    engine::setLogSink(nullptr);
    EXPECT_EQ(counter->from, c.from) << c.text;
    EXPECT_EQ(warnings.size(), c.warned ? 1u : 0u) << c.text;
  }
}

TEST_F(ValueTweeners, ASliderSentPastItsRangeStopsAtOneAndTellsOnlyChanges) {
  Handle<engine::ui::Slider> bar = GameObject::create("Level", *rootObject)->addComponent<engine::ui::Slider>();
  // Set before the listener is added, so this 0.5 is not among the values told.
  bar->setValue(0.5f);
  std::vector<float> told;
  bar->onChange.add([&](float v) { told.push_back(v); });
  Handle<TweenSlider> tween = TweenSlider::Begin(bar->gameObject(), 1, 1.5f);
  EXPECT_FLOAT_EQ(tween->from, 0.5f);
  engine.runFrames(4, 0.25);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  // Going from 0.5 to 1.5 in quarters asks for 0.75, 1, 1.25 and 1.5. The slider holds the last
  // two at 1, which is no change, so the listener hears two values from four steps.
  EXPECT_EQ(told, (std::vector<float>{0.75f, 1}));
}

}  // namespace
}  // namespace quenbrook::widgets
