#pragma once
// A runner's look as the gameplay asks for it: one of a fixed set of logical states, which the
// animation component on the runner's template maps to an animation of its own kind. The
// skeletal adapter plays the skeleton's animations on track 0 (a 0.2 s mix, none for the
// reveal and the revive) and, when the cheering or the reveal completes, runs again; the
// toolkit adapter picks sprite frames by a name prefix; the sprite adapter plays nothing.
//
// Guarantees (skeletal):
// - The same state again without forcing changes nothing; forced, it restarts.
// - CurrAnimState is the state last asked for, also of states that play nothing (Win, Sad).
// - An animation the skeleton lacks plays nothing: the previous one goes on.
// - A squash ends on the obstacle's own animation ("DesertBoulder", "DesertCactus"), else on
//   "bkr_squash1" or "bkr_squash2".
//
//   runner->characterAnimation->PlayAnimation(CharacterAnimState::Running, true, true, true, "");
// Main thread only.
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/FrameAnimation.h"

namespace jollivo::bekora {

enum class CharacterAnimState : int {
  None = 0,
  Idle = 1,
  Running = 2,
  Falling = 3,
  Relieved = 4,
  FistBump = 5,
  Lobby = 6,
  Squashed = 7,
  Sad = 8,
  Win = 9,
  CrownStart = 10,
  CrownVictory = 11,
  VictoryJump = 12,
  VictoryDance = 13,
  Jogging = 14,
  Warmup = 15,
  Reveal = 16,
  Revive = 17,
  SubtleDance = 18,
};

class CharacterAnimation : public engine::Behaviour {
 public:
  CharacterAnimState CurrAnimState = CharacterAnimState::None;
  engine::Handle<engine::anim::SkeletonAnimation> skeletonAnimation;  // the skeletal adapter's

  void Start() override { OnStart(); }
  virtual void OnStart() {}
  virtual void PlayAnimation(CharacterAnimState state, bool forcePlay, bool isLoop, bool isMale,
                             std::string_view ObstacleName) = 0;
  virtual void SetSkin(const std::string& skinName) = 0;
  void ResetAnimation(bool /*isInGame*/) {}
};

class SkeletalCharacterAnimation : public CharacterAnimation {
 public:
  static constexpr const char* IdleAnimKey = "idle";
  static constexpr const char* RunAnimKey = "run";
  static constexpr const char* Run2AnimKey = "run2";
  static constexpr const char* FallAnimKey = "bkr_falling";
  static constexpr const char* SquashAnimKey = "bkr_squash1";
  static constexpr const char* Squash2AnimKey = "bkr_squash2";
  static constexpr const char* TruckSquashAnimKey = "bkr_truck_squash";
  static constexpr const char* BoulderSquashAnimKey = "bkr_boulder_squash";
  static constexpr const char* CactusSquashAnimKey = "bkr_cactus_squash";
  static constexpr const char* LobbyAnimKey = "lobby";
  static constexpr const char* AnswerRightJumpKey = "bkr_answer_right";
  static constexpr const char* AnswerRightKey = "bkr_answer_right1";
  static constexpr const char* AnswerRightKey2 = "bkr_answer_right2";
  static constexpr const char* FemaleAnswerRightKey = "bkr_girl_answer_right";
  static constexpr const char* VictoryCrownStartKey = "bobbing";
  static constexpr const char* VictoryCrownKey = "victory_crown";
  static constexpr const char* Dance = "dance";
  static constexpr const char* SubtleDance = "dance2";
  static constexpr const char* Jogging = "jogging";
  static constexpr const char* RevealKey = "run_reveal";
  static constexpr const char* ReviveKey = "revive";
  static constexpr float kMixDuration = 0.2f;

  std::string SelectedRunkey = Run2AnimKey;  // no state plays it

  void Start() override;
  void OnDestroy() override;
  void PlayAnimation(CharacterAnimState state, bool forcePlay, bool isLoop, bool isMale,
                     std::string_view ObstacleName) override;
  void SetSkin(const std::string& skinName) override;

 private:
  void Play(std::string_view name, bool loop, bool mix = true);
  void OnComplete(const engine::anim::TrackEntry& entry);

  engine::Event<engine::anim::TrackEntry>::Id completeHandler_ = 0;
};

class ToolkitCharacterAnimation : public CharacterAnimation {
 public:
  engine::Handle<engine::ui::FrameAnimation> anim;

  void PlayAnimation(CharacterAnimState state, bool forcePlay, bool isLoop, bool isMale,
                     std::string_view ObstacleName) override;
  void SetSkin(const std::string&) override {}
};

class Sprite2DCharacterAnimation : public CharacterAnimation {
 public:
  void PlayAnimation(CharacterAnimState, bool, bool, bool, std::string_view) override {}
  void SetSkin(const std::string&) override {}
};

}  // namespace jollivo::bekora
