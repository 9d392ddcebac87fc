#pragma once
// The friends-mode loading panel: it connects the scene's connector, signs in, sends the
// player's name and picture, enters the room "Lobby", declares itself ready there and asks
// for the deck list, showing each step on its bar (0, 25, 50, 75, 100) and label; then it
// hands over to the main screen, or to the last onboarding page for a first-timer who did not
// come from an invite. Its callbacks are the connector's namespace "Login".
//
// Guarantees:
// - Shown with the network up, the next frame reconnects when the connector is not connected;
//   shown with it down, one attempt runs at once, fails, and the panel waits with the offline
//   notice until the network is back, then makes exactly one new attempt.
// - While an attempt is under way ConnectToServer and Reconnect do nothing.
// - Each showing shows the bar again at 0 (ready hides it).
// - "Ready.." removes every "Login" callback: a room left later does not rejoin the lobby.
// - The sign-in goes with the player's session, which the game server checks.
// - A refused sign-in (a login error, or 1802 from the server) shows "Sign-in failed" with
//   the offline notice; nothing retries by itself until the notice's retry.
//
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Label.h"
#include "games/cards/net/Connector.h"

namespace jollivo::cards {

class EventHandler : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "Login";
  static constexpr const char* kSignInFailed = "Sign-in failed";

  // --- set by the scene ---
  engine::Handle<engine::ui::Label> connection_label;
  engine::Handle<engine::GameObject> offline_label, splash_panel, Main_Screen, OnBoarding_Panel_5, mTullimoTitle,
      mDrollixTitle;
  // The offline notice's retry.
  engine::Handle<engine::GameObject> offline_retry;
  engine::Handle<engine::ui::Slider> loading_progress;

  void Reconnect();
  // The notice's retry: a new attempt, from a new link when one is up.
  void Retry();
  void ConnectToServer();
  void EnterRoom();
  void setLoadingProgress(int step);
  void setProgressMessage(const std::string& text);
  int LoadingProgress() const { return step_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void OnConnectionSuccess();
  void OnConnectionFailed();
  void OnConnectionLost();
  void OnLoginSuccess();
  void OnSignInRefused();
  void OnReply(const Connector::Event& evt);
  void OnRoomJoined();
  void onReady();
  void StopBlinking();

  int step_ = 0;
  bool signInRefused_ = false;  // nothing retries by itself until the player does
};

}  // namespace jollivo::cards
