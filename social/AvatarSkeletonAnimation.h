#pragma once
// An animated avatar of a result screen: ShowCharacter picks whose avatar it is (the local
// player's, or for the other side the bot's when the app's opponent is the computer and the
// stored same-device opponent's otherwise) and plays a win or a lose animation, one drawn at
// random among the skeleton's animations of that kind, looping. Without a skeleton it keeps
// only whom it shows. The avatars' skins come with the avatar renderer. It is an AvatarDisplay
// that animates the skeleton it is given rather than one it dresses itself.
//
//   winner->ShowCharacter(true, true);   // the local player, cheering
//
// Main thread only; a scene component.
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "shell/game/QBGameManager.h"  // PlayerType, which the result screens pass along
#include "social/AvatarDisplay.h"

namespace quenbrook {

class AvatarSkeletonAnimation : public AvatarDisplay {
 public:
  engine::Handle<engine::anim::SkeletonAnimation> skeleton;

  using AvatarDisplay::ShowCharacter;
  void ShowCharacter(bool isMyPlayer, bool didWin) {
    shownPlayerId = ShownPlayerId(isMyPlayer);
    shownWin = didWin;
    if (skeleton) PlayResultAnimation(*skeleton, didWin);
  }

  std::string shownPlayerId;
  bool shownWin = false;
};

}  // namespace quenbrook
