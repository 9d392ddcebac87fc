#pragma once
// A list that pops up over a screen with a search field above it. It owns no data: the owner
// says how many entries there are, fills each row when asked, filters its data itself when
// the search text changes and reloads the list with the filtered count.
//
// Guarantees:
// - Open while its object is active: Populate opens it, Close hides it. While open, grid row
//   updates and taps of entries below maxNumItems reach the owner (a row update with the
//   search text), and every change or submit of the search text reaches OnFilterStart.
// - Populate empties the search field before the first row is bound, so a new opening never
//   starts with an old search; ReloadData starts at the first entry, ScrollToIndex keeps the
//   count and moves the start.
// - The callbacks stay stored after closing; the next Populate replaces them.
// Main thread only.
//
//   list->Populate(int(friends.size()), fillRow, openFriend, [&](const std::string& term) {
//     shown = filter(friends, term);
//     list->ReloadData(int(shown.size()));
//   });
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "ui/lists/QBPoolableGrid.h"

namespace quenbrook::lists {

class QBPopupList : public engine::Behaviour {
 public:
  using RowUpdate = std::function<void(const std::string& search, int index, engine::GameObject& row)>;
  using RowClick = std::function<void(engine::GameObject& row)>;
  using FilterStart = std::function<void(const std::string& search)>;

  engine::Handle<engine::ui::InputField> SearchInput;  // optional
  engine::Handle<QBPoolableGrid> SearchTable;
  RowUpdate OnRowUpdate;
  RowClick OnRowClick;
  FilterStart OnFilterStart;
  int maxNumItems = 0;

  void Populate(int numItems, RowUpdate onRowUpdate, RowClick onRowClick, FilterStart onFilter);
  void ReloadData(int numItems);
  void ScrollToIndex(int index);
  void Close() { gameObject().setActive(false); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string searchText() const { return SearchInput ? SearchInput->value() : std::string(); }
  void rowUpdated(int index, QBPoolableGridItem& row);
  void rowClicked(int index, QBPoolableGridItem& row);
  void searchChanged(const std::string& text);

  // What OnEnable subscribed to, so OnDisable removes exactly that.
  engine::Handle<QBPoolableGrid> subscribedTable_;
  engine::Handle<engine::ui::InputField> subscribedInput_;
  engine::Event<>::Id rowUpdate_ = 0, rowClick_ = 0, change_ = 0, submit_ = 0;
};

}  // namespace quenbrook::lists
