#pragma once
// The round's skeletal pieces: the question board (enters, flips to the right answer's side
// for the trivia, flips back), the two answer buttons bound to an option each, with the prompt
// look (a hint on the right answer for new players) and the reveal look, and the marker of one
// question's answer in the review after a game.
//
// Guarantees:
// - A board without a skeleton logs "Monster skeleton Animation is null" when it starts and
//   never resets itself after a flip exit; a flip exit while the board is not turned (or
//   before any animation) is ignored; a finished flip exit puts the board back to its start.
// - A button's idle names ("yevo_idle", "quib_idle") take "_reveal" after a reveal, else
//   "_prompt" with the prompt look; every other name plays unchanged.
//
//   board->PlayAnim(QuestionBoard::AnimType::FLIP_YEVO);
//   yes->InitOption(question->Options[0], true);
//   yes->PlayAnim("yevo_idle", true);   // "yevo_idle_prompt" on the right answer
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "games/quiz/gameplay/Question.h"

namespace jollivo::bekora {

class QuestionBoard : public engine::Behaviour {
 public:
  enum class AnimType : int { DEFAULT = 0, ENTRANCE = 1, EXIT = 2, FLIP_YEVO = 3, FLIP_YEVO_EXIT = 4, FLIP_QUIB = 5, FLIP_QUIB_EXIT = 6 };
  static constexpr const char* _DefaultAnimation = "default";
  static constexpr const char* _EntranceAnimation = "enterance";
  static constexpr const char* _ExitAnimation = "enterance_exit";
  static constexpr const char* _FlipYevoAnimation = "flip_yevo";
  static constexpr const char* _FlipYevoExitAnimation = "flip_yevo_exit";
  static constexpr const char* _FlipQuibAnimation = "flip_quib";
  static constexpr const char* _FlipQuibExitAnimation = "flip_quib_exit";

  engine::Handle<engine::anim::SkeletonAnimation> _SkeletonAnimation;
  engine::Handle<engine::GameObject> _Renderer;  // the board's picture, hidden at the start pose
  // The last animation PlayAnim started; empty until then.
  std::string pCurrentAnimation;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayAnim(AnimType aAnimType);
  void SetStart();
  void OnAnimationEnd(const engine::anim::TrackEntry& entry);

 private:
  engine::Event<engine::anim::TrackEntry>::Id completeHandler_ = 0;
};

class QuestionButton : public engine::Behaviour {
 public:
  QuestionOption option{AnswerOption::YEVO, AnswerOption::QUIB};
  engine::Handle<engine::ui::Label> ButtonLabel;
  engine::Handle<engine::anim::SkeletonAnimation> _SkeletonAnim;
  bool mUsePrompt = false, mUseReveal = false;

  void InitOption(const QuestionOption& _option, bool checkPrompt);
  engine::anim::TrackEntry PlayAnim(const std::string& anim, bool loop);
  void MarkRevealed() { mUseReveal = option.IsAnswer; }
  bool IsCorrect() const { return option.IsAnswer; }
  std::string GetAnimationName() const;
};

class AnswerIndicator : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Sprite> AnswerBase, spr_DiedIcon, AnswerTick;
  engine::Handle<engine::ui::Widget> m_UIWidget;
  engine::Handle<engine::ui::Label> lbl_PluseOne;

  void Populate(int ansIndex, bool isCorrect, int btnIndex);
};

}  // namespace jollivo::bekora
