#pragma once
// A full-panel picker over items of type T (shared objects, compared as objects): a search
// field over a table of the matching items, a selection the caller may pre-fill and shares
// (the picker adds to and takes from the caller's own list), a back button, and an action
// button in a bottom bar that shows only while something counts as picked. The caller says
// how to filter, how to tell a picked item and how to fill a cell.
//
// Guarantees:
// - Initialize clears the search, freezes a copy of the pre-selection, shows the picker and
//   fills the table 0.2 s later; each change of the search text filters again.
// - GetSelectedItems is the picked items without the pre-selected ones, distinct, in picking
//   order; none when nothing was ever picked or pre-selected. With m_ExcludeDisabledItems the
//   bottom bar counts only those.
// - The bar's table keeps its bottom offset at m_defaultScrollBottomAnchor while the bar
//   shows, at kHiddenBarOffset while it is hidden.
// - Back calls the close callback and hides the picker; the action button calls its callback
//   and leaves the picker open.
// The handlers are attached once, when the picker first wakes, and stay while it is hidden.
//
//   picker->Initialize("Add", friends, selection, filter, onSelect, fillCell, isPicked, onSubmit, onAdd, onClose);
//
// Main thread only; a scene component.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "ui/lists/QBTableView.h"
#include "ui/lists/ScrollViewExtensions.h"
#include "ui/screens/AbstractView.h"

namespace quenbrook {

template <class T>
class QBSearchSelectorView : public AbstractView {
 public:
  using Items = std::vector<T>;
  using ItemsPtr = std::shared_ptr<Items>;
  using Filter = std::function<Items(const std::string& text, const Items& items)>;
  using IsPicked = std::function<bool(const ItemsPtr& picked, const T& item)>;
  using OnSelect = std::function<void(const ItemsPtr& picked, bool wasSelected)>;
  using OnCellUpdate = std::function<void(lists::QBTableCell& cell, bool isSelected, const T& item)>;
  using OnSubmit = std::function<void(const std::string& text)>;
  static constexpr int kHiddenBarOffset = 40;
  static constexpr double kLoadDelaySeconds = 0.2;

  engine::Handle<lists::QBTableView> m_AudioCallTable;
  engine::Handle<engine::ui::InputField> m_SearchInput;
  engine::Handle<engine::GameObject> m_BackButton, m_ActionButton;
  engine::Handle<engine::ui::Label> m_ButtonLabel;
  engine::Handle<engine::GameObject> m_ButtonsParent;
  bool m_ExcludeDisabledItems = false;
  int m_defaultScrollBottomAnchor = 0;

  void Initialize(const std::string& actionButtonLabel, Items resultSet, ItemsPtr selectedList, Filter filterSearch,
                  OnSelect onSelect, OnCellUpdate onCellUpdate, IsPicked selectedFunc, OnSubmit onInputSubmit,
                  std::function<void()> buttonCallback, std::function<void()> closeCallback) {
    _selectedList = std::move(selectedList);
    _resultSet = std::move(resultSet);
    _filteredList = _resultSet;
    _filterSearch = std::move(filterSearch);
    _selectedFunc = std::move(selectedFunc);
    _onSelect = std::move(onSelect);
    _onCellUpdate = std::move(onCellUpdate);
    _buttonCallBack = std::move(buttonCallback);
    _closeCallBack = std::move(closeCallback);
    _onInputSubmit = std::move(onInputSubmit);
    _initialSelectedlist = _selectedList ? std::optional<Items>(*_selectedList) : std::nullopt;
    if (m_SearchInput) m_SearchInput->setValue("");
    if (m_ButtonLabel) m_ButtonLabel->setText(actionButtonLabel);
    CheckAndShowBottomHUD();
    Show();
    stopAllRoutines();
    startRoutine(LoadTable());
  }

  std::optional<Items> GetSelectedItems() const {
    if (!_selectedList && !_initialSelectedlist) return std::nullopt;
    Items picked;
    for (const T& item : _selectedList ? *_selectedList : Items{}) {
      const bool initial = _initialSelectedlist && std::ranges::find(*_initialSelectedlist, item) != _initialSelectedlist->end();
      if (!initial && std::ranges::find(picked, item) == picked.end()) picked.push_back(item);
    }
    return picked;
  }

  void DeselectItemFromList(const T& dataModel) { Pick(dataModel); }

  virtual void CheckAndShowBottomHUD() {
    std::optional<Items> counted = m_ExcludeDisabledItems ? GetSelectedItems() : CurrentSelection();
    const bool show = counted && !counted->empty();
    if (m_ButtonsParent) m_ButtonsParent->setActive(show);
    SetBottomOffset(show ? m_defaultScrollBottomAnchor : kHiddenBarOffset);
  }

  int BottomOffset() const {
    engine::ui::Panel* panel = ScrollPanel();
    return panel ? panel->bottomAnchor.absolute : 0;
  }
  const Items& FilteredItems() const { return _filteredList; }
  const ItemsPtr& Selection() const { return _selectedList; }

 protected:
  void Awake() override {
    if (_didAddListeners) return;
    _didAddListeners = true;
    auto self = engine::handleOf(*this);
    auto alive = [self](auto body) {
      return [self, body](auto&&... args) {
        if (self) body(*self, args...);
      };
    };
    if (m_SearchInput) {
      m_SearchInput->onChange.add(alive([](QBSearchSelectorView& view, const std::string&) { view.FilterAndShow(); }));
      m_SearchInput->onSubmit.add(alive([](QBSearchSelectorView& view, const std::string& text) {
        if (view._onInputSubmit) view._onInputSubmit(text);
        view.FilterAndShow();
      }));
    }
    if (m_AudioCallTable) {
      m_AudioCallTable->OnRowUpdate.add(alive([](QBSearchSelectorView& view, int, int row, lists::QBTableCell& cell) {
        view.OnRowUpdate(row, cell);
      }));
      m_AudioCallTable->OnRowClicked.add(alive([](QBSearchSelectorView& view, int, int row, lists::QBTableCell&) {
        if (row >= 1 && row <= int(view._filteredList.size())) view.Pick(view._filteredList[size_t(row - 1)]);
      }));
    }
    if (m_BackButton)
      engine::ui::EventListener::get(*m_BackButton).onClick.add(alive([](QBSearchSelectorView& view, engine::GameObject&) {
        if (view._closeCallBack) view._closeCallBack();
        view.Hide();
      }));
    if (m_ActionButton)
      engine::ui::EventListener::get(*m_ActionButton).onClick.add(alive([](QBSearchSelectorView& view, engine::GameObject&) {
        if (view._buttonCallBack) view._buttonCallBack();
      }));
  }

 private:
  engine::Routine LoadTable() {
    co_await engine::waitSeconds(kLoadDelaySeconds);
    PopulateTable();
  }

  void PopulateTable() {
    if (!m_AudioCallTable) return;
    if (_filteredList.empty()) return m_AudioCallTable->gameObject().setActive(false);
    m_AudioCallTable->gameObject().setActive(true);
    m_AudioCallTable->Populate(std::make_shared<std::vector<int>>(std::vector<int>{int(_filteredList.size())}), -1, -1,
                               true, -1, engine::ui::Pivot::Top);
  }

  void FilterAndShow() {
    if (_resultSet.empty()) return;
    const std::string text = m_SearchInput ? m_SearchInput->value() : std::string();
    _filteredList = _filterSearch ? _filterSearch(text, _resultSet) : _resultSet;
    PopulateTable();
  }

  void OnRowUpdate(int row, lists::QBTableCell& cell) {
    if (_filteredList.empty() || row < 1 || row > int(_filteredList.size())) return;
    const T& item = _filteredList[size_t(row - 1)];
    if (_onCellUpdate) _onCellUpdate(cell, _selectedFunc && _selectedFunc(_selectedList, item), item);
  }

  void Pick(const T& item) {
    if (!_selectedList) _selectedList = std::make_shared<Items>();
    const bool isSelected = _selectedFunc && _selectedFunc(_selectedList, item);
    if (isSelected) std::erase(*_selectedList, item);
    else if (std::ranges::find(*_selectedList, item) == _selectedList->end()) _selectedList->push_back(item);
    if (_onSelect) _onSelect(_selectedList, isSelected);
    CheckAndShowBottomHUD();
  }

  std::optional<Items> CurrentSelection() const {
    return _selectedList ? std::optional<Items>(*_selectedList) : std::nullopt;
  }
  engine::ui::Panel* ScrollPanel() const {
    return m_AudioCallTable ? lists::ScrollViewExtensions::GetPanel(m_AudioCallTable->ScrollView.get()) : nullptr;
  }
  void SetBottomOffset(int offset) {
    if (engine::ui::Panel* panel = ScrollPanel()) {
      panel->bottomAnchor.absolute = offset;
      panel->updateAnchors();
    }
  }

  Items _resultSet, _filteredList;
  ItemsPtr _selectedList;
  std::optional<Items> _initialSelectedlist;
  Filter _filterSearch;
  IsPicked _selectedFunc;
  OnSelect _onSelect;
  OnCellUpdate _onCellUpdate;
  std::function<void()> _closeCallBack, _buttonCallBack;
  OnSubmit _onInputSubmit;
  bool _didAddListeners = false;
};

}  // namespace quenbrook
