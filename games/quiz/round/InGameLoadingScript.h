#pragma once
// The round's intro, an overlay of the in-round screen: each time its object becomes active it
// pops a header and plays the skeletal "go", then raises Game.OnGoAnimationComplete, after
// which the questions start. Solo it also counts the play and reports the round's start
// (the first three games' first-time steps, a fresh round id, the start type, one player and
// nine bots) and raises OnRoundStarted(true, 1); in a room it shows "Round {NUM}", then
// "Ready?", and the end of "go" raises the event.
//
// Guarantees: the solo intro takes 2.5 s of scaled game time from activation to its events;
// deactivating the object stops it.
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "games/quiz/rooms/RoomDataManager.h"

namespace jollivo::bekora {

class InGameLoadingScript : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> HeaderBG;
  engine::Handle<engine::anim::SkeletonAnimation> HeaderGo;
  engine::Handle<engine::ui::Label> _HeaderLabel;
  engine::Handle<RoomDataManager> _RoomManager;
  std::string _ReadyTxt = "Ready?";
  std::string _RoundNumTxt = "Round {NUM}";

  void OnEnable() override;

 private:
  engine::Routine StartSinglePlayerAnim();
  engine::Routine StartMMOAnim();
  void GameLoadBegin();
};

}  // namespace jollivo::bekora
