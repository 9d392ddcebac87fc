/*
 * Keeps the client's picture of its lobby, room, players and networked objects, built from the
 * service's events. apply takes one event at a time, reads it in full, refuses it with a logged
 * warning if it does not fit, and otherwise updates the picture and raises the matching handler.
 * Remote calls end up in NetworkView::run, which finds the handler bound to the method's name. The
 * class has no locking of its own.
 */
#include "sdk/realtime/RoomReplica.h"

#include "engine/Log.h"
#include "sdk/realtime/proto/room_hub.pb.h"

namespace sdk::realtime {

namespace rt = jollivo::realtime;

namespace {

// View ids carry their owner: actor 2 has 2001 to 2999, as 2003 / 1000 is 2. The block of owner 0,
// ids 1 to 999, belongs to scene views.
constexpr int32_t kViewsPerActor = 1000;

// The properties of the wire, or none when one does not read. A value without a type is a
// deletion: it reads as none in `deleted`.
std::optional<RoomProperties> read(const google::protobuf::RepeatedPtrField<rt::Property>& wire,
                                   std::vector<std::string>* deleted = nullptr) {
  // All or nothing: one unreadable value discards the whole set, so callers do not apply half a
  // change. When a key comes twice, the later value wins.
  RoomProperties out;
  for (const rt::Property& property : wire) {
    if (deleted && property.value().kind_case() == rt::Value::KIND_NOT_SET) {
      deleted->push_back(property.key());
      continue;
    }
    std::optional<RoomValue> value = fromWire(property.value());
    if (!value) return std::nullopt;
    out[property.key()] = std::move(*value);
  }
  return out;
}

}  // namespace

// False when the method has no handler or an empty one. apply then logs the call as dropped, while
// RoomClient::Call ignores the result for the sender's own copy.
bool NetworkView::run(const std::string& method, const CallArgs& args, const CallInfo& info) const {
  auto handler = handlers_.find(method);
  if (handler == handlers_.end() || !handler->second) return false;
  handler->second(args, info);
  return true;
}

// The pointer leads into players_, so it must not be kept past an event that removes the player or
// replaces the room.
RoomPlayer* RoomReplica::player(int32_t actor) {
  auto found = players_.find(actor);
  return found == players_.end() ? nullptr : &found->second;
}

ViewPtr RoomReplica::view(int32_t id) const {
  auto found = views_.find(id);
  return found == views_.end() ? nullptr : found->second;
}

ViewPtr RoomReplica::bindSceneView(int32_t id) {
  if (id <= 0 || id >= kViewsPerActor) return nullptr;
  // The lookup creates an empty slot for a new id, filled on the next line. Binding the same id
  // again returns the existing view with its handlers.
  ViewPtr& view = views_[id];
  if (!view) view = std::make_shared<NetworkView>(id, 0, "", false);
  return view;
}

// Resets what belongs to one room, both when leaving and when the connection ends. The room list
// and the shortcuts stay.
void RoomReplica::forgetRoom() {
  inLobby_ = false;
  room_.reset();
  localActor_ = master_ = 0;
  players_.clear();
  // Scene views belong to the scene, not the room: their handlers stay bound.
  std::erase_if(views_, [](const auto& entry) { return entry.second->owner() != 0; });
}

void RoomReplica::setLocal(const RoomProperties& changes) {
  // Outside a room localActor_ is 0, which no player has because joined and entering actors must
  // be above 0, so nothing happens.
  if (RoomPlayer* me = player(localActor_))
    for (const auto& [key, value] : changes) me->properties[key] = value;
}

void RoomReplica::setRoomLocally(const RoomProperties& changes) {
  if (room_)
    for (const auto& [key, value] : changes) room_->properties[key] = value;
}

// Returns false so that apply can log and give up in one statement.
bool RoomReplica::fail(const std::string& why) {
  engine::logApp(engine::LogLevel::Warning, "realtime: an event dropped: " + why);
  return false;
}

// Data from the wire is checked before the picture changes, so a refused event leaves it as it
// was. The result tells whether the event was taken.
bool RoomReplica::apply(const rt::Event& event) {
  switch (event.kind_case()) {
    case rt::Event::kLobbyJoined:
      inLobby_ = true;
      events_.joinedLobby.raise();
      return true;
    case rt::Event::kRoomList: {
      // Built on the side, so one unreadable entry drops the new list as a whole and the previous
      // one stays in place.
      std::vector<RoomInfo> list;
      for (const rt::RoomListEntry& entry : event.room_list().rooms()) {
        std::optional<RoomProperties> properties = read(entry.properties());
        if (!properties) return fail("a room list entry whose properties do not read");
        list.push_back({entry.name(), entry.players(), entry.max_players(), entry.open(), std::move(*properties)});
      }
      roomList_ = list;
      events_.roomListUpdated.raise(list);
      return true;
    }
    case rt::Event::kRoomJoined: {
      const rt::Room& wire = event.room_joined().room();
      CurrentRoom room{wire.name(), wire.max_players(), wire.visible(), wire.open(), {}, {}};
      std::optional<RoomProperties> properties = read(wire.properties());
      // Actor numbers start at 1; 0 stands for no actor here and for the owner of scene views.
      if (!properties || wire.actor() <= 0) return fail("a room that does not read");
      room.properties = std::move(*properties);
      room.lobbyProperties.assign(wire.lobby_properties().begin(), wire.lobby_properties().end());
      std::map<int32_t, RoomPlayer> players;
      for (const rt::Player& p : wire.players()) {
        std::optional<RoomProperties> theirs = read(p.properties());
        if (!theirs || p.actor() <= 0) return fail("a room player that does not read");
        players[p.actor()] = {p.actor(), std::move(*theirs), p.actor() == wire.actor(), p.inactive()};
      }
      // The later lookups of the local player rely on this entry being there.
      if (!players.count(wire.actor())) return fail("a room without its joiner");
      // Clears the players and views of an earlier room. It also zeroes localActor_ and master_,
      // so it has to run before they are assigned, and after the last check, so that a bad event
      // does not cost the current room.
      forgetRoom();
      inLobby_ = false;
      room_ = std::move(room);
      players_ = std::move(players);
      localActor_ = wire.actor();
      master_ = wire.master();
      events_.joinedRoom.raise();
      return true;
    }
    case rt::Event::kFailed: {
      const rt::Failed& failed = event.failed();
      switch (failed.kind()) {
        case rt::FAILED_JOIN_RANDOM: events_.joinRandomFailed.raise(failed.code(), failed.message()); break;
        case rt::FAILED_CREATE: events_.createRoomFailed.raise(failed.code(), failed.message()); break;
        case rt::FAILED_JOIN: events_.joinRoomFailed.raise(failed.code(), failed.message()); break;
        default:
          engine::logApp(engine::LogLevel::Warning, "realtime: an operation failed: " + failed.message());
      }
      return true;
    }
    case rt::Event::kPlayerEntered: {
      const rt::Player& p = event.player_entered().player();
      std::optional<RoomProperties> properties = read(p.properties());
      // The local player comes in with the room itself, so an entry under its number is refused
      // and cannot replace the local one.
      if (!room_ || !properties || p.actor() <= 0 || p.actor() == localActor_)
        return fail("a player entering that does not read");
      // A player already listed, for example one marked inactive, is replaced entirely, properties
      // included.
      RoomPlayer& entered = players_[p.actor()] = {p.actor(), std::move(*properties), false, p.inactive()};
      const RoomPlayer copy = entered;  // a handler may change the players
      events_.playerEntered.raise(copy);
      return true;
    }
    case rt::Event::kPlayerLeft: {
      const int32_t actor = event.player_left().actor();
      RoomPlayer* left = player(actor);
      if (!left || actor == localActor_) return fail("a player leaving who is not in the room");
      RoomPlayer copy = *left;
      copy.inactive = event.player_left().inactive();
      // An inactive player keeps the entry and the views; one who leaves for good loses both
      // below.
      if (copy.inactive) left->inactive = true;
      events_.playerLeft.raise(copy);
      // Removal waits until the handlers have run, so they can still look up the player and the
      // objects. `left` is not used after the raise, since a handler may have changed the map.
      if (!copy.inactive) {
        players_.erase(actor);
        std::erase_if(views_, [&](const auto& entry) { return entry.second->owner() == actor; });
      }
      return true;
    }
    case rt::Event::kPlayerChanged: {
      const rt::PlayerChanged& changed = event.player_changed();
      std::vector<std::string> deleted;
      std::optional<RoomProperties> properties = read(changed.properties(), &deleted);
      RoomPlayer* target = player(changed.actor());
      if (!target || !properties) return fail("a player change that does not read");
      for (const auto& [key, value] : *properties) target->properties[key] = value;
      // Deletions follow the new values, so a key that comes both ways in one event ends up gone.
      for (const std::string& key : deleted) target->properties.erase(key);
      const RoomPlayer copy = *target;
      // Handlers get the full player and the values that were set; a deleted key shows by its
      // absence from the copy.
      events_.playerPropertiesChanged.raise(copy, *properties, changed.sender());
      return true;
    }
    case rt::Event::kRoomChanged: {
      const rt::RoomChanged& changed = event.room_changed();
      std::vector<std::string> deleted;
      std::optional<RoomProperties> properties = read(changed.properties(), &deleted);
      if (!room_ || !properties) return fail("a room change that does not read");
      for (const auto& [key, value] : *properties) room_->properties[key] = value;
      for (const std::string& key : deleted) room_->properties.erase(key);
      // Both flags are optional on the wire: one that is not sent keeps its value and is not taken
      // for false.
      if (changed.has_visible()) room_->visible = changed.visible();
      if (changed.has_open()) room_->open = changed.open();
      events_.roomPropertiesChanged.raise(*properties, changed.sender());
      return true;
    }
    case rt::Event::kInstantiated: {
      const rt::Instantiated& object = event.instantiated();
      // The id has to lie in its owner's block and be new. For owner 2, view 2003 passes, 2000 is
      // refused for its zero remainder, and 3001 because 3001 / 1000 is 3.
      if (!room_ || !players_.count(object.owner()) || object.view() / kViewsPerActor != object.owner() ||
          object.view() % kViewsPerActor == 0 || views_.count(object.view()))
        return fail("an object that does not belong to the room");
      ViewPtr view = std::make_shared<NetworkView>(object.view(), object.owner(), object.prefab(),
                                                   object.owner() == localActor_);
      // Stored before the handlers run, so they can already find the view by its id and make calls
      // on it.
      views_[view->id()] = view;
      events_.instantiated.raise(view);
      return true;
    }
    case rt::Event::kCall: {
      const rt::CallArrived& arrived = event.call();
      const rt::Call& call = arrived.call();
      std::string method;
      if (call.method_case() == rt::Call::kShortcut) {
        // The index comes from the wire and is checked against this client's own list before it is
        // used.
        if (call.shortcut() < 0 || static_cast<size_t>(call.shortcut()) >= shortcuts_.size())
          return fail("a call by a shortcut outside the list");
        method = shortcuts_[static_cast<size_t>(call.shortcut())];
      } else {
        method = call.name();
      }
      CallArgs args;
      for (const rt::Value& arg : call.args()) {
        std::optional<RoomValue> value = fromWire(arg);
        if (!value) return fail("a call argument that does not read");
        args.push_back(std::move(*value));
      }
      // This shared pointer keeps the view alive while its handler runs, even if the handler
      // causes the view to be removed.
      ViewPtr target = view(call.view());
      if (!room_ || !target) return fail("a call to a view this client does not have");
      if (!target->run(method, args, {arrived.sender(), arrived.sent_at()}))
        return fail("a call of \"" + method + "\" nobody handles on view " + std::to_string(call.view()));
      return true;
    }
    case rt::Event::kMasterChanged:
      if (!room_) return fail("a master change outside a room");
      // The master changes here and on joining a room, so a request through SetMasterClient shows
      // once the service has announced it.
      master_ = event.master_changed().actor();
      events_.masterChanged.raise(master_);
      return true;
    case rt::Event::kLeftRoom:
      // Cleared first, so leftRoom handlers find no room and may start the next join.
      forgetRoom();
      events_.leftRoom.raise();
      return true;
    default:
      return fail("an event of no known kind");
  }
}

}  // namespace sdk::realtime
