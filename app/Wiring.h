#pragma once
// The app's composition root: what one run is made of, made in order and removed in the
// reverse order when the run ends. The replaceable managers come first and go last (each
// Instance() is the run's own meanwhile, unless a test installed its own); then the
// reachability probe, so start-up sees the
// device as it is; then the recorded outside services, the popup layer, the environments the
// models and the local profile read through the facade, and the one facade with the shell's
// parts (the hooks it installs go with it); then the on-screen
// keyboard's handler, the Android keyboard plug-in; then the push and link clients with the
// social services, registered before the facade signs in so the push token goes up with the
// player; then the realtime room client the online games take; then the app's shared atlases are named (each missing picture an error in the log)
// and the start-up scene and the mini-games' scenes are registered.
// The shipped binary and its tests make the same one, a test with its own settings.
//
//   if (std::string error = app::configureBackend(settings); !error.empty()) return fail(error);
//   app::Wiring wiring(settings);
//   engine::SceneManager::loadScene(app::kStartUpSceneName);
//
// Made and destroyed on the main thread, after the engine is up and before it goes.
#include <memory>
#include <optional>

#include "app/AppSettings.h"
#include "app/CallClients.h"
#include "app/ChatClients.h"
#include "app/LoggedPopups.h"
#include "app/RealtimeRooms.h"
#include "app/ReachabilityProbe.h"
#include "app/RecordingServices.h"
#include "app/SocialClients.h"
#include "games/board/online/PhotonGameManager.h"
#include "games/lane/core/PhotonGameManager.h"
#include "platform/facade/FacadeEnvironments.h"
#include "platform/facade/QBSDKManager.h"

namespace app {

class Wiring {
 public:
  explicit Wiring(const AppSettings& settings);
  ~Wiring();
  Wiring(const Wiring&) = delete;
  Wiring& operator=(const Wiring&) = delete;

  ReachabilityProbe& reachability() { return reachability_; }
  SocialClients& social() { return *social_; }
  RealtimeRooms& realtime() { return *realtime_; }

 private:
  struct Managers;
  std::unique_ptr<Managers> managers_;
  ReachabilityProbe reachability_;
  RecordingServices services_;
  // What the models and the local profile read through the facade: made just before it and
  // removed just after it.
  std::optional<quenbrook::core::FacadeEnvironments> environments_;
  std::optional<quenbrook::core::QBSDKManager::Made> facade_;  // made once the popups are up
  std::unique_ptr<SocialClients> social_;
  std::unique_ptr<ChatClients> chat_;
  std::unique_ptr<CallClients> calls_;
  std::unique_ptr<RealtimeRooms> realtime_;
  std::unique_ptr<jollivo::dicequest::PhotonGameManager> boardRooms_;  // over realtime_, gone first
  std::unique_ptr<jollivo::lane::Hornclash::PhotonGameManager> laneRooms_;  // over realtime_, gone first
};

}  // namespace app
