/*
 * Drives a numbered tile grid from a vector of numbers and moves tiles between that grid and a
 * second list. ReloadGrid refills the vector and hands the grid its callbacks; the grid then asks
 * for items and has them filled by index. RemoveItem and AddItem come from the tiles and must
 * change the vector, the grid and the tile's parent together, since a cell's number is looked up
 * by its position in the vector.
 */
#include "ui/lists/ReusableGridExample.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/DragScrollView.h"

namespace quenbrook::lists {

using engine::GameObject;
using engine::Handle;

void ReusableGridExample::Start() {
  if (reloadButton)
    reloadTap_ = reloadButton->onClick.add([self = engine::handleOf(*this)] {
      if (self) self->ReloadGrid();
    });
  ReloadGrid();
}

void ReusableGridExample::OnDestroy() {
  // The id is 0 when Start found no button, so there is nothing to remove then.
  if (reloadTap_ && reloadButton) reloadButton->onClick.remove(reloadTap_);
}

void ReusableGridExample::ReloadGrid() {
  dataSource.clear();
  for (std::int32_t n = 1; n <= itemsCount; ++n) dataSource.push_back(n);
  if (!wrapContent) return;
  // Indices count from 0 while the numbers count from 1: 15 items give the range 0 to 14.
  wrapContent->minIndex = 0;
  wrapContent->maxIndex = itemsCount - 1;
  Handle<ReusableGridExample> self = engine::handleOf(*this);
  wrapContent->onCreateGridItem = [self] { return self ? self->createItem() : Handle<UIGridWrapItem>(); };
  wrapContent->onInitializeItem = [self](GameObject& item, int index) {
    if (self) self->fillItem(item, index);
  };
  wrapContent->onPoolGridItem = [](GameObject& item) { engine::destroy(item); };
  // Comes last, so the grid rebuilds with the new range and callbacks.
  wrapContent->ReloadGrid();
}

Handle<UIGridWrapItem> ReusableGridExample::createItem() {
  if (!itemTemplate || !wrapContent) return {};
  Handle<GameObject> object = engine::instantiate(*itemTemplate, &wrapContent->transform());
  object->transform().setLocalPosition({});
  object->transform().setLocalScale({1, 1, 1});
  object->setActive(true);
  Handle<UIGridWrapItem> item = object->getComponent<UIGridWrapItem>();
  if (Handle<widgets::NumberGridItemScript> tile = object->getComponent<widgets::NumberGridItemScript>()) {
    // The tile keeps its host as the interface type, hence the cast before the handle is made.
    tile->parent = engine::handleOf(static_cast<widgets::NumberGridHost&>(*this));
    tile->m_wrapItem = item;
  }
  return item;
}

void ReusableGridExample::fillItem(GameObject& item, int index) {
  // With an open range the grid may ask for cells past the data.
  if (index < 0 || index >= int(dataSource.size())) return;
  // In a fresh grid index 2 shows 3; once 3 has been taken out, index 2 shows 4.
  const std::int32_t number = dataSource[size_t(index)];
  item.setName(std::to_string(number));
  if (Handle<widgets::NumberGridItemScript> tile = item.getComponent<widgets::NumberGridItemScript>())
    tile->UpdateNumber(number);
}

void ReusableGridExample::moveTile(widgets::NumberGridItemScript& tile, GameObject& list,
                                   Handle<engine::ui::ScrollView> view) {
  tile.transform().setParent(&list.transform(), false);
  tile.transform().setLocalPosition({});
  // Without this, dragging the moved tile would still scroll the list it left.
  if (Handle<engine::ui::DragScrollView> drag = tile.getComponent<engine::ui::DragScrollView>()) drag->scrollView = view;
  // The toolkit's widgets look their panel up as they draw, so a new parent needs no notice.
}

void ReusableGridExample::rewrapBottomList() {
  if (bottomScrollView) bottomScrollView->resetPosition();
  if (bottomWrapContent) bottomWrapContent->sortBasedOnScrollMovement();
}

void ReusableGridExample::RemoveItem(widgets::NumberGridItemScript& tile) {
  dataSource.erase(std::remove(dataSource.begin(), dataSource.end(), tile.CurrNum()), dataSource.end());
  // The grid lets go of the tile before moveTile gives it another parent.
  if (wrapContent) wrapContent->RemoveItemNew(&tile.gameObject(), animateGrid);
  if (bottomWrapContent) moveTile(tile, bottomWrapContent->gameObject(), bottomScrollView);
  rewrapBottomList();
}

void ReusableGridExample::AddItem(widgets::NumberGridItemScript& tile) {
  dataSource.push_back(tile.CurrNum());
  // Sorting restores ascending order, so the number's position is also its cell index: 3 added to
  // 1, 2, 4, 5 lands at index 2.
  std::sort(dataSource.begin(), dataSource.end());
  if (wrapContent) moveTile(tile, wrapContent->gameObject(), scrollView);
  rewrapBottomList();
  const auto at = std::find(dataSource.begin(), dataSource.end(), tile.CurrNum());
  // The tile is already under the grid's object here, and the index comes from the sorted vector,
  // so this call has to follow both steps.
  if (wrapContent) wrapContent->AddItemNew(&tile.gameObject(), int(at - dataSource.begin()), animateGrid);
}

}  // namespace quenbrook::lists
