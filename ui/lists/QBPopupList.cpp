/*
 * Passes a pooled grid's row events and a search field's text on to callbacks supplied by the
 * owner. Populate stores the callbacks and activates the object, OnEnable subscribes to the grid
 * and the field, and the reload then makes the grid ask for its rows.
 */
#include "ui/lists/QBPopupList.h"

#include <utility>

#include "engine/Threads.h"

namespace quenbrook::lists {

void QBPopupList::Populate(int numItems, RowUpdate onRowUpdate, RowClick onRowClick, FilterStart onFilter) {
  engine::assertMainThread("QBPopupList::Populate");
  OnRowUpdate = std::move(onRowUpdate);
  OnRowClick = std::move(onRowClick);
  OnFilterStart = std::move(onFilter);
  if (SearchInput) SearchInput->setValue("");
  // Activation comes before the reload because OnEnable makes the subscription through which the
  // grid's row updates arrive.
  gameObject().setActive(true);
  ReloadData(numItems);
}

void QBPopupList::ReloadData(int numItems) {
  // Stored before the grid fills its rows, since rowUpdated drops any index at or above it: with
  // an old count of 3, entries 3 to 7 of a new 8 would stay unfilled.
  maxNumItems = numItems;
  if (SearchTable) SearchTable->Populate(numItems, 0, true, -1, -1);
}

void QBPopupList::ScrollToIndex(int index) {
  if (SearchTable) SearchTable->Populate(SearchTable->maxNumItems, index, true, -1, -1);
}

void QBPopupList::OnEnable() {
  const engine::Handle<QBPopupList> self = engine::handleOf(*this);
  subscribedTable_ = SearchTable;
  if (QBPoolableGrid* table = subscribedTable_.get()) {
    rowUpdate_ = table->OnRowUpdate.add([self](int index, QBPoolableGridItem& row) {
      if (self) self->rowUpdated(index, row);
    });
    rowClick_ = table->OnRowClicked.add([self](int index, QBPoolableGridItem& row) {
      if (self) self->rowClicked(index, row);
    });
  }
  subscribedInput_ = SearchInput;
  if (engine::ui::InputField* input = subscribedInput_.get()) {
    auto changed = [self](const std::string& text) {
      if (self) self->searchChanged(text);
    };
    // Change and submit share one handler, so submitting unchanged text runs the filter again.
    change_ = input->onChange.add(changed);
    submit_ = input->onSubmit.add(changed);
  }
}

void QBPopupList::OnDisable() {
  if (QBPoolableGrid* table = subscribedTable_.get()) {
    table->OnRowUpdate.remove(rowUpdate_);
    table->OnRowClicked.remove(rowClick_);
  }
  if (engine::ui::InputField* input = subscribedInput_.get()) {
    input->onChange.remove(change_);
    input->onSubmit.remove(submit_);
  }
  // With the handles cleared, another disable without an enable between removes nothing.
  subscribedTable_ = {};
  subscribedInput_ = {};
}

void QBPopupList::rowUpdated(int index, QBPoolableGridItem& row) {
  if (index < maxNumItems && OnRowUpdate) OnRowUpdate(searchText(), index, row.gameObject());
}

void QBPopupList::rowClicked(int index, QBPoolableGridItem& row) {
  if (index < maxNumItems && OnRowClick) OnRowClick(row.gameObject());
}

void QBPopupList::searchChanged(const std::string&) {
  // The text is read from the field itself, the same source rowUpdated uses, so filter and rows
  // agree on the search.
  if (OnFilterStart) OnFilterStart(searchText());
}

}  // namespace quenbrook::lists
