// The tab bar and its tabs in a headless UI scene on virtual time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/screens/TabBarView.h"

namespace quenbrook::screens {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Log = std::vector<std::string>;

// Exercises a tab bar whose loads select a tab after a delay, on frames of a sixtieth of a second.
// The fixture builds a bar and an inactive tab template, and a load passes in callbacks that write
// selections and taps to one shared log, so their order can be compared as well as their number.
// Tests let virtual time run past the delay, clear the log and then act. Several load twice on
// purpose, because tabs forward taps only from a second set-up on.
constexpr double kFrame = 1.0 / 60;

// A bar 720 x 100 whose tab template has a toggle of one group, a click listener and a label.
class TabBar : public engine::ui::testing::UiTest {
 protected:
  TabBar() {
    Handle<GameObject> object = GameObject::create("TabBar", *rootObject);
    bar = object->addComponent<TabBarView>();
    bar->TabContainer = object->addComponent<engine::ui::Sprite>();
    bar->TabContainer->setSize(720, 100);
    bar->TabGrid = GameObject::create("Grid", *object)->addComponent<engine::ui::Grid>();
    bar->_resizeType = ResizeType::HorSpaced;
    // Tabs are spawned from this template at load time, so a test that wants another kind of tab
    // must replace it before its first load.
    bar->TabButtonTemplate = makeTemplate<TabBarButton>();
    engine.runFrames(1, kFrame);
  }

  // Works for any tab class that has a ParentWidget. The template is inactive, and its toggle
  // belongs to group 7 with no empty choice allowed, so selecting one tab turns the others off.
  template <class Tab>
  Handle<GameObject> makeTemplate() {
    Handle<GameObject> tab = GameObject::create("Tab", *rootObject);
    tab->setActive(false);
    Handle<engine::ui::Sprite> widget = tab->addComponent<engine::ui::Sprite>();
    Handle<engine::ui::Toggle> toggle = tab->addComponent<engine::ui::Toggle>();
    toggle->group = 7;
    toggle->optionCanBeNone = false;
    tab->addComponent<engine::ui::EventListener>();
    GameObject::create("Label", *tab)->addComponent<engine::ui::Label>();
    Handle<Tab> button = tab->addComponent<Tab>();
    button->ParentWidget = widget;
    return tab;
  }

  // The index passed last names the tab to select once the delay ends: load(3, 2) logs "selected
  // 2" about 0.2 seconds later.
  void load(int tabs, int scrollIndex = -1) {
    bar->LoadTabs(
        tabs, [this](int i) { log.push_back("selected " + std::to_string(i)); }, nullptr,
        [this](TabBarButton& t) { log.push_back("click " + std::to_string(t.TabIndex)); }, scrollIndex);
  }
  TabBarButton& tab(int i) { return *bar->buttonList.at(i); }
  // Calls the tab's click handler directly, with no pointer or hit test, so the result does not
  // depend on layout.
  void tap(int i) { tab(i).gameObject().getComponent<engine::ui::EventListener>()->OnClick(); }

  Handle<TabBarView> bar;
  Log log;
};

TEST_F(TabBar, ALoadSelectsItsTabAfterAFifthOfASecondAndASecondLoadDropsThePendingOne) {
  load(3);
  engine.runFor(0.15, kFrame);
  EXPECT_TRUE(log.empty());
  load(3, 2);  // within the delay: the first selection never comes
  // Now 0.3 seconds after the first load but only 0.15 after the second. A surviving first
  // selection would have fired by this point, while the second is not yet due.
  engine.runFor(0.15, kFrame);
  EXPECT_TRUE(log.empty());
  engine.runFor(0.1, kFrame);
  EXPECT_EQ(log, (Log{"selected 2"}));
  EXPECT_EQ(bar->SelectedIndex(), 2);
  // A further second shows that the dropped selection is not merely late.
  engine.runFor(1, kFrame);
  EXPECT_EQ(log.size(), 1u);
}

// The main bar reloads after a game with the Game tab pending: the player's choice in that
// gap must not be undone when the delay runs out.
TEST_F(TabBar, ASelectionOrTapWithinTheDelayDropsTheLoadsPendingSelection) {
  struct Case {
    const char* name;
    std::function<void()> choose;
    int kept;
  };
  const Case cases[] = {
      {"tap on another tab", [this] { tap(1); }, 1},
      {"tap on the selected tab", [this] { tap(0); }, 0},
      {"selection by code", [this] { bar->SelectTab(1, false); }, 1},
  };
  // Builds the tabs and lets the first selection pass, so that each case below starts from
  // existing tabs with nothing pending.
  load(3);
  engine.runFor(0.3, kFrame);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts every case back on tab 0, which is what makes the second case a tap on the selected
    // tab.
    bar->SelectTab(0, false);
    load(3, 2);  // a reload of tabs already built: they forward taps
    engine.runFor(0.1, kFrame);
    c.choose();
    // The choice itself may log a selection or a tap; clearing afterwards leaves room only for
    // what the delay would add, which would be "selected 2".
    log.clear();
    engine.runFor(0.5, kFrame);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(bar->SelectedIndex(), c.kept);
  }
}

TEST_F(TabBar, SelectingTheSelectedTabReFiresOnceHighlightingItFiresNothingAndAnIndexPastTheEndDoesNothing) {
  load(3);
  engine.runFor(0.3, kFrame);
  log.clear();
  bar->SelectTab(0, false);
  EXPECT_EQ(log, (Log{"selected 0"}));
  log.clear();
  bar->HightLightTab(0, false);
  // With three tabs the last index is 2, so 3 is the first one out of range.
  bar->SelectTab(3, false);
  bar->HightLightTab(3, false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(bar->SelectedIndex(), 0);
  // Highlighting is silent only for the tab already selected. Moving to another tab switches its
  // toggle on, and the group switches tab 0 off.
  bar->HightLightTab(1, false);  // another tab: its toggle fires the selection
  EXPECT_EQ(log, (Log{"selected 1"}));
  EXPECT_FALSE(tab(0).IsSelected());
}

TEST_F(TabBar, HorSpacedTabsShareTheBarWidthAndASmallerSetUpParksTheExtraTabsUntilALargerOne) {
  load(3);
  for (int i = 0; i < 3; ++i) {
    // The 720 wide bar is shared evenly: 720 / 3 = 240 here, and 720 / 2 = 360 after the smaller
    // load. The sizes are read without running a frame, so the load itself must set them.
    EXPECT_EQ(tab(i).ParentWidget->width(), 240);
    EXPECT_EQ(tab(i).ParentWidget->height(), 100);
    EXPECT_EQ(tab(i).TabIndex, i);
  }
  load(2);
  EXPECT_FALSE(tab(2).gameObject().activeSelf());
  EXPECT_EQ(tab(0).ParentWidget->width(), 360);
  load(3);
  EXPECT_EQ(bar->buttonList.size(), 3u) << "tabs are reused, not spawned again";
  EXPECT_TRUE(tab(2).gameObject().activeSelf());
}

TEST_F(TabBar, ATapOnAnUnselectedTabSelectsBeforeItReportsTheTapAndOnTheSelectedTabOnlyReportsTheTap) {
  load(3);
  engine.runFor(0.3, kFrame);
  load(3, 0);  // the tabs now exist: this set-up makes them forward taps
  engine.runFor(0.3, kFrame);
  log.clear();
  // Replaces the callback given to the load with one that also records whether the tab is already
  // on when the selection is announced. Listeners may therefore read the tab's state from inside
  // the callback.
  bar->OnTabSelected = [this](int i) {
    log.push_back("selected " + std::to_string(i) + (tab(i).IsSelected() ? " on" : " off"));
  };
  tap(1);
  EXPECT_EQ(log, (Log{"selected 1 on", "click 1"}));
  log.clear();
  tap(1);
  EXPECT_EQ(log, (Log{"click 1"}));
}

// The counterpart of the test above: after a single load the tap still changes the selection
// through the toggle, but no "click 1" follows.
TEST_F(TabBar, TabsBuiltByTheFirstSetUpDoNotForwardTaps) {
  load(3);
  engine.runFor(0.3, kFrame);
  log.clear();
  tap(1);
  EXPECT_EQ(log, (Log{"selected 1"}));
}

TEST_F(TabBar, ATextTabShapesItsSelectedBackgroundByItsPlaceInTheRowAndBoldsItsLabelWhenSelected) {
  using Mode = engine::ui::Sprite::BorderMode;
  struct Case {
    DisplayDirection dir;
    int width;
    float x;
    Mode left, right;
  };
  constexpr int w = 240, h = 100, o = 20;
  // The background grows by the offset of 20 on each open side. At the left end it grows only to
  // the right, giving 240 + 20 = 260, and moves by half the growth, 10, to keep its left edge in
  // place; the right end mirrors this. A centre tab grows both ways to 280 and stays centred.
  const Case cases[] = {
      {DisplayDirection::Left, w + o, o * 0.5f, Mode::Tiled, Mode::Invisible},
      {DisplayDirection::Right, w + o, -o * 0.5f, Mode::Invisible, Mode::Tiled},
      {DisplayDirection::Center, w + 2 * o, 0, Mode::Invisible, Mode::Invisible},
      {DisplayDirection::Top, w + 2 * o, 0, Mode::Invisible, Mode::Invisible},
  };
  bar->TabButtonTemplate = makeTemplate<TextTabButton>();
  load(3);
  // The cast holds because the template was swapped before the load that spawned these tabs.
  auto& text = static_cast<TextTabButton&>(tab(0));
  text.selectedSpriteOffset = o;
  text.SelectedSprite = GameObject::create("Selected", text.gameObject())->addComponent<engine::ui::Sprite>();
  for (const Case& c : cases) {
    // Starts off target on all three axes, so the check also proves that y and z are reset and
    // that one case does not inherit the position of another.
    text.SelectedSprite->transform().setLocalPosition({5, 5, 5});
    text.SetTextTab("Weekly", {}, engine::Color::white(), {0, 0, 0, 1}, {1, 0, 0, 1}, c.dir);
    EXPECT_EQ(text.SelectedSprite->width(), c.width) << int(c.dir);
    EXPECT_EQ(text.SelectedSprite->height(), h) << int(c.dir);
    EXPECT_EQ(text.SelectedSprite->transform().localPosition(), (Vector3{c.x, 0, 0})) << int(c.dir);
    EXPECT_EQ(text.SelectedSprite->leftBorder, c.left) << int(c.dir);
    EXPECT_EQ(text.SelectedSprite->rightBorder, c.right) << int(c.dir);
  }
  EXPECT_EQ(text.TabLabel->text(), "Weekly");
  // The normal colour is black and the selected one red, so the red channel alone tells the two
  // states apart.
  text.SelectTab(true);
  EXPECT_TRUE(text.TabLabel->bold);
  EXPECT_EQ(text.TabLabel->color().r, 1);
  EXPECT_EQ(text.TabLabel->color().g, 0);
  text.SelectTab(false);
  EXPECT_FALSE(text.TabLabel->bold);
  EXPECT_EQ(text.TabLabel->color().r, 0);
}

}  // namespace
}  // namespace quenbrook::screens
