#pragma once
// The Chat tab's screen: the player's one-to-one chats and groups (never the hidden lobby
// groups of game invites nor the voice-call groups), newest first, one row each under a
// searchable header. It keeps itself current from the chat events, loads older
// conversations when pulled past its end, filters by title and leads to a conversation or
// to the friend picker.
//
// Guarantees:
// - Table row 0 is the header; rows 1 to N show the shown list's entries 0 to N − 1.
// - An info update whose last message is at most kRecentSeconds old reloads the whole list
//   (it moves that conversation up); an older one leaves the redraw to its row.
// - One recent-conversation load at a time; a failed one is tried again every kRetrySeconds
//   while the screen stays active. One older-conversation load at a time; while it runs,
//   neither a pull nor a fetched list refills the table.
// - A search drops every "+" and looks for the rest as plain text, ignoring case.
// - A guest's create tap shows the registration pop-up and no screen.
// Main thread only.
//
//   window->ChatGrid = table; window->mMainHeader = header; screens.AddScreen(window);
#include <memory>
#include <string>

#include "base/chat/QBChatConversation.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "platform/chat/QBChatManager.h"
#include "ui/lists/QBHeaderWithSearchOption.h"
#include "ui/lists/QBTableView.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook::chat {

class QBConversationWindow : public screens::AbstractGameScreen {
 public:
  using ConversationList = QBChatManager::ConversationList;

  static constexpr float kLoadDelay = 0.2f, kRetrySeconds = 10, kOlderLoadDelay = 0.01f;
  static constexpr std::int64_t kRecentSeconds = 4;
  static constexpr const char* kHeaderColour = "#f4ffeb";
  static constexpr const char* kCreateIcon = "createChat_icon";

  engine::Handle<lists::QBTableView> ChatGrid;
  engine::Handle<engine::ui::EventListener> m_groupButton, m_privateButton;
  engine::Handle<engine::GameObject> m_NoChatView;
  engine::Handle<lists::QBHeaderWithSearchOption> mSearchOptionHeader;
  engine::Handle<engine::GameObject> mMainHeader, mDummyHeader;
  engine::Handle<engine::GameObject> mNoResultFoundBg;
  engine::Handle<engine::ui::Label> mNoResultFoundLabel;

  ConversationList mAllChatConversations, mFilteredChatConversations;
  bool isLoading = false, isRefreshing = false, _isReconnecting = false, mIsSearchOptionEnabled = false;
  // The recent load has answered since the screen was enabled: the list is known.
  bool recentLoaded_ = false;
  std::string mPreviousSearchInput;

  QBConversationWindow();

  void LoadConversations();
  void OnRowClicked(int section, int row);
  void OnCreateTapped();
  void OnGroupChatTapped();
  void OnPrivateChatTapped();
  void OnSearchBarEnabled(bool enabled);
  void OnSearchForAConversation(const std::string& text);
  void OnDragFinished();
  void LoadOlderChatGroups();
  // The title bar's subtitle as this screen last set it.
  const std::string& Subtitle() const { return subtitle_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitChat();
  void AddHandlers();
  void RemoveHandlers();
  void ShowHUD();
  void ResetLocalVariables();
  void ShowSearchBar(bool open);
  void PopulateList(engine::ui::Pivot pivot);
  void ReloadTableView();
  void ReloadAfterSearchToggle();
  void UpdateHUD();
  void OnRowUpdated(int section, int row, lists::QBTableCell& cell);
  void OnConversationFetched(bool didFetch, const std::shared_ptr<ConversationList>& list);
  void OnReconnectStarted();
  void OnReconnectEnded(bool success);
  void OnLogin(bool success);
  void OnConversationInfoUpdated(const std::shared_ptr<QBChatConversation>& conversation);
  void ShowFriendSelect(bool allowSelect);
  void InitSearchHeader(lists::QBHeaderWithSearchOption& header, const std::string& label, bool open,
                        bool withFilter);
  void SetTitle(const std::string& subtitle);
  int RowWidth() const;
  engine::Routine LoadOlder();
  lists::QBTableView::Sections OneSection() const;

  // Every handler this screen adds while enabled, removed on disable.
  std::vector<std::function<void()>> removers_;
  std::string subtitle_;
};

}  // namespace quenbrook::chat
