// A peer's board call and player properties as the board game reads them (RoomCallArgs.h):
// the roll, token and turn checks for the view of the input's seat, on and off its turn, and
// the player's properties as the match's seats show them. A call that does not check out is
// dropped, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/Quiet.h"
#include "fuzz/RoomCallArgs.h"
#include "games/board/online/PhotonGameManager.h"

using namespace jollivo::dicequest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quiet();
  std::optional<fuzzing::RoomCall> call = fuzzing::roomCallOf(data, size);
  if (!call) return 0;
  size_t read = 0;
  const sdk::realtime::NetworkView view(call->view, call->view / 1000, "Hero", false);
  for (bool turn : {true, false}) {
    read += CheckedRoll(call->args, call->info, view, turn).value_or(0);
    read += CheckedToken(call->args, call->info, view, turn).value_or(0);
    read += CheckedTurnByte(call->args, call->info, view, turn, "turn end").value_or(0);
  }
  NetworkPlayerInfo seat = PhotonGameManager::GetPlayerProperties(call->player);
  read += seat.name.value_or("").size() + size_t(seat.coins) + seat.picUrl.value_or("").size();
  read += PhotonGameManager::playeName(call->player).value_or("").size();
  read += size_t(PhotonGameManager::playeCoins(call->player));
  return read == SIZE_MAX;
}
