/*
 * Builds the widgets of the in-round screen and of the loading screen in code and stores handles
 * to them in the screens' link fields. Group makes an empty child object, Picture and Text add a
 * sprite or label to one, and Tappable turns a sprite into a button. The caller's depth is the
 * base of the drawing order: each part adds a small offset, so the revive pop-up and the intro (+5
 * to +7) lie over the board and controls (up to +4). Positions are local to the parent, so moving
 * a group moves what it holds.
 */
#include "games/quiz/round/InGameLayout.h"

#include <string>
#include <utility>

#include "engine/Collider.h"
#include "engine/anim/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/QBDebug.h"
#include "games/quiz/rooms/ProfileManager.h"
#include "games/quiz/round/InGameLoadingScript.h"
#include "games/quiz/round/InGameScreen.h"
#include "games/quiz/round/LoadingScreen.h"
#include "games/quiz/screens/BKRToastMessage.h"
#include "games/quiz/screens/GameUIManager.h"

namespace jollivo::bekora {

namespace {

using engine::GameObject;
using engine::Handle;

// Heights in the screen's local units. kControlsY is shared by the answer buttons, the timer and
// the spectator's marker; their parents sit at the origin, so the same value puts them on one
// line.
constexpr float kBoardY = 330;
constexpr float kControlsY = -500;
// The buttons stand clear of the app's call bubble, which floats at the right edge.
constexpr float kButtonX = 180;

// Without a position the group stays at its parent's origin, so its children use the parent's
// coordinates unchanged.
Handle<GameObject> Group(const std::string& name, GameObject& parent, engine::Vector3 at = {}) {
  Handle<GameObject> object = GameObject::create(name, parent);
  object->transform().setLocalPosition(at);
  return object;
}

// Returns the sprite; callers that link the object itself take handleOf(gameObject()). Sliced
// sprites keep their borders when stretched, which lets one plate picture serve at 190 x 76 as
// well as 600 x 56.
Handle<engine::ui::Sprite> Picture(const std::string& name, GameObject& parent, const std::string& sprite, std::pair<int, int> size,
                                   engine::Vector3 at, int depth, bool sliced = false) {
  Handle<engine::ui::Sprite> picture = Group(name, parent, at)->addComponent<engine::ui::Sprite>();
  picture->setSpriteName(sprite);
  if (sliced) picture->type = engine::ui::Sprite::Type::Sliced;
  picture->setSize(size.first, size.second);
  picture->setDepth(depth);
  return picture;
}

Handle<engine::ui::Label> Text(const std::string& name, GameObject& parent, const std::string& text, engine::Vector3 at, int size, int depth,
                               int width = 0) {
  Handle<engine::ui::Label> label = Group(name, parent, at)->addComponent<engine::ui::Label>();
  label->setFontSize(size);
  // A width fixes the line length and lets the height grow from one line of the font size. With
  // width 0 the label grows both ways around its text and does not wrap, which suits short texts
  // only.
  if (width > 0) {
    label->setOverflow(engine::ui::Label::Overflow::ResizeHeight);
    label->setSize(width, size);
  } else {
    label->setOverflow(engine::ui::Label::Overflow::ResizeFreely);
  }
  label->alignment = engine::ui::Label::Alignment::Center;
  // What the round shows comes from the content server and other players: never markup.
  label->setSupportEncoding(false);
  label->setText(text);
  label->setDepth(depth);
  return label;
}

// The button goes on the sprite's own object, so a handler that gets the button's object also has
// the sprite at hand.
Handle<engine::ui::Button> Tappable(engine::ui::Sprite& back) {
  GameObject& object = back.gameObject();
  object.addComponent<engine::BoxCollider>();
  back.autoResizeBoxCollider = true;
  // Writes back the size the sprite already has. It comes after the collider exists and the
  // auto-resize flag is on, the order a resize needs to reach the collider.
  back.setSize(back.width(), back.height());
  return object.addComponent<engine::ui::Button>();
}

// A failed load is logged and the component is returned without data, so the link is set either
// way: a set handle does not prove that the skeleton loaded.
Handle<engine::anim::SkeletonAnimation> Skeleton(GameObject& object, const std::string& path) {
  Handle<engine::anim::SkeletonAnimation> skeleton = object.addComponent<engine::anim::SkeletonAnimation>();
  engine::anim::SkeletonData::Loaded loaded = engine::anim::SkeletonData::load(path);
  if (loaded) skeleton->setSkeletonData(loaded.data);
  else vintor::QBDebug::LogError("the in-round screen's skeleton " + path + ": " + loaded.error);
  return skeleton;
}

// The view sits on the board object and the skeletal plate on a child of it. The texts are
// children of the board, not of the plate, so moving the plate's object alone leaves them in
// place.
void LayOutBoard(InGameScreen& screen, int depth) {
  Handle<GameObject> board = Group("Board", screen.gameObject(), {0, kBoardY, 0});
  Handle<QuestionView> view = board->addComponent<QuestionView>();
  Handle<GameObject> plate = Group("Plate", *board);
  Skeleton(*plate, "Bekora/Round/Board");
  Handle<QuestionBoard> skeletal = plate->addComponent<QuestionBoard>();
  skeletal->_Renderer = engine::handleOf(Picture("Picture", *plate, "bkr_board", {640, 300}, {}, depth + 1, true)->gameObject());
  view->_QuestionBoard = skeletal;
  view->QuestionLabel = Text("Title", *board, "", {0, 115, 0}, 30, depth + 3);
  view->TextLabel = Text("Text", *board, "", {0, -10, 0}, 34, depth + 3, 580);
  // The typing effect has to share the object of the label that shows the question's text.
  view->_TypeEffect = view->TextLabel->gameObject().addComponent<TypeEffect>();
  view->QNumber = Text("Number", *board, " ", {0, 0, 0}, 90, depth + 4);
  // The number starts hidden; its blank text is only a placeholder.
  view->QNumber->gameObject().setActive(false);
  // The screen goes back to this question colour when it rebuilds a running question, so trivia's
  // amber does not stay on the text.
  view->_QuestionColor = engine::Color::white();
  view->_TriviaColor = {1.f, 0.84f, 0.31f, 1};
  screen.QuestionDisplay = view;
}

// Picture, collider, button, QuestionButton and skeleton all share one object, so the screen can
// reach the Button from its QuestionButton link and scale everything together.
Handle<QuestionButton> AnswerButton(const std::string& name, GameObject& parent, const std::string& sprite, const std::string& skeleton,
                                    float x, int depth) {
  Handle<engine::ui::Sprite> back = Picture(name, parent, sprite, {220, 220}, {x, kControlsY, 0}, depth + 2);
  Tappable(*back);
  Handle<QuestionButton> button = back->gameObject().addComponent<QuestionButton>();
  button->_SkeletonAnim = Skeleton(back->gameObject(), skeleton);
  return button;
}

// The play set holds the answer buttons and the reveal group, so switching it off takes all of a
// player's controls away at once. The timer is its sibling under the HUD and stays for a
// spectator.
void LayOutControls(InGameScreen& screen, int depth) {
  screen.HUDParent = Group("HUD", screen.gameObject());
  GameObject& hud = *screen.HUDParent;
  screen._PlayModeSet = Group("Play", hud);
  screen.YesButton = AnswerButton("Yes", *screen._PlayModeSet, "bkr_yes_button", "Bekora/Round/YesButton", -kButtonX, depth);
  screen.NoButton = AnswerButton("No", *screen._PlayModeSet, "bkr_no_button", "Bekora/Round/NoButton", kButtonX, depth);

  Handle<GameObject> timer = Group("Timer", hud, {0, kControlsY, 0});
  screen.Timer = timer->addComponent<TimerDisplay>();
  for (int i = 0; i < TimerDisplay::kBars; ++i) {
    // Centres the row on x = 0. With eight bars the first stands at (0 - 3.5) * 30 = -105 and the
    // last at 105, so the row ends 116 from the middle. The answer pictures, shown at half scale,
    // begin at 180 - 55 = 125 and clear it.
    const float x = (static_cast<float>(i) - (TimerDisplay::kBars - 1) / 2.f) * 30;
    screen.Timer->TimerBars[static_cast<std::size_t>(i)] =
        engine::handleOf(Picture("Bar" + std::to_string(i), *timer, "bkr_timer_bar", {22, 48}, {x, 0, 0}, depth + 2)->gameObject());
    // Both arrays point at the same objects, so a bar switched through one changes for the other
    // too.
    screen.Timer->TimerBars2[static_cast<std::size_t>(i)] = screen.Timer->TimerBars[static_cast<std::size_t>(i)];
  }

  // 120 above the control line, and inside the play set, so it hides with the answer buttons.
  screen._RevealSet = Group("Reveal", *screen._PlayModeSet, {0, -380, 0});
  // The usable and the used button share one place and depth, so they overlap if both are active.
  screen._RevealButton = Tappable(*Picture("Button", *screen._RevealSet, "bkr_reveal", {120, 120}, {}, depth + 2));
  screen._RevealDisabledButton = Tappable(*Picture("Used", *screen._RevealSet, "bkr_reveal_used", {120, 120}, {}, depth + 2));
  // Texts over the track stand on plates, so they read on every ground.
  screen._RevealCostObject = Group("Cost", *screen._RevealSet, {150, 0, 0});
  // Centred 12 below the group, the 76-high plate reaches from -50 to 26 and backs both the cost
  // at 0 and the shortage line at -30.
  Picture("Plate", *screen._RevealCostObject, "bkr_name_back", {190, 76}, {0, -12, 0}, depth + 2, true);
  screen._RevealCostLabel = Text("Coins", *screen._RevealCostObject, "", {}, 26, depth + 3);
  screen._RevealCostDisclaim = engine::handleOf(Text("Short", *screen._RevealCostObject, "not enough coins", {0, -30, 0}, 20, depth + 3)->gameObject());

  // Beside the HUD, not in it: the marker stays through a question's end, when the revive check
  // asks whether this player is watching.
  screen._SpectateModeSet = Group("Spectate", screen.gameObject(), {0, kControlsY, 0});
  Picture("Plate", *screen._SpectateModeSet, "bkr_name_back", {220, 60}, {0, 80, 0}, depth + 2, true);
  Text("Watching", *screen._SpectateModeSet, "Watching", {0, 80, 0}, 34, depth + 3);
  // Hidden until the screen finds that this player is not playing.
  screen._SpectateModeSet->setActive(false);
}

// The pop-up hangs on the screen and not on the HUD, so it can show while the HUD is off, as it is
// once the timer has run out.
void LayOutRevive(InGameScreen& screen, int depth) {
  screen._RevivePopupObj = Group("Revive", screen.gameObject(), {0, -40, 0});
  GameObject& popup = *screen._RevivePopupObj;
  Picture("Panel", popup, "bkr_panel", {560, 360}, {}, depth + 5, true);
  screen._ReviveInfoLabel = Text("Info", popup, "", {0, 100, 0}, 32, depth + 7, 500);
  screen._ReviveTimerFill = Picture("Countdown", popup, "bkr_revive_fill", {440, 18}, {0, 40, 0}, depth + 6, false);
  // Picture sets only the sliced type, so the filled type and its direction are set here; the
  // countdown can then shrink through the fill amount without a resize.
  screen._ReviveTimerFill->type = engine::ui::Sprite::Type::Filled;
  screen._ReviveTimerFill->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  Handle<engine::ui::Sprite> buy = Picture("Buy", popup, "bkr_button", {260, 100}, {0, -60, 0}, depth + 6, true);
  screen._ReviveBuyBtn = Tappable(*buy);
  Text("Label", buy->gameObject(), "", {}, 34, depth + 7);
  // The button reaches 275 across and 175 up, just inside the panel's half size of 280 x 180.
  screen._ReviveCloseBtn = Tappable(*Picture("Close", popup, "bkr_back", {70, 70}, {240, 140, 0}, depth + 6));
  popup.setActive(false);
}

// The intro script sits on the overlay itself, so activating the overlay starts it. Its routines
// read the links set here.
void LayOutOverlay(InGameScreen& screen, const Handle<RoomDataManager>& room, int depth) {
  screen.LoadingOverlay = Group("Intro", screen.gameObject());
  Handle<InGameLoadingScript> intro = screen.LoadingOverlay->addComponent<InGameLoadingScript>();
  intro->_RoomManager = room;
  intro->HeaderBG = engine::handleOf(Picture("Header", *screen.LoadingOverlay, "bkr_panel", {440, 150}, {0, 120, 0}, depth + 5, true)->gameObject());
  intro->_HeaderLabel = Text("Label", *intro->HeaderBG, "", {}, 44, depth + 7);
  Handle<GameObject> go = Group("Go", *screen.LoadingOverlay, {0, -60, 0});
  intro->HeaderGo = Skeleton(*go, "Bekora/Round/Go");
  Picture("Picture", *go, "bkr_go", {260, 140}, {}, depth + 6);
  // Inactive until the intro plays "go"; the picture is its child and appears with it.
  go->setActive(false);
}

// Both parts hang on the screen, so ShowHUD leaves them alone. The challenge line's height also
// serves as the anchor for toasts while it is active.
void LayOutTop(InGameScreen& screen, int depth) {
  screen._ChallengeInfo = Group("Challenge", screen.gameObject(), {0, 560, 0});
  Picture("Plate", *screen._ChallengeInfo, "bkr_name_back", {600, 56}, {}, depth + 2, true);
  screen._ScoreToBeatLabel = Text("ScoreToBeat", *screen._ChallengeInfo, "", {}, 30, depth + 3);
  screen._ChallengeInfo->setActive(false);
  screen.PauseButton = engine::handleOf(Tappable(*Picture("Pause", screen.gameObject(), "bkr_pause", {80, 80}, {300, 580, 0}, depth + 2))->gameObject());
}

// The template the screen copies for each toast: a plate with its message, kept inactive.
void MakeToastTemplate(GameUIManager& hub, GameObject& parent, int depth) {
  Handle<GameObject> object = Group("ToastTemplate", parent);
  Picture("Plate", *object, "bkr_notice", {520, 56}, {}, depth + 8, true);
  Handle<BKRToastMessage> toast = object->addComponent<BKRToastMessage>();
  // The 500-wide text wraps inside the 520-wide plate. Depths +8 and +9 put toasts over the rest
  // of the screen, the pop-up included.
  toast->Message = Text("Message", *object, "", {}, 26, depth + 9, 500);
  object->setActive(false);
  hub.ToastWithPanel = toast;
}

}  // namespace

// The parts don't read each other's links, but within LayOutControls the HUD must come before the
// sets it holds. A toast template the hub already has is kept.
void LayOutInGameScreen(InGameScreen& screen, GameUIManager& hub, const Handle<RoomDataManager>& room, int depth) {
  LayOutBoard(screen, depth);
  LayOutControls(screen, depth);
  LayOutRevive(screen, depth);
  LayOutTop(screen, depth);
  LayOutOverlay(screen, room, depth);
  screen._RoomManager = room;
  // Beside the room manager: the scene's components are not awake yet, so none has registered.
  screen._ProfileManager = room ? room->gameObject().getComponent<ProfileManager>() : ProfileManager::Instance();
  if (!hub.ToastWithPanel) MakeToastTemplate(hub, screen.gameObject(), depth);
}

// The deck's name and the creating line occupy the same place, so one must be hidden when the
// other shows; the name is the one active at first.
void LayOutLoadingScreen(LoadingScreen& screen, const Handle<RoomDataManager>& room, int depth) {
  GameObject& object = screen.gameObject();
  screen._RoomManager = room;
  // The backdrop and its cubes are plain pictures the round mode's colours paint; until a
  // theme does, the quiz's own night blue.
  Handle<engine::ui::Sprite> back = Picture("Back", object, "bkr_tint", {720, 1280}, {}, depth);
  back->setColor({0.10f, 0.04f, 0.23f, 1});
  screen.BackGround = engine::handleOf(back->gameObject());
  screen._MainBg = back;
  screen._BGCubes = Picture("Cubes", *screen.BackGround, "bkr_tint", {560, 560}, {0, 40, 0}, depth);
  // Turned by 45 degrees, the 560 square measures about 792 from corner to corner and runs some 36
  // past each side of the 720-wide backdrop.
  screen._BGCubes->transform().setLocalRotation(engine::Quaternion::euler({0, 0, 45}));
  screen._BGCubes->setColor({0.17f, 0.09f, 0.34f, 0.5f});
  screen.ForeGround = engine::handleOf(Picture("Fore", object, "bkr_panel", {620, 520}, {0, 40, 0}, depth + 1, true)->gameObject());
  // The banner stops short of the call button resting at the screen's top right.
  screen.Header = engine::handleOf(Picture("Header", object, "bkr_board", {460, 120}, {0, 380, 0}, depth + 2, true)->gameObject());
  Text("Title", *screen.Header, "Get ready", {}, 44, depth + 3);
  screen._DeckNameSet = Group("Deck", object, {0, 120, 0});
  // The deck's name and the creating line stand on the night-blue panel: the quiz's light ink.
  screen.lbl_CategoryName = Text("Name", *screen._DeckNameSet, "", {}, 48, depth + 3, 560);
  screen._RandomDeckSet = Group("Creating", object, {0, 120, 0});
  Text("Label", *screen._RandomDeckSet, "Creating the game...", {}, 40, depth + 3);
  screen._RandomDeckSet->setActive(false);
  Picture("BarBack", object, "bkr_name_back", {500, 40}, {0, -60, 0}, depth + 2, true);
  screen.LoadingBarFiller = Picture("Bar", object, "bkr_tint", {480, 24}, {0, -60, 0}, depth + 3);
  screen.LoadingBarFiller->setColor({1, 0.84f, 0.31f, 1});
  // Both links name one sprite, so a fill amount written through either moves the same bar.
  screen._LoadingBar = screen.LoadingBarFiller;
  screen.LoadingBarFiller->type = engine::ui::Sprite::Type::Filled;
  screen.LoadingBarFiller->fillDirection = engine::ui::Sprite::FillDirection::Horizontal;
  screen._Footer = Group("Footer", object, {0, -200, 0});
  screen._RoundNumLabel = Text("Round", *screen._Footer, "", {0, 30, 0}, 36, depth + 3);
  screen._FooterLabel = Text("Factor", *screen._Footer, "", {0, -30, 0}, 36, depth + 3);
  screen._Footer->setActive(false);
  screen.CharacterParent = Group("Avatar", object, {0, -420, 0});
  // Only the depth is recorded: the avatar placed under CharacterParent has to draw over the
  // panel's texts at +3.
  screen.CharacterDepth = depth + 4;
}

}  // namespace jollivo::bekora
