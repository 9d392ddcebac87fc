/*
 * Two independent controls that page a scroll view through a centre-on-child. The first keeps a
 * list of pages and finds the current one by comparing it with the centred object; the second
 * works out the page from where the scroll will settle. In both, a tap asks the centre-on-child to
 * move, and the scroll notifications then lead back to a method that reports the page. Their
 * callbacks hold handles, so they do nothing once the control is gone.
 */
#include "ui/lists/ScrollButtonControl.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "ui/lists/ScrollViewExtensions.h"

namespace quenbrook::lists {
namespace {

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void onTap(const engine::Handle<engine::GameObject>& button, std::function<void()> run) {
  if (button)
    engine::ui::EventListener::get(*button).onClick.add([run = std::move(run)](engine::GameObject&) { run(); });
}

}  // namespace

// --- the arrows ---

void ScrollButtonControl::SetActivePages(PageCallback onNext, PageCallback onPageShown) {
  gameObject().setActive(true);
  // The flag keeps a second call from subscribing again, which would report each page twice.
  if (isHandlingEvents && !addedListeners) addListeners();
  // Children are collected only while the list is empty, so pages set by hand or by an earlier
  // call stay as they are.
  if (ActivePages.empty() && Center)
    for (engine::Transform* child : Center->transform().children())
      ActivePages.push_back(engine::handleOf(child->gameObject()));
  ShowButtons(0);
  // Both callbacks are in place before the first page is centred, so a report caused by that
  // centring reaches the new ones.
  OnNextButtonTapped = std::move(onNext);
  OnPageShown = std::move(onPageShown);
  if (!ActivePages.empty()) centreOn(0);
}

void ScrollButtonControl::addListeners() {
  addedListeners = true;
  const engine::Handle<ScrollButtonControl> self = engine::handleOf(*this);
  auto shown = [self] {
    if (self) self->pageShown();
  };
  ScrollViewExtensions::OnPageMayChange(PageScrollView.get(), shown);
  if (Center) Center->onFinished.add(shown);
  onTap(PrevButton, [self] {
    if (self) self->previous();
  });
  onTap(NextButton, [self] {
    if (self) self->next();
  });
}

void ScrollButtonControl::Update() {
  const engine::Vector3 momentum = PageScrollView ? PageScrollView->currentMomentum() : engine::Vector3{};
  // Recomputed on each update, so the true set by previous and next blocks further taps only until
  // this runs again.
  isScrolling = momentum.x > 0 || momentum.y > 0;
}

int ScrollButtonControl::centredIndex() const {
  engine::GameObject* centred = Center ? Center->centeredObject() : nullptr;
  for (int i = 0; i < int(ActivePages.size()); ++i)
    if (centred && ActivePages[size_t(i)].get() == centred) return i;
  // Also the answer when the centred object is not among the pages.
  return -1;
}

void ScrollButtonControl::pageShown() {
  if (!Center) return;
  centerIndex = centredIndex();
  if (OnPageShown) OnPageShown(centerIndex);
  ShowButtons(centerIndex);
}

void ScrollButtonControl::ShowButtons(int currIndex) {
  setActive(PrevButton, currIndex >= 1 && canScrollToPrev);
  // Of three pages, 0 and 1 show next and 2 does not. The size is cast before 1 is taken off, so
  // an empty list gives -1 and not a huge unsigned number.
  setActive(NextButton, currIndex >= 0 && currIndex < int(ActivePages.size()) - 1);
}

void ScrollButtonControl::previous() {
  if (isScrolling || !Center) return;
  // With nothing centred this is max(-2, 0), so the step goes to page 0.
  const int i = std::max(centredIndex() - 1, 0);
  centerIndex = i;
  centreOn(i);
  ShowButtons(i);
  isScrolling = true;
}

void ScrollButtonControl::next() {
  if (isScrolling || !Center) return;
  const int c = centredIndex();
  // Told the page being left, before the move; OnPageShown below gets the page being entered.
  if (OnNextButtonTapped) OnNextButtonTapped(c);
  centerIndex = std::min(c + 1, int(ActivePages.size()) - 1);
  centreOn(centerIndex);
  ShowButtons(centerIndex);
  isScrolling = true;
  // Reports at once, unlike previous, which leaves the report to pageShown. The scroll
  // notifications can report the same page again.
  if (OnPageShown) OnPageShown(centerIndex);
}

void ScrollButtonControl::centreOn(int index) {
  if (Center && index >= 0 && index < int(ActivePages.size()) && ActivePages[size_t(index)])
    Center->centerOn(*ActivePages[size_t(index)]);
}

// --- the settled page ---

engine::GameObject* ScrollUIHandler::pages() const {
  // An assigned grid wins; otherwise the scroll view's first child is taken as the container of
  // the pages.
  if (PageGrid) return PageGrid.get();
  if (PageScrollView && !PageScrollView->transform().children().empty())
    return &PageScrollView->transform().child(0)->gameObject();
  return nullptr;
}

int ScrollUIHandler::pageCount() const {
  const engine::GameObject* container = pages();
  return container ? int(container->transform().children().size()) : 0;
}

void ScrollUIHandler::AddListeners() {
  if (listening_) return;
  listening_ = true;
  const engine::Handle<ScrollUIHandler> self = engine::handleOf(*this);
  auto update = [self] {
    if (self) self->UpdateIndex();
  };
  ScrollViewExtensions::OnPageMayChange(PageScrollView.get(), update);
  if (Center) Center->setOnFinished(update);
  onTap(DecrementButton, [self] {
    if (self) self->centreOn(std::max(self->currentPage - 1, 0));
  });
  // Without pages the target is min(currentPage + 1, -1), which centreOn refuses.
  onTap(IncrementButton, [self] {
    if (self) self->centreOn(std::min(self->currentPage + 1, self->pageCount() - 1));
  });
}

void ScrollUIHandler::UpdateIndex() {
  const engine::GameObject* container = pages();
  if (!gameObject().activeInHierarchy() || !PageScrollView || !container) return;
  // A negative result becomes page 0 here, so ChangeControlIndex is not given a negative index
  // from this path.
  ChangeControlIndex(std::max(engine::ui::settlingChildIndex(*PageScrollView, container->transform()), 0));
}

void ScrollUIHandler::ChangeControlIndex(int newIndex) {
  const int count = pageCount();
  if (newIndex < 0 || newIndex >= count) {
    // With three pages, 5 becomes 2 and -1 becomes 0; with no pages the result is 0. OnCenter is
    // still called with the clamped index.
    newIndex = newIndex < 0 || count == 0 ? 0 : count - 1;
    setActive(DecrementButton, false);
    setActive(IncrementButton, false);
  }
  currentPage = newIndex;
  if (OnCenter) OnCenter(newIndex);
}

void ScrollUIHandler::centreOn(int index) {
  engine::GameObject* container = pages();
  if (!Center || !container || index < 0 || index >= pageCount()) return;
  Center->centerOn(container->transform().child(index)->gameObject());
}

}  // namespace quenbrook::lists
