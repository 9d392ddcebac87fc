#pragma once
// The match record of one seat, kept for the podium: who it was and the place it took (-1
// until it finishes or the match ends).
#include <string>

namespace jollivo::dicequest {

struct PlayerData {
  bool isMe = false;
  std::string sName = {};
  std::string sAvatar = {};
  std::string sUrl = {};
  int iPos = -1;
};

}  // namespace jollivo::dicequest
