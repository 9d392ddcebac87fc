#pragma once
// The base of the quiz's screens and the kinds of its game alerts, as the hub passes them;
// the screens themselves come with the quiz's screen flow. Main thread only.
#include "engine/Behaviour.h"

namespace jollivo::bekora {

struct CreatedRoom;

class GenericScreen : public engine::Behaviour {
 public:
  // Brings the screen to the room's state after a return to a running game; the screens that
  // show a room's states override it.
  virtual void UpdateMMOScreen(const CreatedRoom& /*createdRoomInfo*/) {}

  // Set by a return to a running game: shown at once, without its fill or its entry animation.
  bool pOverridenShowFill = true;
  bool pSkipAnimation = false;
};

// The situations that end in the notification panel and a return home.
enum class AlertType : int {
  Internet = 0,
  TimeOut = 1,
  AdminLeft = 2,
  OnlineTryAgain = 3,
  Error = 4,
  GameEnded = 5,
  Disconnected = 6,
  GameLeft = 7,
  GameStarted = 8,
  GameNotExist = 9,
};

}  // namespace jollivo::bekora
