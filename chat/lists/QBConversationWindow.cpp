/*
 * Runs the conversation list screen: chat events and delayed calls refresh two lists, and the
 * table draws its rows from them. mAllChatConversations holds what the chat manager reports, and
 * mFilteredChatConversations is what the table shows, so row numbers index the filtered one.
 * PopulateList takes both from the manager and rebuilds the table, while ReloadTableView redraws
 * from the filtered list as it stands. OnEnable registers the handlers and schedules the first
 * load, and OnDisable undoes both. The flags isLoading, isRefreshing, _isReconnecting and
 * recentLoaded_ decide which loads may start and which subtitle UpdateHUD picks.
 */
#include "chat/lists/QBConversationWindow.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/texts/MessageTexts.h"
#include "shell/screens/ChatInputData.h"
#include "chat/lists/QBConversationRowView.h"
#include "engine/Application.h"
#include "engine/ui/Panel.h"
#include "framework/UtilText.h"
#include "framework/UtilTime.h"
#include "platform/events/QBEventManager.h"
#include "platform/facade/QBSDKManager.h"
#include "platform/social/ContactsManager.h"
#include "shell/screens/HUDManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/screens/HUDManager.h"
#include "ui/screens/ScreenManager.h"
#include "ui/startup/QBUIManager.h"

namespace quenbrook::chat {
namespace {

using engine::ui::Pivot;

// Table rows are one-based: row 0 is the header.
constexpr int kFirstRow = 1;

// Adds the handler and returns a function that removes it again. That function keeps a reference
// to the event, so the event must still exist when it is called.
template <class Event, class Handler>
std::function<void()> listen(Event& event, Handler handler) {
  const auto id = event.add(std::move(handler));
  return [&event, id] { event.remove(id); };
}

void removeEveryPlus(std::string& text) { std::erase(text, '+'); }

}  // namespace

// invoke and cancelInvoke find these methods by name, so the strings here must match the ones used
// in those calls.
QBConversationWindow::QBConversationWindow() {
  registerOperation("LoadConversations", &QBConversationWindow::LoadConversations);
  registerOperation("ReloadTableView", &QBConversationWindow::ReloadTableView);
}

void QBConversationWindow::Start() {
  AbstractGameScreen::Start();
  if (m_groupButton) m_groupButton->onClick.add([this](engine::GameObject&) { OnGroupChatTapped(); });
  if (m_privateButton) m_privateButton->onClick.add([this](engine::GameObject&) { OnPrivateChatTapped(); });
}

void QBConversationWindow::OnEnable() {
  AbstractGameScreen::OnEnable();
  InitChat();
  AddHandlers();
  // Drops a load or retry still waiting, so that the one scheduled below is the only one pending.
  cancelInvoke();
  ContactsManager::Instance().CreateRecentlyAddedFriendChats();
  invoke("LoadConversations", kLoadDelay);
  ShowHUD();
  stopAllRoutines();
  isLoading = false;
  // Until the recent load answers again, UpdateHUD may treat an empty list as still loading.
  recentLoaded_ = false;
  ResetLocalVariables();
  core::QBEventManager::Instance().OnReadCountUpdated.raise(nullptr);
}

void QBConversationWindow::OnDisable() {
  // Also cancels a pending retry, which would otherwise start a load for a screen no longer shown.
  cancelInvoke();
  stopAllRoutines();
  RemoveHandlers();
  AbstractGameScreen::OnDisable();
}

void QBConversationWindow::InitChat() {
  if (!core::QBSDKManager::HasInstance() || !core::QBSDKManager::IsRegisteredPhoneUser()) return;
  QBChatManager& chat = QBChatManager::Instance();
  if (!chat.IsSetUp()) chat.SetUp();
  if (QBPlayerProfilePtr profile = core::QBSDKManager::CurrentPlayer())
    chat.UpdateUserInfo(profile->displayName(), profile->picUrl(), QBChatManager::UserInfoDone());
}

void QBConversationWindow::AddHandlers() {
  // Clearing first keeps a second call from registering each handler twice, which would run every
  // refresh double.
  RemoveHandlers();
  core::QBEventManager& events = core::QBEventManager::Instance();
  if (ChatGrid) {
    removers_.push_back(listen(ChatGrid->OnRowUpdate, [this](int s, int r, lists::QBTableCell& c) { OnRowUpdated(s, r, c); }));
    removers_.push_back(listen(ChatGrid->OnRowClicked, [this](int s, int r, lists::QBTableCell&) { OnRowClicked(s, r); }));
    if (engine::ui::ScrollView* view = ChatGrid->ScrollView.get())
      removers_.push_back(listen(view->onDragFinished, [this] { OnDragFinished(); }));
  }
  removers_.push_back(listen(events.OnNewConversation, [this](bool, auto) { PopulateList(Pivot::Top); }));
  removers_.push_back(listen(events.OnChatConversationsFetched, [this](bool ok, auto list) { OnConversationFetched(ok, list); }));
  removers_.push_back(listen(events.OnReconnectStarted, [this] { OnReconnectStarted(); }));
  removers_.push_back(listen(events.OnReconnectEnded, [this](bool ok) { OnReconnectEnded(ok); }));
  removers_.push_back(listen(events.OnChatLoginEnd, [this](bool ok, auto, auto) { OnLogin(ok); }));
  removers_.push_back(listen(events.OnConversationInfoUpdated, [this](auto c) { OnConversationInfoUpdated(c); }));
}

void QBConversationWindow::RemoveHandlers() {
  for (const std::function<void()>& remove : removers_) remove();
  removers_.clear();
}

void QBConversationWindow::SetTitle(const std::string& subtitle) {
  subtitle_ = subtitle;
  screens::HUDManager::RefreshTitleHUD(HUDTitle::Chat(), subtitle, kCreateIcon);
}

void QBConversationWindow::ShowHUD() {
  // The subtitle is stored here as well because the bar is built directly, without going through
  // SetTitle, and Subtitle() has to agree with it.
  subtitle_ = TitleMessages::Updating_Msg();
  screens::HUDManager::ShowNavigationBar(HUDTitle::Chat(), nullptr, [self = engine::handleOf(*this)] {
    if (self) self->OnCreateTapped();
  }, kCreateIcon, subtitle_, false, nullptr, false);
  quenbrook::HUDManager::ShowTabBar(QBMainTabBarType::Chat);
}

void QBConversationWindow::ResetLocalVariables() {
  // The screen may have been left with the search open and the dummy header in place, so the main
  // one is put back.
  if (ChatGrid && mMainHeader) ChatGrid->HeaderTemplate = mMainHeader;
  mIsSearchOptionEnabled = false;
  ShowSearchBar(false);
  isRefreshing = false;
}

void QBConversationWindow::ShowSearchBar(bool open) {
  if (!mSearchOptionHeader) return;
  mSearchOptionHeader->transform().setLocalScale({1, open ? 1.0f : 0.0f, 1});
  // Flattened, the bar would still take the taps meant for the rows under it.
  mSearchOptionHeader->gameObject().setActive(open);
}

void QBConversationWindow::LoadConversations() {
  // A login or reconnect can call this directly while a delayed call is waiting; cancelling that
  // one avoids a second run.
  cancelInvoke("LoadConversations");
  QBChatManager& chat = QBChatManager::Instance();
  // Conversations already known are shown at once, before the load below answers.
  if (!chat.VisibleConversations().empty())
    PopulateList(Pivot::Top);
  else
    UpdateHUD();
  if (isLoading) return;
  isLoading = true;
  chat.LoadRecentConversations(false, QBChatManager::ListDone([self = engine::handleOf(*this)](bool ok, auto) {
    // The answer can come after the screen object is gone, so the handle is tested before any
    // member is touched.
    if (!self) return;
    self->isLoading = false;
    // Set before the table or title is refreshed, because UpdateHUD reads it to tell an empty list
    // from one still loading.
    if (ok) self->recentLoaded_ = true;
    // Loaded and still empty: the empty-state view replaces the wait.
    if (ok && QBChatManager::Instance().VisibleConversations().empty())
      self->PopulateList(Pivot::Top);
    else
      self->UpdateHUD();
    // A screen that was switched off meanwhile does not retry; OnEnable schedules a new load when
    // it returns.
    if (!ok && self->isActiveAndEnabled()) self->invoke("LoadConversations", kRetrySeconds);
  }));
}

// The vector has one element, the row count: 12 conversations give {12}, one section of 12 rows.
// With braces in place of the count-and-value form it would hold two numbers, 1 and 12.
lists::QBTableView::Sections QBConversationWindow::OneSection() const {
  return std::make_shared<std::vector<int>>(1, int(mFilteredChatConversations.size()));
}

// Starts from the screen width, or from the current screen manager's size if there is one, and
// takes off the panel's side margins. A width of 720 with anchors at 10 and -10 gives 700.
int QBConversationWindow::RowWidth() const {
  float width = float(engine::Application::screenWidth());
  if (screens::ScreenManager* screens = screens::ScreenManager::Current()) width = screens->ActualScreenSize().x;
  engine::ui::Panel* panel = ChatGrid && ChatGrid->ScrollView ? ChatGrid->ScrollView->getComponent<engine::ui::Panel>().get() : nullptr;
  // The right anchor's offset can be negative, so absolute values are summed; plain addition would
  // let the two margins cancel out.
  if (panel) width -= float(std::abs(panel->leftAnchor.absolute) + std::abs(panel->rightAnchor.absolute));
  return int(width);
}

// Replaces both lists, so a filter in force is dropped and the table shows the full list again. An
// empty list hands the table no sections and switches on the empty-state view.
void QBConversationWindow::PopulateList(Pivot pivot) {
  mAllChatConversations = mFilteredChatConversations = QBChatManager::Instance().VisibleConversations();
  const bool empty = mFilteredChatConversations.empty();
  lists::QBTableView::Sections sections = std::make_shared<std::vector<int>>();
  if (!empty) {
    // Having conversations to show ends the waiting state. This must come before UpdateHUD, which
    // tests the flag first.
    _isReconnecting = false;
    sections = OneSection();
  }
  if (ChatGrid) ChatGrid->Populate(sections, 0, 0, true, RowWidth(), pivot);
  if (m_NoChatView) m_NoChatView->setActive(empty);
  UpdateHUD();
  // The position is reset after the table has its new rows: Pivot::Bottom is used once an older
  // page has arrived, Pivot::Top in the other calls.
  if (ChatGrid) ChatGrid->ResetPosition(pivot);
}

// Redraws without asking the chat manager, so a search result survives. The header template is
// chosen before the reload, since the reload is what builds rows from it.
void QBConversationWindow::ReloadTableView() {
  if (!ChatGrid) return;
  const engine::Handle<engine::GameObject>& header = mIsSearchOptionEnabled ? mDummyHeader : mMainHeader;
  if (header) ChatGrid->HeaderTemplate = header;
  ChatGrid->ReloadData(OneSection(), 0, 0, true, Pivot::Top);
}

void QBConversationWindow::UpdateHUD() {
  if (!gameObject().activeInHierarchy()) return;
  QBChatManager& chat = QBChatManager::Instance();
  // The network notice takes precedence over loading. The subtitle is cleared once conversations
  // are listed or nothing more is expected.
  if (_isReconnecting)
    SetTitle(TitleMessages::WaitingForNetwork_Msg());
  // Before any older page is asked for, the chat client reports itself loading; once the recent
  // load has answered that no longer means a page is on its way.
  else if (mFilteredChatConversations.empty() &&
           (chat.HasConversationsToLoad() || (chat.IsLoadingConversation() && !recentLoaded_)))
    SetTitle(TitleMessages::Updating_Msg());
  else
    SetTitle("");
}

// Without a filter the header gets an empty function for its text input, but the handler that
// opens and closes the search is passed either way.
void QBConversationWindow::InitSearchHeader(lists::QBHeaderWithSearchOption& header, const std::string& label,
                                            bool open, bool withFilter) {
  std::function<void(const std::string&)> filter;
  if (withFilter) filter = [this](const std::string& text) { OnSearchForAConversation(text); };
  header.Initialize(kHeaderColour, label, true, open, std::move(filter), [this](bool on) { OnSearchBarEnabled(on); }, true,
                    "", false, "", 0, "", true);
}

void QBConversationWindow::OnRowUpdated(int, int row, lists::QBTableCell& cell) {
  if (mFilteredChatConversations.empty()) return;
  const int count = int(mFilteredChatConversations.size());
  if (row == 0) {
    if (mIsSearchOptionEnabled) {
      // While searching, the separate search bar takes the header's place, so row 0 is flattened
      // to zero height.
      cell.transform().setLocalScale({1, 0, 1});
    } else if (auto* header = dynamic_cast<lists::QBHeaderWithSearchOption*>(&cell)) {
      InitSearchHeader(*header, "Conversations", false, false);
    }
  } else if (row >= kFirstRow && row <= count) {
    // With three conversations, row 3 shows index 2 and, being equal to the count, is marked as
    // the last row.
    if (auto* view = dynamic_cast<QBConversationRowView*>(&cell))
      view->Populate(mFilteredChatConversations[size_t(row - kFirstRow)], row == count);
  } else {
    cell.SetRowLabel("");
  }
}

void QBConversationWindow::OnRowClicked(int, int row) {
  // Taps on the header and on rows past the list are ignored. The upper bound includes the count
  // itself, because rows start at 1.
  if (mFilteredChatConversations.empty() || row < kFirstRow || row > int(mFilteredChatConversations.size())) return;
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = mFilteredChatConversations[size_t(row - kFirstRow)];
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
}

void QBConversationWindow::OnConversationFetched(bool didFetch, const std::shared_ptr<ConversationList>& list) {
  stopAllRoutines();
  // A list that arrives while an older page is loading is ignored here; that load refills the
  // table itself when it brings conversations.
  if (!list || !didFetch || isRefreshing) return;
  _isReconnecting = false;
  PopulateList(Pivot::Top);
}

void QBConversationWindow::OnReconnectStarted() {
  _isReconnecting = true;
  if (isActiveAndEnabled()) SetTitle(TitleMessages::WaitingForNetwork_Msg());
}

void QBConversationWindow::OnReconnectEnded(bool success) {
  if (!isActiveAndEnabled()) {
    // While inactive, a successful reconnect just clears the flag; no title is set and no load is
    // started.
    if (success) _isReconnecting = false;
    return;
  }
  SetTitle(TitleMessages::Updating_Msg());
  if (!success) return;
  LoadConversations();
  _isReconnecting = false;
}

void QBConversationWindow::OnLogin(bool success) {
  SetTitle(TitleMessages::Updating_Msg());
  if (success) LoadConversations();
}

void QBConversationWindow::OnConversationInfoUpdated(const std::shared_ptr<QBChatConversation>& conversation) {
  const std::shared_ptr<QBChatMessage> last = conversation ? conversation->LastMessage() : nullptr;
  // With kRecentSeconds at 4, a message stamped 1000 still reloads the table at 1004 but not at
  // 1005. A conversation without a last message is skipped too.
  if (!last || vintor::Util::CurrentUTCTimestamp() - last->CreationTimeStamp() > kRecentSeconds) return;
  mAllChatConversations = mFilteredChatConversations = QBChatManager::Instance().VisibleConversations();
  ReloadTableView();
}

void QBConversationWindow::OnDragFinished() {
  if (!ChatGrid || !ChatGrid->ScrollView) return;
  engine::ui::ScrollView& view = *ChatGrid->ScrollView;
  engine::ui::Panel* panel = view.getComponent<engine::ui::Panel>().get();
  if (!panel) return;
  const engine::Bounds bounds = view.bounds();
  const engine::Vector3 offset = panel->calculateConstrainOffset({bounds.min().x, bounds.min().y}, {bounds.max().x, bounds.max().y});
  // The offset is what would bring the content back inside the panel. A negative y is taken as a
  // pull past the end of the list, and other drags load nothing.
  if (offset.y < 0) LoadOlderChatGroups();
}

void QBConversationWindow::LoadOlderChatGroups() {
  if (isRefreshing) return;
  stopAllRoutines();
  startRoutine(LoadOlder(), "load older");
}

engine::Routine QBConversationWindow::LoadOlder() {
  // The flag stays set beyond the end of this routine, until the answer below clears it, so
  // further pulls in between are turned away.
  isRefreshing = true;
  co_await engine::waitSeconds(kOlderLoadDelay);
  QBChatManager::Instance().LoadOlderConversation(QBChatManager::ListDone([self = engine::handleOf(*this)](bool ok, auto page) {
    if (!self) return;
    // An empty page leaves the table and its scroll position untouched.
    if (ok && page && !page->empty()) {
      self->_isReconnecting = false;
      self->PopulateList(Pivot::Bottom);
    }
    self->isRefreshing = false;
  }));
}

void QBConversationWindow::ShowFriendSelect(bool allowSelect) {
  auto input = std::make_shared<ScreenInputData>();
  input->isEditing = false;
  input->AllowSelect = allowSelect;
  quenbrook::ScreenManager::Instance().ShowScreen(ScreenType::FriendSelect, input);
}

void QBConversationWindow::OnCreateTapped() {
  // A guest is stopped here even if there is no UI manager to show the pop-up; the friend picker
  // does not open.
  if (core::QBSDKManager::HasInstance() && core::QBSDKManager::IsGuestUser()) {
    if (engine::Handle<startup::QBUIManager> ui = startup::QBUIManager::Instance())
      ui->ShowGuestRegisterPopup(ErrorMessages::GUEST_PLAYER_CHAT());
    return;
  }
  ShowFriendSelect(false);
}

void QBConversationWindow::OnGroupChatTapped() { ShowFriendSelect(true); }
void QBConversationWindow::OnPrivateChatTapped() { ShowFriendSelect(false); }

void QBConversationWindow::OnSearchBarEnabled(bool enabled) {
  mIsSearchOptionEnabled = enabled;
  ShowSearchBar(enabled);
  // The bar is set up on opening, with the text filter attached. The header in row 0 gets the
  // toggle alone.
  if (enabled && mSearchOptionHeader) InitSearchHeader(*mSearchOptionHeader, "", true, true);
  invoke("ReloadTableView", 0);
}

void QBConversationWindow::OnSearchForAConversation(const std::string& text) {
  // The same text again changes nothing, so the filter and the reload are skipped.
  if (text == mPreviousSearchInput) return;
  mPreviousSearchInput = text;
  std::string term = text;
  // The plus signs are dropped from the search term alone; the message for no results quotes the
  // text as typed. "+49 30" searches for "49 30".
  removeEveryPlus(term);
  if (text.empty()) {
    mFilteredChatConversations = mAllChatConversations;
  } else {
    mFilteredChatConversations.clear();
    // Each search starts from the full list, not from the previous result, so shortening the text
    // brings conversations back.
    for (const std::shared_ptr<QBChatConversation>& conversation : mAllChatConversations)
      if (conversation && vintor::Util::ContainsTerm(conversation->Title(), term)) mFilteredChatConversations.push_back(conversation);
  }
  if (mFilteredChatConversations.empty()) {
    if (mNoResultFoundLabel) mNoResultFoundLabel->setText("No results found for '" + text + "'");
    if (mNoResultFoundBg) mNoResultFoundBg->setActive(true);
  } else if (mNoResultFoundBg && mNoResultFoundBg->activeSelf()) {
    mNoResultFoundBg->setActive(false);
  }
  ReloadTableView();
}

}  // namespace quenbrook::chat
