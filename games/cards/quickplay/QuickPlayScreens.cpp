#include "games/cards/quickplay/QuickPlayScreens.h"

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "games/cards/quickplay/ModeSelectionScreen.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPOnBoardingTutorial.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QuickPlayJoinUI.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/GameController.h"

namespace jollivo::cards {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Step = QPOnBoardingTutorial::TutorialStep;

constexpr int kScreenDepth = 20;  // over the scene's background and logo
constexpr int kPopupDepth = 60;   // over every screen

Handle<engine::ui::Label> Text(const std::string& name, GameObject& parent, const std::string& text, Vector3 at,
                               int depth, int size = 32) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::ui::Label> label = object->addComponent<engine::ui::Label>();
  label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  label->setFontSize(size);
  label->setText(text);
  label->setDepth(depth);
  return label;
}

// A picture of a bordered sprite, its border kept whatever its size.
Handle<engine::ui::Sprite> Framed(const std::string& name, GameObject& parent, const char* sprite, int w, int h,
                                  Vector3 at, int depth) {
  Handle<engine::ui::Sprite> picture = ScenePicture(name, parent, sprite, w, h, at, depth);
  picture->type = engine::ui::Sprite::Type::Sliced;
  return picture;
}

// A tappable sprite with its caption: tinted by its state, its box the sprite's.
Handle<GameObject> Button(const std::string& name, GameObject& parent, const char* sprite, const std::string& caption,
                          int w, int h, Vector3 at, int depth, int size = 36) {
  Handle<engine::ui::Sprite> back = Framed(name, parent, sprite, w, h, at, depth);
  GameObject& object = back->gameObject();
  object.addComponent<engine::BoxCollider>();
  back->autoResizeBoxCollider = true;
  back->setSize(w, h);
  object.addComponent<engine::ui::Button>();
  Handle<engine::ui::ButtonColor> tint = object.addComponent<engine::ui::ButtonColor>();
  tint->tweenTarget = engine::handleOf(object);
  tint->pressed = {0.85f, 0.85f, 0.85f, 1};
  tint->disabledColor = {0.6f, 0.6f, 0.6f, 1};
  Text("Label", object, caption, {}, depth + 1, size);
  return engine::handleOf(object);
}

void OnClick(const Handle<GameObject>& button, std::function<void()> handler) {
  button->getComponent<engine::ui::Button>()->onClick.add(std::move(handler));
}

void BuildModeSelection(GameObject& screen, GameController& controller) {
  Text("Title", screen, "Pick a game", {0, 330, 0}, kScreenDepth, 48);
  auto mode = screen.addComponent<ModeSelectionScreen>();
  mode->mBtnQuickPlay = Button("QuickPlay", screen, "tl_button", "Quick play: memes", 560, 130, {0, 160, 0}, kScreenDepth);
  mode->mBtnQuickPlayTN =
      Button("QuickPlayTN", screen, "tl_button", "Quick play: terrible names", 560, 130, {0, 0, 0}, kScreenDepth, 32);
  mode->mBtnQuickPlayFIB =
      Button("QuickPlayFIB", screen, "tl_button", "Quick play: fill in the blank", 560, 130, {0, -160, 0}, kScreenDepth, 32);
  mode->mBtnFriendsMode =
      Button("FriendsMode", screen, "tl_button_alt", "Play with friends", 560, 130, {0, -320, 0}, kScreenDepth);
  auto exit = screen.addComponent<engine::ui::PositionTween>();
  exit->from = {0, 0, 0};
  exit->to = {-1500, 0, 0};
  exit->duration = 0.35f;
  exit->method = engine::ease::Method::EaseIn;
  exit->tweenGroup = 1;  // apart from the slides the UI helper begins on the screen
  exit->setEnabled(false);
  mode->mExitTween = exit;
  controller.mModeSelectionScreen = engine::handleOf(screen);
}

// The walk-through's scenes and the steps they report: the answer demo reports 1 to 3, the
// voting demo 4 to 6, each showing the Next button at its last step.
std::shared_ptr<engine::anim::AnimatorController> TutorialScenes() {
  auto step = [](float at, Step value) {
    engine::anim::AnimatorEvent event;
    event.time = at;
    event.operation = QPOnBoardingTutorial::kStepEvent;
    event.intParameter = static_cast<int>(value);
    return event;
  };
  auto scenes = std::make_shared<engine::anim::AnimatorController>();
  scenes->states = {
      {"Idle", "idle", 1, true, {}},
      {QPOnBoardingTutorial::QuestionShownKey, "question_shown", 0.8f, false, {step(0.6f, Step::QuestionShown)}},
      {QPOnBoardingTutorial::AnswerAnimKey, "answer_tap", 1, true, {}},
      {QPOnBoardingTutorial::AnswerDragAnimKey, "answer_drag", 1, true, {}},
      {QPOnBoardingTutorial::StartAnimKey,
       "onboarding_start",
       2.4f,
       false,
       {step(0.3f, Step::QuestionScreenStart), step(1.2f, Step::AnswerTapped), step(2.0f, Step::AnswerActivate)}},
      {QPOnBoardingTutorial::VotingAnimKey,
       "show_voting",
       2.4f,
       false,
       {step(0.3f, Step::VotingScreenStart), step(1.2f, Step::VotingTapped), step(2.0f, Step::VotingActivate)}},
      {QPOnBoardingTutorial::DanceScreenAnimKey, "dance_screen", 1, true, {}},
  };
  return scenes;
}

void BuildTutorial(GameObject& screen, GameController& controller) {
  Handle<GameObject> container = GameObject::create("Container", screen);
  Framed("Meme", *container, "tl_card", 560, 420, {0, 230, 0}, kScreenDepth);
  Text("Question", *container, "When the wifi drops mid-game", {0, 230, 0}, kScreenDepth + 1, 34);
  Framed("AnswerCard", *container, "tl_answer", 300, 180, {-160, -120, 0}, kScreenDepth);
  Text("AnswerText", *container, "Me, blaming the router", {-160, -120, 0}, kScreenDepth + 1, 26);
  Framed("VotingCard", *container, "tl_answer", 300, 180, {160, -120, 0}, kScreenDepth);
  Handle<engine::ui::Label> voted = Text("VotingText", *container, "Restarting everything", {160, -120, 0},
                                         kScreenDepth + 1, 26);
  ScenePicture("Hand", *container, "tl_hand", 90, 90, {-90, -200, 0}, kScreenDepth + 2);
  Handle<engine::ui::Label> info = Text("Info", *container, "", {0, -300, 0}, kScreenDepth, 30);
  Handle<GameObject> next = Button("Next", *container, "tl_button", "Next", 320, 110, {0, -450, 0}, kScreenDepth);
  auto slide = container->addComponent<engine::ui::PositionTween>();
  slide->duration = 0.35f;
  slide->tweenGroup = 1;
  slide->setEnabled(false);

  auto animator = screen.addComponent<engine::anim::Animator>();
  animator->setController(TutorialScenes());
  auto tutorial = screen.addComponent<QPOnBoardingTutorial>();
  tutorial->mTutorialAnimator = animator;
  tutorial->mNextButtonLbl = next->getComponentInChildren<engine::ui::Label>(true);
  tutorial->mInfoLbl = info;
  tutorial->mPosTween = slide;
  tutorial->NextButton = next;
  tutorial->VotingSelectedCardText = voted;
  controller.mQPTutorial = engine::handleOf(screen);
}

// One player of the join screen: the avatar's frame, the picture and the name under it.
Handle<GameObject> ProfileEntry(GameObject& screen) {
  Handle<engine::ui::Sprite> frame = ScenePicture("ProfileRef", screen, "tl_avatar", 120, 120, {}, kScreenDepth + 2);
  GameObject& entry = frame->gameObject();
  Handle<GameObject> picture = GameObject::create("Picture", entry);
  auto texture = picture->addComponent<engine::ui::TextureWidget>();
  texture->setSize(104, 104);
  texture->setDepth(kScreenDepth + 3);
  Text("Name", entry, "Player", {0, -82, 0}, kScreenDepth + 3, 24);
  entry.setActive(false);
  return engine::handleOf(entry);
}

void BuildJoin(GameObject& screen, GameController& controller) {
  auto join = screen.addComponent<QuickPlayJoinUI>();
  Handle<GameObject> joinPanel = GameObject::create("JoinPanel", screen);
  Framed("Card", *joinPanel, "tl_card", 640, 760, {0, 40, 0}, kScreenDepth);
  join->mJoinedLbl = Text("Joined", *joinPanel, "Finding players...", {0, 350, 0}, kScreenDepth + 1, 44);
  join->mJoinedCountLbl = Text("Count", *joinPanel, "", {0, 280, 0}, kScreenDepth + 1, 36);
  Handle<GameObject> table = GameObject::create("Players", *joinPanel);
  table->transform().setLocalPosition({-270, 200, 0});
  join->mJoinProfileContainer = table->addComponent<engine::ui::Table>();
  join->mJoinProfileContainer->columns = 3;
  join->mJoinProfileContainer->padding = {30, 40};
  Framed("TimerBack", *joinPanel, "tl_bar_back", 560, 28, {0, -300, 0}, kScreenDepth + 1);
  join->mTimerBar = engine::handleOf(Framed("TimerBar", *joinPanel, "tl_bar", 552, 20, {0, -300, 0}, kScreenDepth + 2)->gameObject());

  Handle<GameObject> loadingPanel = GameObject::create("LoadingPanel", screen);
  loadingPanel->setActive(false);
  Handle<GameObject> header = GameObject::create("Players", *loadingPanel);
  header->transform().setLocalPosition({-300, 420, 0});
  join->mLoadingProfileContainer = header->addComponent<engine::ui::Table>();
  join->mLoadingProfileContainer->padding = {10, 10};
  join->mCountDownLbl = Text("Caption", *loadingPanel, "Get ready!", {0, 40, 0}, kScreenDepth + 1, 48);
  join->mCountDownAlphaLbl = Text("Digit", *loadingPanel, "", {0, 0, 0}, kScreenDepth + 1, 220);
  join->mCountDownAlphaLbl->gameObject().setActive(false);

  join->mJoinUI = joinPanel;
  join->mLoadingUI = loadingPanel;
  join->mProfileRef = ProfileEntry(screen);
  Handle<GameObject> leave = Button("Leave", screen, "tl_button_alt", "Leave", 260, 100, {0, -500, 0}, kScreenDepth);
  OnClick(leave, [join] {
    if (join) join->OnLeaveGameClicked();
  });
  controller.mQPJoinUI = engine::handleOf(screen);
}

Handle<PopupUI> Popup(const std::string& name, GameObject& parent, const std::string& heading,
                      const std::vector<std::string>& body, const std::string& ok, const std::string& cancel) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->setActive(false);
  ScenePicture("Shade", *object, "tl_shade", 720, 1280, {}, kPopupDepth);
  Framed("Panel", *object, "tl_popup", 620, 560, {}, kPopupDepth + 1);
  auto popup = object->addComponent<PopupUI>();
  popup->mHeadingLbl = Text("Heading", *object, heading, {0, 200, 0}, kPopupDepth + 2, 40);
  for (size_t i = 0; i < body.size(); ++i) {
    Handle<engine::ui::Label> line = Text("Body" + std::to_string(i), *object, body[i],
                                          {0, 110 - 90 * static_cast<float>(i), 0}, kPopupDepth + 2, 26);
    line->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    line->setWidth(540);
    popup->mBodyLbls.push_back(line);
  }
  popup->mOkBtn = Button("Ok", *object, "tl_button", ok, 270, 100, {-140, -190, 0}, kPopupDepth + 2, 28);
  popup->mCancelBtn = Button("Cancel", *object, "tl_button_alt", cancel, 270, 100, {140, -190, 0}, kPopupDepth + 2, 28);
  return popup;
}

void BuildPopups(GameObject& top) {
  Handle<GameObject> popups = GameObject::create("QPPopups", top);
  auto manager = popups->addComponent<PopupUIManger>();
  manager->mLeaveGamePopup =
      Popup("LeaveGame", *popups, "Leave the game?", {"You will leave this game and its players."}, "Leave", "Stay");
  manager->mGameAbortedPopup = Popup("GameAborted", *popups, "Game over", {"", ""}, "Take Me Home", "New Game");
}

void BuildSounds(GameObject& managers) {
  Handle<GameObject> object = GameObject::create("QPSounds", managers);
  auto sounds = object->addComponent<QPSoundManager>();
  sounds->BGMusic = GameObject::create("Music", *object)->addComponent<engine::AudioSource>();
  sounds->Sound = GameObject::create("Effects", *object)->addComponent<engine::AudioSource>();
  sounds->LoadClips();
}

}  // namespace

void BuildQuickPlayScreens(GameObject& top, GameObject& managers, GameObject& screens, GameController& controller) {
  BuildSounds(managers);
  managers.addComponent<TutorialManager>();
  BuildModeSelection(*ScreenPanel("ModeSelection", screens, true), controller);
  BuildTutorial(*ScreenPanel("QPTutorial", screens, false), controller);
  BuildJoin(*ScreenPanel("QPJoin", screens, false), controller);
  BuildPopups(top);
}

}  // namespace jollivo::cards
