// The scroll-view and label utilities the lists build on.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "lists_support.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::lists::testing {
namespace {

using engine::ui::Label;
using engine::ui::Pivot;
using ScrollUtilities = ListScene;

// Each test builds its own scene and checks the helpers by their visible result: the content's
// bounds against the panel's clip region, the panel's local position, or the label's final text.
// makeList has to run before scrollView and panel are used. The clip region holds its centre in x
// and y and its size in z and w, so an edge lies half a size from the centre.
TEST_F(ScrollUtilities, APivotResetComparesTheContentWithTheViewAlongThatPivotsAxis) {
  struct Case {
    Pivot pivot;
    bool toPivot;  // else the content pivot, top left
  };
  // Content wider than the view but shorter: only the right pivot counts it as larger.
  for (const Case c : {Case{Pivot::Right, true}, Case{Pivot::Bottom, false}}) {
    makeList(1000, 50);
    scrollView->movement = engine::ui::ScrollView::Movement::Unrestricted;
    Handle<engine::ui::Sprite> content = sprite("Content", 1100, 300, 0, 0, &panel->gameObject());
    // The fallback corner is the content's own pivot, so it is set before the reset.
    content->setPivot(Pivot::TopLeft);
    ScrollViewExtensions::ResetPositionForPivot(scrollView.get(), c.pivot);
    const engine::Vector4 r = panel->finalClipRegion();
    const engine::Bounds b = scrollView->bounds();
    if (c.toPivot) {
      // The content is wider than the view, so right edges that meet rule out a left-aligned
      // result.
      EXPECT_NEAR(b.max().x, r.x + r.z / 2, 1e-3f);
    } else {
      EXPECT_NEAR(b.min().x, r.x - r.z / 2, 1e-3f);
      EXPECT_NEAR(b.max().y, r.y + r.w / 2, 1e-3f);
    }
  }
}

TEST_F(ScrollUtilities, TheScrollOperationsLeaveAnInactiveViewAloneAndThePanelIsTheViewsOwn) {
  makeList(400, 50);
  sprite("Content", 720, 2000, 0, 0, &panel->gameObject());
  EXPECT_EQ(ScrollViewExtensions::GetPanel(scrollView.get()), panel.get());
  EXPECT_EQ(ScrollViewExtensions::GetPanel(nullptr), nullptr);

  panel->gameObject().setActive(false);
  ScrollViewExtensions::ResetPositionToTop(scrollView.get());
  ScrollViewExtensions::ResetPositionToBottom(scrollView.get());
  ScrollViewExtensions::ResetPositionForPivot(scrollView.get(), Pivot::Bottom);
  EXPECT_EQ(panel->transform().localPosition(), Vector3{});
  panel->gameObject().setActive(true);
  // The same call on the active view does move the panel, so the zero position above came from the
  // inactive state and not from content that fits.
  ScrollViewExtensions::ResetPositionToBottom(scrollView.get());
  EXPECT_NE(panel->transform().localPosition(), Vector3{});
}

TEST_F(ScrollUtilities, ALabelHoldsAShortTextWholeAndALongOneCutWithItsEllipsis) {
  Handle<Label> label = GameObject::create("Name", *rootObject)->addComponent<Label>();
  label->setSize(100, 20);  // ten glyphs of 20 on one line
  ScrollViewExtensions::SetTextWithEllipsis(label.get(), "Chad");
  EXPECT_EQ(label->text(), "Chad");
  // 24 characters against room for ten, so the text has to be cut.
  ScrollViewExtensions::SetTextWithEllipsis(label.get(), "Central African Republic");
  EXPECT_LT(label->text().size(), std::string("Central African Republic").size());
  EXPECT_TRUE(label->text().ends_with("...")) << label->text();
  // Equal texts mean the cut is stored in the label itself and the layout drops nothing more.
  EXPECT_EQ(label->text(), label->processedText());
  EXPECT_EQ(label->overflow(), Label::Overflow::ShrinkContent);
  EXPECT_EQ(label->finalFontSize(), 20) << "the cut text fits: nothing shrinks";
  ScrollViewExtensions::SetTextWithEllipsis(nullptr, "nothing to hold it");
}

}  // namespace
}  // namespace quenbrook::lists::testing
