#pragma once
// An animated avatar of a result screen: ShowCharacter picks whose avatar it is (the local
// player's, or for the other side the bot's when the app's opponent is the computer and the
// stored same-device opponent's otherwise) and plays a win or a lose animation, one drawn at
// random among the skeleton's animations of that kind, looping. Without a skeleton it keeps
// only whom it shows. The avatars' skins come with the avatar renderer.
//
//   winner->ShowCharacter(true, true);   // the local player, cheering
//
// Main thread only; a scene component.
#include <string>
#include <vector>

#include "base/profile/PlayerProfile.h"
#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "shell/game/QBGameManager.h"

namespace quenbrook {

class AvatarSkeletonAnimation : public engine::Behaviour {
 public:
  static inline const std::vector<std::string> kWinAnimations = {"win", "win2"};
  static inline const std::vector<std::string> kLoseAnimations = {"lose", "lose2"};

  engine::Handle<engine::anim::SkeletonAnimation> skeleton;

  void ShowCharacter(bool isMyPlayer, bool didWin) {
    shownPlayerId = isMyPlayer ? PlayerProfile::Id().value_or("") : OpponentId();
    shownWin = didWin;
    if (!skeleton || !skeleton->valid()) return;
    std::vector<std::string> known;
    for (const std::string& name : didWin ? kWinAnimations : kLoseAnimations)
      if (skeleton->skeletonData()->findAnimation(name)) known.push_back(name);
    if (!known.empty()) skeleton->setAnimation(0, known[size_t(engine::Random::range(0, int(known.size())))], true);
  }

  std::string shownPlayerId;
  bool shownWin = false;

 private:
  static std::string OpponentId() {
    engine::Handle<QBGameManager> manager = QBGameManager::Instance();
    const bool bot = manager && manager->OpponentType() == PlayerType::AI;
    return bot ? PlayerProfile::BotId() : PlayerProfile::OpponentId();
  }
};

}  // namespace quenbrook
