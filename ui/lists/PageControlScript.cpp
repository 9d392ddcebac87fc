/*
 * Keeps a row of page dots in step with a paged scroll view. GeneratePageControl fills
 * PageControlObjectList from the dot grid's children, and ChangeControlIndex repaints from that
 * list, so a row has to be generated before an index has any effect. The scroll and centring
 * callbacks registered in Start lead to UpdateIndex, which turns the scroll state into an index
 * and hands it to the same repaint.
 */
#include "ui/lists/PageControlScript.h"

#include <algorithm>
#include <string>

#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::lists {

void PageControlScript::Start() {
  if (!isHandlingEvents) return;
  // The callback holds a handle, not this, so an event that comes after the component is gone does
  // nothing.
  const engine::Handle<PageControlScript> self = engine::handleOf(*this);
  auto update = [self] {
    if (self) self->UpdateIndex();
  };
  ScrollViewExtensions::OnPageMayChange(PageScrollView.get(), update);
  if (Center) Center->setOnFinished(update);
}

void PageControlScript::GeneratePageControl(int numPages, engine::Color onColor, engine::Color offColor) {
  if (!PageControlObjectGrid) return;
  engine::GameObject& dots = PageControlObjectGrid->gameObject();
  if (numPages <= 0 || (numPages == 1 && hidesForSinglePage)) {
    dots.setActive(false);
    return;
  }
  // All old dots go off first and the loop turns on the ones it reuses: going from 5 pages to 3
  // leaves dots 3 and 4 inactive.
  for (engine::Transform* child : dots.transform().children()) child->gameObject().setActive(false);
  PageControlObjectList.clear();
  dots.transform().setLocalPosition({0, 0, 0});
  dots.setActive(true);
  for (int i = 0; i < numPages; ++i) {
    engine::Handle<engine::GameObject> dot;
    // The child count is read anew on each pass. With 2 children and 4 pages, passes 0 and 1 reuse
    // and 2 and 3 instantiate.
    if (i < int(dots.transform().children().size()))
      dot = engine::handleOf(dots.transform().child(i)->gameObject());
    else if (PageControlTemplate)
      dot = engine::instantiate(*PageControlTemplate, &dots.transform());
    // Without a template the row ends at the dots already there; later indices clamp to that
    // shorter list.
    if (!dot) break;
    dot->transform().setParent(&dots.transform(), false);
    dot->transform().setLocalScale({1, 1, 1});
    dot->setName("circle" + std::to_string(i));
    if (engine::Handle<PageIndicatorScript> indicator = dot->getComponent<PageIndicatorScript>())
      indicator->SetControlStyle(onColor, offColor);
    dot->setActive(true);
    PageControlObjectList.push_back(dot);
    RepositionGrid();
  }
  RepositionGrid();
  ChangeControlIndex(0);
}

void PageControlScript::ChangeControlIndex(int newIndex) {
  if (PageControlObjectList.empty()) return;
  // With 4 dots, 7 becomes 3 and -2 becomes 0. The empty check above has to come first, or the
  // upper bound would be -1, below the lower one.
  currentPage = std::clamp(newIndex, 0, int(PageControlObjectList.size()) - 1);
  for (const auto& dot : PageControlObjectList)
    if (engine::Handle<PageIndicatorScript> indicator = dot ? dot->getComponent<PageIndicatorScript>() : nullptr)
      indicator->ResetPage();
  if (const auto& lit = PageControlObjectList[size_t(currentPage)])
    if (engine::Handle<PageIndicatorScript> indicator = lit->getComponent<PageIndicatorScript>())
      indicator->SetAsCurrentPage();
}

void PageControlScript::UpdateIndex() {
  if (!gameObject().activeInHierarchy() || PageControlObjectList.empty() || !PageScrollView) return;
  const engine::Transform& view = PageScrollView->transform();
  if (view.children().empty()) return;
  // A negative result from settlingChildIndex lights the first dot.
  ChangeControlIndex(std::max(engine::ui::settlingChildIndex(*PageScrollView, *view.child(0)), 0));
}

void PageControlScript::RepositionGrid() {
  if (PageControlObjectGrid) PageControlObjectGrid->reposition();
}

}  // namespace quenbrook::lists
