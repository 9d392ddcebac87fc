#pragma once
// The in-lobby bar of the chat window: the invite banner of the lobby the local player is in,
// with Start (the creator's, once enough players are in), Cancel (leave the lobby) and
// Confirm (acknowledge a lobby that timed out short of players).
//
// Guarantees:
// - Every redraw reads the lobby manager's current record: no record, one past its room
//   expiry, or one whose accepted list lacks the player hides the bar; a Cancelled or Ended
//   one hides it; a Disconnected one leaves it as it is. Waiting shows Cancel, and Start to
//   the creator once the accepted entries reach the minimum; Starting shows neither; Started
//   shows Cancel.
// - The banner is filled only when the record's game, its invite message (loaded in the
//   origin chat) and that message's players all exist; else it is left as it was.
// - Its lobby and message handlers are added when it wakes and removed when it is destroyed,
//   not on hide; each lobby event redraws the bar, the membership events also hide the
//   loading overlay.
// - Cancel while online and in the lobby shows "Leaving game..." and leaves; the answer, success
//   or not, redraws the bar and hides the overlay. Offline (or out of the lobby) it only hides
//   the bar. The banner's countdown ending with the time-out
//   shown swaps Cancel for Confirm; ending without it on a lobby that can still start changes
//   nothing, else the lobby is timed out and the bar hidden.
//
//   bar->LoadLobby();   // the chat window, each time it is enabled
//
// Main thread only; a scene component.
#include <functional>
#include <optional>

#include "chat/screens/EventSubscriptions.h"
#include "chat/screens/QBGameInviteBanner.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace quenbrook {

class QBLobbyUI : public engine::Behaviour {
 public:
  static constexpr const char* kLeavingGame = "Leaving game...";
  static constexpr const char* kLoadedVia = "lobby";

  engine::Handle<QBGameInviteBanner> m_inviteBanner;
  engine::Handle<engine::GameObject> m_startButton, m_cancelButton, m_confirmButton;

  // The room the bar takes over the window's top while it shows (set with its layout), and
  // who is told each time it comes or goes, so that the list can make way for it.
  float Height = 0;
  std::function<void(bool shown)> OnShownChanged;

  void LoadLobby();
  bool IsShown() const;
  int HandlerCount() const { return subscriptions_.Count(); }

 protected:
  void Awake() override;
  void Start() override { LoadLobby(); }
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  void ShowLobby(const std::shared_ptr<QBLobbyDetails>& roster);
  void ShowInviteBanner(const std::shared_ptr<QBLobbyDetails>& roster);
  void HideUI();
  void OnStart();
  void OnCancel();
  void OnConfirm();
  void OnTimerExpired(bool shownTimeOut);
  void OnMembership();
  void TellShown();

  float _screenWidth = 0;
  std::optional<bool> toldShown_;
  EventSubscriptions subscriptions_;
};

}  // namespace quenbrook
