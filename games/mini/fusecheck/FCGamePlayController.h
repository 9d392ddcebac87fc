#pragma once
// The course of a Fusecheck match, for two people on one phone: three lockers between the
// players' areas bring out one gift or bomb at a time from the match's item sequence, either
// player swipes it into an area, and a point goes to that area's side for a gift, to the other
// side for a bomb. The first to the target score wins at once; at the session's end the higher
// score wins and equal scores tie.
//
// Guarantees:
// - On its first frame it reads the configuration, then asks the shell for an opponent with
//   no bot offered.
// - A start builds the sequence, the three lockers (opened at once) and the gift hint; the
//   first two items come from the middle locker, later ones from a drawn locker.
// - It drops the match singletons when it is destroyed.
// Main thread only.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::fusecheck {

class FCHintManager;
class FCLocker;

class FCGamePlayController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Fusecheck_Game";
  static constexpr float kLockerSpacing = 220;

  static inline engine::Handle<FCGamePlayController> instance;

  engine::Handle<FCHintManager> mHintManager;
  engine::Handle<engine::GameObject> mLockerTemplate;
  engine::Handle<engine::GameObject> mLockerHolderObject;  // carries the row's box
  common::SceneObjects mMainCanvas;
  std::vector<engine::Handle<FCLocker>> mLockerList;

  void StartTheGame(common::JVGamePlayMode gamePlayMode);
  void SetUpLockers();
  void RespawnNextItem();
  void SpawnTheItem();
  void DeleteAllLockers();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  common::HubSubscription<common::JVGamePlayMode> started_;
  common::HubSubscription<> lockerOpen_;
};

}  // namespace jollivo::fusecheck
