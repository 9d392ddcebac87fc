/*
 * Keeps one listener list per event type and loads the connection settings. Subclasses supply the
 * queue through queueLocal() and pass each event they deliver to dispatch(), which raises it on
 * the list of its type.
 */
#include "sdk/zoneroom/ZoneRoomClient.h"

#include "engine/Threads.h"
#include "sdk/zoneroom/ConfigFile.h"

namespace sdk::zoneroom {

ZoneRoomClient::~ZoneRoomClient() = default;

ZoneRoomClient::ListenerId ZoneRoomClient::addEventListener(EventType type, Handler handler) {
  engine::assertMainThread("ZoneRoomClient::addEventListener");
  // The list for a type is made on first use. The id carries the type too, because
  // removeEventListener() needs it to find the list.
  return {type, listeners_[type].add(std::move(handler))};
}

bool ZoneRoomClient::removeEventListener(ListenerId id) {
  auto found = listeners_.find(id.type);
  return found != listeners_.end() && found->second.remove(id.id);
}

void ZoneRoomClient::removeAllEventListeners() { listeners_.clear(); }

void ZoneRoomClient::loadConfig(const std::filesystem::path& file, bool connectOnSuccess) {
  engine::assertMainThread("ZoneRoomClient::loadConfig");
  ConnectionSettings settings;
  if (std::string error = readConfigFile(file, settings); !error.empty()) {
    queueLocal({EventType::ConfigLoadFailure, {{"errorMessage", PayloadValue(error)}}});
    return;
  }
  config_ = settings;
  // Queued before connect() is called, so it stands ahead of the events that the attempt queues.
  queueLocal({EventType::ConfigLoadSuccess,
              {{"host", PayloadValue(settings.host)},
               {"port", PayloadValue(int32_t(settings.port))},
               {"zone", PayloadValue(settings.zone)}}});
  if (connectOnSuccess) connect(settings);
}

void ZoneRoomClient::dispatch(const ZoneRoomEvent& event) const {
  auto found = listeners_.find(event.type);
  if (found != listeners_.end()) found->second.raise(event);
}

}  // namespace sdk::zoneroom
