// A peer's lane-battle calls and player properties as the lane battle reads them
// (RoomCallArgs.h): a card's placement, the clock exchange's answer (with a probe out and
// without) and the scene's countdown, from the master and from the other phone, and the
// player's properties as the versus screen shows them. A call that does not check out is
// dropped, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/Quiet.h"
#include "fuzz/RoomCallArgs.h"
#include "games/lane/core/PhotonGameManager.h"

using namespace jollivo::lane::Hornclash;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quiet();
  std::optional<fuzzing::RoomCall> call = fuzzing::roomCallOf(data, size);
  if (!call) return 0;
  size_t read = 0;
  const int64_t now = 43'200'000;  // noon
  const int64_t delay = call->info.sentAt % 86'400'000;
  for (int32_t local : {1, 2}) {
    if (std::optional<PlacedCard> placed = CheckedPlaceCard(call->args, call->info, local, delay, now, 0.5))
      read += placed->cardId.size() + size_t(placed->lane);
    ClockProbe probe;
    read += CheckedOppTime(call->args, call->info, local, probe).has_value();
    probe.Send(now);
    read += CheckedOppTime(call->args, call->info, local, probe).has_value();
    read += CheckedSceneInit(call->args, call->info, local, local == 1, delay, now).has_value();
  }
  NetworkPlayerInfo seat = PhotonGameManager::GetPlayerProperties(call->player);
  read += seat.name.size() + seat.picUrl.size() + size_t(seat.trophy);
  return read == SIZE_MAX;
}
