#pragma once
// The ringed token a finger reaches: of the tokens that may move, the one drawn on top (two of
// one seat on one cell overlap, and either moves the same).
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Sprite.h"
#include "games/board/match/LudoInGameScript.h"

namespace jollivo::dicequest::testing {

inline std::string TokenPath(const LudoMatch& match, int id) {
  for (const LudoSeat& seat : match.Seats())
    for (size_t i = 0; i < seat.arrGotu.size(); ++i)
      if (seat.arrGotu[i] == id) return "DQ_LudoInGame/Board/Tokens/" + seat.name + "/Gotu" + std::to_string(i);
  return "";
}

inline std::string TopRingedToken(const LudoInGameScript& controller) {
  std::string top;
  int depth = -1;
  for (int id : controller.ringedTokens) {
    const std::string body = TokenPath(controller.Match(), id) + "/Body";
    const int drawn = engine::GameObject::find(body)->getComponent<engine::ui::Sprite>()->depth();
    if (drawn > depth) top = body, depth = drawn;
  }
  return top;
}

}  // namespace jollivo::dicequest::testing
