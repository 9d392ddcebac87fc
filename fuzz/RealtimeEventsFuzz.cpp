// Events the realtime room service sends the app's client: each input is a run of [2-byte
// length][event bytes] applied in order to one client's picture of its room, with a view
// and handlers bound as a game's would be; an event that does not read is dropped, never a crash.
#include <cstddef>
#include <cstdint>

#include <google/protobuf/stubs/logging.h>

#include "engine/Log.h"
#include "sdk/realtime/RoomReplica.h"
#include "sdk/realtime/proto/room_hub.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Text fields that are not UTF-8 are what the fuzzer sends most: the library's note of each is noise.
  static const bool quiet = (engine::setLogEnabled(false), google::protobuf::SetLogHandler(nullptr), true);
  (void)quiet;
  sdk::realtime::RoomReplica replica;
  replica.setShortcuts({"RollDaiOnTapRPC", "GotuOnTapRPC"});
  size_t calls = 0;
  auto count = [&calls](const sdk::realtime::CallArgs& args, const sdk::realtime::CallInfo&) { calls += args.size(); };
  replica.bindSceneView(1)->on("RollDaiOnTapRPC", count);
  replica.events().instantiated.add([&](const sdk::realtime::ViewPtr& view) { view->on("GotuOnTapRPC", count); });
  replica.events().playerLeft.add([&](const sdk::realtime::RoomPlayer& who) { (void)replica.view(who.actor * 1000 + 1); });
  for (size_t at = 0; at + 2 <= size;) {
    const size_t length = size_t(data[at]) << 8 | data[at + 1];
    at += 2;
    if (length > size - at) break;
    jollivo::realtime::Event event;
    if (event.ParseFromArray(data + at, static_cast<int>(length))) replica.apply(event);
    at += length;
  }
  return calls == SIZE_MAX;
}
