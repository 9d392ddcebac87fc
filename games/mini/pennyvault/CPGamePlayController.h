#pragma once
// The course of a Pennyvault match: it asks the shell for a second player on this phone (no
// bot), and at the hub's start runs the session timer, draws the match's pattern, opens the
// first objective and, once the screen has shown its price, deals the coins.
//
// Guarantees:
// - The pattern is drawn from the engine's one random source as an id in [0, n - 1) for n
//   patterns (0 when n is 1), and looked up by its "patt_id".
// - A deal lays five-coins (value 5, "coin_5", scale 1), then two-coins (2, "coin_2", 0.8),
//   then one-coins (1, "coin_1", 0.7) at uniform points of the pile's box, each turned a whole
//   89 to 180 degrees. The first deal of a match makes the coins; later ones take the holder's
//   children again by index. Until the match's first win the last one-coin and the last
//   two-coin lie under the hint's ghost coins, the two-coin on top.
// - Its scene object's end drops the game's four singletons.
// Main thread only.
//
//   controller->mCoinTemplate = coinTemplate;   // carries CPCoin and CPBoardImage
//   controller->FillCoinPile();
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Handle.h"
#include "games/mini/common/GamesCommonEventHandler.h"

namespace jollivo::pennyvault {

class CPGamePlayController : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "JV_Pennyvault";
  static constexpr int kMinTurn = 89, kMaxTurn = 180;
  static constexpr float kFiveScale = 1, kTwoScale = 0.8f, kOneScale = 0.7f;

  static inline engine::Handle<CPGamePlayController> instance;

  // --- set by the scene ---
  common::SceneObjects mMainCanvas;
  engine::Handle<engine::GameObject> mCoinTemplate, mCoinHolder;
  engine::Handle<engine::BoxCollider2D> mCoinSourceBounds, mCoinSourceBoundary;
  engine::Handle<engine::CircleCollider2D> mPlayerCoinSinkBoundary, mOpponentCoinSinkBoundary;
  engine::Handle<engine::GameObject> mCoin1RefPos, mCoin2RefPos;
  std::string mCoin1Sprite = "coin_1", mCoin2Sprite = "coin_2", mCoin5Sprite = "coin_5";
  engine::Handle<engine::AudioSource> mAudioSource;

  // --- set at run time ---
  std::vector<engine::Handle<engine::GameObject>> mHintCoins;
  engine::Vector3 mInitialCoin1RefPos, mInitialCoin2RefPos;
  bool mIsInitialCoinFill = true;

  void StartTheGame(common::JVGamePlayMode mode);
  void GetAndStorePatternIdDetail();
  void FillDetailsToStartGame();
  void FillCoinPile();
  void ResetTheGame();
  void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

  static void DestroyAllSingletonInstances();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::GameObject> CheckAndInstantaiteNewCoin(int index, int value, const std::string& sprite,
                                                                const std::string& name, float scale);

  common::HubSubscription<common::JVGamePlayMode> started_;
};

}  // namespace jollivo::pennyvault
