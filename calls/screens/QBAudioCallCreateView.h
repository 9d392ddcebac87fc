#pragma once
// The create-call view: the calls I am invited to ("Calls you are invited to") and, below, every
// friend and group I can call ("Your friends and groups", with the search button and, under
// five rows or fewer, the invite buttons). Picking rows brings up the start bar; a tap on an
// invited call joins it at once. The search screen lists the same rows, groups before friends.
//
// Guarantees:
// - Each showing starts with nothing picked and nothing sent; the list is built 0.2 s after it
//   shows and refreshed in place on each later update.
// - After a start or a join, row taps and the start button do nothing, until the manager
//   reports that the start failed: then the bar comes back and works.
// - Names and titles reach the rows' markup escaped.
//
//   create->Show();
//
// Main thread only; scene components.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/calls/QBAudioCallManager.h"
#include "calls/QBAudioCallRowViewModel.h"
#include "calls/screens/ListenerSet.h"
#include "calls/screens/QBSearchSelectorView.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextureWidget.h"
#include "platform/downloads/FileDownloader.h"
#include "social/StatusBadgeScript.h"
#include "ui/lists/QBTableCells.h"
#include "ui/lists/QBTableView.h"
#include "ui/screens/AbstractView.h"

namespace quenbrook {

using QBAudioCallSelectorView = QBSearchSelectorView<QBAudioCallManager::RowPtr>;

enum class AudioCallSection : int32_t { None = 0, JoinCall = 1, RecentCall = 2, FrequentCall = 3, ChatGroupCall = 4 };

class QBAudioCallRowView : public lists::QBTableCell {
 public:
  using RowPtr = QBAudioCallManager::RowPtr;
  enum class RowSelectionState : int32_t { Selected = 0, Deselected = 1, Disabled = 2 };

  engine::Handle<engine::ui::Label> m_OnlineCountLabel;
  engine::Handle<StatusBadgeScript> m_Badge;
  engine::Handle<engine::ui::TextureWidget> m_DisplayTexture;
  engine::Handle<engine::ui::Sprite> m_SelectionSprite;
  engine::Handle<engine::GameObject> m_JoinButton;
  std::string m_NormalSpriteName = "circle_outline";
  std::string m_SelectedSpriteName = "circle_tick";

  void Populate(RowPtr viewModel, bool isSelected, std::function<bool()> canClick, RefreshCallback onRefresh);
  bool IsSelected() const { return _isSelected; }
  void IsSelected(bool value);
  void UpdateSelection(bool isSelected);
  void ShowSelection(RowSelectionState state);
  void HandleItemClick(engine::GameObject& button) override;
  const RowPtr& ViewModel() const { return _viewModel; }

 protected:
  void AddListeners() override;
  void RemoveListeners() override;

 private:
  std::function<bool()> _canClick;
  RowPtr _viewModel;
  bool _isSelected = false;
  engine::Event<bool, std::string, FileObject>::Id downloadId_ = 0;
};

class QBAudioCallCreateView : public AbstractView {
 public:
  using RowPtr = QBAudioCallManager::RowPtr;
  using Rows = std::vector<RowPtr>;
  using RowsPtr = std::shared_ptr<Rows>;
  static constexpr double kLoadDelaySeconds = 0.2;
  static constexpr int kInviteFooterBelow = 6;  // the invite footer for fewer rows than this

  engine::Handle<lists::QBTableView> m_AudioCallTable;
  engine::Handle<engine::GameObject> m_DummyHeader, m_SearchHeader, m_FooterPrefab, m_FooterWithInvitePrefab;
  engine::Handle<engine::ui::Button> m_StartCallButton;
  engine::Handle<engine::GameObject> m_ButtonsParent;
  int m_defaultScrollBottomAnchor = 0;
  int m_extendedScrollBottomAnchor = -121;
  engine::Handle<QBAudioCallSelectorView> m_AudioCallSelectorView;
  engine::Handle<engine::GameObject> m_CallLogView;

  void Init(std::function<void(const Rows&)> onSelectCallback) { _OnSelectCallback = std::move(onSelectCallback); }
  void OnStartCallBtnClicked();
  void InitSearchScreen();
  bool CanSelectRow() const;

  const RowsPtr& Selection() const { return _selectedList; }
  bool DidStartOrJoinCall() const { return _didStartOrJoinCall; }
  int BottomOffset() const;

  static Rows FilterSearch(const std::string& searchString, const Rows& rows);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine LoadTable();
  void OnAudioCallListUpdated(const Rows& callList);
  void PopulateTable(const Rows& callList, bool shouldRefresh);
  void DisplayTable(bool shouldRefresh);
  void ClearFilters() { joinFilter_ = chatFilter_ = false; }
  void SetFilters() { joinFilter_ = chatFilter_ = true; }
  // The live sections over _resultSet; none while cleared or empty.
  std::optional<Rows> JoinRows() const;
  std::optional<Rows> ChatRows() const;
  std::optional<Rows> RowsOf(AudioCallSection section) const;
  AudioCallSection GetActualCallSection(int sectionIndex) const;
  lists::QBTableView::Template GetPrefabForCell(int sectionIndex, int rowIndex) const;
  void OnRowUpdate(int sectionIndex, int rowIndex, lists::QBTableCell& cell);
  void OnRowClicked(int sectionIndex, int rowIndex, lists::QBTableCell& cell);
  void OnAudioCallGroupInfoUpdated(const std::shared_ptr<QBChatConversation>& conversation);
  void OnInviteButtonTap();
  void CheckAndShowStartCallButton();
  void SetBottomOffset(int offset);
  void LogAudioCallSelectPeople() const;
  void OnSearchClose();
  // The start was refused or failed: the bar it brings back must work again.
  void OnStartFailed();

  RowsPtr _selectedList;
  std::optional<Rows> _resultSet;
  bool joinFilter_ = false, chatFilter_ = false;
  std::function<void(const Rows&)> _OnSelectCallback;
  bool _didStartOrJoinCall = false;
  bool _didLoadTable = false;
  ListenerSet listeners_;
};

}  // namespace quenbrook
