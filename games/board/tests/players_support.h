#pragma once
// A match's player as the report tests set them up: this device's or not, a name and a place.
#include <string>
#include <utility>

#include "games/board/shell/PlayerData.h"

namespace jollivo::dicequest::testing {

// `iPos` -1 is a player without a place.
inline PlayerData Player(bool isMe, std::string name, int iPos) {
  PlayerData player;
  player.isMe = isMe;
  player.sName = std::move(name);
  player.iPos = iPos;
  return player;
}

}  // namespace jollivo::dicequest::testing
