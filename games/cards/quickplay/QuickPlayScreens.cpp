/*
 * Builds the quick-play screens in code: for each one a Build function creates the objects under
 * the panel it is given, adds the screen's component, fills that component's handles and stores
 * the panel in the GameController. BuildQuickPlayScreens runs them in turn, together with the
 * sounds and the popups. Pieces shown several times, such as a joined player or a caption card,
 * are built once as inactive templates to be copied. Drawing order comes from depths given as
 * offsets from kScreenDepth, or from kPopupDepth for popups, so a piece that must lie over another
 * needs the larger offset.
 */
#include "games/cards/quickplay/QuickPlayScreens.h"

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragScrollView.h"
#include "engine/ui/FigureWidget.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Table.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/Tweener.h"
#include "games/cards/quickplay/ModeSelectionScreen.h"
#include "games/cards/quickplay/PopupUIManger.h"
#include "games/cards/quickplay/QPAnswerCard.h"
#include "games/cards/quickplay/QPOnBoardingTutorial.h"
#include "games/cards/quickplay/QPDanceScreen.h"
#include "games/cards/quickplay/QPProfile.h"
#include "games/cards/quickplay/QPQuestionCardScreen.h"
#include "games/cards/quickplay/QPResultScreen.h"
#include "games/cards/quickplay/QPSoundManager.h"
#include "games/cards/quickplay/QuickPlayJoinUI.h"
#include "games/cards/quickplay/TutorialManager.h"
#include "games/cards/shell/CardScenes.h"
#include "games/cards/shell/GameController.h"
#include "games/cards/shell/Profile.h"

namespace jollivo::cards {
namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Step = QPOnBoardingTutorial::TutorialStep;

constexpr int kScreenDepth = 20;  // over the scene's background and logo
constexpr const char* kCardBodySkeleton = "Tullimo/Card_SkeletonData/AnswerCard";
constexpr const char* kCardEffectsSkeleton = "Tullimo/Card_SkeletonData/CardFX";
constexpr const char* kHandSkeleton = "Tullimo/Hand_SkeletonData/Hand";
// BuildQuestion scales the hand by 0.62, so a width in the hand's own units has to be divided by
// that: 720 / 0.62 is about 1161. The two 0.62 values must change together.
constexpr float kHandViewWidth = 720 / 0.62f;  // the screen's width in the hand's units
// The highest layer a screen uses here is kScreenDepth + 10, which is 30, so there is room for
// more below the popups.
constexpr int kPopupDepth = 60;   // over every screen

// Precondition: the object itself, not a child of it, carries the Button, as those made by
// SceneButton do.
void OnClick(const Handle<GameObject>& button, std::function<void()> handler) {
  button->getComponent<engine::ui::Button>()->onClick.add(std::move(handler));
}

void BuildModeSelection(GameObject& screen, GameController& controller) {
  SceneText("Title", screen, "Pick a game", {0, 470, 0}, kScreenDepth, 48);
  auto mode = screen.addComponent<ModeSelectionScreen>();
  // The buttons are 120 high and 140 apart (330, 190, 50, -90), which leaves 20 between
  // neighbours; the two under the second heading keep the same step (-300, -440). Only handles are
  // stored here: the clicks are not wired in this function.
  mode->mBtnQuickPlay = SceneButton("QuickPlay", screen, "tl_button", "Quick play: memes", 560, 120, {0, 330, 0}, kScreenDepth);
  mode->mBtnQuickPlayTN =
      SceneButton("QuickPlayTN", screen, "tl_button", "Quick play: terrible names", 560, 120, {0, 190, 0}, kScreenDepth, 32);
  mode->mBtnQuickPlayFIB =
      SceneButton("QuickPlayFIB", screen, "tl_button", "Quick play: fill in the blank", 560, 120, {0, 50, 0}, kScreenDepth, 32);
  mode->mBtnFriendsMode =
      SceneButton("FriendsMode", screen, "tl_button_alt", "Play with friends", 560, 120, {0, -90, 0}, kScreenDepth);
  SceneText("MoreGames", screen, "More games with friends", {0, -200, 0}, kScreenDepth, 32);
  mode->mBtnBluffGame =
      SceneButton("BluffGame", screen, "tl_button_alt", "Bluff: fool your friends", 560, 120, {0, -300, 0}, kScreenDepth, 32);
  mode->mBtnFunniestGame =
      SceneButton("FunniestGame", screen, "tl_button_alt", "Funniest answer wins", 560, 120, {0, -440, 0}, kScreenDepth, 32);
  auto exit = screen.addComponent<engine::ui::PositionTween>();
  exit->from = {0, 0, 0};
  // Far enough to clear the screen: the buttons' right edge at 280 ends at -1220, well past the
  // left edge at -360.
  exit->to = {-1500, 0, 0};
  exit->duration = 0.35f;
  exit->method = engine::ease::Method::EaseIn;
  exit->tweenGroup = 1;  // apart from the slides the UI helper begins on the screen
  // Left off so that the screen does not slide out as soon as it is shown; it plays when something
  // enables it through mExitTween.
  exit->setEnabled(false);
  mode->mExitTween = exit;
  controller.mModeSelectionScreen = engine::handleOf(screen);
}

// The walk-through's scenes and the steps they report: the answer demo reports 1 to 3, the
// voting demo 4 to 6, each showing the Next button at its last step.
std::shared_ptr<engine::anim::AnimatorController> TutorialScenes() {
  // Packs a tutorial step into an animator event: the event names the tutorial's operation and
  // carries the step as an integer, so the enum's numeric values are what travels.
  auto step = [](float at, Step value) {
    engine::anim::AnimatorEvent event;
    event.time = at;
    event.operation = QPOnBoardingTutorial::kStepEvent;
    event.intParameter = static_cast<int>(value);
    return event;
  };
  auto scenes = std::make_shared<engine::anim::AnimatorController>();
  // An event has to lie inside its state's length to be reached: 0.6 of 0.8 s for the question,
  // and 0.3, 1.2 and 2.0 of 2.4 s for the two demos. The looping states carry no events, so they
  // report no step however long they run.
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

// A figure of the card game: a caption card's body, its effect layer, the tutorial's hand; none
// (logged) when it fails: a card then shows its flat sprite, an effect or the hand nothing.
std::shared_ptr<const engine::anim::SkeletonData> CardFigureData(const char* name) {
  engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load(name);
  if (!loaded) engine::logWarning(std::string("cards: no card figure ") + name + ": " + loaded.error);
  return loaded.data;
}

// A figure drawn in its place in the UI tree, at the depth given.
Handle<engine::anim::SkeletonAnimation> UIFigure(const std::string& name, GameObject& parent, const char* data,
                                                 Vector3 at, float width, float height, int depth) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  Handle<engine::anim::SkeletonAnimation> figure = object->addComponent<engine::anim::SkeletonAnimation>();
  figure->setSkeletonData(CardFigureData(data));
  // The widget gives the figure a size and a depth among the other UI pieces, so a label one depth
  // higher is drawn on top of it.
  Handle<engine::ui::FigureWidget> widget = object->addComponent<engine::ui::FigureWidget>();
  widget->setDepth(depth);
  widget->setSize(width, height);
  return figure;
}

void BuildTutorial(GameObject& screen, GameController& controller) {
  // The visible pieces hang from this container rather than from the screen, so the one tween
  // added to it below slides them together.
  Handle<GameObject> container = GameObject::create("Container", screen);
  FramedPicture("Meme", *container, "tl_card", 560, 420, {0, 230, 0}, kScreenDepth);
  SceneText("Question", *container, "When the wifi drops mid-game", {0, 230, 0}, kScreenDepth + 1, 34);
  // The demo cards and the hand are figures, looping what the tutorial's steps ask of them.
  Handle<engine::anim::SkeletonAnimation> answer =
      UIFigure("AnswerCard", *container, kCardBodySkeleton, {-160, -120, 0}, 200, 260, kScreenDepth);
  // A child of the card's figure, so the text moves along with the card.
  Handle<engine::ui::Label> answerText = SceneText("AnswerText", answer->gameObject(), "Me, blaming the router", {}, kScreenDepth + 1, 26);
  Handle<engine::anim::SkeletonAnimation> voting =
      UIFigure("VotingCard", *container, kCardBodySkeleton, {160, -120, 0}, 200, 260, kScreenDepth);
  Handle<engine::ui::Label> voted = SceneText("VotingText", voting->gameObject(), "Restarting everything", {}, kScreenDepth + 1, 26);
  // At 176 on a card 200 wide a caption keeps 12 free on either side; a longer text wraps and
  // grows in height instead of running over the edge.
  for (const Handle<engine::ui::Label>& caption : {answerText, voted}) {
    caption->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    caption->setWidth(176);
  }
  // Two depths above the cards and one above their captions, so the pointing hand covers both.
  Handle<engine::anim::SkeletonAnimation> hand =
      UIFigure("Hand", *container, kHandSkeleton, {-90, -200, 0}, 90, 90, kScreenDepth + 2);
  Handle<engine::ui::Label> info = SceneText("Info", *container, "", {0, -300, 0}, kScreenDepth, 30);
  // The longest step's line wraps within the screen's width.
  info->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  // Leaves 50 on either side of the 720-wide screen.
  info->setWidth(620);
  Handle<GameObject> next = SceneButton("Next", *container, "tl_button", "Next", 320, 110, {0, -450, 0}, kScreenDepth);
  // Only the duration and the group are set here; the end points are left to whoever plays the
  // slide through mPosTween. It is disabled so that it does not run on its own.
  auto slide = container->addComponent<engine::ui::PositionTween>();
  slide->duration = 0.35f;
  slide->tweenGroup = 1;
  slide->setEnabled(false);

  // The animator and the tutorial sit on the same object, and the events built in TutorialScenes
  // name the tutorial's kStepEvent operation.
  auto animator = screen.addComponent<engine::anim::Animator>();
  animator->setController(TutorialScenes());
  auto tutorial = screen.addComponent<QPOnBoardingTutorial>();
  tutorial->mTutorialAnimator = animator;
  tutorial->mNextButtonLbl = next->getComponentInChildren<engine::ui::Label>(true);
  tutorial->mInfoLbl = info;
  tutorial->mPosTween = slide;
  tutorial->NextButton = next;
  tutorial->VotingSelectedCardText = voted;
  tutorial->mAnswerCardSkeletonObj = answer;
  tutorial->mVotingCardSkeletonObj = voting;
  tutorial->mHandSkeletonObj = hand;
  controller.mQPTutorial = engine::handleOf(screen);
}

// One player of the join screen: the avatar's frame, the picture and the name under it.
Handle<GameObject> ProfileEntry(GameObject& screen) {
  Handle<engine::ui::Sprite> frame = ScenePicture("ProfileRef", screen, "tl_avatar", 120, 120, {}, kScreenDepth + 2);
  GameObject& entry = frame->gameObject();
  Handle<GameObject> picture = GameObject::create("Picture", entry);
  auto texture = picture->addComponent<engine::ui::TextureWidget>();
  // A picture of 104 inside a frame of 120 leaves a rim of 8, and its depth is one above the
  // frame's.
  texture->setSize(104, 104);
  texture->setDepth(kScreenDepth + 3);
  // "Player" is more than a placeholder: QuickPlayJoinUI leaves this text in place for a player
  // whose display name is empty.
  SceneText("Name", entry, "Player", {0, -82, 0}, kScreenDepth + 3, 24);
  // The template itself stays hidden; QuickPlayJoinUI activates each copy after filling it in.
  entry.setActive(false);
  return engine::handleOf(entry);
}

void BuildJoin(GameObject& screen, GameController& controller) {
  auto join = screen.addComponent<QuickPlayJoinUI>();
  Handle<GameObject> joinPanel = GameObject::create("JoinPanel", screen);
  FramedPicture("Card", *joinPanel, "tl_card", 640, 760, {0, 40, 0}, kScreenDepth);
  join->mJoinedLbl = SceneText("Joined", *joinPanel, "Finding players...", {0, 350, 0}, kScreenDepth + 1, 44);
  join->mJoinedCountLbl = SceneText("Count", *joinPanel, "", {0, 280, 0}, kScreenDepth + 1, 36);
  Handle<GameObject> table = GameObject::create("Players", *joinPanel);
  // A table slot is the item plus the padding on both sides: 120 + 2 * 30 = 180. Three columns
  // take 540, so starting at -270 centres them on the card, as long as no name is wider than its
  // avatar.
  table->transform().setLocalPosition({-270, 200, 0});
  join->mJoinProfileContainer = table->addComponent<engine::ui::Table>();
  join->mJoinProfileContainer->columns = 3;
  join->mJoinProfileContainer->padding = {30, 40};
  FramedPicture("TimerBack", *joinPanel, "tl_bar_back", 560, 28, {0, -300, 0}, kScreenDepth + 1);
  // The bar is 4 smaller than its back on each side and lies one depth above it. It is kept as an
  // object because ShowJoinUI scales it along x to show the time left.
  join->mTimerBar = engine::handleOf(FramedPicture("TimerBar", *joinPanel, "tl_bar", 552, 20, {0, -300, 0}, kScreenDepth + 2)->gameObject());

  Handle<GameObject> loadingPanel = GameObject::create("LoadingPanel", screen);
  loadingPanel->setActive(false);
  Handle<GameObject> header = GameObject::create("Players", *loadingPanel);
  header->transform().setLocalPosition({-300, 420, 0});
  join->mLoadingProfileContainer = header->addComponent<engine::ui::Table>();
  join->mLoadingProfileContainer->padding = {10, 10};
  // The caption and the digit take turns on this panel: CountDown hides the caption and turns the
  // digit on, which is why the digit starts inactive.
  join->mCountDownLbl = SceneText("Caption", *loadingPanel, "Get ready!", {0, 40, 0}, kScreenDepth + 1, 48);
  join->mCountDownAlphaLbl = SceneText("Digit", *loadingPanel, "", {0, 0, 0}, kScreenDepth + 1, 220);
  join->mCountDownAlphaLbl->gameObject().setActive(false);

  join->mJoinUI = joinPanel;
  join->mLoadingUI = loadingPanel;
  // The template hangs from the screen and not from the players' table, because each redraw
  // destroys the table's children and would take the template with them.
  join->mProfileRef = ProfileEntry(screen);
  // A child of the screen rather than of either panel, so the player can leave both while waiting
  // and while the game loads.
  Handle<GameObject> leave = SceneButton("Leave", screen, "tl_button_alt", "Leave", 260, 100, {0, -500, 0}, kScreenDepth);
  // The lambda holds a handle, which tests false once the component is gone, so a late click does
  // nothing.
  OnClick(leave, [join] {
    if (join) join->OnLeaveGameClicked();
  });
  controller.mQPJoinUI = engine::handleOf(screen);
}


// One caption card: the card's body (its figure, which takes taps), the flat card the voting
// grid shows while the figure is off, its caption, the score text, the thumbs, the stamp and the
// blast, the new-card face and its player's picture.
Handle<GameObject> AnswerCardTemplate(GameObject& screen) {
  Handle<GameObject> object = GameObject::create("CardTemplate", screen);
  GameObject& card = *object;
  Handle<engine::anim::SkeletonAnimation> body = card.addComponent<engine::anim::SkeletonAnimation>();
  body->setSkeletonData(CardFigureData(kCardBodySkeleton));
  Handle<engine::ui::FigureWidget> figure = card.addComponent<engine::ui::FigureWidget>();
  figure->setDepth(kScreenDepth + 4);
  // The collider is given no size of its own: it follows the figure widget's 200 by 260, so the
  // area that takes taps stays the size of the card.
  card.addComponent<engine::BoxCollider>();
  figure->autoResizeBoxCollider = true;
  figure->setSize(200, 260);
  card.addComponent<engine::ui::Button>();  // no button tint: the card's looks colour it
  auto widget = card.addComponent<QPAnswerCard>();
  widget->mButton = object;
  widget->CardSkeletonAnim = body;
  widget->mSkeletonMeshRenderer = figure;
  // Same size, place and depth as the figure, so swapping one for the other does not move the card
  // or change what lies over it.
  widget->mCardSprite = FramedPicture("Flat", card, "tl_answer", 200, 260, {}, kScreenDepth + 4);
  // Comes after the figure and the flat sprite are both assigned, the two looks a card switches
  // between.
  widget->EnableCardSkeletonMesh(true);
  Handle<GameObject> face = GameObject::create("Answer", card);
  widget->pAnswerCardPanel = face;
  // A caption's line is about 20 screen units high in the hand (at its 0.62) and 29 on the
  // voting grid (at its 0.9): text a player reads at arm's length.
  widget->mAnswerCardTextField = SceneText("Caption", *face, "", {0, 20, 0}, kScreenDepth + 5, 32);
  widget->mAnswerCardTextField->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  widget->mAnswerCardTextField->setWidth(176);
  // The new-card face occupies the same place as the caption, so it starts hidden and the two are
  // held as separate panels.
  Handle<GameObject> fresh = GameObject::create("New", card);
  fresh->setActive(false);
  SceneText("Caption", *fresh, "New card!", {}, kScreenDepth + 5, 32);  // as large as a caption
  widget->pNewCardPanel = fresh;
  widget->mVoteCount = SceneText("Score", card, "", {0, -100, 0}, kScreenDepth + 6, 30);
  // The thumbs stand at x = -80, -40, 0, 40 and 80. Each is 40 wide, so five of them fill the
  // card's 200 from edge to edge; a sixth would stick out. They are stored from left to right.
  for (int i = 0; i < 5; ++i) {
    Handle<engine::ui::Sprite> thumb =
        ScenePicture("Thumb" + std::to_string(i), card, "tl_thumb", 40, 40, {-80 + 40.0f * i, 110, 0}, kScreenDepth + 6);
    thumb->gameObject().setActive(false);
    widget->mThumbsUPList.push_back(thumb);
  }
  // The top layer of the card: the body is at +4, the texts at +5 and the score, thumbs and
  // picture at +6, so the effects play over them.
  widget->CardFXAnim = UIFigure("Effects", card, kCardEffectsSkeleton, {}, 200, 260, kScreenDepth + 7);
  widget->CardFX = engine::handleOf(widget->CardFXAnim->gameObject());
  widget->CardFX->setActive(false);
  Handle<GameObject> picture = GameObject::create("Player", card);
  // The 48-unit picture covers x from -94 to -46 and y from -124 to -76, just inside the card's
  // lower left corner at (-100, -130).
  picture->transform().setLocalPosition({-70, -100, 0});
  widget->AvatarImage = picture->addComponent<engine::ui::TextureWidget>();
  widget->AvatarImage->setSize(48, 48);
  widget->AvatarImage->setDepth(kScreenDepth + 6);
  picture->setActive(false);
  // Copies are made from a hidden card, so whoever makes one has to activate it.
  card.setActive(false);
  return object;
}

// One player of the in-game strip: frame, picture, name, score and the tick of a player done.
Handle<GameObject> AvatarTemplate(GameObject& screen) {
  Handle<engine::ui::Sprite> frame = ScenePicture("AvatarTemplate", screen, "tl_avatar", 84, 84, {}, kScreenDepth + 2);
  GameObject& entry = frame->gameObject();
  auto profile = entry.addComponent<QPProfile>();
  profile->shouldUpdateStart = false;
  Handle<GameObject> picture = GameObject::create("Picture", entry);
  profile->picture = picture->addComponent<engine::ui::TextureWidget>();
  // Leaves a rim of 6 inside the 84-unit frame.
  profile->picture->setSize(72, 72);
  profile->picture->setDepth(kScreenDepth + 3);
  // The frame's lower edge is at -42, so the name lies below it; the score badge follows at -80,
  // spanning -95 to -65.
  profile->name_lbl = SceneText("Name", entry, "Player", {0, -56, 0}, kScreenDepth + 3, 20);
  profile->pScoreObj = FramedPicture("Badge", entry, "tl_bar_back", 64, 30, {0, -80, 0}, kScreenDepth + 3);
  profile->pScoreObj->gameObject().setActive(false);
  profile->score_lbl = SceneText("Score", entry, "0", {0, -80, 0}, kScreenDepth + 4, 20);
  profile->pScoreToAdd = SceneText("Added", entry, "", {30, 30, 0}, kScreenDepth + 5, 22);
  profile->pScoreToAdd->gameObject().setActive(false);
  // Centred on (32, 32), the tick overlaps the frame's upper right corner at (42, 42), one depth
  // above the picture.
  profile->pTickImage = engine::handleOf(ScenePicture("Tick", entry, "tl_tick", 32, 32, {32, 32, 0}, kScreenDepth + 4)->gameObject());
  profile->pTickImage->setActive(false);
  entry.setActive(false);
  return engine::handleOf(entry);
}

void BuildQuestion(GameObject& screen, GameController& controller) {
  auto question = screen.addComponent<QPQuestionCardScreen>();
  // Built first because a copy of this template is made further down for the dropped card.
  question->pAnswerCardTemplate = AnswerCardTemplate(screen);
  question->pUserProfileTemplate = AvatarTemplate(screen);
  Handle<GameObject> avatars = GameObject::create("Players", screen);
  // An avatar of 84 with 8 on both sides takes 100, so player i is centred at -298 + 100 * i and a
  // sixth one at 202, provided the names are no wider than the frames.
  avatars->transform().setLocalPosition({-348, 610, 0});
  question->pCharacterTable = avatars->addComponent<engine::ui::Table>();
  question->pCharacterTable->padding = {8, 4};
  Handle<GameObject> header = GameObject::create("Header", screen);
  header->transform().setLocalPosition({0, 400, 0});
  question->pQuestionNumber = SceneText("Turn", *header, "", {-300, 0, 0}, kScreenDepth + 1, 40);
  question->pScreenType = SceneText("Phase", *header, "", {0, 100, 0}, kScreenDepth + 1, 44);

  Handle<GameObject> area = GameObject::create("Question", screen);
  area->transform().setLocalPosition({0, 110, 0});
  // The picture and the text card share this place and depth, one for each kind of question.
  Handle<GameObject> meme = GameObject::create("Meme", *area);
  question->pTextureForMeme = meme->addComponent<engine::ui::TextureWidget>();
  question->pTextureForMeme->setSize(400, 280);
  question->pTextureForMeme->setDepth(kScreenDepth + 1);
  // A drop zone of the picture's size, set by hand. As a trigger it registers a card over it
  // without acting as a solid obstacle.
  auto drop = meme->addComponent<engine::BoxCollider>();
  drop->isTrigger = true;
  drop->size = {400, 280, 1};
  Handle<engine::ui::Sprite> card = FramedPicture("QuestionCard", *area, "tl_card", 440, 280, {}, kScreenDepth + 1);
  question->pQuestionCard = engine::handleOf(card->gameObject());
  // A text question takes a dragged card as the picture does.
  auto cardDrop = card->gameObject().addComponent<engine::BoxCollider>();
  cardDrop->isTrigger = true;
  cardDrop->size = {440, 280, 1};
  question->pQuestionCardLable = SceneText("Text", card->gameObject(), "", {}, kScreenDepth + 2, 30);
  question->pQuestionCardLable->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  question->pQuestionCardLable->setWidth(400);
  // One depth below the picture and the question card, so either covers it once it is shown.
  question->mLoadingAnim = engine::handleOf(SceneText("Loading", *area, "Loading...", {0, 70, 0}, kScreenDepth, 28)->gameObject());

  Handle<GameObject> hand = GameObject::create("Hand", screen);
  hand->transform().setLocalPosition({-360, -150, 0});
  // At this scale a card of 200 by 260 is 124 by 161 on the screen and the 226 between slots
  // becomes 140, so five cards fit across 720 and a longer hand has to be scrolled.
  hand->transform().setLocalScale({0.62f, 0.62f, 1});
  question->pQuestionScreenTable_Horizontal = hand->addComponent<engine::ui::Table>();
  question->pQuestionScreenTable_Horizontal->padding = {13, 31};  // slot i at (113 + 226 i, -161)
  // The view spans the screen's width from the first card's left edge (x 13), so the row at its
  // start stands where the table lays it out.
  Handle<engine::ui::Panel> view = hand->addComponent<engine::ui::Panel>();
  view->clipping = engine::ui::Panel::Clipping::ConstrainButDontClip;  // a dragged card leaves the row
  view->clipSoftness = engine::Vector2{0, 0};  // no soft edge narrows the region the row is kept in
  // The first two numbers are the region's centre, the others its width and height. 13 + 1161 / 2
  // is about 594, which puts the left edge back at 13, and -161 is the middle line of the row.
  view->baseClipRegion = {13 + kHandViewWidth / 2, -161, kHandViewWidth, 420};
  question->pQuestionScreenScroll = hand->addComponent<engine::ui::ScrollView>();
  question->pQuestionScreenScroll->movement = engine::ui::ScrollView::Movement::Horizontal;
  // The card dropped on the question, in the hand's space (so the voting intro flies it as it
  // flies a tapped one), resting on the question's lower right corner.
  Handle<GameObject> selected = GameObject::create("Selected", screen);
  selected->transform().setLocalPosition(hand->transform().localPosition());
  selected->transform().setLocalScale(hand->transform().localScale());
  Handle<GameObject> dropped = engine::instantiate(*question->pAnswerCardTemplate, &selected->transform());
  dropped->setName("Card");
  // In screen units this is -360 + 0.62 * 822 = 150 across and -150 + 0.62 * 306 = 40 up. The
  // card, 124 by 161 there, ends near (212, -41), beside the question card's corner at (220, -30).
  // Moving or rescaling the hand shifts this point too.
  dropped->transform().setLocalPosition({822, 306, 0});
  question->pSelectedCard = dropped->getComponent<QPAnswerCard>();
  // The grid's two rows between the shrunken picture (its lower edge at y 108) and the voting
  // hint over the timer bar: the first row's top at 97, the second's foot at -407.
  Handle<GameObject> grid = GameObject::create("Grid", screen);
  grid->transform().setLocalPosition({0, -200, 0});
  // At 0.9 a card is 180 by 234, so two rows use 468 of the 504 between those two edges and 36
  // remains between them.
  grid->transform().setLocalScale({0.9f, 0.9f, 1});
  question->pVotingScreenTable_Grid = grid->addComponent<engine::ui::Table>();
  question->pVotingScreenTable_Grid->setEnabled(false);  // the grid's slots are fixed places
  // Six labels for points in flight, one for each row BuildResult makes. Their depth is the
  // highest on this screen, so they pass over the cards and the hint.
  for (int i = 0; i < 6; ++i) {
    Handle<engine::ui::Label> flying = SceneText("Points" + std::to_string(i), screen, "", {}, kScreenDepth + 10, 40);
    flying->gameObject().setActive(false);
    question->pMovingScoreLabels.push_back(flying);
  }

  Handle<engine::ui::Sprite> hint = FramedPicture("Hint", screen, "tl_popup", 620, 90, {0, -440, 0}, kScreenDepth + 8);
  question->mTutorialInfoGO = engine::handleOf(hint->gameObject());
  question->mTutorialInfoLabel = SceneText("Text", hint->gameObject(), "", {}, kScreenDepth + 9, 24);
  question->mTutorialInfoLabel->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
  question->mTutorialInfoLabel->setWidth(580);
  // The hint is 90 high. At -440 its top edge is at -395, which would cut into the grid's second
  // row, whose foot is at -407; for voting it therefore sits at -462, with its top at -417 and 10
  // to spare.
  question->mAnswerInfoPos = {0, -440, 0};
  question->mVotingInfoPos = {0, -462, 0};
  hint->gameObject().setActive(false);

  // The hint's lowest edge is at -507 and this back's top at -526, so the two do not touch.
  FramedPicture("TimerBack", screen, "tl_bar_back", 560, 28, {0, -540, 0}, kScreenDepth + 1);
  question->TimerBar = engine::handleOf(FramedPicture("TimerBar", screen, "tl_bar", 552, 20, {0, -540, 0}, kScreenDepth + 2)->gameObject());
  question->pTimerBarText = SceneText("TimerText", screen, "", {0, -580, 0}, kScreenDepth + 1, 26);
  // The field is called mSettingsButton, but the button it holds is the one captioned "Quit".
  question->mSettingsButton = SceneButton("Quit", screen, "tl_button_alt", "Quit", 140, 70, {280, -600, 0}, kScreenDepth, 26);
  controller.mQuestionScreen = engine::handleOf(screen);
}

// One row of the ranking: frame, picture, name, rank, the score on its badge and the crown.
Handle<QPProfile> RankingEntry(GameObject& screen, int i) {
  // The row waits off the screen: 600 wide and centred at -1000, its right edge is at -700, beyond
  // the left edge at -360. Every row starts at the same height, so its place in the ranking has to
  // be set when it is shown.
  Handle<engine::ui::Sprite> frame =
      FramedPicture("Player" + std::to_string(i), screen, "tl_card", 600, 80, {-1000, 0, 0}, kScreenDepth + 1);
  GameObject& entry = frame->gameObject();
  auto profile = entry.addComponent<QPProfile>();
  profile->shouldUpdateStart = false;
  profile->background = engine::handleOf(entry);
  profile->pRankLabel = SceneText("Rank", entry, "", {-260, 0, 0}, kScreenDepth + 2, 36);
  Handle<GameObject> picture = GameObject::create("Picture", entry);
  picture->transform().setLocalPosition({-180, 0, 0});
  profile->picture = picture->addComponent<engine::ui::TextureWidget>();
  profile->picture->setSize(64, 64);
  // Of the row's 80 in height the picture takes 64, which leaves 8 above and below.
  profile->picture->setDepth(kScreenDepth + 2);
  profile->name_lbl = SceneText("Name", entry, "", {-20, 0, 0}, kScreenDepth + 2, 30);
  profile->pScoreObj = FramedPicture("Badge", entry, "tl_bar_back", 120, 56, {220, 0, 0}, kScreenDepth + 2);
  profile->score_lbl = SceneText("Score", entry, "", {220, 0, 0}, kScreenDepth + 3, 30);
  profile->pScoreToAdd = SceneText("Added", entry, "", {220, 60, 0}, kScreenDepth + 3, 28);
  profile->pScoreToAdd->gameObject().setActive(false);
  // The crown shares the picture's x and covers y from 18 to 74. The picture ends at 32, so the
  // crown sits on its upper edge, two depths above it.
  profile->pCrownObj = engine::handleOf(ScenePicture("Crown", entry, "tl_crown", 56, 56, {-180, 46, 0}, kScreenDepth + 4)->gameObject());
  profile->pCrownObj->setActive(false);
  entry.setActive(false);
  return profile;
}

void BuildResult(GameObject& screen, GameController& controller) {
  SceneText("Title", screen, "Results", {0, 500, 0}, kScreenDepth, 56);
  auto set = screen.addComponent<QPProfileSet>();
  // The rows are built ahead rather than copied from a template, and each starts inactive, so a
  // game with fewer players can leave some unused. Profiles needs room for six.
  for (int i = 0; i < 6; ++i) set->Profiles[size_t(i)] = RankingEntry(screen, i);
  auto result = screen.addComponent<QPResultScreen>();
  result->pProfileSet = set;
  FramedPicture("TimerBack", screen, "tl_bar_back", 560, 28, {0, -540, 0}, kScreenDepth + 1);
  result->TimerBar = engine::handleOf(FramedPicture("TimerBar", screen, "tl_bar", 552, 20, {0, -540, 0}, kScreenDepth + 2)->gameObject());
  controller.mResultScreen = engine::handleOf(screen);
}

void BuildDance(GameObject& screen, GameController& controller) {
  SceneText("Title", screen, "The winner!", {0, 480, 0}, kScreenDepth, 56);
  Handle<engine::ui::Sprite> entry = ScenePicture("WinnerTemplate", screen, "tl_avatar", 260, 260, {}, kScreenDepth + 1);
  GameObject& winner = entry->gameObject();
  auto dancing = winner.addComponent<QPDancingAvatar>();
  winner.addComponent<engine::BoxCollider>();  // a finger on a winner drags the row
  // The collider follows the frame's 260 by 260, so it needs no size of its own.
  entry->autoResizeBoxCollider = true;
  winner.addComponent<engine::ui::DragScrollView>();
  // The winner gets two places to be drawn, a figure and a picture of 240 inside the frame; the
  // dancing avatar holds a handle to each.
  Handle<GameObject> figure = GameObject::create("Figure", winner);
  dancing->Avatar = figure->addComponent<quenbrook::AvatarDisplay>();
  Handle<GameObject> frames = GameObject::create("Dancer", winner);
  dancing->Picture = frames->addComponent<engine::ui::TextureWidget>();
  dancing->Picture->setSize(240, 240);
  dancing->Picture->setDepth(kScreenDepth + 2);
  // Every entry is as wide as its name's box (a long name shrinks into it), so each one takes
  // kStep of the row whatever its name or its "..and".
  dancing->AvatarName_Text = SceneText("Name", winner, "", {0, -180, 0}, kScreenDepth + 2, 36);
  dancing->AvatarName_Text->setOverflow(engine::ui::Label::Overflow::ShrinkContent);
  // The 20 taken off returns as the table's padding of 10 on both sides, so a slot comes to
  // exactly kStep. The two numbers must change together.
  dancing->AvatarName_Text->setWidth(int(QPDanceScreen::kStep) - 20);
  dancing->AndLabel = SceneText("And", winner, "", {0, 160, 0}, kScreenDepth + 2, 30);
  winner.setActive(false);
  // The row shows one winner in its view, which it keeps the content inside once the player
  // may drag it; the neighbours stay drawn beside it.
  Handle<GameObject> row = GameObject::create("Row", screen);
  row->transform().setLocalPosition({0, 100, 0});
  Handle<engine::ui::Panel> view = row->addComponent<engine::ui::Panel>();
  view->clipping = engine::ui::Panel::Clipping::ConstrainButDontClip;
  view->clipSoftness = engine::Vector2{0, 0};
  // One slot wide and centred on the row, so a single winner fills the view.
  view->baseClipRegion = {0, 0, QPDanceScreen::kStep, 440};
  auto scroll = row->addComponent<engine::ui::ScrollView>();
  scroll->movement = engine::ui::ScrollView::Movement::Horizontal;
  Handle<GameObject> table = GameObject::create("Winners", *row);
  // The table lays its slots out to the right from its own position. Starting half a step to the
  // left centres the first winner on 0 and winner i on kStep * i.
  table->transform().setLocalPosition({-QPDanceScreen::kStep / 2, 200, 0});
  auto dance = screen.addComponent<QPDanceScreen>();
  dance->pDancingAvatar = engine::handleOf(winner);
  dance->pDanceAvatarTable = table->addComponent<engine::ui::Table>();
  dance->pDanceAvatarTable->padding = {10, 20};
  // 280 wide and centred 160 either side of the middle, the two buttons leave 40 between them.
  dance->pReplayButton = SceneButton("Replay", screen, "tl_button", "Replay", 280, 110, {-160, -420, 0}, kScreenDepth);
  dance->pHomeButton = SceneButton("Home", screen, "tl_button_alt", "Home", 280, 110, {160, -420, 0}, kScreenDepth);
  controller.mDanceScreen = engine::handleOf(screen);
}

Handle<PopupUI> Popup(const std::string& name, GameObject& parent, const std::string& heading,
                      const std::vector<std::string>& body, const std::string& ok, const std::string& cancel) {
  Handle<GameObject> object = GameObject::create(name, parent);
  // Hidden before any part is added, so a popup stays out of sight until it is asked for.
  object->setActive(false);
  // Covers the full 720 by 1280 and lies under the panel, whose texts and buttons are one depth
  // higher again.
  ScenePicture("Shade", *object, "tl_shade", 720, 1280, {}, kPopupDepth);
  FramedPicture("Panel", *object, "tl_popup", 620, 560, {}, kPopupDepth + 1);
  auto popup = object->addComponent<PopupUI>();
  popup->mHeadingLbl = SceneText("Heading", *object, heading, {0, 200, 0}, kPopupDepth + 2, 40);
  // The lines stand 90 apart: 110, then 20, then -70. A fourth at -160 would run into the buttons,
  // whose upper edge is at -140.
  for (size_t i = 0; i < body.size(); ++i) {
    Handle<engine::ui::Label> line = SceneText("Body" + std::to_string(i), *object, body[i],
                                          {0, 110 - 90 * static_cast<float>(i), 0}, kPopupDepth + 2, 26);
    line->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    // Leaves 40 on either side of the 620-wide panel, and a long line wraps and grows in height.
    line->setWidth(540);
    popup->mBodyLbls.push_back(line);
  }
  // The two buttons cover -275 to -5 and 5 to 275, which keeps them inside the panel with 10
  // between them.
  popup->mOkBtn = SceneButton("Ok", *object, "tl_button", ok, 270, 100, {-140, -190, 0}, kPopupDepth + 2, 28);
  popup->mCancelBtn = SceneButton("Cancel", *object, "tl_button_alt", cancel, 270, 100, {140, -190, 0}, kPopupDepth + 2, 28);
  return popup;
}

void BuildPopups(GameObject& top) {
  Handle<GameObject> popups = GameObject::create("QPPopups", top);
  auto manager = popups->addComponent<PopupUIManger>();
  manager->mLeaveGamePopup =
      Popup("LeaveGame", *popups, "Leave the game?", {"You will leave this game and its players."}, "Leave", "Stay");
  // Two blank lines are laid out because QuickPlayJoinUI::ShowAbort passes two body texts; it also
  // sends its own caption for the second button.
  manager->mGameAbortedPopup = Popup("GameAborted", *popups, "Game over", {"", ""}, "Take Me Home", "New Game");
}

void BuildSounds(GameObject& managers) {
  Handle<GameObject> object = GameObject::create("QPSounds", managers);
  auto sounds = object->addComponent<QPSoundManager>();
  // Music and effects have a source each, on separate objects, so restarting the effects source
  // leaves the music running.
  sounds->BGMusic = GameObject::create("Music", *object)->addComponent<engine::AudioSource>();
  sounds->Sound = GameObject::create("Effects", *object)->addComponent<engine::AudioSource>();
  sounds->LoadClips();
}

}  // namespace

// Meant to run once for a scene: a second call would create another set of objects and managers
// and point the controller at the new panels.
void BuildQuickPlayScreens(GameObject& top, GameObject& managers, GameObject& screens, GameController& controller) {
  BuildSounds(managers);
  managers.addComponent<TutorialManager>();
  BuildModeSelection(*ScreenPanel("ModeSelection", screens, false), controller);
  BuildTutorial(*ScreenPanel("QPTutorial", screens, false), controller);
  BuildJoin(*ScreenPanel("QPJoin", screens, false), controller);
  BuildQuestion(*ScreenPanel("QPQuestion", screens, false), controller);
  BuildResult(*ScreenPanel("QPResult", screens, false), controller);
  BuildDance(*ScreenPanel("QPDance", screens, false), controller);
  // The popups hang from top and not from screens, so a popup does not depend on which screen is
  // being shown.
  BuildPopups(top);
}

}  // namespace jollivo::cards
