#pragma once
// A scrolling list of rows made from a template and bound to the caller's items by index: a
// row is filled by OnRowUpdate(index, row) from the caller's own list, and a row left without
// an item is put away by OnHide(row). Rows are kept from one Populate to the next; more items
// add rows at the end. Every row is as wide as the panel's clip region, each frame.
//
// Guarantees:
// - Populate fills rows 0..n-1 in order (existing ones first, then new ones) and hides the rest.
// - The table is laid out and the view put back at its start at once and again 0.2 s later,
//   once rows that were made this frame have their sizes.
// - ClearList destroys every row the list made.
//
//   table->OnRowUpdate = [this](int i, Handle<ReviewRowItem> row) { row->Populate(*questions[i]); };
//   table->Populate(questions);
// Main thread only.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "framework/ScenePool.h"

template <class Row, class Item>
class TableListContainer : public engine::Behaviour {
 public:
  static constexpr double kSecondReposition = 0.2;

  // Layout settings.
  engine::Handle<engine::ui::ScrollView> ScrollView;
  engine::Handle<engine::ui::Panel> ScrollViewPanel;
  engine::Handle<engine::ui::Table> Table;
  engine::Handle<engine::GameObject> ItemTemplate;

  std::vector<engine::Handle<Row>> ItemList;
  std::vector<engine::Handle<engine::ui::Widget>> listItem;
  std::function<void(int, engine::Handle<Row>)> OnRowUpdate;
  std::function<void(engine::Handle<Row>)> OnHide;

  template <class Items>
  void Populate(const Items& items) {
    const std::size_t count = items.size();
    const std::size_t made = ItemList.size();
    for (std::size_t i = 0; i < made; ++i) {
      if (i < count) {
        if (OnRowUpdate) OnRowUpdate(int(i), ItemList[i]);
      } else if (OnHide) {
        OnHide(ItemList[i]);
      }
    }
    for (std::size_t i = made; i < count; ++i) CreateItem(items[i], int(i));
    Reposition();
    stopRoutine("reposition");
    startRoutine(RepositionLater(), "reposition");
  }

  void Reposition() {
    if (Table) Table->reposition();
    if (ScrollView) ScrollView->resetPosition();
  }

  // The row is filled from the caller's list by OnRowUpdate; the item itself is not kept.
  template <class ItemData>
  void CreateItem(const ItemData& /*itemData*/, int index) {
    if (!ItemTemplate || !Table) return;
    engine::Handle<engine::GameObject> copy = vintor::ScenePool::Spawn(ItemTemplate, &Table->transform());
    if (!copy) return;
    copy->setActive(true);
    engine::Handle<engine::ui::Widget> widget = copy->getComponent<engine::ui::Widget>();
    if (widget && ScrollViewPanel) widget->setWidth(ClipWidth());
    copy->transform().setLocalScale({1, 1, 1});
    listItem.push_back(widget);
    ItemList.push_back(copy->getComponent<Row>());
    if (OnRowUpdate && index >= 0 && std::size_t(index) < ItemList.size()) OnRowUpdate(index, ItemList[std::size_t(index)]);
  }

  void ClearList() {
    for (const engine::Handle<engine::ui::Widget>& widget : listItem)
      if (widget) engine::destroy(widget->gameObject());
    listItem.clear();
    ItemList.clear();
  }

 protected:
  void Update() override {
    if (!ScrollViewPanel) return;
    for (const engine::Handle<engine::ui::Widget>& widget : listItem)
      if (widget && widget->width() != ClipWidth()) widget->setWidth(ClipWidth());
  }

 private:
  int ClipWidth() const { return int(ScrollViewPanel->baseClipRegion.get().z); }

  engine::Routine RepositionLater() {
    co_await engine::waitSeconds(kSecondReposition);
    Reposition();
  }
};
