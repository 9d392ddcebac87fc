#pragma once
// The quick-play walk-through a first-time player sees before matchmaking: the animator's
// scenes play a demo question, the answer demo (steps 1 to 3) and the voting demo (steps 4 to
// 6), the player moving on with one Next button; its last press ("Start") stores the mark
// "RivaRuvov_OnBoarding", slides the container out, and at the slide's end searches and
// brings the join screen up with "Init".
//
// Guarantees:
// - Each Next press plays the click sound and logs "<app_code>_tutorial_step" followed by the
//   step's digit (1 to 4), or by none at a step that takes no press.
// - Init (the operation "Init") starts over at QuestionShown, whatever step it was at.
// - The skeletal parts and the animator are optional: a missing one is skipped; without a
//   position tween a slide finishes at once.
//
// Main thread only.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "engine/ui/Widget.h"

namespace jollivo::cards {

class QPOnBoardingTutorial : public engine::Behaviour {
 public:
  enum class TutorialStep : int32_t {
    None = 0,
    QuestionScreenStart = 1,
    AnswerTapped = 2,
    AnswerActivate = 3,
    VotingScreenStart = 4,
    VotingTapped = 5,
    VotingActivate = 6,
    End = 7,
    QuestionShown = 8,
    DanceScreen = 9,
  };

  static constexpr const char* CardTapAnim = "card_tap";
  static constexpr const char* CardActivateAnim = "card_activate";
  static constexpr const char* CardVoteActivateAnim = "card_vote_tap";
  static constexpr const char* CardIdleAnim = "card_idle";
  static constexpr const char* HandTapAnim = "tap";
  static constexpr const char* HandDragAnim = "drag";
  static constexpr const char* QuestionShownKey = "QuestionShown";
  static constexpr const char* StartAnimKey = "OnBoardingStart";
  static constexpr const char* AnswerAnimKey = "AnswerTap";
  static constexpr const char* AnswerDragAnimKey = "AnswerDrag";
  static constexpr const char* VotingAnimKey = "ShowVoting";
  static constexpr const char* DanceScreenAnimKey = "DanceScreen";
  // The animator's clip events call these by name; the step handler reads the event's integer.
  static constexpr const char* kStepEvent = "OnBoardingAnimEvent";
  static constexpr const char* kCardEvent = "OnBoardingCardAnimEvent";
  static constexpr float kSlideDistance = 1000;

  engine::Handle<engine::anim::SkeletonAnimation> mAnswerCardSkeletonObj, mVotingCardSkeletonObj, mHandSkeletonObj;
  engine::Handle<engine::anim::Animator> mTutorialAnimator;
  engine::Handle<engine::ui::Label> mNextButtonLbl, mInfoLbl;
  std::string mInitialInfoTxt = "Make the funniest caption among all players to win!";
  std::string mAnswerInfoTxt = "Drag the funniest caption card on the meme";
  std::string mAnswerDragInfoTxt = "Drag the funniest caption card on the meme";
  std::string mVotingInfoTxt = "Vote for the funniest answer by double tapping the card";
  std::string mDanceInfoTxt = "Person with most votes wins!";
  engine::Handle<engine::ui::PositionTween> mPosTween;
  engine::Handle<engine::ui::Widget> mScreenContainer;
  TutorialStep mCurrStep = TutorialStep::None;
  bool mIsDragAnswer = false;
  engine::Handle<engine::GameObject> NextButton;
  engine::Handle<engine::ui::Label> VotingSelectedCardText;

  void Init();
  void OnNextButtonClicked();
  void OnBoardingAnimEvent(TutorialStep step);
  void OnBoardingCardAnimEvent(const std::string& animKey);
  void OnEntryAnimFinished() { SlideFinished(false); }
  void OnExitAnimFinished() { SlideFinished(true); }

 protected:
  void Awake() override;
  void Start() override { Init(); }

 private:
  void Slide(bool out);
  void SlideFinished(bool out);
  void PlayScene(const char* scene);
  void ShowNext(bool shown);
  void VotedTextColour(engine::Color colour);
  static void Loop(const engine::Handle<engine::anim::SkeletonAnimation>& figure, const char* animation);

  bool inited_ = false;
};

}  // namespace jollivo::cards
