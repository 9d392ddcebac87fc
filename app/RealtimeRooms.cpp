/*
 * Builds the room client on a channel to the configured service and creates a game object that
 * drives it every frame. That object is kept across scene loads and holds a bare pointer to the
 * client, with a probe of the owner's weak receiver to tell whether the pointer may still be used.
 */
#include "app/RealtimeRooms.h"

#include <cmath>
#include <optional>

#include "backend/clients/BackendChannel.h"
#include "backend/clients/QBPlayerClient.h"
#include "base/util/QBConstants.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace app {
namespace {

// The client's turn each frame, and the app's pause, while the rooms live.
class RoomPump : public engine::Behaviour {
 public:
  void Attach(sdk::realtime::RoomClient* client, vintor::WeakReceiver::Probe alive) {
    client_ = client;
    alive_ = std::move(alive);
  }

 protected:
  void Update() override {
    if (Live()) client_->Service();
  }
  void OnApplicationPause(bool paused) override {
    if (Live()) client_->SetInBackground(paused);
  }

 private:
  // False before Attach and once the receiver is gone, since the object can outlive the rooms.
  bool Live() const { return client_ && alive_ && !alive_->Gone(); }

  sdk::realtime::RoomClient* client_ = nullptr;
  std::optional<vintor::WeakReceiver::Probe> alive_;
};

}  // namespace

RealtimeRooms::RealtimeRooms(const AppSettings& settings) {
  // The session is a function, so the token is asked for at each call and not fixed here. Seconds
  // become rounded milliseconds: 1.2346 gives 1235.
  client_ = std::make_unique<sdk::realtime::RoomClient>(sdk::realtime::RoomClientOptions{
      .channel = quenbrook::CreateBackendChannel({.host = settings.realtimeHost,
                                                  .port = settings.realtimePort,
                                                  .caCertPem = quenbrook::QBConstants::Current().CA_CERT_PEM}),
      .session = [] { return quenbrook::QBPlayerClient::Token(); },
      // The frames' clock, so a run under the control channel measures the same each time.
      .nowMillis = [] { return static_cast<int64_t>(std::llround(engine::Time::unscaledTime() * 1000)); },
  });
  auto pump = engine::GameObject::create("RealtimeRooms");
  pump->addComponent<RoomPump>()->Attach(client_.get(), alive_.Watch());
  pump->keepAcrossLoads();
}

// Members go in reverse order of declaration, so alive_ ends before client_ is freed.
RealtimeRooms::~RealtimeRooms() = default;

}  // namespace app
