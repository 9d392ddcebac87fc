// The page switcher: the arrows hide at the ends and each tap redraws before it reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "ui/lists/GenericPageSwitcher.h"

namespace quenbrook::lists::testing {
namespace {

using engine::GameObject;
using engine::Handle;

// Checks a page switcher wired to two clickable arrows, with its callbacks recorded as text. Tests
// fill it through Populate, then set the index or tap an arrow, and compare the noted calls and
// the arrows' visibility. The callbacks from record append to one shared list, so their order
// across update, next and prev can be compared; tests clear it before the part they measure.
class PageSwitcher : public engine::ui::testing::UiTest {
 protected:
  PageSwitcher() {
    switcher = GameObject::create("Switcher", *rootObject)->addComponent<MiniAvatarSwitcher>();
    switcher->m_item = GameObject::create("Avatar", switcher->gameObject())->addComponent<engine::ui::TextureWidget>();
    switcher->m_prevButton = arrow("Prev", -200);
    switcher->m_nextButton = arrow("Next", 200);
  }
  Handle<GameObject> arrow(const std::string& name, float x) {
    Handle<GameObject> object = GameObject::create(name, switcher->gameObject());
    // The sprite and the collider have the same size, so a click on the drawn arrow hits it.
    object->addComponent<engine::ui::Sprite>()->setSize(80, 80);
    object->addComponent<engine::BoxCollider>()->size = {80, 80, 1};
    object->transform().setLocalPosition({x, 0, 0});
    return object;
  }
  std::pair<bool, bool> arrows() const {
    return {switcher->m_prevButton->activeSelf(), switcher->m_nextButton->activeSelf()};
  }
  MiniAvatarSwitcher::PageCallback record(const std::string& what) {
    return [this, what](int page, engine::ui::TextureWidget& item) {
      // Besides noting the page, each call checks that the switcher hands over its own item.
      EXPECT_EQ(&item, switcher->m_item.get());
      calls.push_back(what + " " + std::to_string(page));
    };
  }

  Handle<MiniAvatarSwitcher> switcher;
  std::vector<std::string> calls;
  engine::ui::testing::Driver ui{engine};
};

TEST_F(PageSwitcher, TheArrowsHideAtTheEndsAndANegativeStartShowsTheFirstPage) {
  struct Case {
    int pages, start;
    int shown;
    std::pair<bool, bool> arrows;  // previous, next
  };
  // One page hides both arrows; a start of -3 shows page 0, with nothing before it; page 2 of 5
  // has neighbours on both sides. Filling it calls update exactly once.
  for (const Case& c : {Case{1, 0, 0, {false, false}}, Case{5, -3, 0, {false, true}}, Case{5, 2, 2, {true, true}}}) {
    SCOPED_TRACE(std::to_string(c.pages) + " from " + std::to_string(c.start));
    calls.clear();
    switcher->Populate(c.pages, record("update"), {}, {}, c.start);
    EXPECT_EQ(switcher->PageIndex, c.shown);
    EXPECT_EQ(calls, std::vector<std::string>{"update " + std::to_string(c.shown)});
    EXPECT_EQ(arrows(), c.arrows);
  }
  // Index 4 is the last of five pages, so the next arrow goes.
  switcher->SetPageIndex(4);
  EXPECT_EQ(arrows(), (std::pair{true, false}));
  switcher->SetPageIndex(9);
  EXPECT_EQ(switcher->PageIndex, 9) << "not clamped";
}

TEST_F(PageSwitcher, EachTapUpdatesBeforeItReportsBothWithTheNewIndex) {
  switcher->Populate(3, record("update"), record("next"), record("prev"), 0);
  ui.runFrames(1);
  // Drops the update made while filling, so the list holds the taps alone.
  calls.clear();
  ui.click(switcher->m_nextButton);
  ui.click(switcher->m_nextButton);
  EXPECT_EQ(arrows(), (std::pair{true, false}));
  ui.click(switcher->m_prevButton);
  // The index runs 0, 1, 2, 1. In each pair the update comes first and both carry the index after
  // the step, never the one being left.
  EXPECT_EQ(calls, (std::vector<std::string>{"update 1", "next 1", "update 2", "next 2", "update 1", "prev 1"}));
  EXPECT_EQ(arrows(), (std::pair{true, true}));
}

}  // namespace
}  // namespace quenbrook::lists::testing
