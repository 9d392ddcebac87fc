/*
 * Ties the chat service's events, the player's taps and the message list to one shared
 * conversation object. Show picks the conversation and starts the first load, while OnEnable
 * resets the flags, subscribes to events and prepares the title bar and the input. The list is
 * filled from the conversation's own messages: the fill methods hand the grid a count, and the
 * grid comes back through OnRowUpdate for the content of a row. Loads, sends and invite requests
 * answer later by callback, and those callbacks check a watch on alive_ before they touch the
 * window. The fills and the title bar also depend on the window being active.
 */
#include "chat/screens/QBChatScreen.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "base/texts/MessageTexts.h"
#include "shell/screens/ChatInputData.h"
#include "platform/chat/QBChatManager.h"
#include "platform/chat/QBGameLobbyManager.h"
#include "chat/QBGroupInviteLink.h"
#include "chat/lists/ChatErrorAlert.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "framework/CompositeFormat.h"
#include "framework/GameMessages.h"
#include "platform/events/GameActionManager.h"
#include "platform/events/QBEventManager.h"
#include "platform/status/QBNetworkStatusManager.h"
#include "shell/catalogue/GameItemManager.h"
#include "platform/social/PushnotificationManager.h"
#include "shell/screens/ScreenManager.h"
#include "ui/popups/PopupManager.h"
#include "ui/screens/HUDManager.h"

namespace quenbrook {

namespace {

using MessagePtr = std::shared_ptr<QBChatMessage>;

// The device's network and the chat service's connection are tested apart: the network can be
// reachable while the chat is still logging in, so a passing check here says nothing about
// ChatConnected.
bool InternetReachable() {
  return QBNetworkStatusManager::Instance().ReachabilityStatus != engine::Reachability::NotReachable;
}

bool ChatConnected() { return QBChatManager::Instance().IsConnected(); }

// How far the content must move up to lie inside the view: above 0 when the list was pulled
// down past its oldest row, below 0 when pulled up past its newest.
float ConstraintY(engine::ui::ScrollView& view) {
  // Without a panel the result is 0, which OnDragFinished takes as a drag that ended inside the
  // list, so nothing is loaded.
  engine::Handle<engine::ui::Panel> panel = view.getComponent<engine::ui::Panel>();
  if (!panel) return 0;
  const engine::Bounds b = view.bounds();
  return panel->calculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y}).y;
}

}  // namespace

// The delayed calls are made by name: invoke in OnEnable and in the failed load passes these same
// constants, so a name must be registered here before it is invoked.
QBChatScreen::QBChatScreen() {
  registerOperation(kFillStrip, &QBChatScreen::InitializeGamesScrollView);
  registerOperation(kRetryLoad, &QBChatScreen::LoadRecentMessages);
}

void QBChatScreen::Show(bool value, std::shared_ptr<ScreenInputData> screenData) {
  // The cast works on a copy of the pointer, so screenData can still be moved on to the base
  // class. Data of another type leaves _chatConversation alone, but a ChatInputData with an empty
  // Conversation does replace it with null.
  std::shared_ptr<ChatInputData> chat = std::dynamic_pointer_cast<ChatInputData>(screenData);
  if (!chat) return AbstractGameScreen::Show(value, std::move(screenData));
  // Set before the base class shows the window, because OnEnable, ShowHUD and the status line read
  // the conversation.
  _chatConversation = chat->Conversation;
  if (_chatConversation) {
    _chatConversation->MarkAsRead();
    _chatConversation->Refresh(nullptr);
  }
  AbstractGameScreen::Show(value, std::move(screenData));
  screens::HUDManager::ShowTabBar(false);
  LoadRecentMessages();
}

void QBChatScreen::OnEnable() {
  Subscribe();
  // Only the creator of a group that has no link yet asks for one. OnBackButtonTap clears the
  // link, so the creator's next visit asks again.
  if (_chatConversation && PlayerProfile::Id().value_or("") == _chatConversation->CreatorId() &&
      !_chatConversation->IsPrivate() && _chatConversation->GroupInviteLink.empty())
    QBGroupInviteLink::Instance().GetReferralLinkForGroupInvite(_chatConversation);
  if (m_lobbyUI) {
    // The handler is in place before LoadLobby runs, so a bar that appears during the load still
    // gets its room above the list.
    m_lobbyUI->OnShownChanged = [this](bool shown) { GiveLobbyRoom(shown); };
    m_lobbyUI->LoadLobby();
  }
  // Drops a strip fill or load retry still waiting from before, which would otherwise run beside
  // the ones started from here on.
  cancelInvoke();
  if (ChatInput)
    ChatInput->Init([this](const std::string& text) { OnTextMessageSent(text); },
                    [this](const std::string& text) { OnInputChange(text); });
  ShowHUD();
  screens::HUDManager::ShowTabBar(false);
  // PopulateChat enables the input again, even when it finds no messages. ShowMessage does not, so
  // a path that bypasses PopulateChat leaves the input disabled.
  if (ChatInput) ChatInput->EnableInput(false);
  // A load that answers while the window is disabled returns before it clears this flag. Without
  // the reset here, LoadRecentMessages would refuse to start again.
  isLoadingMessages = false;
  ShowList(false);
  _didReconnect = false;
  if (m_noChatView) m_noChatView->setActive(true);
  // Must come after ShowHUD, which puts the "updating" text into the bar; this replaces it with
  // the real status.
  UpdateTitleHUDStatus();
  didClickGame = false;
  invoke(kFillStrip, kFillStripSeconds);
}

void QBChatScreen::OnDisable() {
  cancelInvoke();
  // An invite request may still be running with its loading layer up. Its callback could come late
  // or find the window gone, so the layer is taken down here.
  if (engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance()) popups->HideLoading();
  subscriptions_.Clear();
}

void QBChatScreen::Subscribe() {
  core::QBEventManager& events = core::QBEventManager::Instance();
  // The handlers added in this method capture this without a watch. They rely on OnDisable
  // clearing subscriptions_, so a handler added elsewhere needs the same clean-up.
  subscriptions_.Add(events.OnPrivateMessage, [this](bool, const std::string& conversationId, const MessagePtr& message) {
    OnPrivateMessageRecvd(conversationId, message);
  });
  subscriptions_.Add(events.OnMessagesFetched,
                     [this](const std::string& conversationId, const std::vector<MessagePtr>& messages) {
                       OnMessagesFetched(conversationId, messages);
                     });
  subscriptions_.Add(events.OnReconnectStarted, [this] {
    // Makes OnMessagesFetched refill the list with the next batch even though the list is already
    // showing; messages may have arrived during the break.
    _didReconnect = true;
    SetTitleHUDStatus(TitleMessages::Connecting_Msg());
  });
  subscriptions_.Add(events.OnReconnectEnded, [this](bool success) { OnReconnectEnded(success); });
  subscriptions_.Add(events.OnUpdateOnlineState,
                     [this](const std::string&, core::models::OnlineStatus, int64_t) { UpdateTitleHUDStatus(); });
  subscriptions_.Add(events.OnChatLoginEnd, [this](bool success, const std::string&, const auto&) {
    OnConnectedToChatService(success);
  });
  subscriptions_.Add(events.OnChatLoginStart, [this] {
    _didReconnect = true;
    SetTitleHUDStatus(TitleMessages::WaitingForNetwork_Msg());
  });
  subscriptions_.Add(events.OnTypingStatusUpdated, [this](const std::shared_ptr<QBChatConversation>& conversation) {
    // Conversations are compared by id rather than by pointer, so another object for the same
    // conversation still updates the status.
    if (conversation && _chatConversation && conversation->Id() == _chatConversation->Id()) UpdateTitleHUDStatus();
  });
  subscriptions_.Add(core::GameActionManager::NetworkStatusActions::OnDisconnected, [this] { OnDisconnected(); });
  if (mGamesListScroll)
    subscriptions_.Add(mGamesListScroll->OnGameIconClickedCallBack,
                       [this](int index, std::shared_ptr<GameItem> game) { OnGameIconInScrollClicked(index, std::move(game)); });
  if (_poolableGrid) {
    subscriptions_.Add(_poolableGrid->OnRowUpdate,
                       [this](int index, lists::QBPoolableGridItem& row) { OnRowUpdate(index, row); });
    if (engine::ui::ScrollView* view = _poolableGrid->ScrollView.get())
      subscriptions_.Add(view->onDragFinished, [this, scroll = _poolableGrid->ScrollView] {
        if (engine::ui::ScrollView* live = scroll.get()) OnDragFinished(ConstraintY(*live));
      });
  }
  if (m_SendButton)
    subscriptions_.Add(engine::ui::EventListener::get(*m_SendButton).onClick, [this](engine::GameObject&) { OnSendButtonTap(); });
}

// --- the title bar ---

void QBChatScreen::ShowHUD() {
  const std::string title = _chatConversation ? _chatConversation->Title() : std::string();
  screens::HUDManager::ShowNavigationBar(
      title, [this] { OnBackButtonTap(); }, [this] { OnGroupSettingBtnClick(); }, kSettingsIcon,
      TitleMessages::Updating_Msg(), false, [this] { OnGroupSettingBtnClick(); }, false);
}

void QBChatScreen::SetTitleHUDStatus(const std::string& text) {
  // The title bar is reached through HUDManager and not owned by this window, so a late event must
  // not write its status over another screen's title. shownStatus_ stays unchanged in that case
  // too.
  if (!isActiveAndEnabled()) return;
  shownStatus_ = text;
  screens::HUDManager::RefreshTitleHUD(_chatConversation ? _chatConversation->Title() : std::string(), text, "");
}

std::string QBChatScreen::StatusLine() const {
  if (!_chatConversation) return "";
  // The order sets the priority: a lost connection hides the typing text, and typing hides the
  // count. With 3 of 8 members online the last case gives "Online : 3/8".
  if (!ChatConnected()) return TitleMessages::WaitingForNetwork_Msg();
  if (_chatConversation->IsMemberTyping()) return _chatConversation->TypingStatusMsg();
  return vintor::CompositeFormat(kOnlineFormat, {std::to_string(onlineCount),
                                                 std::to_string(std::max(1, _chatConversation->MemberCount()))});
}

void QBChatScreen::UpdateTitleHUDStatus() {
  if (!isActiveAndEnabled()) return;
  if (_chatConversation) {
    const QBChatConversation::MemberMap members = _chatConversation->Members();
    int online = 0;
    for (const auto& [id, member] : members)
      if (member && member->IsOnline()) ++online;
    // An empty member map counts the player alone, which with the minimum of 1 in StatusLine gives
    // 1/1. A filled map with nobody online does give 0.
    onlineCount = members.empty() ? 1 : online;
  } else {
    onlineCount = 1;
  }
  SetTitleHUDStatus(StatusLine());
}

// --- loading and filling ---

void QBChatScreen::LoadRecentMessages() {
  if (!_chatConversation) return;
  SetTitleHUDStatus(TitleMessages::Updating_Msg());
  if (isLoadingMessages) return;
  isLoadingMessages = true;
  // Shows the messages already held before the service is asked, so the player need not wait for
  // the network to see them.
  if (!_chatConversation->Messages().empty()) PopulateChat(true);
  if (!ChatConnected()) {
    // Cleared so that a later call can start a load once the chat is connected.
    isLoadingMessages = false;
    return;
  }
  _chatConversation->LoadRecentMessages(
      -1, [this, alive = alive_.Watch()](bool success, std::optional<std::vector<MessagePtr>>) {
        if (alive.Gone() || !isActiveAndEnabled()) return;
        // The callback's own vector is ignored: PopulateChat reads the conversation's messages, so
        // the row indexes the grid asks for match that list.
        if (success) return PopulateChat(true);
        isLoadingMessages = false;
        // The retry goes through invoke, so OnDisable can cancel it. The flag is cleared first, or
        // the retry would return at once.
        invoke(kRetryLoad, kRetrySeconds);
      });
}

void QBChatScreen::ShowList(bool show) {
  // Switches the scroll view's object, not the grid's. OnMessagesFetched reads this same object's
  // state to tell whether the list is showing.
  if (_poolableGrid && _poolableGrid->ScrollView) _poolableGrid->ScrollView->gameObject().setActive(show);
}

// The bar lies over the list's top: while it shows, the list ends below it, so that no
// message is hidden under it, and the newest stays in sight.
void QBChatScreen::GiveLobbyRoom(bool shown) {
  if (!_poolableGrid || !_poolableGrid->ScrollView) return;
  engine::ui::Panel* panel = _poolableGrid->ScrollView->panel();
  if (!panel) return;
  // The full region is kept from the first call and each later size is worked out from it.
  // Starting from the current region would shrink the list a little more with each change of the
  // bar.
  if (!fullListRegion_) fullListRegion_ = panel->baseClipRegion;
  const engine::Vector4 full = *fullListRegion_;
  const float room = shown && m_lobbyUI ? std::clamp(m_lobbyUI->Height, 0.0f, full.w) : 0.0f;
  // x and y are the region's centre, z and w its size, so losing room at the top also moves the
  // centre down by half. From {0, 0, 600, 800} with a bar of 100 comes {0, -50, 600, 700}: the top
  // edge goes from 400 to 300 and the bottom stays at -400. The clamp above keeps the height from
  // turning negative.
  panel->baseClipRegion = engine::Vector4{full.x, full.y - room / 2, full.z, full.w - room};
  const int count = _chatConversation ? int(_chatConversation->Messages().size()) : 0;
  if (count > 0 && _poolableGrid->gameObject().activeInHierarchy())
    _poolableGrid->PopulateRecentMessages(count, true, -1, -1);
}

void QBChatScreen::PopulateChat(bool recent) {
  // Callers may arrive late from the network; an inactive window is left alone, flags included.
  if (!isActiveAndEnabled()) return;
  if (_chatConversation) UpdateTitleHUDStatus();
  isLoadingMessages = false;
  const int count = _chatConversation ? int(_chatConversation->Messages().size()) : 0;
  if (count > 0) {
    ShowList(true);
    if (_poolableGrid) {
      // A recent fill ends at the newest message. The older fill is for rows added above after
      // LoadPreviousMessages, where jumping to the newest would lose the player's place.
      if (recent) _poolableGrid->PopulateRecentMessages(count, true, -1, -1);
      else _poolableGrid->PopulateOlderMessages(count, -1, -1);
    }
  }
  if (m_noChatView) m_noChatView->setActive(count == 0);
  if (ChatInput) ChatInput->EnableInput(true);
}

void QBChatScreen::ShowMessage() {
  // The lighter way to show a new message: unlike PopulateChat it leaves the loading flag and the
  // input alone, and it marks the conversation read, since the player is looking at it.
  if (!isActiveAndEnabled() || !_chatConversation) return;
  const int count = int(_chatConversation->Messages().size());
  if (count == 0) return;
  ShowList(true);
  if (ChatConnected() && _poolableGrid) _poolableGrid->PopulateRecentMessages(count, true, -1, -1);
  if (m_noChatView) m_noChatView->setActive(false);
  _chatConversation->MarkAsRead();
}

void QBChatScreen::OnDragFinished(float constraintY) {
  // A pull past the newest row refetches, and one past the oldest loads older messages. Offsets
  // from 0 to 1 do nothing, so an offset of 0.5 left by a drag at the top does not cause a load.
  if (constraintY < 0) return RefreshMessages();
  if (constraintY > 1) LoadPreviousMessages();
}

void QBChatScreen::LoadPreviousMessages() {
  if (isLoadingMessages || !ChatConnected() || !_chatConversation || !_chatConversation->HasMoreMessages()) return;
  _chatConversation->LoadPreviousMessages(
      -1, [this, alive = alive_.Watch()](bool success, std::optional<std::vector<MessagePtr>> older) {
        // On failure the list stays as it was, and another pull asks again.
        if (!alive.Gone() && success && older) PopulateChat(false);
      });
}

void QBChatScreen::RefreshMessages() {
  if (_isRefreshing) return;
  _isRefreshing = true;
  if (!_chatConversation) return;
  // The conversation is captured so that the one that was refetched is marked read, even if the
  // window has moved to another meanwhile. The callback does not fill the list; fetched batches
  // reach it through OnMessagesFetched.
  _chatConversation->RefreshMessages(
      -1, [this, alive = alive_.Watch(), conversation = _chatConversation](bool, std::optional<std::vector<MessagePtr>>) {
        if (alive.Gone()) return;
        _isRefreshing = false;
        conversation->MarkAsRead();
      });
}

void QBChatScreen::OnMessagesFetched(const std::string& conversationId, const std::vector<MessagePtr>& messages) {
  if (!_chatConversation || conversationId != _chatConversation->Id()) return;
  const bool listShowing = _poolableGrid && _poolableGrid->ScrollView && _poolableGrid->ScrollView->gameObject().activeSelf();
  const bool noChatShowing = m_noChatView && m_noChatView->activeSelf();
  // A list already on screen is not refilled by an ordinary fetch, which would move the player
  // away from the place being read. An empty view, a hidden list or a reconnect lets the fill
  // through.
  if (!noChatShowing && listShowing && !_didReconnect) return;
  if (!messages.empty() && ChatConnected()) PopulateChat(true);
  _didReconnect = false;
}

void QBChatScreen::OnPrivateMessageRecvd(const std::string& conversationId, const MessagePtr& message) {
  if (!message || !_chatConversation || conversationId != _chatConversation->Id()) return;
  // Someone who has just written is taken to be online, without waiting for a status event.
  if (message->Sender()) message->Sender()->SetIsOnline(true);
  ShowMessage();
}

void QBChatScreen::OnRowUpdate(int rowIndex, lists::QBPoolableGridItem& row) {
  if (!_chatConversation) return;
  // This local vector must outlive the reference taken below. The bounds check covers a grid that
  // asks for a row the conversation no longer has.
  const std::vector<MessagePtr> messages = _chatConversation->Messages();
  if (messages.empty() || rowIndex < 0 || rowIndex >= int(messages.size())) return;
  const MessagePtr& message = messages[size_t(rowIndex)];
  if (message->Sender())
    if (const auto member = _chatConversation->Member(message->SenderId()))
      message->Sender()->SetOnlineStatus(member->CurrOnlineStatus());
  auto* bubble = dynamic_cast<QBPoolableChatMessage*>(&row);
  if (!bubble) return;
  bubble->Initialize(
      message,
      [this, alive = alive_.Watch()](const std::string& action, MessagePtr invite, QBPoolableChatMessage::AnswerDone done) {
        // The row waits for an answer to its buttons, so done is run as failed even when the
        // window has gone.
        if (alive.Gone()) return std::move(done).Run(false, action == QBPoolableChatMessage::kAccept);
        OnActionSelected(action, std::move(invite), std::move(done));
      },
      [conversation = _chatConversation](QBChatMessage& invite) { return conversation->GetParticipants(invite); });
}

// --- typing and sending ---

void QBChatScreen::StartTyping() {
  if (_chatConversation) _chatConversation->StartTyping();
}

void QBChatScreen::EndTyping() {
  if (_chatConversation) _chatConversation->EndTyping();
}

void QBChatScreen::OnInputChange(const std::string& text) {
  // Clearing the field counts as having stopped typing; any other change reports typing again.
  if (text.empty()) return EndTyping();
  StartTyping();
}

void QBChatScreen::OnTextMessageSent(const std::string& text) {
  OnChatMessageSent(text);
  EndTyping();
}

void QBChatScreen::OnApplicationPause(bool paused) {
  // Only the pause is handled, so others do not see the player typing while the app is in the
  // background. The next change of the input reports typing anew.
  if (paused) EndTyping();
}

void QBChatScreen::OnSendButtonTap() {
  if (!ChatInput) return;
  const std::string text = ChatInput->Value();
  if (text.empty()) return;
  OnChatMessageSent(text);
  ChatInput->ClearInput();
}

void QBChatScreen::OnChatMessageSent(const std::string& text) {
  if (text.empty() || !InternetReachable()) {
    if (!ChatConnected()) ShowErrorAlerts();
    return;
  }
  QBChatManager::Instance().SendTextMessage(
      text, _chatConversation,
      [this, alive = alive_.Watch(), text, conversation = _chatConversation](bool success, MessagePtr message) {
        if (alive.Gone()) return;
        if (!success || !message) {
          // The input was emptied when the text went: it comes back unless the player typed anew.
          if (ChatInput && ChatInput->Value().empty()) ChatInput->SetValue(text);
          return ShowErrorAlerts();
        }
        // The push goes only to the conversation the text was sent to, and only after the service
        // has returned a message for it. Without a chat user the sender's name comes from the
        // player's profile.
        if (!conversation || message->ConversationId() != conversation->Id()) return;
        ShowMessage();
        const QBChatManager::UserPtr me = QBChatManager::Instance().MyUser();
        PushnotificationManager::Instance().SendPushNotification(
            me ? me->displayName() : PlayerProfile::PlayerName().value_or(""), "", text, nullptr, conversation->UserIds(), nullptr);
      });
}

void QBChatScreen::ShowErrorAlerts() { chat::ShowChatErrorAlert(); }

void QBChatScreen::OnDisconnected() {
  engine::Handle<ui::PopupManager> popups = ui::PopupManager::Instance();
  if (!popups) return;
  popups->ShowPopup("", vintor::GameMessages::Error(), ErrorMessages::NO_INTERNET(), vintor::GameMessages::OK(),
                              "", nullptr);
}

// --- the game strip and the invites ---

void QBChatScreen::InitializeGamesScrollView() {
  if (mGamesListScroll) mGamesListScroll->LoadGamesIntoScroll(GameItemManager::InviteGames(), true);
}

void QBChatScreen::OnGameIconInScrollClicked(int, std::shared_ptr<GameItem> gameItem) {
  // didClickGame drops further taps while an invite is being created, so a double tap cannot send
  // two.
  if (!_chatConversation || !gameItem || !gameItem->SupportsGameInvite() || didClickGame) return;
  if (!InternetReachable()) return ShowErrorAlerts();
  engine::Handle<ui::PopupLayer> popups = ui::PopupLayer::Instance();
  if (!_chatConversation->CanCreateGameInvite()) {
    if (popups)
      popups->ShowDefaultAlert("", AlertTitle::Alert(), AlertMessages::ActiveInvite_Already_Present(), ButtonTitle::Ok(), "",
                               nullptr, true, false, nullptr, true);
    didClickGame = false;
    return;
  }
  if (!ChatConnected()) {
    ShowErrorAlerts();
    didClickGame = false;
    return;
  }
  // The checks go from the network to the open invite, the chat and then the lobby. This last
  // refusal shows no alert from here.
  if (!QBGameLobbyManager::Instance().CanCreateOrJoinLobby()) return;
  // A game without a mode one can invite others to has nothing to send. The invite names the
  // game by its catalogue id, by which the chat and the lobby look it up.
  const std::shared_ptr<GameModeDetails> mode = gameItem->PvpMode();
  if (!mode) return;
  // Set only after the last check that can refuse. Set earlier, a refused tap would lock the strip
  // until the window is enabled again or a reconnect ends.
  didClickGame = true;
  if (popups) popups->ShowLoading(kCreatingInvite, false, true);
  QBChatManager::Instance().SendGameInviteRequest(
      gameItem->Id().value_or(""), mode->InviteDuration(), GameMode(mode->Mode()), mode->MinNumPlayers(), mode->MaxNumPlayers(),
      _chatConversation, [this, alive = alive_.Watch()](bool created, MessagePtr) {
        if (alive.Gone()) return;
        if (created) ShowMessage();
        if (engine::Handle<ui::PopupLayer> layer = ui::PopupLayer::Instance()) layer->HideLoading();
        didClickGame = false;
      });
}

void QBChatScreen::OnActionSelected(const std::string& action, MessagePtr message, QBPoolableChatMessage::AnswerDone done) {
  if (!message) return std::move(done).Run(false, action == QBPoolableChatMessage::kAccept);
  // Read before message is moved into one of the lobby calls below.
  const GameMode mode = GameMode(message->CurrGameMode());
  const bool reject = action == QBPoolableChatMessage::kReject;
  QBGameLobbyManager& lobbies = QBGameLobbyManager::Instance();
  // done is moved, not copied: answered takes it over and passes it on to the callback it returns,
  // so answered may be called only once. isAccept is fixed at that point, and the lobby later
  // supplies only the success.
  auto answered = [done = std::move(done)](bool isAccept) mutable {
    return [done = std::move(done), isAccept](bool success, const std::string&) mutable {
      std::move(done).Run(success, isAccept);
    };
  };
  if (mode != GameMode::Multi_Group && !reject) {
    // Multi_Single takes team 1 whichever button was pressed. In the other modes here accept means
    // team 0 and any answer but reject means team 1. A reject skips this branch and is declined
    // below in every mode.
    const int team = mode == GameMode::Multi_Single ? 1 : (action == QBPoolableChatMessage::kAccept ? 0 : 1);
    return lobbies.SelectTeamForInvite(std::move(message), team, _chatConversation, answered(true));
  }
  if (action == QBPoolableChatMessage::kAccept) return lobbies.AcceptGameInvite(std::move(message), _chatConversation, answered(true));
  if (reject) return lobbies.DeclineGameInvite(std::move(message), _chatConversation, answered(false));
  // Any other answer to a group invite is none of the lobby's: the view keeps its buttons.
  std::move(done).Run(false, false);
}

// --- the connection ---

void QBChatScreen::OnReconnectEnded(bool success) {
  // Opens the strip again even if an invite request from before the break has not answered.
  didClickGame = false;
  EndTyping();
  OnConnectedToChatService(success);
}

void QBChatScreen::OnConnectedToChatService(bool success) {
  ShowHUD();
  UpdateTitleHUDStatus();
  // ShowHUD and the status update have already written to the bar, so the failure text must come
  // last to stay visible.
  if (!success) return SetTitleHUDStatus(TitleMessages::Connecting_Msg());
  if (!_chatConversation) return;
  _chatConversation->Refresh([this, alive = alive_.Watch()](bool) {
    // The messages are refetched after the conversation's own refresh has answered, whether or not
    // it succeeded.
    if (!alive.Gone()) RefreshMessages();
  });
}

// --- navigation ---

void QBChatScreen::OnGroupSettingBtnClick() {
  auto input = std::make_shared<ChatInputData>();
  input->Conversation = _chatConversation;
  // Without a conversation this is false, so the group settings are opened with an empty
  // Conversation.
  const bool oneToOne = _chatConversation && _chatConversation->IsPrivate();
  ScreenManager::Instance().ShowScreen(oneToOne ? ScreenType::OneVOneChatSettingScreen : ScreenType::ChatGroupSettingScreen,
                                       std::move(input));
}

void QBChatScreen::OnBackButtonTap() {
  // The link is kept on the shared conversation object and would outlast the window; emptied here,
  // it is requested afresh by OnEnable.
  if (_chatConversation) _chatConversation->GroupInviteLink.clear();
  ScreenManager::Instance().ShowScreen(ScreenType::ConversationList, false, {}, true, false);
}

}  // namespace quenbrook
