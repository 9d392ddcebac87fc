#pragma once
// The list tests' scene: a clipping panel with a scroll view under the portrait root, a pooled
// grid over it whose rows (copies of an inactive template) take taps and drag the list, and
// the driver's finger.
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/testing/Driver.h"
#include "engine/ui/tests/ui_support.h"
#include "framework/ScenePool.h"
#include "ui/lists/QBPoolableGrid.h"
#include "ui/lists/QBTableView.h"

namespace quenbrook::lists::testing {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;

// [from, to)
inline std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i < to; ++i) v.push_back(i);
  return v;
}

// A clipping panel `width` x `height` with hard edges under `under`, and a scroll view on it
// that moves along one axis.
inline Handle<engine::ui::ScrollView> clippedScrollView(GameObject& under, const std::string& name, float width,
                                                        float height, bool vertical) {
  Handle<engine::ui::Panel> panel = GameObject::create(name, under)->addComponent<engine::ui::Panel>();
  panel->clipping = engine::ui::Panel::Clipping::SoftClip;
  panel->baseClipRegion = {0, 0, width, height};
  panel->clipSoftness = {0, 0};
  Handle<engine::ui::ScrollView> view = panel->gameObject().addComponent<engine::ui::ScrollView>();
  view->movement = vertical ? engine::ui::ScrollView::Movement::Vertical : engine::ui::ScrollView::Movement::Horizontal;
  return view;
}

class ListScene : public engine::ui::testing::UiTest {
 protected:
  ~ListScene() override { vintor::ScenePool::ResetPool(); }

  // A clipping panel `view` units long along the axis (720 across) with its scroll view.
  void makeView(float view, Movement movement = Movement::Vertical, GameObject* parent = nullptr) {
    GameObject& under = parent ? *parent : *rootObject;
    const bool vertical = movement == Movement::Vertical;
    scrollView = clippedScrollView(under, "List", vertical ? 720 : view, vertical ? view : 720, vertical);
    panel = scrollView->getComponent<engine::ui::Panel>();
  }
  // An inactive template whose `Item` has a `size`-long widget along the axis (720 across),
  // takes taps and drags the list.
  template <class Item>
  Handle<Item> makeTemplate(const std::string& name, int size, Movement movement = Movement::Vertical,
                            GameObject* parent = nullptr) {
    const bool vertical = movement == Movement::Vertical;
    Handle<GameObject> object = GameObject::create(name, parent ? *parent : *rootObject);
    object->setActive(false);
    Handle<engine::ui::Sprite> widget = object->addComponent<engine::ui::Sprite>();
    widget->setSize(vertical ? 720 : size, vertical ? size : 720);
    object->addComponent<engine::BoxCollider>();
    widget->autoResizeBoxCollider = true;
    object->addComponent<engine::ui::DragScrollView>();
    object->addComponent<engine::ui::EventListener>();
    Handle<Item> item = object->addComponent<Item>();
    item->ParentWidget = widget;
    return item;
  }

  // A list `view` units long along the axis under `parent` (the root when none), whose rows
  // are `Row`s with a `rowSize` widget; the grid's object is left inactive, as a scene has it
  // until its first Populate.
  template <class Row = QBPoolableGridItem>
  Handle<Row> makeList(float view, int rowSize, Movement movement = Movement::Vertical, GameObject* parent = nullptr) {
    GameObject& under = parent ? *parent : *rootObject;
    makeView(view, movement, &under);
    Handle<Row> row = makeTemplate<Row>("Row", rowSize, movement, &under);
    rowTemplate = engine::handleOf(row->gameObject());

    Handle<GameObject> gridObject = GameObject::create("Grid", under);
    gridObject->setActive(false);
    grid = gridObject->addComponent<QBPoolableGrid>();
    grid->ScrollView = scrollView;
    grid->GridItemsParent = engine::handleOf(panel->gameObject());
    grid->GridItemTemplate = rowTemplate;
    grid->movement = movement;
    return row;
  }

  // A table over a panel `view` units long along the axis; header, `RowCell` and footer cells
  // are `size` long.
  template <class RowCell = QBTableCell>
  Handle<RowCell> makeTable(float view, int size = 50, Movement movement = Movement::Vertical) {
    makeView(view, movement);
    Handle<QBTableCell> headerCell = makeTemplate<QBTableCell>("Header", size, movement);
    Handle<RowCell> rowCell = makeTemplate<RowCell>("Row", size, movement);
    Handle<QBTableCell> footerCell = makeTemplate<QBTableCell>("Footer", size, movement);
    headerCell->cellType = QBTableCellType::Header;
    rowCell->cellType = QBTableCellType::Row;
    footerCell->cellType = QBTableCellType::Footer;
    header = engine::handleOf(headerCell->gameObject());
    row = engine::handleOf(rowCell->gameObject());
    footer = engine::handleOf(footerCell->gameObject());
    table = GameObject::create("Table", *rootObject)->addComponent<QBTableView>();
    table->ScrollView = scrollView;
    table->GridItemsParent = engine::handleOf(panel->gameObject());
    table->HeaderTemplate = header;
    table->RowTemplate = row;
    table->FooterTemplate = footer;
    table->movement = movement;
    return rowCell;
  }

  // The data indices of the live rows, in list order.
  std::vector<int> bound() const {
    std::vector<int> indices;
    for (const auto& row : grid->GridItemList) indices.push_back(row ? row->DataIndex : -2);
    return indices;
  }
  // Moves the panel as a drag would and runs the grid's check, `steps` times.
  void scrollBy(Vector3 step, int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      scrollView->moveRelative(step);
      grid->UpdateMovement();
    }
  }
  Vector3 at(int position) const { return grid->GetRow(position)->transform().localPosition(); }

  Handle<engine::ui::Panel> panel;
  Handle<engine::ui::ScrollView> scrollView;
  Handle<GameObject> rowTemplate;
  Handle<QBPoolableGrid> grid;
  Handle<GameObject> header, row, footer;
  Handle<QBTableView> table;
  engine::ui::testing::Driver ui{engine};
};

}  // namespace quenbrook::lists::testing
