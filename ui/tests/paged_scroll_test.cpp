// The paged scroll controls: page dots, arrows, the settled-page handler and the grid that
// sizes its cells to the view.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Grid.h"
#include "engine/ui/SpringPanel.h"
#include "lists_support.h"
#include "ui/lists/GridPageResize.h"
#include "ui/lists/PageControlScript.h"
#include "ui/lists/ScrollButtonControl.h"

namespace quenbrook::lists::testing {
namespace {

using engine::Color;

// Runs the paged controls against one real scroll view with three pages. Each test attaches its
// control to the shared view and centring component, then moves the list by clicks, drags or an
// impulse, and checks the page it ends on. Moves take many frames, so settle has to run before a
// resting page is read. The dots' fixture adds a grid and a template, and the grid test changes
// the view's clip area and leaves the pages alone.
const Color kOn = Color::white(), kOff{0.5f, 0.5f, 0.5f, 1};

// Three 720-wide pages side by side in a 720-wide view, snapped by a centre-on-child.
class PagedScroll : public engine::ui::testing::UiTest {
 protected:
  PagedScroll() {
    view = clippedScrollView(*rootObject, "Pages", 720, 720, false);
    content = GameObject::create("Content", view->gameObject());
    center = content->addComponent<engine::ui::CenterOnChild>();
    for (int i = 0; i < 3; ++i) {
      // The pages are centred at x 0, 720 and 1440, one view width apart, so exactly one fills the
      // view at rest.
      Handle<engine::ui::Sprite> page = tappable("Page" + std::to_string(i), 720, 720, 720.0f * float(i), 0, content.get());
      page->gameObject().addComponent<engine::ui::DragScrollView>();
    }
    settle();  // on the first page
  }
  Handle<GameObject> button(const std::string& name, float x) {
    return handleOf(tappable(name, 80, 80, x, -500)->gameObject());
  }
  void settle() {
    ui.runUntil([&] {
      // The spring is looked up on each poll, as it may be added after the wait began. The list is
      // at rest when there is no enabled spring and the view itself has stopped; either alone
      // could still be followed by movement.
      auto spring = view->getComponent<engine::ui::SpringPanel>();
      return !(spring && spring->enabled()) && !view->isMoving();
    });
  }
  std::string centred() const { return center->centeredObject() ? center->centeredObject()->name() : "none"; }

  Handle<engine::ui::ScrollView> view;
  Handle<GameObject> content;
  Handle<engine::ui::CenterOnChild> center;
  engine::ui::testing::Driver ui{engine};
};

// --- the dots ---

class Dots : public PagedScroll {
 protected:
  Dots() {
    Handle<GameObject> bar = GameObject::create("Dots", *rootObject);
    dotGrid = bar->addComponent<engine::ui::Grid>();
    dotGrid->cellWidth = 30;
    // The template stays off and outside the grid, so it is neither shown nor counted among the
    // grid's children.
    dotTemplate = GameObject::create("Dot", *rootObject);
    dotTemplate->setActive(false);
    dotTemplate->addComponent<engine::ui::Sprite>()->setSize(20, 20);
    dotTemplate->addComponent<PageIndicatorScript>();
    dots = GameObject::create("PageControl", *rootObject)->addComponent<PageControlScript>();
    dots->PageScrollView = view;
    dots->PageControlObjectGrid = dotGrid;
    dots->PageControlTemplate = dotTemplate;
    dots->Center = center;
  }
  // Each live dot's name and whether it is lit.
  std::vector<std::pair<std::string, bool>> row() const {
    std::vector<std::pair<std::string, bool>> shown;
    // A dot counts as lit when its colour equals the \"on\" colour exactly.
    for (const auto& dot : dots->PageControlObjectList)
      shown.emplace_back(dot->name(), dot->getComponent<engine::ui::Sprite>()->color() == kOn);
    return shown;
  }

  Handle<engine::ui::Grid> dotGrid;
  Handle<GameObject> dotTemplate;
  Handle<PageControlScript> dots;
};

TEST_F(Dots, OneDotPerPageNamedInOrderTheFirstLitAndNoneForNoPage) {
  using Row = std::vector<std::pair<std::string, bool>>;
  struct Case {
    int pages;
    bool hidesForSinglePage;
    bool shown;
    Row row;
  };
  // The cases share one control and run in order, so each starts from the last one's dots. Three
  // are made first; the two hiding cases turn the grid off and leave the three in the list; then
  // the list shrinks to one and grows to two.
  const Case cases[] = {
      {3, false, true, {{"circle0", true}, {"circle1", false}, {"circle2", false}}},
      {0, false, false, {{"circle0", true}, {"circle1", false}, {"circle2", false}}},  // left as it was
      {1, true, false, {{"circle0", true}, {"circle1", false}, {"circle2", false}}},
      {1, false, true, {{"circle0", true}}},
      {2, false, true, {{"circle0", true}, {"circle1", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pages) + (c.hidesForSinglePage ? " hiding a single page" : ""));
    dots->hidesForSinglePage = c.hidesForSinglePage;
    dots->GeneratePageControl(c.pages, kOn, kOff);
    EXPECT_EQ(dotGrid->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(row(), c.row);
  }
  // The most pages asked for was three, so three children remain although the last case lists two.
  EXPECT_EQ(dotGrid->transform().children().size(), 3u) << "the dots are reused";
  EXPECT_FALSE(dotGrid->transform().child(2)->gameObject().activeSelf()) << "an extra dot stays off";
  EXPECT_EQ(dotGrid->transform().child(1)->localPosition().x, 30) << "laid out by the grid";
}

TEST_F(Dots, AnIndexIsClampedToTheDots) {
  dots->ChangeControlIndex(1);  // no dots: nothing
  EXPECT_EQ(dots->currentPage, 0);
  dots->GeneratePageControl(3, kOn, kOff);
  // With three dots, 7 becomes 2 and -2 becomes 0, while 1 is in range and kept.
  for (auto [index, lit] : {std::pair{7, 2}, {-2, 0}, {1, 1}}) {
    dots->ChangeControlIndex(index);
    EXPECT_EQ(dots->currentPage, lit);
    EXPECT_TRUE(row()[size_t(lit)].second);
  }
}

TEST_F(Dots, WhileTheListCoastsTheLitDotIsThePageItSettlesOn) {
  dots->GeneratePageControl(3, kOn, kOff);
  // Content moving left at 12000 units a second still coasts 12000 x 0.35 / 8 = 525 units:
  // past the middle of the next page.
  view->addImpulse({-12000, 0, 0});
  // A single frame moves the list by less than 360, half a page, so page 0 is still nearest the
  // centre. The dot has to come from where the coasting ends, since 525 is past 360 and nearer to
  // page 1.
  ui.runFrames(1);
  EXPECT_LT(-view->panel()->transform().localPosition().x, 360) << "the first page is still under the centre";
  EXPECT_EQ(dots->currentPage, 1);
  settle();
  EXPECT_EQ(dots->currentPage, 1);
}

// --- the arrows ---

TEST_F(PagedScroll, ArrowsStepOnePageAndHideAtTheEnds) {
  // Both passes use the same view, so each has to leave it on the first page.
  for (bool canScrollToPrev : {false, true}) {
    SCOPED_TRACE(canScrollToPrev ? "previous allowed" : "previous never");
    Handle<ScrollButtonControl> arrows = GameObject::create("Arrows", *rootObject)->addComponent<ScrollButtonControl>();
    arrows->PageScrollView = view;
    arrows->Center = center;
    arrows->PrevButton = button("Prev", -300);
    arrows->NextButton = button("Next", 300);
    arrows->canScrollToPrev = canScrollToPrev;
    std::vector<std::string> log;
    arrows->SetActivePages([&](int from) { log.push_back("next from " + std::to_string(from)); },
                           [&](int shown) { log.push_back("shown " + std::to_string(shown)); });
    settle();
    auto shown = [&] { return std::pair{arrows->PrevButton->activeSelf(), arrows->NextButton->activeSelf()}; };
    // On the first page the previous arrow is off in both passes, for want of an earlier page.
    EXPECT_EQ(shown(), (std::pair{false, true}));
    // Forgets what was reported during set-up, so the list below holds the two taps alone.
    log.clear();
    ui.click(arrows->NextButton);
    settle();
    EXPECT_EQ(centred(), "Page1");
    // In the middle there are pages on both sides, so here the previous arrow depends on the flag
    // alone.
    EXPECT_EQ(shown(), (std::pair{canScrollToPrev, true}));
    ui.click(arrows->NextButton);
    settle();
    EXPECT_EQ(shown(), (std::pair{canScrollToPrev, false}));
    // Pins the full sequence: a tap first reports the index being left, then the new page is
    // reported twice.
    EXPECT_EQ(log, (std::vector<std::string>{"next from 0", "shown 1", "shown 1", "next from 1", "shown 2", "shown 2"}));
    if (canScrollToPrev) {
      ui.click(arrows->PrevButton);
      settle();
      EXPECT_EQ(centred(), "Page1");
    }
    // The callbacks hold this pass's list by reference and the next pass adds arrows of its own,
    // so these go first. Then the view returns to the first page.
    engine::destroy(arrows->gameObject());
    center->centerOn(content->transform().child(0)->gameObject());
    settle();
  }
}

// --- the settled-page handler ---

TEST_F(PagedScroll, TheHandlerReportsTheSettledPageAndStepsWithItsButtons) {
  Handle<ScrollUIHandler> handler = GameObject::create("Handler", *rootObject)->addComponent<ScrollUIHandler>();
  handler->PageScrollView = view;
  handler->Center = center;
  handler->IncrementButton = button("More", 300);
  handler->DecrementButton = button("Less", -300);
  std::vector<int> reported;
  handler->OnCenter = [&](int page) { reported.push_back(page); };
  ui.runFrames(1);
  ui.click(handler->IncrementButton);
  settle();
  EXPECT_EQ(centred(), "Page1");
  EXPECT_EQ(handler->currentPage, 1);
  // 700 units to the left is nearly a whole page, well past the halfway 360, so letting go snaps
  // to the next page.
  ui.drag(handleOf(view->gameObject()), {-700, 0});
  ui.release();
  settle();
  EXPECT_EQ(handler->currentPage, 2);
  EXPECT_EQ(reported.back(), 2);

  // An index past the last page is not taken: the current page stays 2, yet both buttons go off,
  // even the one that led back.
  handler->ChangeControlIndex(5);
  EXPECT_EQ(handler->currentPage, 2);
  EXPECT_FALSE(handler->IncrementButton->activeSelf());
  EXPECT_FALSE(handler->DecrementButton->activeSelf());
}

// --- the page-sized grid ---

TEST_F(PagedScroll, TheGridsCellsTakeTheClipAreaByResizeType) {
  engine::ui::Panel* panel = view->panel();
  // The view is now 1000 wide and 600 high, so width and height cannot be mixed up in the results.
  panel->baseClipRegion = {0, 0, 1000, 600};
  Handle<GameObject> cells = GameObject::create("Cells", *rootObject);
  Handle<engine::ui::Grid> grid = cells->addComponent<engine::ui::Grid>();
  grid->cellWidth = 100;
  grid->cellHeight = 100;
  // The cells start at 10 by 10, so even the first case, which expects the grid's 100 by 100,
  // shows that they were resized.
  for (int i = 0; i < 4; ++i) sprite("Cell" + std::to_string(i), 10, 10, 0, 0, cells.get());
  struct Case {
    screens::ResizeType type;
    int width, height;
  };
  // The grid keeps its cell size from case to case, so the order matters. HorSpaced divides the
  // width by the four cells, 1000 / 4 = 250, and leaves the height; HeightOnly sets 600 and keeps
  // that 250; Full takes the whole area.
  for (const Case& c : {Case{screens::ResizeType::None, 100, 100}, Case{screens::ResizeType::HorSpaced, 250, 100},
                        Case{screens::ResizeType::HeightOnly, 250, 600}, Case{screens::ResizeType::Full, 1000, 600}}) {
    SCOPED_TRACE(int(c.type));
    Handle<GridPageResize> resize = cells->addComponent<GridPageResize>();
    resize->scrollView = view;
    resize->grid = grid;
    resize->resizeType = c.type;
    // The resize happens after a delay, so the clock has to pass it, with a little to spare.
    ui.runFor(GridPageResize::kUpdateDelay + 0.05);
    auto cell = cells->transform().child(3)->gameObject().getComponent<engine::ui::Widget>();
    EXPECT_EQ(std::pair(cell->width(), cell->height()), std::pair(c.width, c.height));
    // The fourth cell sits three widths along, for example 3 x 250 = 750, so the grid was laid out
    // again after the resize.
    EXPECT_EQ(cells->transform().child(3)->localPosition().x, 3.0f * float(c.width));
    // Removed so that the next pass has one resizer acting on the grid.
    engine::destroy(resize);
  }
}

}  // namespace
}  // namespace quenbrook::lists::testing
