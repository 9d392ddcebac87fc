/*
 * Turns a runner's logical state into a running animation, either a skeleton's or a set of sprite
 * frames. In the skeletal adapter PlayAnimation picks an animation name and passes it to Play,
 * which checks that it can be shown and puts it on the track. OnComplete closes the loop by
 * calling PlayAnimation again when certain animations end. Start has to find the skeleton first,
 * since without one a request only records the state.
 */
#include "games/quiz/gameplay/CharacterAnimation.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

namespace jollivo::bekora {

using State = CharacterAnimState;

// A non-zero completeHandler_ means the handler is already added, so a second Start does not add
// another; a skeleton assigned beforehand is kept.
void SkeletalCharacterAnimation::Start() {
  if (!skeletonAnimation) skeletonAnimation = gameObject().getComponent<engine::anim::SkeletonAnimation>();
  if (skeletonAnimation && !completeHandler_)
    completeHandler_ = skeletonAnimation->onComplete.add([this](engine::anim::TrackEntry entry) { OnComplete(entry); });
}

// The handler captures this, so it has to leave the skeleton's event before the component goes.
// The zeroed id lets a later Start add it again.
void SkeletalCharacterAnimation::OnDestroy() {
  if (skeletonAnimation && completeHandler_) skeletonAnimation->onComplete.remove(completeHandler_);
  completeHandler_ = 0;
}

void SkeletalCharacterAnimation::OnComplete(const engine::anim::TrackEntry& entry) {
  const std::string name = entry.animationName();
  // The run is forced, so it starts even if CurrAnimState already says Running.
  if (name == AnswerRightJumpKey || name == AnswerRightKey2 || name == RevealKey)
    PlayAnimation(State::Running, true, true, true, "");
}

void SkeletalCharacterAnimation::Play(std::string_view name, bool loop, bool mix) {
  if (!gameObject().activeInHierarchy() || !skeletonAnimation || !skeletonAnimation->skeletonData()) return;
  // Looked up before setAnimation, so an unknown name leaves the track as it was; the squash in
  // PlayAnimation relies on this.
  if (!skeletonAnimation->skeletonData()->findAnimation(name)) return;
  engine::anim::TrackEntry entry = skeletonAnimation->setAnimation(0, name, loop);
  entry.setMixDuration(mix ? kMixDuration : 0);
}

void SkeletalCharacterAnimation::PlayAnimation(State state, bool forcePlay, bool isLoop, bool isMale,
                                               std::string_view ObstacleName) {
  if (state == CurrAnimState && !forcePlay) return;
  // Undoes the 0.75 set by FistBump or VictoryJump, which would otherwise slow the next state too.
  if (skeletonAnimation) skeletonAnimation->timeScale = 1;
  CurrAnimState = state;
  auto slowed = [this] {
    if (skeletonAnimation) skeletonAnimation->timeScale = 0.75f;
  };
  auto squash = [](int above) { return engine::Random::range(0, above) > 50 ? SquashAnimKey : Squash2AnimKey; };
  switch (state) {
    case State::Idle: return Play(IdleAnimKey, isLoop);
    case State::Running: return Play(RunAnimKey, isLoop);
    case State::Falling: return Play(FallAnimKey, isLoop);
    case State::Lobby: return Play(LobbyAnimKey, isLoop);
    case State::CrownStart: return Play(VictoryCrownStartKey, isLoop);
    case State::CrownVictory: return Play(VictoryCrownKey, isLoop);
    case State::VictoryDance: return Play(Dance, isLoop);
    case State::Jogging: return Play(Jogging, isLoop);
    case State::SubtleDance: return Play(SubtleDance, isLoop);
    case State::Relieved:
      return Play(isMale && engine::Random::range(0, 101) > 50 ? AnswerRightKey : FemaleAnswerRightKey, isLoop);
    case State::FistBump:
      Play(AnswerRightKey2, isLoop);
      return slowed();
    case State::VictoryJump:
      Play(AnswerRightJumpKey, isLoop);
      return slowed();
    case State::Squashed:
      // A plain squash goes on first as the fallback: if the skeleton lacks the obstacle's own
      // animation, the Play below returns early and this one stays on the track.
      Play(squash(100), isLoop);
      if (ObstacleName == "DesertBoulder") return Play(BoulderSquashAnimKey, isLoop);
      if (ObstacleName == "DesertCactus") return Play(CactusSquashAnimKey, isLoop);
      return Play(squash(101), isLoop);
    case State::Reveal: return Play(RevealKey, isLoop, /*mix=*/false);
    case State::Revive: return Play(ReviveKey, isLoop, /*mix=*/false);
    default: return;
  }
}

void SkeletalCharacterAnimation::SetSkin(const std::string& skinName) {
  if (skeletonAnimation) skeletonAnimation->setSkin(skinName);
}

// Only the state and isMale count here. The loop flag comes from the state, so Falling and
// Squashed run through once whatever the caller passes, and a state without a case leaves the
// current frames running.
void ToolkitCharacterAnimation::PlayAnimation(State state, bool /*forcePlay*/, bool /*isLoop*/, bool isMale,
                                              std::string_view /*ObstacleName*/) {
  struct Frames {
    const char* prefix;
    bool loop;
    int fps;
  };
  Frames frames{};
  switch (state) {
    case State::Idle: frames = {"Stand", true, 4}; break;
    case State::Running: frames = {"Run", true, 8}; break;
    case State::Falling: frames = {"Fall", false, 8}; break;
    case State::Relieved: frames = {isMale ? "Relieved" : "girl_relieved", true, 8}; break;
    case State::Lobby: frames = {"Lobby", true, 8}; break;
    case State::Squashed: frames = {"Squash", false, 8}; break;
    case State::Sad: frames = {"Sad", true, 8}; break;
    case State::Win: frames = {"win", true, 8}; break;
    case State::VictoryDance: frames = {"victory", true, 8}; break;
    default: return;
  }
  if (!anim) return;
  anim->setNamePrefix(frames.prefix);
  anim->loop = frames.loop;
  anim->framesPerSecond = frames.fps;
}

}  // namespace jollivo::bekora
