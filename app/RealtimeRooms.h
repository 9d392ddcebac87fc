#pragma once
// The app's realtime room client (sdk/realtime/RoomClient.h) on the service of the settings,
// over the backend's TLS authority, for the games that play online peer to peer (the board
// game, the lane battle): each sets its own app id (QBConstants' BOARD_REALTIME_APP_ID,
// LANE_REALTIME_APP_ID) and game version before it connects. One client per run, as one
// process is one player. Its Service() runs in every frame's update, and the app's pause
// tells the service the client is in the background, so the time-out the game set applies.
// Nothing connects until a game asks.
//
//   app::RealtimeRooms rooms(settings);       // after configureBackend and Application::configure
//   rooms.Client().SetAppId(quenbrook::QBConstants::Current().BOARD_REALTIME_APP_ID);
//
// Main thread.
#include <memory>

#include "app/AppSettings.h"
#include "framework/WeakReceiver.h"
#include "sdk/realtime/RoomClient.h"

namespace app {

class RealtimeRooms {
 public:
  explicit RealtimeRooms(const AppSettings& settings);
  ~RealtimeRooms();
  RealtimeRooms(const RealtimeRooms&) = delete;
  RealtimeRooms& operator=(const RealtimeRooms&) = delete;

  sdk::realtime::RoomClient& Client() { return *client_; }

 private:
  std::unique_ptr<sdk::realtime::RoomClient> client_;
  vintor::WeakReceiver alive_;
};

}  // namespace app
