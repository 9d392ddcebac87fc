/*
 * Builds or reuses one button per tab, sizes the grid, and turns toggle changes, taps and page
 * drags into calls on the owner's callbacks. The LoadTabs overloads store the callbacks and
 * NumTabs before SetUpTabs, because set-up reads NumTabs and calls OnTabUpdate for the tabs it
 * prepares. A selection goes to the toggle, comes back through the tab's OnTabValueChange and ends
 * in OnTabChanged. The selections_ counter ties these paths to the delayed routine, which can tell
 * from it whether something happened while it waited.
 */
#include "ui/screens/TabBarView.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/ui/Panel.h"
#include "framework/ScenePool.h"

namespace quenbrook::screens {

namespace {
constexpr double kSelectDelaySeconds = 0.2;
}

void TabBarView::LoadTabs(int numTabs, SelectCallback selectCallback, TabCallback tabUpdateCallback,
                          TabCallback tabClick, int scrollIndex) {
  OnTabSelected = std::move(selectCallback);
  OnTabUpdate = std::move(tabUpdateCallback);
  OnTabClick = std::move(tabClick);
  NumTabs = numTabs;
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  SetUpTabs(numTabs, scrollIndex == -1, scrollIndex);
}

void TabBarView::LoadTabs(std::vector<engine::Handle<engine::GameObject>> tabViews, SelectCallback selectCallback,
                          TabCallback tabUpdateCallback) {
  if (buttonList.empty()) return;
  if (TabViews.empty()) TabViews = std::move(tabViews);
  // The null here clears an OnTabClick kept from an earlier load.
  LoadTabs(NumTabs, std::move(selectCallback), std::move(tabUpdateCallback), nullptr, -1);
}

void TabBarView::LoadTabs(int numTabs, int /*tabIndex*/, SelectCallback selectCallback,
                          TabCallback tabUpdateCallback) {
  OnTabSelected = std::move(selectCallback);
  OnTabUpdate = std::move(tabUpdateCallback);
  NumTabs = numTabs;
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  SetUpTabs(numTabs, false, -1);
}

void TabBarView::SetUpTabs(int tabCount, bool selectFirstItem, int itemIndex) {
  stopAllRoutines();  // a pending delayed selection belongs to the previous set-up
  if (_resizeType == ResizeType::HorSpaced && TabGrid) {
    TabGrid->cellHeight = float(Height());
    // Integer division drops the remainder: 1000 over 3 tabs gives cells of 333. The check keeps a
    // bar of no tabs from dividing by zero, and the cell is set before the loop because SizeTab
    // reads it.
    if (NumTabs >= 1) TabGrid->cellWidth = float(Width() / NumTabs);
  }
  for (int i = 0; i < tabCount; ++i) {
    if (i < int(buttonList.size()))
      UpdateTab(i);
    else
      CreateTab(i);
  }
  for (int i = std::max(tabCount, 0); i < int(buttonList.size()); ++i)
    if (buttonList[i]) buttonList[i]->gameObject().setActive(false);
  if (TabGrid) TabGrid->reposition();
  if (TabScrollView) TabScrollView->resetPosition();
  const int index = selectFirstItem ? 0 : itemIndex;
  if (index < 0) return;
  startRoutine(SelectAfterDelay(index), "select tab");
}

engine::Routine TabBarView::SelectAfterDelay(int index) {
  const int selectionsAtLoad = selections_;
  co_await engine::waitSeconds(kSelectDelaySeconds);
  if (selections_ != selectionsAtLoad) co_return;
  if (buttonList.empty()) {
    // A bar with no buttons still reports the index, so the owner's callback runs without a tab.
    if (OnTabSelected) OnTabSelected(index);
  } else if (index < int(buttonList.size()) && buttonList[index]) {
    TabBarButton& tab = *buttonList[index];
    // A toggle that is already on would raise no change, so the selection is reported directly.
    if (tab.IsSelected())
      OnTabChanged(tab, true);
    else
      tab.Select(true);
  }
  ScrollToItemWithIndex(index);
}

void TabBarView::SizeTab(TabBarButton& tab) {
  if (_resizeType == ResizeType::HorSpaced && TabGrid)
    tab.UpdateDimensions(int(TabGrid->cellWidth), int(TabGrid->cellHeight));
}

void TabBarView::CreateTab(int index) {
  if (!TabButtonTemplate) return;
  engine::Transform* parent = TabGrid ? &TabGrid->transform() : &transform();
  engine::Handle<engine::GameObject> object = vintor::ScenePool::Spawn(TabButtonTemplate, parent);
  object->transform().setLocalScale({1, 1, 1});
  object->transform().setLocalPosition({0, 0, 0});
  engine::Handle<TabBarButton> tab = object->getComponent<TabBarButton>();
  if (!tab) return;
  object->setActive(true);
  tab->TabIndex = index;
  engine::Handle<TabBarView> self = engine::handleOf(*this);
  tab->OnTabValueChange = [self](TabBarButton& t, bool on) {
    if (self) self->OnTabChanged(t, on);
  };
  SizeTab(*tab);
  // A tab that is already listed is not added again, as a second entry would give one button two
  // indices.
  if (std::find(buttonList.begin(), buttonList.end(), tab) == buttonList.end()) buttonList.push_back(tab);
  if (OnTabUpdate) OnTabUpdate(*tab);
}

void TabBarView::UpdateTab(int index) {
  engine::Handle<TabBarButton> tab = buttonList[index];
  if (!tab) return;
  tab->gameObject().setActive(true);
  tab->TabIndex = index;
  SizeTab(*tab);
  engine::Handle<TabBarView> self = engine::handleOf(*this);
  // Only an empty slot is filled, so a callback the owner put on the tab survives reloads, unlike
  // in CreateTab, which overwrites it.
  if (!tab->OnTabValueChange)
    tab->OnTabValueChange = [self](TabBarButton& t, bool on) {
      if (self) self->OnTabChanged(t, on);
    };
  if (!tab->OnTabClicked)
    tab->OnTabClicked = [self](TabBarButton& t, bool on) {
      if (self) self->OnTabClicked(t, on);
    };
  if (OnTabUpdate) OnTabUpdate(*tab);
}

void TabBarView::OnTabChanged(TabBarButton& tab, bool isSelected) {
  // Switching tabs also raises a change for the one turned off; without this check its index would
  // be reported as selected too.
  if (!isSelected) return;
  ++selections_;
  const int index = tab.TabIndex;
  if (OnTabSelected) OnTabSelected(index);
  // Views are optional: with 4 tabs and 2 views, selecting tab 3 reaches the callback and
  // activates nothing.
  if (index >= 0 && index < int(TabViews.size()) && TabViews[index]) TabViews[index]->setActive(true);
}

void TabBarView::OnTabClicked(TabBarButton& tab, bool) {
  ++selections_;
  if (OnTabClick) OnTabClick(tab);
}

void TabBarView::SelectTab(int tabIndex, bool shouldCenter) {
  if (tabIndex < 0 || tabIndex >= int(buttonList.size()) || !buttonList[tabIndex]) return;
  TabBarButton& tab = *buttonList[tabIndex];
  if (tab.IsSelected())
    OnTabChanged(tab, true);
  else
    tab.Select(true);  // the toggle's change fires the selection
  if (shouldCenter) ScrollToItemWithIndex(tabIndex);
}

void TabBarView::HightLightTab(int tabIndex, bool shouldCenter) {
  if (tabIndex < 0 || tabIndex >= int(buttonList.size()) || !buttonList[tabIndex]) return;
  TabBarButton& tab = *buttonList[tabIndex];
  // A tab that was off still fires OnTabSelected through its toggle; only an already selected one
  // stays silent.
  if (!tab.IsSelected()) tab.Select(true);
  if (shouldCenter) ScrollToItemWithIndex(tabIndex);
}

void TabBarView::ScrollToItemWithIndex(int index) {
  // The index counts the grid's children, so it matches a tab only while their order follows
  // buttonList.
  if (!CenterOnChild || !TabGrid || index < 0 || index >= TabGrid->transform().childCount()) return;
  CenterOnChild->centerOn(TabGrid->transform().child(index)->gameObject());
}

void TabBarView::Hide() { gameObject().setActive(false); }

int TabBarView::SelectedIndex() const {
  for (int i = 0; i < int(buttonList.size()); ++i)
    if (buttonList[i] && buttonList[i]->IsSelected()) return i;
  return -1;
}

int TabBarView::Width() const {
  // The panel's clip region wins over the container, with z taken as width and w as height; with
  // neither, the size is 0.
  if (TabScrollView && TabScrollView->panel()) return int(TabScrollView->panel()->baseClipRegion->z);
  return TabContainer ? TabContainer->width() : 0;
}

int TabBarView::Height() const {
  if (TabScrollView && TabScrollView->panel()) return int(TabScrollView->panel()->baseClipRegion->w);
  return TabContainer ? TabContainer->height() : 0;
}

void TabBarView::Start() {
  if (CenterOnChild) {
    engine::Handle<TabBarView> self = engine::handleOf(*this);
    dragFinished_ = CenterOnChild->onFinished.add([self] {
      if (self) self->OnPageDragFinished();
    });
  }
  InitOnStart();
}

void TabBarView::OnDestroy() {
  if (CenterOnChild && dragFinished_) CenterOnChild->onFinished.remove(dragFinished_);
  InitOnDestroy();
}

void TabBarView::OnPageDragFinished() {
  if (!CenterOnChild) return;
  engine::GameObject* centred = CenterOnChild->centeredObject();
  if (!centred) return;
  const int index = centred->transform().siblingIndex();
  // Children left from a larger set-up are ignored: with 5 held and 3 loaded, index 4 selects
  // nothing. No centring is asked for, since the drag has just done it.
  if (index < NumTabs) SelectTab(index, false);
}

}  // namespace quenbrook::screens
