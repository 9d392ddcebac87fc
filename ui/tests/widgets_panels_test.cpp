// The app-wide panel stack and the tweened panels, headless with virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Tweener.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/widgets/PanelManager.h"
#include "ui/widgets/PanelScript.h"

namespace quenbrook::widgets {
namespace {

using engine::GameObject;
using engine::Handle;
using Item = PanelManager::Item;

// The stack is reached through static calls, so entries left by one test would still be there for
// the next; the destructor empties it. Each entry built by item() appends its name to `popped`
// when its callback runs, which lets the tests tell a pop that calls back from an entry that is
// dropped silently, and shows the order of the callbacks.
class PanelStack : public engine::ui::testing::UiTest {
 protected:
  ~PanelStack() override { PanelManager::RemoveAll(); }

  // An entry whose callback writes its name; `parent` false makes one without a parent.
  Item item(const std::string& name, bool parent = true) {
    Handle<GameObject> object = parent ? GameObject::create(name, *rootObject) : Handle<GameObject>{};
    return std::make_shared<PanelItem>([this, name] { popped.push_back(name); }, object);
  }
  // Pushes entries named by the letters of `names`, bottom first.
  std::vector<Item> push(const std::string& names) {
    std::vector<Item> items;
    for (char name : names) {
      items.push_back(item(std::string(1, name)));
      PanelManager::Push(items.back());
    }
    return items;
  }
  // The stack as its callbacks name it, bottom first (emptied on the way).
  std::vector<std::string> drain() {
    // Names recorded earlier in the test are dropped first, so the result describes just what was
    // left on the stack. Callbacks run top first, so `popped` is read backwards: pops recorded as
    // B, A come back as {A, B}.
    popped.clear();
    PanelManager::PopAll();
    return {popped.rbegin(), popped.rend()};
  }

  std::vector<std::string> popped;
};

TEST_F(PanelStack, PoppingAnEmptyStackDoesNothing) {
  PanelManager::Pop();
  PanelManager::PopAll();
  PanelManager::ClearStack();
  PanelManager::PopTill(*rootObject);
  EXPECT_TRUE(PanelManager::IsEmpty());
  EXPECT_EQ(PanelManager::CurrentItem(), nullptr);
  push("A");
  PanelManager::Pop();
  // The second pop meets the stack emptied by the first, so A is recorded once.
  PanelManager::Pop();
  EXPECT_EQ(popped, std::vector<std::string>{"A"});
  EXPECT_TRUE(PanelManager::IsEmpty());
}

TEST_F(PanelStack, APopDropsPanelsClosedOtherwiseSilentlyAndRunsTheLiveTopsCallback) {
  std::vector<Item> abc = push("ABC");
  // C is closed behind the stack's back. The one Pop below then removes two entries: C without its
  // callback, then B with it, which leaves A as the current item.
  abc[2]->Parent->setActive(false);
  PanelManager::Pop();
  EXPECT_EQ(popped, std::vector<std::string>{"B"});
  EXPECT_EQ(PanelManager::CurrentItem(), abc[0]);
  EXPECT_TRUE(PanelManager::IsCurrentScreen(*abc[0]->Parent));
  EXPECT_FALSE(PanelManager::Contains(*abc[2]->Parent));
}

TEST_F(PanelStack, APushOfAParentOnTheStackChangesNothingWhateverTheDuplicateFlag) {
  std::vector<Item> ab = push("AB");
  // A lies under B here, so the refusal has to look at the whole stack and not just at its top.
  // "again" would show up in the drained names if either push got through.
  for (bool allowDuplicate : {false, true})
    PanelManager::Push(std::make_shared<PanelItem>([this] { popped.push_back("again"); }, ab[0]->Parent), false,
                       allowDuplicate);
  // Two entries without a parent count as the same parent too.
  PanelManager::Push(item("x", false));
  // x is on the stack with an empty parent, so y, whose parent is empty too, is refused and is
  // missing from the drained names.
  PanelManager::Push(item("y", false));
  EXPECT_EQ(drain(), (std::vector<std::string>{"A", "B", "x"}));
}

TEST_F(PanelStack, APushThatClearsRunsOnlyTheTopsCallbackThenPushes) {
  push("ABC");
  // A and B leave without their callbacks, so code that relies on its callback for cleanup is not
  // told by a clearing push.
  PanelManager::Push(item("D"), true);
  EXPECT_EQ(popped, std::vector<std::string>{"C"});
  EXPECT_EQ(drain(), std::vector<std::string>{"D"});
}

TEST_F(PanelStack, PopTillRunsTheCallbacksAboveTheTargetTopFirstAndLeavesItOnTop) {
  struct Case {
    std::string name;
    bool byParent;
  };
  // Both overloads must stop at the same entry. The drain at the end of a pass leaves the stack
  // empty for the next one.
  for (const Case& c : {Case{"by item", false}, Case{"by parent", true}}) {
    std::vector<Item> items = push("AB");
    PanelManager::Push(item("-", false));  // no parent: live, popped like any other
    push("CD");
    // The drain of the previous pass left its names here; without this the second case would
    // compare them too.
    popped.clear();
    if (c.byParent)
      PanelManager::PopTill(*items[1]->Parent);
    else
      PanelManager::PopTill(items[1]);
    EXPECT_EQ(popped, (std::vector<std::string>{"D", "C", "-"})) << c.name;
    EXPECT_EQ(PanelManager::CurrentItem(), items[1]) << c.name;
    EXPECT_EQ(drain(), (std::vector<std::string>{"A", "B"})) << c.name;
  }
}

TEST_F(PanelStack, PopTillOfAnEntryNotOnTheStackEmptiesIt) {
  push("AB");
  // Z was made but not pushed, so no entry stops the popping: both callbacks run, top first, and
  // nothing is left.
  PanelManager::PopTill(item("Z"));
  EXPECT_EQ(popped, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(PanelManager::IsEmpty());
}

class TweenedPanel : public engine::ui::testing::UiTest {
 protected:
  // The fade runs from 0 to 1 in 0.5 s and starts disabled, so it plays when ShowPanel asks for it
  // and not on creation.
  TweenedPanel() {
    Handle<engine::ui::Sprite> body = sprite("Details", 400, 300);
    fade = body->gameObject().addComponent<engine::ui::AlphaTween>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    fade->setEnabled(false);
    panel = body->gameObject().addComponent<PanelScript>();
    // The panel learns that its animation has ended through this wiring. The handle is copied into
    // the callback, since `p` has to be valid long after the constructor returns.
    fade->onFinished.add([p = panel] { p->HandleTweenDone(); });
    engine.runFrames(1);
  }
  bool shown() const { return panel->gameObject().activeSelf(); }

  Handle<engine::ui::AlphaTween> fade;
  Handle<PanelScript> panel;
  std::vector<bool> told;
};

TEST_F(TweenedPanel, AnAnimatedHideKeepsThePanelUntilTheReverseEndsAndRunsTheEarlierCallback) {
  panel->ShowPanel(true, [this](bool on) { told.push_back(on); }, true);
  engine.runFor(0.6);
  EXPECT_EQ(told, std::vector<bool>{true});
  EXPECT_EQ(fade->value(), 1);

  // No new callback is given, so the one from the show above stays in place and receives the false
  // when the hide ends.
  panel->ShowPanel(false, nullptr, true);
  // Half of the 0.5 s reverse: the panel must still be active, or the fade out would not be seen.
  // The 0.35 s below bring the total to 0.6 s, past the end.
  engine.runFor(0.25);
  EXPECT_TRUE(shown());
  EXPECT_GT(fade->value(), 0);
  engine.runFor(0.35);
  EXPECT_FALSE(shown());
  EXPECT_EQ(fade->value(), 0);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(TweenedPanel, AShowWithoutAnimationActivatesAtOnceAndNeverCallsBack) {
  panel->gameObject().setActive(false);
  panel->ShowPanel(true, [this](bool on) { told.push_back(on); }, false);
  EXPECT_TRUE(shown());
  EXPECT_TRUE(panel->isActive);
  // Twice the length of the fade, so a callback that merely came late would be caught as well.
  engine.runFor(1);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(fade->enabled());
}

}  // namespace
}  // namespace quenbrook::widgets
