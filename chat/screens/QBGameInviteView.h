#pragma once
// The body of a game-invite bubble: the invite banner, an accept and a decline button, and a
// status line that says where the invite stands. It shows one message at a time and is
// refreshed by its bubble on chat and lobby events.
//
// Guarantees:
// - The buttons show only while the local player may still answer: not answered here, the
//   sender online, the invite open (not expired, started, cancelled or ended), the player
//   neither in it nor among those who declined, free to join a lobby, the lobby not full, and
//   the game playable by this app version.
// - The status line is the first row that matches, in this order: cancelled ("{0} cancelled
//   the invite"), disconnected, ended, started, expired short of players ("Invite expired"),
//   expired ("Game has expired"), declined ("Declined", red), then for the sender or someone
//   not in the invite: full ("Lobby is full"), sender offline ("Waiting for {0} to
//   rejoin..."), too old an app ("Update your app to play this game!") or nothing; else
//   "Accepted" (green). Texts hold the sender's name as plain text.
// - A tap answers once: the buttons hide and "Sending response..." shows until the answer's
//   result; a failure clears the message's didRespond and brings the buttons and status
//   back as the rules above say.
// Any widget reference may be absent; then the step that needs it is skipped.
//
//   view->Populate(message, 480, [](bool accept) { send(accept); }, fetchPlayers);
//
// Main thread only; a scene component.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/chat/QBChatMessage.h"
#include "chat/screens/QBGameInviteBanner.h"
#include "chat/screens/QBStatusView.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Widget.h"

namespace quenbrook {

class QBGameInviteView : public engine::Behaviour {
 public:
  static constexpr const char* kGrey = "A5A5A5";
  static constexpr const char* kGreen = "13BB4C";
  static constexpr const char* kRed = "CE4D4B";
  static constexpr const char* kCancelled = "{0} cancelled the invite";
  static constexpr const char* kDisconnected = "{0} got disconnected";
  static constexpr const char* kEnded = "Game has ended";
  static constexpr const char* kStarted = "Game has started";
  static constexpr const char* kInviteExpired = "Invite expired";
  static constexpr const char* kGameExpired = "Game has expired";
  static constexpr const char* kDeclined = "Declined";
  static constexpr const char* kLobbyFull = "Lobby is full";
  static constexpr const char* kWaitingForSender = "Waiting for {0} to rejoin...";
  static constexpr const char* kAccepted = "Accepted";
  static constexpr const char* kSending = "Sending response...";

  using Answer = std::function<void(bool accept)>;
  using ParticipantFetch = std::function<std::optional<std::vector<QBLobbyPlayer>>(QBChatMessage&)>;

  engine::Handle<engine::ui::Widget> m_parentWidget;
  engine::Handle<engine::GameObject> m_acceptBtn, m_declineBtn, m_btnContainer;
  engine::Handle<QBGameInviteBanner> m_GameInviteBanner;
  engine::Handle<QBStatusView> m_StatusView;
  // The card, the buttons and the status line, laid out around their centre: SetPivot moves
  // them so that they stay inside the outer widget.
  engine::Handle<engine::GameObject> m_content;
  engine::Vector2 BGOffset;

  void Populate(std::shared_ptr<QBChatMessage> msg, int width, Answer didAccept, ParticipantFetch onParticipantFetch);
  void Refresh(const std::shared_ptr<QBChatMessage>& msg);
  void RefreshBottomHUD(const std::shared_ptr<QBChatMessage>& msg);
  void OnGameInviteResponse(bool isSuccess, bool didAccept);
  void SetPivot(engine::ui::Pivot pivot);
  int Height() const { return m_parentWidget ? m_parentWidget->height() : 0; }
  int Width() const { return m_parentWidget ? m_parentWidget->width() : 0; }

  const std::shared_ptr<QBChatMessage>& Message() const { return _chatMessage; }

 protected:
  // The taps are wired once, when the view first becomes active.
  void Start() override;

 private:
  void RefreshButtons(QBChatMessage& msg);
  void UpdateStatusForMsg(QBChatMessage& msg);
  void ShowStatus(const std::string& header, const std::string& colour);
  void HideStatus();
  void ShowButtons(bool show);
  void Answered(bool accept);
  void TimerExpired();
  void OnBGSet();
  // The banner's height and the buttons'.
  void MeasureHeight();
  // The outer widget to the width and height, the content kept inside it.
  void Resize();
  std::optional<std::vector<QBLobbyPlayer>> Players(QBChatMessage& msg);

  std::shared_ptr<QBChatMessage> _chatMessage;
  Answer _didAccept;
  ParticipantFetch _onParticipantFetch;
  int width_ = 0, height_ = 0;
};

}  // namespace quenbrook
