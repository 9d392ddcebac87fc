/*
 * Steps a scripted demo along through two sources that share mCurrStep. The animator's clip
 * events, reaching the screen as operations registered in Awake, report the step a scene has come
 * to and set the looping card and hand figures; the Next button reads the same step to choose the
 * scene that follows. Init plays the opening scene and slides the container in. The last press
 * stores the completion mark and slides the container out, and the end of that slide starts
 * matchmaking and hides the screen.
 */
#include "games/cards/quickplay/QPOnBoardingTutorial.h"

#include "engine/ui/Button.h"
#include "games/cards/quickplay/QPRoomManager.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/AnalyticsEvents.h"
#include "games/cards/shell/GameController.h"
#include "shell/analytics/GameAnalyticsManager.h"

namespace jollivo::cards {

using Step = QPOnBoardingTutorial::TutorialStep;

namespace {

constexpr engine::Color kVotedBlue{0, 0.5686275f, 1, 1};

}  // namespace

void QPOnBoardingTutorial::Awake() {
  registerOperation("Init", &QPOnBoardingTutorial::Init);
  registerOperation("OnEntryAnimFinished", &QPOnBoardingTutorial::OnEntryAnimFinished);
  registerOperation("OnExitAnimFinished", &QPOnBoardingTutorial::OnExitAnimFinished);
  // An operation gets only the behaviour, so the handler asks the animator which event is firing
  // and takes the step from its integer: 5 means VotingTapped. With no event firing the call is
  // ignored.
  registerOperation(kStepEvent, [](engine::Behaviour& self) {
    auto& tutorial = static_cast<QPOnBoardingTutorial&>(self);
    const engine::anim::AnimatorEvent* event =
        tutorial.mTutorialAnimator ? tutorial.mTutorialAnimator->firingEvent() : nullptr;
    if (event) tutorial.OnBoardingAnimEvent(static_cast<Step>(event->intParameter));
  });
  registerOperation(kCardEvent, [](engine::Behaviour& self) {
    auto& tutorial = static_cast<QPOnBoardingTutorial&>(self);
    const engine::anim::AnimatorEvent* event =
        tutorial.mTutorialAnimator ? tutorial.mTutorialAnimator->firingEvent() : nullptr;
    if (event) tutorial.OnBoardingCardAnimEvent(event->stringParameter);
  });
  if (NextButton)
    if (auto button = NextButton->getComponent<engine::ui::Button>())
      button->onClick.add([self = engine::Handle<QPOnBoardingTutorial>(this)] {
        if (self) self->OnNextButtonClicked();
      });
}

// Always track 0, so a new loop takes the place of the figure's current one.
void QPOnBoardingTutorial::Loop(const engine::Handle<engine::anim::SkeletonAnimation>& figure, const char* animation) {
  if (figure) figure->setAnimation(0, animation, true);
}

void QPOnBoardingTutorial::PlayScene(const char* scene) {
  if (mTutorialAnimator) mTutorialAnimator->play(scene);
}

void QPOnBoardingTutorial::ShowNext(bool shown) {
  if (NextButton) NextButton->setActive(shown);
}

void QPOnBoardingTutorial::VotedTextColour(engine::Color colour) {
  if (VotingSelectedCardText) VotingSelectedCardText->setColor(colour);
}

void QPOnBoardingTutorial::Init() {
  inited_ = true;
  gameObject().setActive(true);
  PlayScene(QuestionShownKey);
  Loop(mAnswerCardSkeletonObj, CardIdleAnim);
  Loop(mHandSkeletonObj, HandDragAnim);
  if (mNextButtonLbl) mNextButtonLbl->setText("Next");
  if (mInfoLbl) mInfoLbl->setText(mInitialInfoTxt);
  // Set directly and not through OnBoardingAnimEvent, whose QuestionShown case would start the
  // answer scene at once.
  mCurrStep = Step::QuestionShown;
  Slide(false);
}

void QPOnBoardingTutorial::Slide(bool out) {
  if (!mPosTween) {
    SlideFinished(out);
    return;
  }
  engine::GameObject& container = mPosTween->gameObject();
  const engine::Vector3 at = container.transform().localPosition();
  if (out) {
    // From x 0 the way out ends at -1000, and the way in starts at 1000 and ends at 0.
    mPosTween->from = at;
    mPosTween->to = {at.x - kSlideDistance, at.y, at.z};
  } else {
    mPosTween->from = {at.x + kSlideDistance, at.y, at.z};
    mPosTween->to = {0, 0, 0};
  }
  // One tween serves both directions, so the callback carries which slide has ended.
  mPosTween->setOnFinished([self = engine::Handle<QPOnBoardingTutorial>(this), out] {
    if (self) self->SlideFinished(out);
  });
  mPosTween->resetToBeginning();
  // Puts the container at the slide's start now, so it is not seen at its old place until the
  // tween's first update.
  mPosTween->sample(0, false);
  mPosTween->playForward();
}

// Reached from the tween's end, straight from Slide when there is no tween, and through the two
// operations for finished animations. On the way out the join screen is brought up before this
// object hides.
void QPOnBoardingTutorial::SlideFinished(bool out) {
  if (out) {
    QPRoomManager::Instance().JoinToQuickPlayZone();
    if (GameController::instance) GameController::instance->SwitchToQuickPlayJoinUI({}, true, "Init");
    gameObject().setActive(false);
  }
  if (mPosTween) mPosTween->setEnabled(false);
  // The container fits the screen's edges again wherever the slide left it.
  if (mScreenContainer && mScreenContainer->isAnchored()) mScreenContainer->updateAnchors();
}

void QPOnBoardingTutorial::OnBoardingAnimEvent(Step step) {
  // Recorded before anything else, so a Next press acts on the step last reported; steps without a
  // case of their own are only recorded.
  mCurrStep = step;
  switch (step) {
    case Step::QuestionScreenStart:
      Loop(mAnswerCardSkeletonObj, CardIdleAnim);
      Loop(mHandSkeletonObj, HandDragAnim);
      break;
    case Step::AnswerTapped:
      Loop(mAnswerCardSkeletonObj, CardTapAnim);
      Loop(mHandSkeletonObj, mIsDragAnswer ? HandDragAnim : HandTapAnim);
      break;
    case Step::AnswerActivate:
      Loop(mAnswerCardSkeletonObj, CardActivateAnim);
      Loop(mHandSkeletonObj, HandDragAnim);
      // OnNextButtonClicked hid the button when the scene began; it comes back once the demo card
      // has been activated.
      ShowNext(true);
      break;
    case Step::VotingScreenStart:
      Loop(mVotingCardSkeletonObj, CardIdleAnim);
      Loop(mHandSkeletonObj, HandDragAnim);
      VotedTextColour(engine::Color::white());
      break;
    case Step::VotingTapped:
      Loop(mVotingCardSkeletonObj, CardTapAnim);
      Loop(mHandSkeletonObj, HandTapAnim);
      break;
    case Step::VotingActivate:
      Loop(mVotingCardSkeletonObj, CardVoteActivateAnim);
      VotedTextColour(kVotedBlue);
      Loop(mHandSkeletonObj, HandDragAnim);
      ShowNext(true);
      break;
    case Step::QuestionShown:
      // The question is up, so the answer demo follows by itself, in its drag or its tap form.
      PlayScene(mIsDragAnswer ? AnswerDragAnimKey : AnswerAnimKey);
      if (mInfoLbl) mInfoLbl->setText(mIsDragAnswer ? mAnswerDragInfoTxt : mAnswerInfoTxt);
      break;
    default:
      break;
  }
}

void QPOnBoardingTutorial::OnBoardingCardAnimEvent(const std::string& animKey) {
  if (mAnswerCardSkeletonObj) mAnswerCardSkeletonObj->setAnimation(0, animKey, true);
}

void QPOnBoardingTutorial::OnNextButtonClicked() {
  if (auto sounds = QPSoundManager::Instance()) sounds->PlayClickSound();
  std::string digit;
  switch (mCurrStep) {
    case Step::QuestionShown:
      PlayScene(StartAnimKey);
      ShowNext(false);
      digit = "1";
      break;
    // The three steps of a demo share one case, so a press leads on to the next scene from
    // whichever of them was reported last.
    case Step::QuestionScreenStart:
    case Step::AnswerTapped:
    case Step::AnswerActivate:
      PlayScene(VotingAnimKey);
      if (mInfoLbl) mInfoLbl->setText(mVotingInfoTxt);
      ShowNext(false);
      VotedTextColour(engine::Color::white());
      digit = "2";
      break;
    case Step::VotingScreenStart:
    case Step::VotingTapped:
    case Step::VotingActivate:
      VotedTextColour(engine::Color::white());
      PlayScene(DanceScreenAnimKey);
      // Set here without waiting for a clip event, so the next press already counts as "Start".
      mCurrStep = Step::DanceScreen;
      if (mInfoLbl) mInfoLbl->setText(mDanceInfoTxt);
      if (mNextButtonLbl) mNextButtonLbl->setText("Start");
      ShowNext(true);
      digit = "3";
      break;
    case Step::DanceScreen:
      // A further press during the slide falls to the default case: it clicks and logs without a
      // digit but does not start a second slide.
      mCurrStep = Step::End;
      // Stored before the slide ends: leaving during it still counts the tutorial as seen.
      if (auto marks = TutorialManager::Instance()) marks->SetTutorialComplete(TutorialManager::kOnBoarding);
      Slide(true);
      digit = "4";
      break;
    default:
      break;
  }
  quenbrook::analytics::GameAnalyticsManager::LogEvent(AnalyticsEvents::app_code,
                                                       AnalyticsEvents::app_code + "_tutorial_step" + digit);
}

}  // namespace jollivo::cards
