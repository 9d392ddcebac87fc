#pragma once
// The friends-mode player's way between the lobby and a game room: a game created (701) or
// joined (702) is recorded and the client declares itself ready in its room 0.25 s later; the
// replies that concern the whole game (host changes, players dropping or leaving, deck
// changes, a forced exit, the profile) update the game's state; a room left leads back to the
// main screen, a lost link to the loading panel, which signs in again. Its callbacks are the
// connector's namespace "Lobby", registered when the scene starts, when it also starts the
// card game's analytics tracking under the variant's product name and app code.
//
// Guarantees:
// - Nothing here acts while quick play runs.
// - READY goes to a game room only after the wait that follows its 701 or 702, never before;
//   joining the lobby room sends READY {"room": "Lobby"} at once.
// - Every 701 asks for the "games" room group, with or without a game; a 702 without "game"
//   changes nothing.
// - Inside the platform app a joined game of the other variant is recorded but not entered
//   (the join screen refuses it): no subscription, no READY.
// - A forced exit's "message", when not empty, is stored over the reason's own text; the main
//   screen shows it the next time it shows.
// - Only the player a 797 names is host: the local flag is cleared first.
// - A stand-alone build starts the app's push messaging with the card game's push id
//   (GameConfig, never logged) when nothing started it before, hands the device's push token
//   to the attribution service, and counts a push opened from the tray while the scene lives
//   as the session's source ("push_notif"). Inside the platform app the app's own push stands.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/Json.h"
#include "games/cards/net/Connector.h"

namespace jollivo::cards {

class LobbyController : public engine::Behaviour {
 public:
  static constexpr const char* kNamespace = "Lobby";
  static constexpr float kReadyDelay = 0.25f;

  // --- set by the scene ---
  engine::Handle<engine::GameObject> main_screen, join_panel, splash_screen;

  // The text a forced exit (799) leaves for the main screen.
  static std::string ForcedExitMessage(int32_t reason, const std::string& message);

  void sendReady(const std::string& room);
  void onActionHandling(int32_t action, const vintor::JsonObject& response);
  // A room left: back to the main screen, unless the join screen is explaining a refused game.
  void BackToMain();
  void BackToFullBCLoader();
  void Reconnect() { BackToFullBCLoader(); }
  void BackToSplash();
  // A stand-alone build brought back by a link: the session's source for analytics becomes
  // "deep_link"; inside the platform app no link is read.
  void OnApplicationFocus(bool focused) override;
  void SetupPlugins();
  static void HandleNotificationOpened(const std::string& dataJson);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RegsiterAfterSec();
  static void StartPush();
  uint64_t openedId_ = 0;
  static void SubscribeGameRooms();
  static bool QuickPlay();
  static void HideScreens();

  void onRoomJoin();
  void onRoomJoinError();
  void onRoomLeft();
  void onRoomExtensionResponse(const Connector::Event& evt);
};

}  // namespace jollivo::cards
