#pragma once
// The chat window: one conversation's messages, newest at the bottom, with the title bar's
// status line (online count, who is typing, or the connection's state), the lobby bar, the
// strip of games an invite can be sent for, and the text input.
//
// Guarantees:
// - Shown with a ChatInputData, it marks the conversation read, refreshes it and loads its
//   newest page; cached messages show at once, and without a chat connection no load starts.
//   Any other data only shows or hides the window, its conversation kept.
// - The input stays disabled from each enabling until the first fill of the list.
// - Its event handlers are added when it is enabled and removed when it is disabled; the
//   strip's fill (0.2 s after enabling) and the 5 s retry of a failed load are its own
//   delayed calls, cancelled on enabling and disabling.
// - Only one load of the newest page, one refetch and one invite creation run at a time.
// - A send that fails puts its text back into the input (unless the player has typed anew)
//   and shows the error alert by its cause.
//
//   auto input = std::make_shared<ChatInputData>();
//   input->Conversation = conversation;
//   ScreenManager::Instance().ShowScreen(ScreenType::Conversation, input);
//
// Main thread only; a scene component.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBChatConversation.h"
#include "chat/screens/EventSubscriptions.h"
#include "chat/screens/QBChatGrid.h"
#include "chat/screens/QBChatInput.h"
#include "chat/screens/QBLobbyUI.h"
#include "chat/screens/QBPoolableChatMessage.h"
#include "engine/GameObject.h"
#include "ui/home/GamesCoverFlowScroll.h"
#include "ui/screens/AbstractGameScreen.h"

namespace quenbrook {

class QBChatScreen : public screens::AbstractGameScreen {
 public:
  static constexpr const char* kFillStrip = "InitializeGamesScrollView";
  static constexpr const char* kRetryLoad = "LoadRecentMessages";
  static constexpr float kFillStripSeconds = 0.2f;
  static constexpr float kRetrySeconds = 5;
  static constexpr const char* kSettingsIcon = "settings_icon";
  static constexpr const char* kCreatingInvite = "Creating Invite...";
  static constexpr const char* kOnlineFormat = "Online : {0}/{1}";

  engine::Handle<QBChatInput> ChatInput;
  engine::Handle<QBChatGrid> _poolableGrid;
  engine::Handle<home::GamesCoverFlowScroll> mGamesListScroll;
  engine::Handle<QBLobbyUI> m_lobbyUI;
  engine::Handle<engine::GameObject> m_noChatView;
  engine::Handle<engine::GameObject> m_SendButton;

  QBChatScreen();

  using AbstractGameScreen::Show;
  void Show(bool value, std::shared_ptr<ScreenInputData> screenData) override;

  void ShowMessages() { LoadRecentMessages(); }
  void LoadRecentMessages();
  void RefreshChat() { PopulateChat(true); }
  void StartTyping();
  void EndTyping();
  std::shared_ptr<QBChatConversation> GetCurrentChatForWindow() const { return _chatConversation; }

  void OnBackButtonTap();
  void OnGroupSettingBtnClick();
  void OnSendButtonTap();
  void OnGameIconInScrollClicked(int index, std::shared_ptr<GameItem> gameItem);
  void OnActionSelected(const std::string& action, std::shared_ptr<QBChatMessage> message,
                        QBPoolableChatMessage::AnswerDone done);
  // A drag of the list ended with the content that far from where it may rest (y > 0: pulled
  // down past the oldest loaded message).
  void OnDragFinished(float constraintY);

  // What the status line shows now, and what it was last set to while active.
  std::string StatusLine() const;
  const std::string& ShownStatus() const { return shownStatus_; }
  bool IsLoadingMessages() const { return isLoadingMessages; }
  int HandlerCount() const { return subscriptions_.Count(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowHUD();
  void SetTitleHUDStatus(const std::string& text);
  void UpdateTitleHUDStatus();
  void PopulateChat(bool recent);
  void ShowMessage();
  void ShowList(bool show);
  void GiveLobbyRoom(bool shown);
  void LoadPreviousMessages();
  void RefreshMessages();
  void OnChatMessageSent(const std::string& text);
  void OnTextMessageSent(const std::string& text);
  void OnInputChange(const std::string& text);
  void ShowErrorAlerts();
  void InitializeGamesScrollView();
  void Subscribe();

  void OnMessagesFetched(const std::string& conversationId, const std::vector<std::shared_ptr<QBChatMessage>>& messages);
  void OnPrivateMessageRecvd(const std::string& conversationId, const std::shared_ptr<QBChatMessage>& message);
  void OnRowUpdate(int rowIndex, lists::QBPoolableGridItem& row);
  void OnConnectedToChatService(bool success);
  void OnReconnectEnded(bool success);
  void OnDisconnected();

  std::shared_ptr<QBChatConversation> _chatConversation;
  bool isLoadingMessages = false;
  int onlineCount = 1;
  bool _isRefreshing = false;
  bool _didReconnect = false;
  bool didClickGame = false;
  std::string shownStatus_;
  std::optional<engine::Vector4> fullListRegion_;  // the list's clip region without the bar
  EventSubscriptions subscriptions_;
  engine::WeakReceiver alive_;
};

}  // namespace quenbrook
