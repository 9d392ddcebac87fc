// The carousels: the stepping carousel's buttons and steps, the endless auto-scrolling one,
// the carousel page and the shrinking of items away from the centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/SpringPanel.h"
#include "lists_support.h"
#include "ui/lists/CarouselItem.h"
#include "ui/lists/GenericCarousel.h"
#include "ui/lists/QBAutoScrollCarousel.h"

namespace quenbrook::lists::testing {
namespace {

// A horizontal list of 720-wide pages in a 720-wide view.
class Carousels : public ListScene {
 protected:
  // Page and view share this width, so one page fills the view and a step moves by exactly one
  // page.
  static constexpr int kPage = 720;

  // The scene's smallest row is a page: Populate only ever lowers it.
  void makePages() {
    makeList(kPage, kPage, Movement::Horizontal);
    grid->minRowWidth = kPage;
  }
  bool springing() const {
    // The spring is looked up on each call, and a panel that has none counts as not springing.
    auto spring = panel->getComponent<engine::ui::SpringPanel>();
    return spring && spring->enabled();
  }
  // Waits for the spring and for leftover momentum, since either one alone can still be moving the
  // panel.
  void settle() { ui.runUntil([&] { return !springing() && !scrollView->isMoving(); }); }
};

// --- the stepping carousel ---

class SteppingCarousel : public Carousels {
 protected:
  SteppingCarousel() {
    // The list comes first: the lines below put the centring component on its panel and hand its
    // grid to the carousel.
    makePages();
    center = panel->gameObject().addComponent<engine::ui::CenterOnChild>();
    carousel = GameObject::create("Carousel", *rootObject)->addComponent<GenericCarousel>();
    carousel->m_carousel = grid;
    carousel->Center = center;
    carousel->m_prevButton = button("Prev", -300);
    carousel->m_nextButton = button("Next", 300);
  }
  Handle<CustomButton> button(const std::string& name, float x) {
    return tappable(name, 80, 80, x, -500)->gameObject().addComponent<CustomButton>();
  }
  void populate(int pages) {
    // The fill callback is left empty because the tests tell pages apart by DataIndex. The other
    // three write to the log, so its order shows which callback ran first.
    carousel->Populate(
        pages, kPage, kPage, [](int, QBPoolableGridItem&) {}, [&](int i) { log.push_back("prev " + std::to_string(i)); },
        [&](QBPoolableGridItem* target) { log.push_back(target ? "start " + std::to_string(target->DataIndex) : "start none"); },
        [&](int i) { log.push_back("next " + std::to_string(i)); });
    // Begins each run at rest on the first page, and the log is emptied after that so it holds
    // only the steps the test makes.
    center->centerOn(grid->GetRow(0)->gameObject());
    settle();
    log.clear();
  }
  int centred() const {
    engine::GameObject* object = center->centeredObject();
    // Gives -1 when nothing is centred, which no real page index can equal.
    return object ? object->getComponent<QBPoolableGridItem>()->DataIndex : -1;
  }
  std::pair<bool, bool> buttons() const {
    return {carousel->m_prevButton->gameObject().activeSelf(), carousel->m_nextButton->gameObject().activeSelf()};
  }
  void tapNext() {
    ui.click(handleOf(carousel->m_nextButton->gameObject()));
    // Returns only when the list is at rest, so taps made one after another count as separate
    // steps.
    settle();
  }

  Handle<engine::ui::CenterOnChild> center;
  Handle<GenericCarousel> carousel;
  std::vector<std::string> log;
};

TEST_F(SteppingCarousel, NextShowsOnEveryPageAndPastTheLastReportsTheCountAndCentresTheLastAgain) {
  for (bool canScrollToPrev : {false, true}) {
    SCOPED_TRACE(canScrollToPrev ? "previous allowed" : "previous never");
    carousel->_canScrollToPrev = canScrollToPrev;
    populate(3);
    EXPECT_EQ(centred(), 0);
    EXPECT_EQ(buttons(), (std::pair{false, true}));
    tapNext();
    EXPECT_EQ(centred(), 1);
    EXPECT_EQ(buttons(), (std::pair{canScrollToPrev, true}));
    tapNext();
    EXPECT_EQ(centred(), 2);
    EXPECT_EQ(buttons(), (std::pair{canScrollToPrev, true})) << "next still shows on the last page";
    // A tap on page 2 of three reports "next 3", the page count and not a page index, and then
    // "start 2" as the last page is centred again.
    tapNext();
    EXPECT_EQ(centred(), 2);
    EXPECT_EQ(buttons(), (std::pair{canScrollToPrev, true}));
    EXPECT_EQ(log, (std::vector<std::string>{"next 1", "start 1", "next 2", "start 2", "next 3", "start 2"}));
  }
}

TEST_F(SteppingCarousel, PreviousStepsBackAndStopsAtTheFirstPage) {
  carousel->_canScrollToPrev = true;
  populate(3);
  tapNext();
  log.clear();
  ui.click(handleOf(carousel->m_prevButton->gameObject()));
  // Checked before settling, because both buttons come back according to the page once the step
  // has ended.
  EXPECT_EQ(buttons(), (std::pair{false, false})) << "hidden while it steps";
  settle();
  EXPECT_EQ(centred(), 0);
  EXPECT_EQ(buttons(), (std::pair{false, true}));
  // A step back reports only "prev 0", with no "start" entry such as a step forward leaves.
  EXPECT_EQ(log, (std::vector<std::string>{"prev 0"}));
}

TEST_F(SteppingCarousel, AStepIsIgnoredOnlyWhileTheMomentumHasAComponentAbovZero) {
  struct Case {
    engine::Vector3 impulse;
    bool stepped;
  };
  // The same push in opposite directions: with 2000 on x the click is ignored, with -2000 it steps
  // although the list is coasting just as fast.
  for (const Case& c : {Case{{2000, 0, 0}, false}, Case{{-2000, 0, 0}, true}}) {
    SCOPED_TRACE(c.impulse.x);
    populate(3);
    tapNext();  // the middle page, with room to coast both ways
    log.clear();
    scrollView->addImpulse(c.impulse);
    ui.runFrames(1);
    // Clicked one frame after the push and without settling, so the momentum is still there when
    // the step is asked for.
    ui.click(handleOf(carousel->m_nextButton->gameObject()));
    EXPECT_EQ(log.empty(), !c.stepped);
  }
}

// --- the endless carousel ---

class AutoScroll : public Carousels {
 protected:
  AutoScroll() {
    makePages();
    scrollView->restrictWithinPanel = false;  // an endless strip has no ends to spring back from
    carousel = GameObject::create("Banner", *rootObject)->addComponent<QBAutoScrollCarousel>();
    carousel->mScrollView = grid;
    carousel->mAutoScrollDuration = kDuration;
  }
  void populate(int items) {
    // No fill callback is given. The other one notes the index of each item as the carousel moves
    // to it, so the starting item does not appear in the list.
    carousel->Populate(items, kPage, kPage, {}, [&](int i) { shown.push_back(i); });
    ui.runFrames(1);
  }

  static constexpr float kDuration = 2;
  Handle<QBAutoScrollCarousel> carousel;
  std::vector<int> shown;
};

TEST_F(AutoScroll, StepsEveryDurationWrappingAndNeverWithOneItem) {
  populate(1);
  // Three full waits pass, so a carousel that stepped with a single item would have been caught.
  ui.runFor(3 * kDuration);
  EXPECT_TRUE(shown.empty());

  populate(3);
  // Four waits of 2 seconds give four steps from item 0: 1, 2, back to 0, then 1. The step time
  // and 0.1 more let the last slide finish, so isScrolling is false below.
  ui.runFor(4 * kDuration + QBAutoScrollCarousel::kStepSeconds + 0.1);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
  // Each automatic step slides the panel to the item it put beside the last, the view staying
  // where it is on screen.
  EXPECT_EQ(panel->transform().localPosition().x, -carousel->mCurrentShownImgPos.x);
  EXPECT_EQ(panel->clipOffset().x, carousel->mCurrentShownImgPos.x);
  EXPECT_EQ(grid->GetRow(1)->transform().localPosition().x, carousel->mCurrentShownImgPos.x);
  EXPECT_FALSE(carousel->isScrolling);

  // Disabling also undoes the slide: panel and clip offset both return to zero, so the view is not
  // left showing a place far along the strip.
  carousel->setEnabled(false);
  EXPECT_EQ(panel->transform().localPosition(), Vector3{});
  EXPECT_EQ(panel->clipOffset(), engine::Vector2{});
  shown.clear();
  ui.runFor(2 * kDuration);
  EXPECT_TRUE(shown.empty()) << "disabled, it stops stepping";
}

TEST_F(AutoScroll, ASwipeStepsAtOnceAndRestartsTheWait) {
  populate(3);
  ui.swipe(handleOf(scrollView->gameObject()), engine::ui::testing::Driver::Direction::Right);
  EXPECT_EQ(shown, (std::vector<int>{2})) << "a swipe right from the first shows the last";
  EXPECT_EQ(panel->transform().localPosition().x, -carousel->mCurrentShownImgPos.x) << "put in place at once";
  EXPECT_EQ(panel->clipOffset().x, carousel->mCurrentShownImgPos.x);

  ui.runFor(1);
  // Taken before the swipe, because the new wait is counted from the drag.
  const double dragStart = engine::Time::time();
  ui.swipe(handleOf(scrollView->gameObject()), engine::ui::testing::Driver::Direction::Left);
  EXPECT_EQ(shown, (std::vector<int>{2, 0}));
  // One second of the old wait had already gone, so it would have ended about 1 second after the
  // drag. Nothing has moved at 1.9 seconds, and the step comes by 2.1.
  ui.runUntil([&] { return engine::Time::time() >= dragStart + kDuration - 0.1; });
  EXPECT_EQ(shown.size(), 2u) << "the wait began again with the drag";
  ui.runFor(0.2);
  EXPECT_EQ(shown, (std::vector<int>{2, 0, 1}));
}

// --- the page and its look ---

TEST_F(Carousels, APageKeepsItsSourceSizeAndPathBreaksTypedLinesAndLayersByIndex) {
  makePages();
  Handle<CarouselItem> page = makeTemplate<CarouselItem>("Page", kPage, Movement::Horizontal);
  page->gameObject().setActive(true);
  page->m_image = GameObject::create("Picture", page->gameObject())->addComponent<engine::ui::TextureWidget>();
  page->m_descLabel = GameObject::create("Desc", page->gameObject())->addComponent<engine::ui::Label>();
  int tapped = -1;
  // The description holds a typed backslash and n, which the page turns into a real line break.
  // The -1 leaves the height at the source's 1920; the later call passes 800 there and _height
  // becomes 800.
  page->Populate(2, "Title", "one\\ntwo", 1080, 1920, "Pictures/none", -1, engine::Color::white(), 0, 540, 960,
                 [&](int i) { tapped = i; });
  EXPECT_EQ(page->_height, 1920);
  EXPECT_EQ(page->_width, 1080);
  EXPECT_EQ(page->m_descLabel->text(), "one\ntwo");
  EXPECT_EQ(page->Width(), 1080);
  // With no background set, the expected depths fit 1 - 2 = -1 for page index 2 at rest, and 1 + 2
  // = 3 once it is brought to the front.
  EXPECT_EQ(page->m_image->depth(), -1);
  EXPECT_FALSE(page->m_image->texture()) << "a picture that does not load stays empty";
  EXPECT_EQ(page->m_image->width(), 540);
  EXPECT_EQ(page->m_image->height(), 960) << "fitted to the width from the source size";
  page->BringTextureToFront();
  EXPECT_EQ(page->m_image->depth(), 3);

  // Depths count from the page's background: the first page's picture lies just over it.
  page->m_background = page->gameObject().getComponent<engine::ui::Sprite>();
  page->m_background->setDepth(31);
  page->Populate(0, "", "", 1080, 1920, "", 800, engine::Color::white(), 600, 300, 400, {});
  // For index 0 both depths are 31 + 1 = 32, so bringing the picture to the front changes nothing.
  EXPECT_EQ(page->m_image->depth(), 32);
  page->BringTextureToFront();
  EXPECT_EQ(page->m_image->depth(), 32);
  EXPECT_EQ(page->_imagePath, "Pictures/none") << "no path given keeps the last";
  EXPECT_EQ(page->_height, 800);
  EXPECT_EQ(page->m_image->height(), 400);
}

TEST_F(Carousels, AnItemShrinksToATenthFromThirtyPercentOfTheScreenWidth) {
  // 1080 screen pixels are 720 UI units here: the area is 216.
  Handle<GameObject> parent = GameObject::create("Content", *rootObject);
  Handle<GameObject> item = GameObject::create("Item", *parent);
  // Starts at 2 and not 1, so the expected values show that the shrinking multiplies the item's
  // own scale.
  item->transform().setLocalScale({2, 2, 2});
  item->addComponent<QBCarouselItemScale>();
  struct Case {
    float itemX, parentX, scale;
  };
  // Item and parent positions add up to the distance from the centre, so 100 and -100 give full
  // scale. At 108, half of 216, the factor is 1 - 0.5 * 0.9 = 0.55. From 216 on, to either side,
  // it stays at 0.1, which makes 2 into 0.2.
  for (const Case& c : {Case{0, 0, 2}, Case{100, -100, 2}, Case{108, 0, 2 * 0.55f}, Case{0, -216, 0.2f},
                        Case{500, 0, 0.2f}}) {
    SCOPED_TRACE(c.itemX + c.parentX);
    item->transform().setLocalPosition({c.itemX, 0, 0});
    parent->transform().setLocalPosition({c.parentX, 0, 0});
    ui.runFrames(1);
    EXPECT_NEAR(item->transform().localScale().x, c.scale, 1e-4);
  }
}

}  // namespace
}  // namespace quenbrook::lists::testing
